/*
 * Checks the text form of an object's settings: PropsToText writes one Key:value line per setting,
 * ended by a CR, and SetPropsFromText reads such lines back. The round-trip tests fill one object,
 * pass its text to a fresh one and compare the two. The table tests hand a few lines to a new
 * object and read one property back by number through the helpers at the top, which wrap GetValue.
 * The last tests cover rounding, line breaks inside a value and reading without side effects.
 */
#include "scene/object/dg_obj_base.h"

#include "scene/object/animator.h"
#include "scene/object/fake_scene.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/object/recording_object.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TRecordingObject;

struct TValue {
    double number = 0;
    QString text;
};

// GetValue fills its reference arguments; the object pointer and the returned kind are dropped
// here. A read of the wrong kind is therefore not reported, and the caller must know which half of
// the result counts.
TValue Read(TDGObjBase& o, uint16_t number)
{
    TValue v;
    TDGObjBase* obj = nullptr;
    o.GetValue(number, v.number, v.text, obj);
    return v;
}

double Number(TDGObjBase& o, uint16_t number)
{
    return Read(o, number).number;
}

QString Text(TDGObjBase& o, uint16_t number)
{
    return Read(o, number).text;
}

TEST(ObjPropText, ANewObjectWritesEveryBaseLineInOrder)
{
    TDGObjBase o;
    // The pieces join into one string, so key order, number format and the closing CR of the last
    // line are all compared. A setting with no value keeps its key and colon, as in "Parent:". A
    // new line in the writer or a changed default needs the same change here.
    EXPECT_EQ(
        o.PropsToText(),
        QStringLiteral("Name:Noname\rText:\rParent:\rX:0.00\rY:0.00\rOX:0\rOY:0\rWidth:0\rHeight:0\rFlipX:1\r"
                       "FlipY:1\rOpacity:100\rVisible:1\rLevel:0\rCollided:0\rNegCollide:1\rCollideObj:\r"
                       "Active:1\rFloated:0\rSensitive:0\rLocked:0\rContainer:0\rTag:0\rTagFloat:0.00\r"
                       "HotCursor:1\rIgnoreClick:1\rHotColor:$00FFFFFF\rShowHottrack:1\r"
                       "DragRgn:0.00,0.00,0.00,0.00\rAutoFront:0\rOwnTransform:0\rAutoDragDrop:0\rFloatID:0\r"));
}

TEST(ObjPropText, SettingsRoundTripThroughTheText)
{
    test::TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("Ball"));
    o->ChangeInfo(QStringLiteral("a: note"));
    o->SetPosition(12.25f, -3.5f);
    o->SetSize(40, 30);
    o->SetOriginX(5);
    o->SetOriginY(6);
    o->ChangeFlipX(-1);
    o->ChangeTransparent(40);
    o->SetLevel(3);
    o->SetCollision(true);
    o->ChangeSensitive(true);
    o->SetLocked(true);
    o->SetTag(-9);
    o->SetHotCursor(4);
    o->SetDragRegion({1.5f, 2, 300, 200.25f});
    o->SetOwnTransform(true);
    // These values differ from the defaults of a new object, so a line the reader skipped would
    // show up as a difference.
    const std::pair<uint16_t, double> numbers[] = {
        {pnNegCollide, 0},
        {pnActive, 0},
        {pnCanFloat, 1},
        {pnTagFloat, 2.75},
        {pnHottrackColor, 0x123456},
        {pnShowHottrack, 0},
        {pnAutoMoveFront, 1},
        {pnAutoDragDrop, 1},
        {pnFloatID, 7},
    };
    for (const auto& [number, value] : numbers)
        o->SetValue(number, value, {}, nullptr);
    o->SetValue(pnParent, 0, QStringLiteral("Frame"), nullptr);
    o->SetValue(pnCollidedObj, 0, QStringLiteral("Wall"), nullptr);
    o->AddAnimationFromText(u"Spin;Angle;1;0.00;360.00;0;20;0;1;0;0;");
    o->AddAnimationFromText(u"Fade;Opacity;0;100.00;0.00;1;10;1;0;2;5;");
    const QString text = o->PropsToText();

    TDGObjBase copy;
    copy.SetPropsFromText(text);
    // Equal texts would also result if writer and reader left out the same setting, so some
    // settings are read back directly below.
    EXPECT_EQ(copy.PropsToText(), text);
    EXPECT_EQ(copy.ObjName(), QStringLiteral("Ball"));
    EXPECT_EQ(copy.Info(), QStringLiteral("a: note"));
    EXPECT_EQ(copy.XPos(), 12.25f);
    EXPECT_EQ(copy.FlipX(), -1);
    EXPECT_EQ(copy.DragRegion(), (TRectF{1.5f, 2, 300, 200.25f}));
    EXPECT_EQ(Number(copy, pnHottrackColor), 0x123456);
    EXPECT_EQ(Text(copy, pnCollidedObj), QStringLiteral("Wall"));
    // The right edge is 12.25 + 40 and the bottom -3.5 + 30, so the rectangle must be worked out
    // after both the position and the size lines are in.
    EXPECT_EQ(copy.LocalRect(), (TRectF{12.25f, -3.5f, 52.25f, 26.5f})) << "refreshed once after the text";
    ASSERT_EQ(copy.AnimationsCount(), 2);
    EXPECT_EQ(copy.GetAnimations(1)->AnimationName(), QStringLiteral("Fade"));
    EXPECT_EQ(copy.GetAnimations(1)->GetDataString(), QStringLiteral("Fade;Opacity;0;100.00;0.00;1;10;1;0;2;5;"));
}

