/*
 * Checks the table that hands out numbers for files, searches, arrays, data blocks and pictures.
 * All kinds share one run of numbers, so a call has to check that the number is in use and that
 * the object under it is of its own kind; otherwise it answers a neutral value and changes
 * nothing. The tests also fix how numbers are reused, how large arrays may grow one by one and
 * together, and how memo fields become blocks or pictures.
 */
#include "scene/handles/object_manager.h"

#include "database/table/table_fixture.h"
#include "graphics/image/dib_object.h"
#include "scene/handles/handles_fixture.h"
#include "scene/handles/memo_picture_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace kv {
namespace {

using HandleTable = test::HandlesTest;

int32_t AddBlock(TDGObjectManager& handles)
{
    return handles.AddDataFromBuffer(QByteArray("block"));
}

// The search for a number starts at the count plus one and goes up past those in use. With 1 and 2
// held and 1 freed, the count is 1, so it tries 2, finds it taken and gives 3; the freed 1 is
// passed over.
TEST_F(HandleTable, NewHandlesStartAtTheCountAndSkipThoseInUse)
{
    struct Case {
        const char* name;
        int adds;
        std::vector<int32_t> freed;
        int32_t next;
    };
    const Case cases[] = {
        {"fresh handles run 1, 2, 3", 2, {}, 3},
        {"after handle 1 of two is freed the next is 3", 2, {1}, 3},
        {"after handle 2 of three is freed the next is 4", 3, {2}, 4},
        {"after the only handle is freed it comes back", 1, {1}, 1},
        {"after 1 and 2 of three are freed the next is 2", 3, {1, 2}, 2},
    };
    for (const Case& c : cases) {
        // A table of its own for each case, since the next number depends on everything added and
        // freed before.
        TDGObjectManager table;
        for (int i = 1; i <= c.adds; ++i)
            ASSERT_EQ(AddBlock(table), i) << c.name;
        for (int32_t handle : c.freed)
            table.FreeData(handle);
        EXPECT_EQ(AddBlock(table), c.next) << c.name;
    }
    handles.Clear();
    EXPECT_EQ(AddBlock(handles), 1) << "an emptied table starts again at 1";
}

TEST_F(HandleTable, AHandleOfAnotherKindOrNotInUseAnswersTheNeutralValue)
{
    const int32_t block = AddBlock(handles);
    const int32_t array = handles.NewIntArray(3);
    handles.SetArrayValue(array, 0, 7);
    // Block is a number in use but of the wrong kind for every call below; the other three stand
    // for nothing.
    for (int32_t handle : {0, -1, 99, block}) {
        SCOPED_TRACE(testing::Message() << "handle " << handle);
        EXPECT_EQ(handles.GetArrayLength(handle), -1);
        EXPECT_EQ(handles.GetArrayValue(handle, 0), 0);
        // These two calls answer nothing, so whether they left the table alone is checked after
        // the loop through the count and the contents.
        handles.SetArrayValue(handle, 0, 5);
        handles.FreeArray(handle);
        EXPECT_FALSE(handles.CloseFile(handle));
        EXPECT_EQ(handles.FileReadLn(handle), QString());
        EXPECT_FALSE(handles.FileWriteLn(handle, u"x"));
        // True rather than false, so that a script reading until the end of a file that did not
        // open comes to a stop.
        EXPECT_TRUE(handles.IsEndOfFile(handle));
        EXPECT_EQ(handles.FilePosition(handle), 0);
        EXPECT_EQ(handles.FileSetPosition(handle, 3), 0);
        EXPECT_EQ(handles.FileSize(handle), 0);
        EXPECT_EQ(handles.FileReadValue(handle, 4), 0);
        EXPECT_FALSE(handles.FileWriteValue(handle, 1, 4));
        EXPECT_EQ(handles.FileReadText(handle, 4), QString());
        EXPECT_EQ(handles.FileReadUnicodeText(handle, 4), QString());
        EXPECT_FALSE(handles.FileWriteText(handle, u"x", 1));
        EXPECT_EQ(handles.FileFindNext(handle), 0);
        EXPECT_EQ(handles.FileFindClose(handle), 0);
        EXPECT_EQ(handles.FileFindGetName(handle), QString());
        EXPECT_EQ(handles.FileFindGetInfo(handle, 1), 0);
    }
    for (int32_t handle : {0, array})
        EXPECT_EQ(handles.GetData(handle), nullptr);
    // Freeing goes by kind as well: the array must survive this.
    handles.FreeData(array);
    EXPECT_EQ(handles.Count(), 2) << "nothing was freed";
    EXPECT_EQ(handles.GetArrayValue(array, 0), 7);
    EXPECT_EQ(handles.GetData(block)->Bytes(), "block");
}

TEST_F(HandleTable, ArraysKeepTheirElementWidths)
{
    const int32_t bytes = handles.NewByteArray(4);
    const int32_t ints = handles.NewIntArray(4);
    struct Case {
        int32_t value;
        double asByte, asInt;
    };
    // A byte element keeps the low eight bits and reads back without a sign: 300 - 256 is 44, -1
    // is 255, and INT32_MIN has only zeros there.
    const Case cases[] = {
        {300, 44, 300}, {-1, 255, -1}, {255, 255, 255}, {INT32_MIN, 0, INT32_MIN}, {0x12345678, 0x78, 0x12345678}};
    for (const Case& c : cases) {
        handles.SetArrayValue(bytes, 3, c.value);
        handles.SetArrayValue(ints, 3, c.value);
        EXPECT_EQ(handles.GetArrayValue(bytes, 3), c.asByte) << c.value;
        EXPECT_EQ(handles.GetArrayValue(ints, 3), c.asInt) << c.value;
    }
    EXPECT_EQ(handles.GetArrayValue(ints, 0), 0) << "new arrays hold zeros";
    // Index 4 is the first one past the end. Writes outside the array are dropped and reads give
    // 0, so the 9 must not come back.
    for (int32_t index : {-1, 4, INT32_MAX}) {
        handles.SetArrayValue(ints, index, 9);
        EXPECT_EQ(handles.GetArrayValue(ints, index), 0) << index;
    }
    EXPECT_EQ(handles.GetArrayLength(ints), 4);
    handles.FreeArray(ints);
    EXPECT_EQ(handles.GetArrayLength(ints), -1);
    EXPECT_EQ(handles.GetArrayLength(bytes), 4);
}

TEST_F(HandleTable, ArraySizesFromScriptsAreBounded)
{
    // Sizes of 0 and below give no array and no log line, while sizes above the limit are logged
    // with the number asked for.
    for (int32_t count : {0, -3, INT32_MIN})
        EXPECT_EQ(handles.NewByteArray(count), 0) << count;
    EXPECT_TRUE(log.isEmpty()) << "an empty array is no fault";
    for (int32_t count : {TDGObjectManager::MaxArrayLength + 1, INT32_MAX}) {
        log.clear();
        EXPECT_EQ(handles.NewIntArray(count), 0) << count;
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].contains(QString::number(count))) << log[0].toStdString();
    }
    EXPECT_EQ(handles.Count(), 0) << "no handle is left behind";
    const int32_t largest = handles.NewByteArray(TDGObjectManager::MaxArrayLength);
    EXPECT_EQ(handles.GetArrayLength(largest), TDGObjectManager::MaxArrayLength);
}

