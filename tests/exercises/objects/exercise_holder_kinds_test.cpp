// The program's own picture kinds and fill-in kind in the holder: the
// holder's settings and the option word each takes, the data buffer each
// gets whole, and the events each tells the holder's scripts.
#include "complex_scene.h"
#include "holder_scene.h"

#include "exercises/models/filling/exer_filling_model.h"
#include "exercises/models/tracker/tracker_model.h"
#include "exercises/models/tracker_samples.h"
#include "exercises/objects/complex_exercise/dg_obj_complex.h"
#include "exercises/objects/filling/dg_obj_filling.h"
#include "exercises/objects/picmatch/dg_obj_pic_matcher.h"
#include "exercises/objects/questioner/dg_obj_questioner.h"
#include "exercises/objects/tracker/dg_obj_tracker.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"

namespace kv::test {
namespace {

// Colours unlike every kind's own, so that each one seen came from the holder.
void DistinctLook(TDGObjExerHolder& h)
{
    // The bytes count up from 01 to 18 over the eight colours, so a colour that reaches the wrong
    // setting can be traced to the one it came from.
    h.SetPropsFromText(u"NormalColor:$00010203\rAnswerColor:$00040506\rWrongColor:$00070809\r"
                       u"LabelColor:$000A0B0C\rTitleColor:$000D0E0F\rExplainColor:$00101112\r"
                       u"DotColor:$00131415\rLineColor:$00161718\rAutoShuffle:0\r");
}

void ExpectHoldersTextColors(const TExerComplexModel& m)
{
    // These three colours are common to the complex and fill-in models, so the check takes their
    // shared base.
    EXPECT_EQ(m.NormalColor(), 0x00010203u);
    EXPECT_EQ(m.AnswerColor(), 0x00040506u);
    EXPECT_EQ(m.WrongColor(), 0x00070809u);
}

// Keys whose names read as a number and as a word.
QByteArray Keys()
{
    // The second name, "12", lets a test see a numeric name come back as the data ID. "Paris"
    // comes last, so finding it shows that the buffer was read to its end.
    TKeyboardSample keys;
    keys.keys = QStringList{u"a"_qs, u"12"_qs, u"Paris"_qs};
    return keys.Buffer();
}

constexpr int32_t Bit(int n)
{
    // The shift is unsigned because bit 31 does not fit a signed one. The result for 31 is a
    // negative int32_t.
    return int32_t(1u << n);
}

TEST(ExerciseHolderKinds, EachKindTakesTheHoldersSettingsItsOptionWordAndItsData)
{
    struct Case {
        const char* Name;
        QByteArray Record;
        // Each check casts to a reference, which throws when the holder has made an object of
        // another kind, so a wrong kind fails its case.
        std::function<void(TDGObjExercise&)> Check;
    };
    const QByteArray complex = ComplexBuffer(TypedItems());
    const Case cases[] = {
        {"complex, option 0: the holder's line colour joins the items", BufferRecord(rkComplex, complex),
         [](TDGObjExercise& ex) {
             auto& o = dynamic_cast<TDGObjComplex&>(ex);
             const TExerComplexModel& m = o.Complex();
             EXPECT_EQ(m.ItemCount(), int(TypedItems().size()));
             ExpectHoldersTextColors(m);
             EXPECT_FALSE(m.AutoShuffle);
             // With no colour in the option word, the holder's line colour is used for the
             // connecting lines, while the highlight keeps the model's default.
             EXPECT_EQ(m.ConnectLineColor, 0x00161718u);
             EXPECT_EQ(m.HighlightColor, 0x00F2D6B4u) << "its own";
             EXPECT_EQ(m.Options, dmNormalCheck | dmHighlight);
             EXPECT_FALSE(o.FontBold());
         }},
        {"complex: bold, option boxes, three states and a colour",
         BufferRecord(rkComplex, complex, Bit(25) | Bit(28) | Bit(29) | 0x123456),
         [](TDGObjExercise& ex) {
             auto& o = dynamic_cast<TDGObjComplex&>(ex);
             const TExerComplexModel& m = o.Complex();
             // The word is 0x32123456: three flag bits in the top byte and the colour in the lower
             // 24 bits. Its flags add to the normal check and highlight that option 0 already
             // gives.
             EXPECT_EQ(m.Options, dmNormalCheck | dmOptionCheck | dmThreeState | dmHighlight);
             EXPECT_EQ(m.HighlightColor, 0x00123456u);
             // A colour in the option word sets the highlight and also takes the place of the
             // holder's line colour 0x00161718.
             EXPECT_EQ(m.ConnectLineColor, 0x00123456u);
             EXPECT_TRUE(o.FontBold());
         }},
        {"hot-region picture, option 0: frames, no region shown, its own hot colour",
         BufferRecord(rkHotRegion, Keys()),
         [](TDGObjExercise& ex) {
             auto& t = dynamic_cast<TDGObjTracker&>(ex);
             EXPECT_TRUE(RegionNames(t.Tracker()).contains(u"Paris"_qs));
             EXPECT_FALSE(t.Tracker().ShowHotRegion);
             EXPECT_TRUE(t.UseFrameRegion());
             EXPECT_EQ(t.Tracker().HotColor, 0x000000FFu);
             EXPECT_FALSE(t.AutoReleaseImage) << "hidden by the holder, it keeps its pictures";
         }},
        {"hot-region picture: regions shown, as bars, in the option's colour",
         BufferRecord(rkHotRegion, Keys(), Bit(30) | Bit(31) | 0x00A0B0C0),
         [](TDGObjExercise& ex) {
             auto& t = dynamic_cast<TDGObjTracker&>(ex);
             EXPECT_TRUE(t.Tracker().ShowHotRegion);
             EXPECT_FALSE(t.UseFrameRegion());
             // Bits 30 and 31 make the word 0xC0A0B0C0, a negative number. The top byte has to be
             // removed before the rest is used as a colour.
             EXPECT_EQ(t.Tracker().HotColor, 0x00A0B0C0u);
         }},
        {"questioner, bit 30 alone: highlight on in its own colour",
         BufferRecord(rkQuestioner, QuestionerBuffer(), Bit(30)),
         [](TDGObjExercise& ex) {
             auto& q = dynamic_cast<TDGObjQuestioner&>(ex);
             EXPECT_EQ(q.Questioner().QuestionCount(), 2);
             // Unlike the complex kind, which highlights at option 0, the questioner needs bit 30
             // for it. The colour part is zero here, so the default colour stays.
             EXPECT_EQ(q.Complex().Options, dmHighlight);
             EXPECT_EQ(q.Complex().HighlightColor, 0x00F2D6B4u);
         }},
        {"questioner, option 0: no highlight", BufferRecord(rkQuestioner, QuestionerBuffer()),
         [](TDGObjExercise& ex) { EXPECT_EQ(dynamic_cast<TDGObjQuestioner&>(ex).Complex().Options, 0); }},
        {"picture matcher: no highlight, the colour, no captions",
         BufferRecord(rkPicMatcher, MatcherBuffer(), 0x00445566),
         [](TDGObjExercise& ex) {
             auto& p = dynamic_cast<TDGObjPicMatcher&>(ex);
             EXPECT_EQ(p.PicMatch().ButtonCount(), 2);
             EXPECT_EQ(p.Complex().Options, 0);
             // The colour is taken over even though highlighting itself stays off without bit 30.
             EXPECT_EQ(p.Complex().HighlightColor, 0x00445566u);
             EXPECT_FALSE(p.PicMatch().ShowText());
         }},
        // The style reaches the model while its updates are off; the blanks
        // are made with it when the text follows.
        {"fill-in: the holder's colours, the option word the style of its blanks",
         TextRecord(rkFilling, QStringLiteral("#X# và #O#"), 3),
         [](TDGObjExercise& ex) {
             auto& f = dynamic_cast<TDGObjFilling&>(ex);
             const TExerFillingModel& m = f.Filling();
             ExpectHoldersTextColors(m);
             EXPECT_EQ(m.LabelColor, 0x000A0B0Cu);
             EXPECT_EQ(m.TitleColor, 0x000D0E0Fu);
             // The names differ here: the holder's ExplainColor is what the fill-in model keeps as
             // BoldColor.
             EXPECT_EQ(m.BoldColor, 0x00101112u);
             EXPECT_EQ(m.DotColor, 0x00131415u);
             EXPECT_EQ(Number(f, pnExerciseStyle), 3);
             ASSERT_EQ(m.ItemCount(), 2);
             // Style 3 makes both #…# marks tick-type blanks, where style 0 makes typed ones.
             EXPECT_EQ(m.GetItem(0)->Style, TExerComplexItemType::diCheck);
         }},
        {"fill-in: a style no blank knows leaves the plain blanks",
         TextRecord(rkFilling, QStringLiteral("#X#"), 0x103),
         [](TDGObjExercise& ex) {
             auto& f = dynamic_cast<TDGObjFilling&>(ex);
             // The low byte of 0x103 is 3, a valid style. The whole word must be compared, since
             // cutting it to a byte first would give tick-type blanks instead of style 0.
             EXPECT_EQ(Number(f, pnExerciseStyle), 0);
             ASSERT_EQ(f.Filling().ItemCount(), 1);
             EXPECT_EQ(f.Filling().GetItem(0)->Style, TExerComplexItemType::diEdit);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        THolderOfKinds s;
        // The look is set while the holder is being placed, before any record is added, so the
        // exercise meets these settings when it is made.
        TDGObjExerHolder& h = s.PlayHolder([](TDGObjExerHolder& holder, TDGScene&) { DistinctLook(holder); });
        ASSERT_NE(h.AddExerciseEx(c.Record, {}), nullptr) << s.Log.join(u'\n').toStdString();
        c.Check(*h.CurrentExercise());
    }
}

// A press and its release at a scene point, moved on the way.
void Drag(TDGObjBase& obj, QPointF from, QPointF to, bool tapped)
{
    TMouseGestureInfo gesture;
    // The flag tells a tap from a drag at release; the hot-region and question cases pass true,
    // the dragged button false.
    gesture.JustTapped = tapped;
    obj.MouseDown(float(from.x()), float(from.y()));
    // A press without travel sends no move at all, so the tap cases see just a press and a
    // release.
    if (to != from)
        obj.MouseMove(float(to.x()), float(to.y()));
    obj.MouseUp(float(to.x()), float(to.y()), gesture);
}

QPointF At(const TDGObjBase& ex, QPointF content)
{
    // Valid for an exercise that is neither scrolled nor turned, as the held ones are here.
    return content + QPointF(ex.XPos(), ex.YPos());
}

TEST(ExerciseHolderKinds, WhatAHeldKindTellsRunsTheHoldersScripts)
{
    struct Case {
        const char* Name;
        QByteArray Record;
        std::function<void(TDGObjExercise&)> Act;
        QStringList Reports;
    };
    const Case cases[] = {
        {"complex: the pointer on a hot region",
         BufferRecord(rkComplex, ComplexBuffer(TypedItems())),
         [](TDGObjExercise& ex) {
             const QPointF p = At(ex, QRectF(TypedItems()[1].Region).center());
             Drag(ex, p, p, true);
         },
         {u"H 0 one"_qs}},
        {"hot-region picture: a tapped region",
         BufferRecord(rkHotRegion, Keys()),
         [](TDGObjExercise& ex) {
             // Item 1 is the key named "12", so both the ID and the text of the report read 12.
             // Five units in from the corner keeps the point off the region's edge.
             const QPointF p =
                 At(ex, QPointF(dynamic_cast<TDGObjTracker&>(ex).GetItem(1)->Region.topLeft()) + QPointF(5, 5));
             Drag(ex, p, p, true);
         },
         {u"H 12 12"_qs}},
        {"picture matcher: a button dragged onto a region",
         BufferRecord(rkPicMatcher, MatcherBuffer()),
         [](TDGObjExercise& ex) {
             const QPointF from =
                 At(ex, dynamic_cast<TDGObjPicMatcher&>(ex).PicMatch().GetButton(0)->Region().center());
             // The button "mèo" starts at (10, 70), so moving it up by 60 puts it at (10, 10), on
             // the target of the same name. Macro 2 reports the text first, then macro 3 fires.
             Drag(ex, from, from + QPointF(0, -60), false);
         },
         {u"H 2 mèo"_qs, u"H 3 0"_qs}},
        {"questioner: a question button released",
         BufferRecord(rkQuestioner, QuestionerBuffer()),
         [](TDGObjExercise& ex) {
             // Buttons count from 0 but $Index from 1, so button 1 reports question 2. Nothing
             // follows the slash because no answer has been given yet. The second event is
             // numbered by that question's sound, 7.
             const QPointF p =
                 At(ex, dynamic_cast<TDGObjQuestioner&>(ex).Questioner().GetButton(1)->Region().center());
             Drag(ex, p, p, true);
         },
         {u"H 2 Hai cộng hai?/"_qs, u"H 7 0"_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        THolderOfKinds s;
        TDGObjExerHolder& h = s.PlayHolder([&s](TDGObjExerHolder& holder, TDGScene&) {
            // Every case gets all four scripts, so an event that belongs to another kind would
            // appear as an extra report. THIS is the holder, which is why the reports start with H
            // and not with the exercise's name.
            holder.SetMacro(msUser, s.Script(QStringLiteral("RaiseString THIS $DataID, $DataText")));
            holder.SetCustomMacro(2, s.Script(QStringLiteral("RaiseString THIS 2, $Text")));
            holder.SetCustomMacro(3, s.Script(QStringLiteral("RaiseEvent THIS 3, 0")));
            holder.SetCustomMacro(
                4,
                s.Script(QStringLiteral("RaiseString THIS $Index, $Question + \"/\" + $CurAnswer\n"
                                        "RaiseEvent THIS $QuesSoundID, $Picture")));
        });
        ASSERT_NE(h.AddExerciseEx(c.Record, {}), nullptr) << s.Log.join(u'\n').toStdString();
        s.Frames(1);
        c.Act(*h.CurrentExercise());
        // The lists are compared whole, so the order of the events counts as well as their number.
        EXPECT_EQ(s.Reports, c.Reports);
    }
}

TEST(ExerciseHolderKinds, TheSoundPositionSelectsTheSpanOfAHeldHotRegionPicture)
{
    TKeyboardSample spans;
    spans.keys = QStringList{u"1:100-200"_qs, u"2:300-400"_qs};
    THolderOfKinds s;
    TDGObjExerHolder& h = s.PlayHolder();
    ASSERT_NE(h.AddExerciseEx(BufferRecord(rkHotRegion, spans.Buffer()), {}), nullptr);
    auto& tracker = dynamic_cast<TDGObjTracker&>(*h.CurrentExercise());
    // The position is set on the holder, which passes it on. 350 lies in the span 300-400 of the
    // second key, so item 1 is selected.
    Set(h, pnSoundPos, 350);
    EXPECT_EQ(tracker.Tracker().SelItem(), tracker.GetItem(1));
    EXPECT_EQ(TextOf(h, pnSelData), TextOf(tracker, pnSelData));
    // Two empty texts would also be equal, so this makes the comparison above mean something.
    EXPECT_FALSE(TextOf(h, pnSelData).isEmpty());
    // A negative position lies in no span and clears the selection.
    Set(h, pnSoundPos, -1);
    EXPECT_EQ(tracker.Tracker().SelItem(), nullptr);
}

}  // namespace
}  // namespace kv::test
