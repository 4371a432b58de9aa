/*
 * Covers what objects of different kinds have in common, with pictures as the example: the
 * 200-byte record and its text form, sizes with scale and margins, hit tests, and fitting into an
 * area. Margins are in points and sizes in pixels at 96 per inch, so values are converted by 96 /
 * 72 and rounded. Fit works from the natural size, which the object keeps apart from the current
 * size in its record.
 */
#include "documents/model/record_io.h"
#include "documents/objects/image_obj.h"
#include "documents/objects/object_fixture.h"
#include "documents/objects/object_item.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::NewDocument;

// A picture object of a given natural size and record.
std::unique_ptr<TImageObj> Picture(TEditorInfo& info, int width, int height, TObjectInfo record = {})
{
    auto image = std::make_unique<TImageObj>(info, uint8_t(1), record, test::Filled(width, height));
    return image;
}

TEST(ObjectInfo, TheRecordIsTwoHundredBytesAndItsTextFormReadsBack)
{
    EXPECT_EQ(RecordBytes<TObjectInfo>(), 200);
    TObjectInfo info;
    info.oiStyle = okTextBox;
    info.oiID = 17;
    info.SetName(u"Hình 1");
    info.oiFloated = true;
    info.oiLayout = 1;
    info.oiData = -42;
    info.oiWrapText = false;
    // This value is beyond the signed 32-bit range, so the text form has to be read back as
    // unsigned.
    info.oiAnchorAt = 4000000000u;
    info.oiScale = 2;
    info.oiAutoDark = true;
    info.oiReservedWord = 7;
    info.oiReserved2 = -9;
    info.oiWidth = 300;
    const TObjectInfo back = TObjectInfo::FromText(info.GetTextData());
    EXPECT_EQ(back.oiStyle, okTextBox);
    EXPECT_EQ(back.oiID, 17);
    EXPECT_EQ(back.Name(), info.Name());
    EXPECT_TRUE(back.oiFloated);
    EXPECT_EQ(back.oiLayout, 1);
    EXPECT_EQ(back.oiData, -42);
    EXPECT_FALSE(back.oiWrapText);
    EXPECT_EQ(back.oiAnchorAt, 4000000000u);
    EXPECT_EQ(back.oiScale, 2);
    EXPECT_TRUE(back.oiAutoDark);
    EXPECT_EQ(back.oiReservedWord, 7);
    EXPECT_EQ(back.oiReserved2, -9);
    // The form carries no data, sizes or margins: the host supplies the data.
    EXPECT_TRUE(back.oiLink);
    EXPECT_EQ(back.oiWidth, 0);
    EXPECT_EQ(back.oiMargins.omLeft, 0);
    // Fewer than ten lines: all zero and not linked.
    const TObjectInfo few = TObjectInfo::FromText(u"1\r\n2\r\nx");
    // Without its ten lines the text is rejected as a whole; the 1 on its first line is not taken
    // as a style.
    EXPECT_EQ(few.oiStyle, 0);
    EXPECT_FALSE(few.oiLink);
}

TEST(ObjectItem, SizesInDocumentPixels)
{
    const auto doc = NewDocument();
    TObjectInfo floated;
    floated.oiFloated = true;
    const auto a = Picture(*doc, 100, 40, floated);
    EXPECT_EQ(a->GetWidth(), 106);  // Round(96 / 72 × 2) = 3 on each side
    // The data width leaves the margins out; GetWidth adds them for a floated object.
    EXPECT_EQ(a->GetDataWidth(), 100);
    TObjectInfo halved;
    // oiScale divides the size: 300 / 2 = 150.
    halved.oiScale = 2;
    const auto b = Picture(*doc, 300, 20, halved);
    EXPECT_EQ(b->GetDataWidth(), 150);
    TObjectInfo scaleSeven;
    scaleSeven.oiScale = 7;
    // 7 is not an accepted scale and falls back to 1 as the object is made.
    EXPECT_EQ(Picture(*doc, 300, 20, scaleSeven)->ObjectInfo().oiScale, 1);
    // A size that rounds to 0 counts as 5.
    const auto tiny = Picture(*doc, 1, 1, halved);
    // 1 / 2 = 0.5 rounds to 0; the floor of 5 keeps the object wide enough to be seen and hit.
    EXPECT_EQ(tiny->GetDataWidth(), 5);
}