// Many arrays each small enough are bounded together: the scene's arrays
// hold MaxArrayElements at the most, and freeing one makes room again.
TEST_F(HandleTable, TheArraysOfASceneAreBoundedTogether)
{
    constexpr int32_t largest = TDGObjectManager::MaxArrayLength;
    // The number of largest arrays that reach the common limit. One more element is refused
    // further down, so the division has to leave no remainder.
    constexpr int fit = int(TDGObjectManager::MaxArrayElements / largest);
    std::vector<int32_t> arrays;
    for (int i = 0; i < fit; ++i)
        arrays.push_back(i % 2 ? handles.NewIntArray(largest) : handles.NewByteArray(largest));
    EXPECT_EQ(std::count(arrays.begin(), arrays.end(), 0), 0) << "exactly the bound fits";
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(handles.NewByteArray(1), 0);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(QString::number(TDGObjectManager::MaxArrayElements))) << log[0].toStdString();
    EXPECT_EQ(handles.Count(), fit);
    // The place of a freed array has to be given back in full, as the new one is again of the
    // largest size.
    handles.FreeArray(arrays.back());
    EXPECT_NE(handles.NewIntArray(largest), 0);
}

TEST_F(HandleTable, DataBlocksComeFromTheHostAndFromMemoFields)
{
    // Qt tells a null byte array from an empty one: the first stands for no data and gets no
    // handle, the second becomes a block of size 0.
    EXPECT_EQ(handles.AddDataFromBuffer(QByteArray()), 0) << "no block";
    const int32_t empty = handles.AddDataFromBuffer(QByteArray(""));
    ASSERT_NE(empty, 0) << "an empty block is still a block";
    EXPECT_EQ(handles.GetData(empty)->Size(), 0u);

    auto table = TODFFile::CreateNew(InData("t.odf"), test::NameNumberMemo());
    ASSERT_EQ(table->State(), odfOk);
    ASSERT_TRUE(table->AppendBlank());
    // The bytes begin with a zero and are given with their length, so a block that treated them as
    // text would come back empty.
    ASSERT_EQ(table->SaveToMemo(u"M", QByteArray("\x00\x01raw", 5), 3), 0);
    const int32_t memo = handles.GetMemoData(*table, u"M");
    ASSERT_NE(memo, 0);
    EXPECT_EQ(handles.GetData(memo)->Bytes(), QByteArray("\x00\x01raw", 5));
    // The new record becomes the current one, and GetMemoData reads the current record, whose memo
    // has not been written.
    ASSERT_TRUE(table->AppendBlank());
    EXPECT_EQ(handles.GetMemoData(*table, u"M"), 0) << "a record without memo";
    EXPECT_EQ(handles.GetMemoData(*table, u"NOFIELD"), 0);
    handles.FreeData(memo);
    EXPECT_EQ(handles.GetData(memo), nullptr);
}

