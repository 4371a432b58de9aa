#include "objects/interactive/picture/dg_obj_draw.h"

#include "graphics/draw/dib_context.h"
#include "graphics/text/data_string_list.h"
#include "objects/support/picture_scene.h"
#include "scene/object/property_names.h"
#include "scene/scene/object_registry.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TPictureScene;

constexpr QRgb Red = 0xFFFF0000;

// A picture object of 40 × 30 in a scene; column 5 of the picture is transparent.
struct TPictureFixture {
    TPictureFixture()
    {
        // The 30 points (5, 0) to (5, 29) become the clear ones, which gives the hit tests a hole
        // inside the picture.
        std::vector<QPoint> column;
        for (int y = 0; y < 30; ++y)
            column.emplace_back(5, y);
        index = scene.AddPicture(40, 30, Red, column);
        obj = scene.Add<TDGObjDraw>(QStringLiteral("tranh"));
        scene.Show(*obj, index);
    }
    TPictureScene scene;
    int index = 0;
    TDGObjDraw* obj = nullptr;
};

// Reads a property by its number. Only the numeric output of GetValue is returned; it starts at 0,
// so a 0 can also mean that nothing was written.
double Get(TDGObjBase& obj, uint16_t number)
{
    double value = 0;
    QString text;
    TDGObjBase* o = nullptr;
    obj.GetValue(number, value, text, o);
    return value;
}

// Writes a property by its number, the path on which a count is rounded and raised to at least 1,
// unlike the path through the property text.
void Set(TDGObjBase& obj, uint16_t number, double value)
{
    obj.SetValue(number, value, {}, nullptr);
}

TEST(PictureObject, ANewOneIsKindOneWithOneCopy)
{
    TDGObjDraw obj;
    EXPECT_EQ(obj.Style(), 1);
    EXPECT_EQ(obj.DibStyle(), 0);
    EXPECT_EQ(obj.RepeatTime(), 1);
    EXPECT_FALSE(obj.AutoDie());
}

TEST(PictureObject, ItsPropertyNumbersAreTheNamedOnes)
{
    const struct {
        uint16_t Number;
        const char16_t* Name;
        double Value;
    } rows[] = {
        {49, u"AutoDie", 1},     {184, u"Repeat", 3},    {213, u"Orientation", 2}, {297, u"Spacing", -4},
        {422, u"MarginLeft", 1}, {423, u"MarginTop", 2}, {424, u"MarginRight", 3}, {425, u"MarginBottom", 4},
    };
    TPictureFixture f;
    for (const auto& row : rows) {
        EXPECT_EQ(PropertyName(row.Number), QStringView(row.Name));
        Set(*f.obj, row.Number, row.Value);
        EXPECT_EQ(Get(*f.obj, row.Number), row.Value) << row.Number;
    }
    TDataStringList list;
    f.obj->GetPropsToList(list);
    ASSERT_GE(list.Count(), 8);
    const int32_t last[] = {49, 184, 297, 213, 422, 423, 424, 425};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(list.Data(list.Count() - 8 + i), last[i]);
}

// Along the direction of repetition the size is count × (picture side + gap), so the last copy has
// its gap too: 3 × (40 + 5) = 135 across, 3 × (30 + 5) = 105 down. A single copy leaves the gap
// out and stays at 40. The count of 2.5 rounds to 2, which gives 80. A product of 0 or less gives
// 0.
TEST(PictureObject, RepeatSizes)
{
    const struct {
        const char* Name;
        double Count;
        double Orient;
        double Gap;
        int Width;
        int Height;
    } rows[] = {
        {"one copy is the picture", 1, 0, 5, 40, 30},
        {"three across with their gaps", 3, 0, 5, 135, 30},
        {"three down with their gaps", 3, 1, 5, 40, 105},
        {"a count of 0 becomes 1", 0, 0, 5, 40, 30},
        {"a count of -3 becomes 1", -3, 0, 5, 40, 30},
        {"a rounded count", 2.5, 0, 0, 80, 30},
        {"copies that overlap", 2, 0, -30, 20, 30},
        {"a gap of minus the width has no size", 4, 0, -40, 0, 30},
        {"a gap beyond minus the width has no size", 4, 0, -100, 0, 30},
        {"a size past 32 bits sticks at its end", 32767, 0, 2000000000, INT32_MAX, 30},
    };
    for (const auto& row : rows) {
        TPictureFixture f;
        Set(*f.obj, 297, row.Gap);
        Set(*f.obj, 213, row.Orient);
        Set(*f.obj, 184, row.Count);
        EXPECT_EQ(f.obj->Width(), row.Width) << row.Name;
        EXPECT_EQ(f.obj->Height(), row.Height) << row.Name;
        EXPECT_GE(f.obj->RepeatTime(), 1) << row.Name;
    }
}