TEST(ObjectItem, HitTestsKnowWhereTheObjectWasDrawn)
{
    const auto doc = NewDocument();
    TObjectInfo record;
    record.oiBelowHeight = 10;
    const auto o = Picture(*doc, 30, 40, record);
    EXPECT_FALSE(o->IsPointIn(QPoint(10, 80)));  // not drawn yet
    EXPECT_FALSE(o->MouseDown(10, 80));
    EXPECT_FALSE(o->DoubleClick(10, 80));
    TDGDibContext canvas(10, 10);
    // The base line is at 100: the picture's 40 pixels rise to 60 and the 10 below the line reach
    // 110.
    o->DrawObject(canvas, 0, 100, false);
    const TRect r = o->GetObjectRect();
    EXPECT_EQ(r.Top, 60);
    EXPECT_EQ(r.Bottom, 110);
    // For this test the rectangle is grown a little: 3 pixels above the top still count, 6 do not.
    EXPECT_TRUE(o->IsPointIn(QPoint(10, 57)));
    EXPECT_FALSE(o->IsPointIn(QPoint(10, 54)));
    EXPECT_TRUE(o->MouseDown(10, 80));
    EXPECT_TRUE(o->IsMouseDown());
    // MouseUp returns false here yet still ends the pressed state, so its result does not tell
    // whether a press was under way.
    EXPECT_FALSE(o->MouseUp(10, 80));
    EXPECT_FALSE(o->IsMouseDown());
    EXPECT_TRUE(o->DoubleClick(10, 80));
    EXPECT_FALSE(o->DoubleClick(10, 57));  // the rectangle itself, not grown
}

TEST(ObjectItem, FitKeepsTheAspectRatioFromTheNaturalSize)
{
    const auto doc = NewDocument();
    const auto o = Picture(*doc, 600, 300);
    // 5 pixels of the area stay free, giving 395, and the height follows as 395 × 300 / 600 =
    // 197.5, rounded to 198.
    o->Fit(400, 1000);
    EXPECT_EQ(o->ObjectInfo().oiWidth, 395);
    EXPECT_EQ(o->ObjectInfo().oiHeight, 198);
    // Fitting again from 395 × 198 could not give back 600 × 300; the natural size does, and it is
    // also the upper limit.
    o->Fit(2000, 2000);
    EXPECT_EQ(o->ObjectInfo().oiWidth, 600);
    EXPECT_EQ(o->ObjectInfo().oiHeight, 300);
    o->SetShowContent(false);
    o->Fit(2000, 2000);
    // With its content hidden the object takes the small width of a placeholder.
    EXPECT_EQ(o->ObjectInfo().oiWidth, 10);
}

TEST(ObjectItem, FitOfAnObjectWithoutNaturalWidthLeavesItsSize)
{
    const auto doc = NewDocument();
    TObjectInfo record;
    record.oiHeight = 300;
    // Bytes that are no picture give no width, so the ratio of height to width cannot be formed
    // and Fit must not divide by it.
    TImageObj o(*doc, 1, record, QByteArrayView("not a picture"));
    o.SetObjectInfo(record);  // natural size 0 × 300
    // 3 - 5 is below zero, and such a width must not end up in the record.
    o.Fit(3, 100);            // too narrow even for the 5-pixel allowance
    EXPECT_EQ(o.ObjectInfo().oiWidth, 0);
    EXPECT_EQ(o.ObjectInfo().oiHeight, 300);
}

TEST(ObjectItem, AFloatedObjectGivesUpItsMarginsInANarrowArea)
{
    const auto doc = NewDocument();
    TObjectInfo record;
    record.oiFloated = true;
    const auto o = Picture(*doc, 100, 100, record);
    // Two margins of 2 points take 5.33 pixels and leave 44.67, under the 48 wanted.
    o->Fit(50, 1000);  // 50 - 5.33 < 48: the left margin goes to 1 point, then both
    EXPECT_EQ(o->ObjectInfo().oiMargins.omLeft, 1);
    EXPECT_EQ(o->ObjectInfo().oiMargins.omRight, 1);
    EXPECT_EQ(o->ObjectInfo().oiWidth, 47);  // Round(50 - 2 × 96 / 72)
}

}  // namespace
}  // namespace kv