TEST_F(HandleTable, MemoPicturesAreReadThroughTheReaderTheHigherLayerSets)
{
    auto table = TODFFile::CreateNew(InData("t.odf"), test::NameNumberMemo());
    ASSERT_TRUE(table->AppendBlank());
    EXPECT_EQ(handles.GetMemoDib(table.get(), u"M"), 0) << "no reader set";
    // The reader is set for the whole program, not for this table. This one answers only for field
    // M, so field N shows that a reader's null gives handle 0.
    SetMemoPictureReader([](TODFFile&, QStringView field) -> std::unique_ptr<TDibObject> {
        if (field != u"M")
            return nullptr;
        auto dib = std::make_unique<TDibObject>();
        dib->SetSize(3, 2);
        return dib;
    });
    const int32_t picture = handles.GetMemoDib(table.get(), u"M");
    EXPECT_EQ(handles.GetMemoDib(table.get(), u"N"), 0);
    // The reader takes the table by reference and this one would return a picture for M, so a null
    // table has to be caught before it is called.
    EXPECT_EQ(handles.GetMemoDib(nullptr, u"M"), 0);
    // Taken out before the assertions: a failing ASSERT leaves the test at once and would leave
    // this reader behind for later tests.
    SetMemoPictureReader({});
    ASSERT_NE(picture, 0);
    ASSERT_NE(handles.GetObjects<TDibObject>(picture), nullptr);
    EXPECT_EQ(handles.GetObjects<TDibObject>(picture)->Width(), 3);
    // A picture is not a data block, even though both can come from the same memo field.
    EXPECT_EQ(handles.GetData(picture), nullptr);
}

TEST_F(HandleTable, ClearFreesEveryHeldObject)
{
    // A file, an array and a block, so that clearing has to release objects of different kinds.
    const int32_t file = handles.CreateFile(u"held.txt");
    ASSERT_NE(file, 0);
    handles.NewByteArray(2);
    AddBlock(handles);
    ASSERT_EQ(handles.Count(), 3);
    handles.Clear();
    EXPECT_EQ(handles.Count(), 0);
    EXPECT_FALSE(handles.CloseFile(file));
    // Numbers that can never be handles have to be ignored, even by a table that is empty.
    handles.Delete(0);
    handles.Delete(-1);
}

}  // namespace
}  // namespace kv