TEST(ObjPropText, WhatScriptsSetByNumberSurvivesTheText)
{
    // Order matters for these writes. An origin is held inside the object's size, so Width and
    // Height come before OriginX and OriginY. Switching Sensitive on clears IgnoreClick, so
    // IgnoreClick comes later. Container would clash here, as it and CanFloat switch each other
    // off.
    const std::pair<uint16_t, double> numbers[] = {
        {pnWidth, 50},         {pnHeight, 40},
        {pnXPos, 12.25},       {pnYPos, -3.5},
        {pnOriginX, 7},        {pnOriginY, 8},
        {pnFlipX, -1},         {pnFlipY, -1},
        {pnOpacity, 35},       {pnVisible, 0},
        {pnLevel, 4},          {pnCollision, 1},
        {pnNegCollide, 0},     {pnActive, 0},
        {pnCanFloat, 1},       {pnSensitive, 1},
        {pnLocked, 1},         {pnTag, 66},
        {pnTagFloat, 0.5},     {pnHotCursor, 2},
        {pnIgnoreClick, 1},    {pnHottrackColor, 0xABCDEF},
        {pnShowHottrack, 0},   {pnDragLeft, 1},
        {pnDragTop, 2},        {pnDragRight, 300},
        {pnDragBottom, 200.5}, {pnAutoMoveFront, 1},
        {pnOwnTransform, 1},   {pnAutoDragDrop, 1},
        {pnFloatID, 9},
    };
    const std::pair<uint16_t, const char16_t*> texts[] = {
        {pnName, u"Ball"},
        {pnInfo, u"note"},
        {pnParent, u"Frame"},
        {pnCollidedObj, u"Wall"},
    };
    test::TFakeScene scene;
    TDGObjBase* o = scene.Add(QStringLiteral("A"));
    for (const auto& [number, value] : numbers)
        o->SetValue(number, value, {}, nullptr);
    for (const auto& [number, text] : texts)
        o->SetValue(number, 0, QString::fromUtf16(text), nullptr);

    TDGObjBase copy;
    copy.SetPropsFromText(o->PropsToText());
    // Exact comparison works because the fractions used, such as 12.25 and 200.5, fit both two
    // decimals and binary floating point without loss.
    for (const auto& [number, value] : numbers)
        EXPECT_EQ(Number(copy, number), value) << PropertyName(number).toStdString();
    for (const auto& [number, text] : texts)
        EXPECT_EQ(Text(copy, number), QString::fromUtf16(text)) << PropertyName(number).toStdString();
}

TEST(ObjPropText, ReadingLines)
{
    struct Case {
        const char* name;
        const char16_t* text;
        uint16_t number;
        double value;
    };
    // Integers saturate before any narrowing: 40000 wrapped to 16 bits would be -25536 and end as
    // opacity 0, not 100, and level 65537 would become 1. Text that does not read gives a fallback
    // fixed per key rather than the old value: HotCursor drops to 0 although a new object has 1. X
    // is held as a float, hence double(12.345f) as the expected value. In the cases with a bad key
    // or no colon, 100 is the untouched default.
    const Case cases[] = {
        {"an empty Visible is true", u"Visible:", pnVisible, 1},
        {"a Visible starting with 0 is false", u"Visible:0abc", pnVisible, 0},
        {"a Visible of anything else is true", u"Visible:no", pnVisible, 1},
        {"an opacity above 100", u"Opacity:150", pnOpacity, 100},
        {"an opacity past 16 bits", u"Opacity:40000", pnOpacity, 100},
        {"an opacity below 0", u"Opacity:-3", pnOpacity, 0},
        {"a width below 0", u"Width:-5", pnWidth, 0},
        {"a height past 32 bits", u"Height:99999999999", pnHeight, 2147483647},
        {"no flip normalising", u"FlipX:3", pnFlipX, 3},
        {"a level past 16 bits saturates", u"Level:65537", pnLevel, 32767},
        {"a level of many digits saturates", u"Level:-99999999999999999999", pnLevel, -32768},
        {"an opacity that does not read", u"Opacity:lots", pnOpacity, 100},
        {"a flip that does not read", u"FlipY:", pnFlipY, 1},
        {"a hot cursor that does not read", u"HotCursor:x", pnHotCursor, 0},
        {"a too large integer saturates", u"Tag:99999999999", pnTag, 2147483647},
        {"a position with two decimals or more", u"X:12.345", pnXPos, double(12.345f)},
        {"a comma as the decimal point", u"Y:2,5", pnYPos, 2.5},
        {"a position that does not read", u"X:far", pnXPos, 0},
        {"a short colour", u"HotColor:$00FF", pnHottrackColor, 0},
        {"a colour", u"HotColor:$00010203", pnHottrackColor, 0x010203},
        {"a drag region with parts missing", u"DragRgn:5,6", pnDragTop, 6},
        {"keys compare with case", u"opacity:20", pnOpacity, 100},
        {"a line without a colon", u"Opacity 20", pnOpacity, 100},
        {"an unknown key", u"Opacityy:20", pnOpacity, 100},
        {"lines end with CR or LF", u"\r\nOpacity:20\n\rLevel:2\r", pnOpacity, 20},
        {"the last line may lack its CR", u"Level:2\rOpacity:30", pnOpacity, 30},
    };
    for (const Case& c : cases) {
        TDGObjBase o;
        o.SetPropsFromText(QStringView(c.text));
        EXPECT_EQ(Number(o, c.number), c.value) << c.name;
    }
}

