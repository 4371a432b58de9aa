// The fill-in object: its text in the record, the style in force when the
// text arrives, and blanks answered by typing through the viewer.
#include "complex_scene.h"
#include "exercise_viewer.h"

#include "exercises/models/filling/exer_filling_model.h"
#include "exercises/objects/filling/dg_obj_filling.h"
#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "scene/object/property_names.h"

namespace kv::test {
namespace {

const QString TwoLines = QStringLiteral("Thủ đô là #Hà Nội#.\r\nHai cộng hai là #bốn\\4#.");

using FillingObject = TComplexScene;

TEST_F(FillingObject, TheTextIsOneRecordLineAndComesBackAsItsLines)
{
    TDGObjFilling& ex = LoadComplex<TDGObjFilling>([](TDGObjFilling& o) {
        o.SetPropsFromText(u"ExerStyle:1\rMinHeight:30\rLabelColor:$00000011\rTitleColor:$00000022\r"
                           u"ExplainColor:$00000033\r");
        o.SetDataText(TwoLines);
    });
    EXPECT_EQ(ex.Style(), TDGObjFilling::Kind);
    EXPECT_EQ(TextOf(ex, pnDataText), TwoLines);
    EXPECT_EQ(ex.Complex().ItemCount(), 2);
    EXPECT_EQ(Number(ex, pnExerciseStyle), 1);
    EXPECT_TRUE(PropLinesOf(ex).contains(QStringLiteral("Text:Thủ đô là #Hà Nội#.\x1bHai cộng hai là #bốn\\4#.")));
    ExpectRecordRoundTrip(ex);
    // A clone has the settings and no text.
    ExpectCloneKeeps(ex, {QStringLiteral("Text")});
    const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(ex);
    EXPECT_TRUE(TextOf(*clone, pnDataText).isEmpty());
    EXPECT_EQ(Number(*clone, pnExerciseStyle), 1);
}

TEST_F(FillingObject, ATextSetAfterReadingReachesTheModelWhenPlayStarts)
{
    TDGObjFilling& ex = LoadComplex<TDGObjFilling>();
    ex.SetPropFromText(u"Text", u"Một #hai#\x1b#ba#");
    EXPECT_EQ(ex.Complex().ItemCount(), 0);
    // Written while it waits, the record keeps it.
    EXPECT_TRUE(PropLinesOf(ex).contains(QStringLiteral("Text:Một #hai#\x1b#ba#")));
    Play();
    EXPECT_EQ(ex.Complex().ItemCount(), 2);
    EXPECT_EQ(TextOf(ex, pnDataText), QStringLiteral("Một #hai#\r\n#ba#"));
}

TEST_F(FillingObject, TheStyleTakesEffectWithTheNextText)
{
    TDGObjFilling ex;
    Set(ex, pnDataText, 0, QStringLiteral("#X# và #O#"));
    ASSERT_EQ(ex.Complex().ItemCount(), 2);
    EXPECT_EQ(ex.Complex().GetItem(0)->Style, TExerComplexItemType::diEdit);
    // Ticks from the style: the blanks made before keep theirs.
    Set(ex, pnExerciseStyle, 3);
    EXPECT_EQ(ex.Complex().GetItem(0)->Style, TExerComplexItemType::diEdit);
    Set(ex, pnDataText, 0, QStringLiteral("#X# và #O# và #X#"));
    ASSERT_EQ(ex.Complex().ItemCount(), 3);
    EXPECT_EQ(ex.Complex().GetItem(0)->Style, TExerComplexItemType::diCheck);
}

// The program's road for a pupil's answer: the viewer's press and release
// on a blank, then its keys.
struct FillingThroughTheViewer : TExerciseViewer {
    TDGObjFilling& Start(const QString& text)
    {
        TExerciseViewer::Start([&](TDGScene& written) {
            Place<TDGObjFilling>(written, QStringLiteral("Ex"), QRect(10, 10, 300, 150)).SetDataText(text);
        });
        auto* ex = Obj<TDGObjFilling>(QStringLiteral("Ex"));
        EXPECT_NE(ex, nullptr);
        return *ex;
    }

    void TapBlank(TDGObjFilling& ex, int index)
    {
        Tap(ex.Complex().GetItem(index)->Region.center() + QPointF(ex.XPos(), ex.YPos()));
    }
};

TEST_F(FillingThroughTheViewer, TypedBlanksAreScored)
{
    TDGObjFilling& ex = Start(TwoLines);
    ASSERT_EQ(ex.Complex().ItemCount(), 2);
    TapBlank(ex, 0);
    ASSERT_NE(ex.FloatingField(), nullptr);
    EXPECT_EQ(scene().FocusedObj(), ex.FloatingField());
    Type(QStringLiteral("Hà Nội\r"));
    Frames(1);
    ASSERT_NE(ex.FloatingField(), nullptr);
    EXPECT_EQ(ex.FloatingField()->Tag(), 1);
    Type(QStringLiteral("4"));
    Set(ex, pnStatus, 0, QStringLiteral("Done"));
    EXPECT_FLOAT_EQ(float(Number(ex, pnResultMark)), 1);
}

}  // namespace
}  // namespace kv::test