// A point is folded into one copy by the period, picture side plus gap, mostly 45 across and 35
// down here. So x 50 becomes 5, the clear column, and misses; 51 becomes 6 and hits; 132 becomes
// 42, past the picture's 40, and lands in the gap. A period of 0 or less cannot fold a point, so
// the first copy is tested as it stands: 30 hits, 60 does not.
TEST(PictureObject, HitsAndMisses)
{
    const struct {
        const char* Name;
        int Count;
        int Orient;
        int Gap;
        int Width;  // 0: as the copies make it
        float X;
        float Y;
        bool Hit;
    } rows[] = {
        {"inside the first copy", 3, 0, 5, 0, 2, 2, true},
        {"the first copy's clear column", 3, 0, 5, 0, 5, 2, false},
        {"in the gap after the first copy", 3, 0, 5, 0, 42, 2, false},
        {"picture column 5 of the second copy", 3, 0, 5, 0, 50, 2, false},
        {"picture column 6 of the second copy", 3, 0, 5, 0, 51, 2, true},
        {"the third copy", 3, 0, 5, 0, 100, 2, true},
        {"the gap after the last copy", 3, 0, 5, 0, 132, 2, false},
        {"right of the object", 3, 0, 5, 0, 135, 2, false},
        {"left of the object", 3, 0, 5, 0, -1, 2, false},
        {"in the gap between copies down", 3, 1, 5, 0, 2, 32, false},
        {"the second copy down", 3, 1, 5, 0, 2, 36, true},
        {"a period of 0 tests the first copy", 3, 0, -40, 120, 30, 2, true},
        {"a period of 0 beyond the first copy", 3, 0, -40, 120, 60, 2, false},
        {"a negative period tests the first copy", 3, 0, -60, 120, 6, 2, true},
        {"a negative period down leaves no size", 3, 1, -45, 0, 2, 2, false},
    };
    for (const auto& row : rows) {
        TPictureFixture f;
        f.obj->SetPosition(100, 50);
        f.obj->SetSpacing(row.Gap);
        f.obj->SetOrientation(int16_t(row.Orient));
        f.obj->SetRepeatTime(int16_t(row.Count));
        // Across, a gap of -40 or -60 leaves the copies no width, so those rows force 120 to let
        // the point reach the period rule. This comes after the setters because they work out the
        // size anew.
        if (row.Width)
            f.obj->SetSize(row.Width, 30);
        // PtInObject takes scene coordinates and IsSolidAt takes ones relative to the object, so
        // the same point goes in with and without the position.
        EXPECT_EQ(f.obj->PtInObject(100 + row.X, 50 + row.Y), row.Hit) << row.Name;
        EXPECT_EQ(f.obj->IsSolidAt(row.X, row.Y), row.Hit) << row.Name;
    }
}

TEST(PictureObject, WithoutAPictureNothingHits)
{
    TDGObjDraw obj;
    obj.SetSize(40, 30);
    EXPECT_FALSE(obj.PtInObject(1, 1));
}

TEST(PictureObject, TheCollideRectangleLeavesOutTheMargins)
{
    TPictureFixture f;
    f.obj->SetPosition(10, 20);
    for (uint16_t margin = 422; margin <= 425; ++margin)
        Set(*f.obj, margin, 5);
    // Each margin moves its own edge inwards: left 10 + 5 = 15, top 20 + 5 = 25, right 10 + 40 - 5
    // = 45, bottom 20 + 30 - 5 = 45.
    const TRectF r = f.obj->CollidedRect();
    EXPECT_EQ(r.Left, 15);
    EXPECT_EQ(r.Top, 25);
    EXPECT_EQ(r.Right, 45);
    EXPECT_EQ(r.Bottom, 45);
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(r.Height(), 20);
}

TEST(PictureObject, ThePropertyTextKeepsWhatItSays)
{
    const struct {
        const char* Line;
        int Count;
        int Gap;
        int Orient;
    } rows[] = {
        {"Repeat:0", 0, 0, 0},  {"Repeat:x", 1, 0, 0}, {"Spacing:x", 1, 1, 0},
        {"Orient:x", 1, 0, 10}, {"Orient:3", 1, 0, 3},
    };
    for (const auto& row : rows) {
        TPictureFixture f;
        f.obj->SetPropsFromText(QString::fromLatin1(row.Line));
        EXPECT_EQ(f.obj->RepeatTime(), row.Count) << row.Line;
        EXPECT_EQ(f.obj->Spacing(), row.Gap) << row.Line;
        EXPECT_EQ(f.obj->Orientation(), row.Orient) << row.Line;
    }
}

