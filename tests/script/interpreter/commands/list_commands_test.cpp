#include "command_fixture.h"

#include "scene/handles/object_manager.h"

namespace kv::test {
namespace {

using ListCommands = TCommandFixture;

// Item indexes round halves to even, so 2.5 deletes item 2 and 3.5 item 4. For EnableItem a value
// of 2 counts as true and arrives as 1. Deactive holds back appending and inserting, but a flush
// still goes through.
struct ItemCase {
    const char* script;
    uint8_t kind;       // of the object "Obj"
    const char* calls;  // what reached it, "|" between calls
};

// Kind codes: 34 tracker, 38 database object, 39 list box, 49 arranger,
// 63 string list, 12 sprite.
const ItemCase itemCases[] = {
    {"Clear Obj", 39, "clear"},
    {"Clear Obj", 12, "clear"},
    {"DeleteItem Obj 2.5", 39, "delete 2"},
    {"DeleteItem Obj 3.5", 49, "delete 4"},
    {"AddItem Obj \"pear\", 7", 63, "add pear 7"},
    {"Sort Obj", 39, "sort"},
    {"EnableItem Obj \"zone\", 0", 34, "enable zone 0"},
    {"EnableItem Obj \"zone\", 2", 34, "enable zone 1"},
    {"EnableItem Obj \"zone\", 1", 39, ""},
    {"odfAppendBlank Obj\nodfInsertBlank Obj\nodfFlush Obj", 38, "append|insert|flush"},
    {"odfAppendBlank Obj\nodfFlush Obj", 39, ""},
    {"Deactive Obj\nodfAppendBlank Obj\nodfInsertBlank Obj\nodfFlush Obj", 38, "flush"},
};

TEST_F(ListCommands, ItemAndTableCommandsReachTheirKinds)
{
    for (const ItemCase& c : itemCases) {
        SCOPED_TRACE(c.script);
        // Removes the previous object of the same name, so the script finds the new one. A
        // reference from an earlier pass is dead after this.
        scene->Empty();
        TCommandKind& obj = AddKind(QStringLiteral("Obj"), c.kind);
        Run(QString::fromUtf8(c.script));
        EXPECT_EQ(obj.Calls.join(u'|').toStdString(), c.calls);
    }
}

TEST_F(ListCommands, CommandsWithoutATargetDoNothing)
{
    Run(QStringLiteral("Clear Nobody\nAddItem Nobody \"x\", 1\nSort NULL\nodfFlush NULL"));
    EXPECT_TRUE(scene->ObjectList().empty());
}

TEST_F(ListCommands, ArraysAreSetAndFreedThroughANumberVariable)
{
    TDGObjectManager& held = scene->ObjectManager();
    const int32_t ints = held.NewIntArray(3);
    const int32_t bytes = held.NewByteArray(2);
    // Index 1.5 rounds to 2 and 300.5 to 300, so element 1 stays 0. Indexes 3 and -1 lie outside
    // the three elements and change nothing. A byte keeps the low 8 bits: 258 is stored as 2.
    Run(QStringLiteral("$a := %1\nSetArray $a 1.5, 300.5\nSetArray $a 0, -7\nSetArray $a 3, 1\nSetArray $a -1, 1\n"
                       "$b := %2\nSetArray $b 1, 258")
            .arg(ints)
            .arg(bytes));
    EXPECT_EQ(held.GetArrayValue(ints, 0), -7);
    EXPECT_EQ(held.GetArrayValue(ints, 1), 0);
    EXPECT_EQ(held.GetArrayValue(ints, 2), 300);
    EXPECT_EQ(held.GetArrayValue(bytes, 1), 2);
    // A text variable, or an object's property, names no handle.
    Run(QStringLiteral("$t := \"%1\"\nSetArray $t 0, 5\nFreeArray $t").arg(ints));
    EXPECT_EQ(held.GetArrayValue(ints, 0), -7);
    Run(QStringLiteral("$a := %1\nFreeArray $a").arg(ints));
    // A length of -1 means that the handle no longer names an array.
    EXPECT_EQ(held.GetArrayLength(ints), -1);
    EXPECT_EQ(held.GetArrayLength(bytes), 2);
}

TEST_F(ListCommands, FreeDataFreesOnlyADataBlock)
{
    TDGObjectManager& held = scene->ObjectManager();
    const int32_t data = held.AddDataFromBuffer(QByteArray("abc"));
    const int32_t array = held.NewIntArray(1);
    Run(QStringLiteral("$a := %1\nFreeData $a\n$d := %2\nFreeData $d").arg(array).arg(data));
    EXPECT_EQ(held.GetData(data), nullptr);
    EXPECT_EQ(held.GetArrayLength(array), 1);
}

}  // namespace
}  // namespace kv::test