TEST(ObjPropText, TextValues)
{
    struct Case {
        const char* name;
        const char16_t* text;
        uint16_t number;
        const char16_t* value;
    };
    const Case cases[] = {
        {"the key ends at the first colon", u"Text:a:b::c", pnInfo, u"a:b::c"},
        {"a name loses its blanks", u"Name: \tBall \r", pnName, u"Ball"},
        {"other texts keep theirs", u"Text: x ", pnInfo, u" x "},
        {"a parent is only named", u"Parent:Frame", pnParent, u"Frame"},
    };
    for (const Case& c : cases) {
        TDGObjBase o;
        o.SetPropsFromText(QStringView(c.text));
        EXPECT_EQ(Text(o, c.number), QString::fromUtf16(c.value)) << c.name;
    }
}

TEST(ObjPropText, NumbersKeepTwoDecimals)
{
    TDGObjBase o;
    // As a float this is about 12.3450003, just above the half, so two decimals give 12.35.
    o.Fx = 12.345f;
    o.SetValue(pnTagFloat, 1.005, {}, nullptr);
    const QString text = o.PropsToText();
    // The leading CR keeps the search from matching the OX line, and the closing one fixes the
    // number of decimals.
    EXPECT_TRUE(text.contains(u"\rX:12.35\r"));
    TDGObjBase back;
    back.SetPropsFromText(text);
    EXPECT_EQ(back.XPos(), 12.35f);
    EXPECT_NE(Number(back, pnTagFloat), 1.005);
}

TEST(ObjPropText, AValuesLineBreaksStayInIt)
{
    TDGObjBase o;
    // Written raw, the middle of this note would be read as a line of its own and set X to 99. The
    // writer turns CR into &#13# and LF into &#10#, and the reader turns them back.
    o.ChangeInfo(QStringLiteral("one\rtwo\nX:99\r\n"));
    o.SetValue(pnParent, 0, QStringLiteral("Frame"), nullptr);
    const QString text = o.PropsToText();
    EXPECT_TRUE(text.contains(u"\rText:one&#13#two&#10#X:99&#13#&#10#\r")) << "no line of its own";
    TDGObjBase back;
    back.SetPropsFromText(text);
    EXPECT_EQ(back.Info(), o.Info());
    EXPECT_EQ(back.XPos(), 0);
    EXPECT_EQ(back.ParentObjName(), QStringLiteral("Frame")) << "the next line is still read";
}

TEST(ObjPropText, TheReaderRunsNoHooksOrEvents)
{
    test::TFakeScene scene;
    TRecordingObject* o = scene.Add<TRecordingObject>(QStringLiteral("A"));
    scene.SetScript(*o, msMove, QStringLiteral("moved"));
    scene.SetScript(*o, msHide, QStringLiteral("hidden"));
    // Written through the setters or by number, such changes can run scripts, call hooks or reset
    // the cursor. The reader stores the values directly, so the recorders checked below must stay
    // at zero.
    o->SetPropsFromText(u"X:5\rWidth:9\rVisible:0\rSensitive:1\rParent:B\r");
    EXPECT_TRUE(scene.Runs.empty());
    EXPECT_EQ(o->Resizes, 0);
    EXPECT_EQ(scene.CursorResets, 0);
    EXPECT_EQ(scene.DrawRequests, 0);
    EXPECT_TRUE(o->IgnoreClick()) << "Sensitive was stored, not written";
}

}  // namespace
}  // namespace kv