TEST(PictureObject, ARecordRoundTripsAndAClonesCopiesTheSettings)
{
    TPictureFixture f;
    f.obj->SetPosition(12, 34);
    f.obj->SetPropsFromText(QStringLiteral(
        "AutoDie:1\rRepeat:3\rSpacing:7\rOrient:1\rMarginLeft:1\rMarginTop:2\rMarginRight:3\rMarginBottom:4\r"));
    const QByteArray record = test::RecordOf(*f.obj);
    auto read = test::ReadRecordOf<TDGObjDraw>(f.scene, record, f.scene.Table[0].get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Style(), 1);
    EXPECT_EQ(read->ID(), f.index);
    EXPECT_EQ(read->PropsToText(), f.obj->PropsToText());
    EXPECT_EQ(test::RecordOf(*read), record);

    auto clone = CreateBlankObject<TDGObjDraw>();
    clone->CopyFrom(*f.obj);
    EXPECT_EQ(clone->Style(), 1);
    EXPECT_EQ(clone->ObjName(), QStringLiteral("tranh_copy"));
    EXPECT_EQ(clone->DibObject(), f.obj->DibObject());
    const QString tail = f.obj->PropsToText().section(QStringLiteral("AutoDie:"), 1);
    EXPECT_EQ(clone->PropsToText().section(QStringLiteral("AutoDie:"), 1), tail);
    EXPECT_TRUE(tail.startsWith(QStringLiteral("1\rRepeat:3\rSpacing:7\rOrient:1\r")));
}

TEST(PictureObject, ACutRecordDoesNotRead)
{
    TPictureFixture f;
    const QByteArray record = test::RecordOf(*f.obj);
    EXPECT_FALSE(test::ReadRecordOf<TDGObjDraw>(f.scene, record.left(record.size() - 4), nullptr));
}

// Draw does the whole exchange: out of view it gives the picture back once and clears the object's
// pointer, and in view it asks for the picture again before drawing. The caller only moves the
// object.
TEST(PictureObject, OutOfViewWithAutoDieItGivesItsPictureBackAndTakesItAgain)
{
    TPictureFixture f;
    TDGDibContext context(200, 100);
    f.obj->SetAutoDie(true);
    f.obj->SetPosition(700, 10);  // the view is 640 × 480
    ASSERT_TRUE(context.BeginScene());
    f.obj->Draw(context);
    ASSERT_EQ(f.scene.Released.size(), 1u);
    EXPECT_EQ(f.scene.Released[0], std::make_pair(f.index, static_cast<TDGObjBase*>(f.obj)));
    EXPECT_EQ(f.obj->DibObject(), nullptr);
    EXPECT_EQ(f.scene.Reloads, 0);
    // Still out of view, without a picture: nothing more to give back.
    f.obj->Draw(context);
    EXPECT_EQ(f.scene.Released.size(), 1u);
    f.obj->SetPosition(10, 10);
    f.obj->Draw(context);
    context.EndScene();
    EXPECT_EQ(f.scene.Reloads, 1);
    EXPECT_EQ(f.obj->DibObject(), f.scene.Table[0].get());
    // Pixel (12, 12) is (2, 2) of the picture, away from the transparent column, which falls on x
    // 15.
    EXPECT_EQ(context.Bitmap()->pixel(12, 12), Red);
}

TEST(PictureObject, ReleasingOnlyWithAutoDieAndNotWhileDesigning)
{
    const struct {
        bool AutoDie;
        bool Designing;
        size_t Released;
    } rows[] = {{true, false, 1}, {false, false, 0}, {true, true, 0}};
    for (const auto& row : rows) {
        TPictureFixture f;
        f.obj->SetAutoDie(row.AutoDie);
        f.scene.IsDesigning = row.Designing;
        f.obj->ReleaseResource();
        EXPECT_EQ(f.scene.Released.size(), row.Released);
    }
}

// Picture columns run from 0 to 39. An origin of 39 still leaves one column to draw at x 0; 40
// leaves none, yet the property keeps the 40. A negative origin becomes 0 in the property itself.
TEST(PictureObject, AnOriginBeyondThePictureDrawsNothingAndANegativeOneBecomes0)
{
    const struct {
        const char* Text;
        bool Drawn;
        int OriginX;
    } rows[] = {
        {"OX:40", false, 40},
        {"OX:39", true, 39},
        {"OX:-5", true, 0},
    };
    for (const auto& row : rows) {
        TPictureFixture f;
        f.obj->SetPropsFromText(QString::fromLatin1(row.Text));
        TDGDibContext context(100, 100);
        context.Clear();
        ASSERT_TRUE(context.BeginScene());
        f.obj->Draw(context);
        context.EndScene();
        EXPECT_EQ(context.Bitmap()->pixel(0, 0) == Red, row.Drawn) << row.Text;
        EXPECT_EQ(f.obj->OriginX(), row.OriginX) << row.Text;
    }
}

// The text keeps the count of 0, but it draws like 1. The width of 200 gives way to the picture's
// 40, so the red ends at column 39 and column 40 stays clear.
TEST(PictureObject, ACountOf0FromTheTextDrawsOnePlainPicture)
{
    TPictureFixture f;
    f.obj->SetPropsFromText(QStringLiteral("Repeat:0\rWidth:200"));
    TDGDibContext context(200, 50);
    context.Clear();
    ASSERT_TRUE(context.BeginScene());
    f.obj->Draw(context);
    context.EndScene();
    EXPECT_EQ(f.obj->RepeatTime(), 0);
    EXPECT_EQ(f.obj->Width(), 40);
    EXPECT_EQ(context.Bitmap()->pixel(39, 0), Red);
    EXPECT_EQ(context.Bitmap()->pixel(40, 0), 0u);
}

}  // namespace
}  // namespace kv
