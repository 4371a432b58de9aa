// What the four exercise kinds share, kind by kind: their record and its
// data text, the order of their keys, the wheel, clones, the commands and
// scores of scripts, the change script and what they draw.
#include "canvas/dib_canvas.h"
#include "exercise_scene.h"
#include "exercises/objects/arranger/dg_obj_arranger.h"
#include "exercises/objects/listbox/dg_obj_list_box.h"
#include "exercises/objects/tracker/dg_obj_tracker.h"
#include "graphics/font/dib_font.h"
#include "graphics/font/dib_font_builder.h"
#include "scene/object/property_names.h"
#include "scene/scene/dg_scene.h"

#include <QBuffer>

#include "exercises/models/base/exercise_model.h"
#include "exercises/models/checker/exercise_checker_model.h"
#include "exercises/models/choice/qa_exercise_model.h"
#include "exercises/models/connector/exercise_matcher_model.h"
#include "exercises/models/multicheck/exer_multi_check_model.h"
#include "graphics/image/dib_object.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/path/path_object.h"

namespace kv::test {
namespace {

TEST(ExerciseKinds, TheDataTextTravelsWithItsLineBreaksAsEscapes)
{
    for (const TExerciseKind& kind : ExerciseKinds()) {
        SCOPED_TRACE(kind.Name);
        TExerciseRow h;
        TDGObjTextExercise& ex = h.LoadKind(kind);
        // The style code is what ties a record to its kind, so it is checked before the text.
        EXPECT_EQ(ex.Style(), kind.Code);
        EXPECT_EQ(ex.DataText(), kind.Data);
        EXPECT_EQ(TextOf(ex, pnDataText), kind.Data);
        // The kind's "Text" line holds ESC where the text had CR LF, and no
        // line break of its own.
        const QStringList lines = PropLinesOf(ex);
        // The text is copied into a new QString because replace changes the string it is called
        // on, and the kind's data must stay as it is for the comparisons.
        const QString own =
            QStringLiteral("Text:") + QString(kind.Data).replace(QStringLiteral("\r\n"), QChar(27));
        EXPECT_TRUE(lines.contains(own)) << lines.join(u'|').toStdString();
        // Beyond the text line, the whole record has to survive being written and read.
        h.ExpectRecordRoundTrip(ex);
    }
}

TEST(ExerciseKinds, TheLastTextLineOfARecordIsTheDataText)
{
    // The scene-object base writes its own "Text" line before the kind's:
    // both reach the data text, in order.
    for (const TExerciseKind& kind : ExerciseKinds()) {
        TExerciseRow h;
        TDGObjTextExercise& ex = h.LoadKind(kind);
        // Stands for the line written by the base. It is taken as data text for a moment, and the
        // next line has to replace it rather than add to it.
        ex.SetPropFromText(u"Text", u"first");
        ex.SetPropFromText(u"Text", QString(kind.Data).replace(QStringLiteral("\r\n"), QChar(27)));
        EXPECT_EQ(ex.DataText(), kind.Data) << kind.Name;
        const QStringList lines = PropLinesOf(ex);
        // The whole line is compared, so the kind's own "Text" line, which has content, does not
        // count; the one match is the empty line of the base.
        EXPECT_EQ(lines.count(QStringLiteral("Text:")), 1) << kind.Name << ": the base's, empty";
    }
}

// Property lines are applied one by one as they are read, so the same lines in another order can
// give another result. The other cases give the values that stand in for text that is no number or
// is too small.
TEST(ExerciseKinds, KeysApplyInTheirOrder)
{
    // Number is the property read back once the lines are applied. For 243, the indent, NumWidth
    // after Indent lifts 20 to 55, while Indent after NumWidth simply sets 20.
    const struct {
        const char* Name;
        std::function<std::unique_ptr<TDGObjExercise>()> Make;
        std::vector<std::pair<const char16_t*, const char16_t*>> Lines;
        uint16_t Number;
        double Expected;
    } cases[] = {
        {"a number width above the indent read before raises it",
         [] { return std::make_unique<TDGObjExerQA>(); },
         {{u"Indent", u"20"}, {u"NumWidth", u"30"}},
         243,
         55},
        {"an indent read after the number width stands",
         [] { return std::make_unique<TDGObjExerQA>(); },
         {{u"NumWidth", u"30"}, {u"Indent", u"20"}},
         243,
         20},
        {"a size that is no number is 10",
         [] { return std::make_unique<TDGObjChecker>(); },
         {{u"Size", u"big"}},
         96,
         10},
        {"a connector spacing that is no number is 80",
         [] { return std::make_unique<TDGObjConnector>(); },
         {{u"Spacing", u"wide"}},
         297,
         80},
        {"a fixed left width under 80 is 80",
         [] { return std::make_unique<TDGObjConnector>(); },
         {{u"FixLeft", u"30"}},
         308,
         80},
        {"a header size that is no number is 12",
         [] { return std::make_unique<TDGObjMultiChecker>(); },
         {{u"HFontsize", u"-"}, {u"HFontBold", u"0"}},
         300,
         12},
        {"three states read after the statements still count three",
         [] { return std::make_unique<TDGObjChecker>(); },
         {{u"Text", u"1\\a"}, {u"ThreeStates", u"1"}},
         298,
         1},
        {"a check mode that is no number is 0",
         [] { return std::make_unique<TDGObjMultiChecker>(); },
         {{u"CheckMode", u"x"}},
         286,
         0},
    };
    for (const auto& c : cases) {
        // The object is made outside any scene: reading property lines needs none.
        std::unique_ptr<TDGObjExercise> ex = c.Make();
        for (const auto& [key, value] : c.Lines)
            ex->SetPropFromText(QStringView(key), QStringView(value));
        EXPECT_EQ(Number(*ex, c.Number), c.Expected) << c.Name;
    }
}

TEST(ExerciseKinds, TheCheckModeOfARecordMakesItsRows)
{
    // Only 2 and 0 have a style of their own here; 1 and 7 both give options, so a mode the kind
    // does not know falls in with 1.
    const struct {
        const char16_t* Mode;
        TExerciseMultiCheckStyle Rows;
    } cases[] = {
        {u"2", TExerciseMultiCheckStyle::mcThreeStates},
        {u"1", TExerciseMultiCheckStyle::mcOptions},
        {u"7", TExerciseMultiCheckStyle::mcOptions},
        {u"0", TExerciseMultiCheckStyle::mcChecks},
    };
    for (const auto& c : cases) {
        TExerciseRow h;
        h.Load([&](TDGScene& scene) {
            auto& m = h.Place<TDGObjMultiChecker>(scene, QStringLiteral("Ex"));
            m.SetSize(200, 80);
            // The mode is read before the data text, as the rows get their style when the text
            // makes them.
            m.SetPropFromText(u"CheckMode", QStringView(c.Mode));
            m.SetDataText(MultiCheckData(2));
        });
        auto* m = h.Obj<TDGObjMultiChecker>(QStringLiteral("Ex"));
        ASSERT_NE(m, nullptr);
        // The count is settled first, so that item 0 surely exists when its style is read.
        ASSERT_EQ(m->MultiCheck().Count(), 2);
        EXPECT_EQ(m->MultiCheck().GetItem(0)->Style, c.Rows) << QStringView(c.Mode).toString().toStdString();
    }
}

TEST(ExerciseKinds, AWheelNotchScrollsByTheKindsStepOverTheObjectOnly)
{
    for (const TExerciseKind& kind : ExerciseKinds()) {
        SCOPED_TRACE(kind.Name);
        TExerciseRow h;
        TDGObjTextExercise& ex = h.LoadKind(kind);
        h.PlayLaidOut(ex);
        // The content must scroll by more than two steps, or the second notch would stop at the
        // end and the sums below would not hold.
        ASSERT_GT(ex.MaxScrolling(), 2 * kind.WheelStep);
        // Towards the pupil the content moves up: the origin goes down.
        EXPECT_TRUE(ex.MouseWheel(-120, 50, 40));
        EXPECT_EQ(ex.Model().Origin().y(), kind.WheelStep);
        EXPECT_TRUE(ex.MouseWheel(-120, 50, 40));
        EXPECT_EQ(ex.Model().Origin().y(), 2 * kind.WheelStep);
        // 120 is one notch, and its sign gives the direction: two notches down and one up leave
        // the origin one step from the top.
        EXPECT_TRUE(ex.MouseWheel(120, 50, 40));
        EXPECT_EQ(ex.Model().Origin().y(), kind.WheelStep);
        // This point lies outside the object. The wheel is reported as not used, so it can go to
        // something else, and the content stays where it was.
        EXPECT_FALSE(ex.MouseWheel(-120, 300, 150));
        EXPECT_EQ(ex.Model().Origin().y(), kind.WheelStep);
    }
}

TEST(ExerciseKinds, OnAMotionPathEachStepsToItsEnd)
{
    for (const TExerciseKind& kind : ExerciseKinds()) {
        SCOPED_TRACE(kind.Name);
        TExerciseRow h;
        TDGObjTextExercise& ex = h.LoadKind(kind);
        h.Play();
        // Two points: half way, then the end.
        ex.PathObject().CreateLinear(20, 10, 60, 40, 20);
        // From here the frames drive the object along the line.
        ex.ChangePathMoving(true);
        // Six frames are more than the two steps need, so the checks below also show that the
        // object stops at the end by itself and does not run past it.
        h.Frames(6);
        EXPECT_FALSE(ex.PathMoving());
        EXPECT_EQ(ex.XPos(), 60);
        EXPECT_EQ(ex.YPos(), 40);
        // The object is hit where it went.
        EXPECT_TRUE(ex.PtInObject(65, 45));
        // This point lay inside the object before it moved; hitting it now would mean that the old
        // place was still in use.
        EXPECT_FALSE(ex.PtInObject(25, 15));
    }
}

TEST(ExerciseKinds, TheMultiCheckHeaderSizeIsANumber)
{
    TDGObjMultiChecker ex;
    // The size keeps its fraction: "10.50" reads as 10.5 and is written back with two decimals,
    // which makes the line identical to the one read.
    ex.SetPropFromText(u"HFontsize", u"10.50");
    EXPECT_FLOAT_EQ(float(Number(ex, 300)), 10.5f);
    EXPECT_TRUE(PropLinesOf(ex).contains(QStringLiteral("HFontsize:10.50")))
        << PropLinesOf(ex).join(u'|').toStdString();
    // The same setting written by its property number has to reach the header font of the model,
    // not just the value that is read back.
    Set(ex, 300, 13.25);
    EXPECT_FLOAT_EQ(ex.MultiCheck().HeaderFont().Size, 13.25f);
    // Text that is no number does not leave the 13.25 in place; it puts the size at 12.
    ex.SetPropFromText(u"HFontsize", u"lớn");
    EXPECT_FLOAT_EQ(float(Number(ex, 300)), 12) << "not a number";
}

TEST(ExerciseKinds, SettingsAreHeldToTheirRange)
{
    // The limits lie on either side of zero: 120 comes down to 89 and -95 goes up to -89. The skew
    // is an angle whose tangent gives the shear, and that grows without bound towards 90 degrees.
    const TWriteCase skew[] = {
        {"a skew above 89 degrees is 89", 272, 120, 89},
        {"a skew below -89 degrees is -89", 272, -95, -89},
        {"a skew within stands", 272, 30.5, 30.5},
    };
    for (const TWriteCase& c : skew) {
        TDGObjChecker ex;
        Set(ex, c.Number, c.Value);
        EXPECT_FLOAT_EQ(float(Number(ex, c.Number)), float(c.Expected)) << c.Name;
    }
    TDGObjChecker ex;
    // The limit belongs to the numbered property alone. The same setting read from a record line
    // passes through another way in and keeps its 200.
    ex.SetPropFromText(u"SkewDis", u"200");
    EXPECT_FLOAT_EQ(ex.SkewDistance(), 200) << "the record's value is taken as stored";
}

TEST(ExerciseKinds, AClonesPropertyLinesAreItsSourcesButForWhatTheKindRenews)
{
    for (const TExerciseKind& kind : ExerciseKinds()) {
        SCOPED_TRACE(kind.Name);
        TExerciseRow h;
        // These values are set on purpose, so that a clone that fell back on the defaults would
        // differ from its source in more lines than the kind allows.
        TDGObjTextExercise& ex = h.LoadKind(kind, [](TDGObjTextExercise& e) {
            e.SetFontName(QStringLiteral("Times New Roman"));
            e.SetAngle(12);
            Set(e, 263, 0x00123456);  // line colour
            Set(e, 245, 0x00654321);  // number colour, of the kinds that have one
        });
        // CloneRenews names the lines in which a clone of this kind may differ; the others have to
        // match.
        h.ExpectCloneKeeps(ex, kind.CloneRenews);
    }
}

TEST(ExerciseKinds, AMultiCheckClonesModeAndModelStyleAgree)
{
    for (uint8_t mode : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
        TExerciseRow h;
        h.Load([&](TDGScene& scene) {
            auto& m = h.Place<TDGObjMultiChecker>(scene, QStringLiteral("Ex"));
            m.SetSize(200, 80);
            m.SetCheckMode(mode);
        });
        auto* m = h.Obj<TDGObjMultiChecker>(QStringLiteral("Ex"));
        ASSERT_NE(m, nullptr);
        // The clone belongs to this pointer and is not placed in the scene, so the plain pointer
        // taken from it is good until the end of the loop body.
        std::unique_ptr<TDGObjBase> made = h.Scene().CreateNewFrom(*m);
        auto* clone = dynamic_cast<TDGObjMultiChecker*>(made.get());
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(clone->CheckMode(), mode);
        // The text is given to the clone only now, so its row is made with the style the clone
        // itself holds. A clone that copied the mode but not the model's style would pass the
        // check above and fail the one below.
        clone->SetDataText(MultiCheckData(1));
        ASSERT_EQ(clone->MultiCheck().Count(), 1);
        EXPECT_EQ(clone->MultiCheck().GetItem(0)->Style, m->MultiCheck().Style) << int(mode);
    }
}

TEST(ExerciseKinds, AScriptedDoneScoresTheExercise)
{
    for (const TExerciseKind& kind : ExerciseKinds()) {
        SCOPED_TRACE(kind.Name);
        TExerciseRow h;
        // The script reads Status after each command and reports it with a running number: Doing,
        // Done, Answered. The last word, "dance", is no command, so the fourth report has to
        // repeat Answered.
        h.LoadKind(kind, [&h](TDGObjTextExercise& ex) {
            ex.EnableClickEvent = true;
            // The mark is multiplied by 100 for its report, so a partly right exercise would be
            // seen as a number such as 50 and not mistaken for 0.
            ex.SetMacro(msClick,
                        h.Script(QStringLiteral("RaiseString Ex 1, Ex.Status\nEx.Status := \" dONe \"\n"
                                                "RaiseEvent Ex Ex.ResultMark * 100, 0\n"
                                                "RaiseString Ex 2, Ex.Status\nEx.Status := \"Redo\"\n"
                                                "RaiseEvent Ex Ex.ResultMark, 1\n"
                                                "Ex.Status := \"answer\"\nRaiseString Ex 3, Ex.Status\n"
                                                "Ex.Status := \"dance\"\nRaiseString Ex 4, Ex.Status")));
        });
        h.Play();
        TDGObjTextExercise& ex = *h.Obj<TDGObjTextExercise>(QStringLiteral("Ex"));
        // Runs the click script directly, without a pointer.
        ex.DoClickEvent();
        // Nothing answered: the score is 0, the answers are marked.
        EXPECT_EQ(h.Reports,
                  (QStringList{QStringLiteral("Ex 1 Doing"), QStringLiteral("Ex 0 0"), QStringLiteral("Ex 2 Done"),
                               QStringLiteral("Ex 0 1"), QStringLiteral("Ex 3 Answered"),
                               QStringLiteral("Ex 4 Answered")}));
    }
}

TEST(ExerciseKinds, DoneScoresWhatThePupilAnswered)
{
    // The first question right of two, the first statement right of two...
    TExerciseRow h;
    // Two questions are loaded and one is answered, which makes the expected mark 1 / 2 = 0.5.
    h.Load([&](TDGScene& scene) {
        auto& qa = h.Place<TDGObjExerQA>(scene, QStringLiteral("Ex"));
        qa.SetSize(200, 160);
        qa.SetDataText(QAData(2));
    });
    h.Play();
    auto& qa = *h.Obj<TDGObjExerQA>(QStringLiteral("Ex"));
    // The regions of the answers are read only after this wait.
    qa.QA().WaitUpdateTick();
    const TQAQuestionItem* first = qa.QA().GetItem(0);
    ASSERT_NE(first, nullptr);
    // Both the item and its first answer are needed below, so either one missing ends the test
    // here.
    ASSERT_FALSE(first->Answers.empty());
    // An answer may have no box of its own to tick; then the region of the whole answer is used.
    const QRectF tick =
        first->Answers[0].CheckRegion.isEmpty() ? first->Answers[0].Region : first->Answers[0].CheckRegion;
    // Answer regions lie in the coordinates of the content. Taking off the scroll origin gives a
    // point in the object, and adding the position of the object gives one in the scene.
    const QPointF p = tick.center() - qa.Model().Origin() + QPointF(qa.XPos(), qa.YPos());
    // The press alone gives the answer; no release is sent before Done.
    EXPECT_TRUE(qa.MouseDown(float(p.x()), float(p.y())));
    Set(qa, pnStatus, 0, QStringLiteral("Done"));
    EXPECT_FLOAT_EQ(float(Number(qa, pnResultMark)), 0.5f);
}

TEST(ExerciseKinds, AnAnswerThePupilChangesRunsTheChangeScriptAndTellsTheHolder)
{
    TExerciseRow h;
    int told = 0;
    h.Load([&](TDGScene& scene) {
        // A changed answer is told in two ways: to the script in custom macro 1 and to the
        // OnChanged callback, through which a holder can listen.
        auto& ex = h.Place<TDGObjChecker>(scene, QStringLiteral("Ex"));
        ex.SetSize(200, 160);
        ex.SetDataText(CheckerData(2));
        ex.SetCustomMacro(1, h.Script(QStringLiteral("RaiseEvent THIS 100, 0")));
    });
    h.Play();
    auto& ex = *h.Obj<TDGObjChecker>(QStringLiteral("Ex"));
    EXPECT_EQ(ex.GetCustomMacroName(1), QStringLiteral("OnChanged"));
    // This kind has the one custom macro; number 2 is refused with false.
    EXPECT_FALSE(ex.SetCustomMacro(2, nullptr));
    ex.OnChanged = [&told](TDGObjExercise&) { ++told; };
    // One frame draws the untouched exercise, which the later picture is compared with.
    h.Frames(1);
    // The copy owns its pixels, so the next frame cannot change the picture it is meant to be
    // compared with.
    const QImage before = h.Shown().copy();
    const QRectF box = ex.Checker().GetItem(0)->ButtonRng;
    // The box is given in the coordinates of the object, so the position is added to tap it in the
    // scene.
    TExerciseScene::Tap(ex, box.center() + QPointF(ex.XPos(), ex.YPos()));
    EXPECT_EQ(ex.Checker().GetItem(0)->Status, 1);
    EXPECT_EQ(h.Reports, QStringList{QStringLiteral("Ex 100 0")});
    // One tap must tell the holder exactly once, as it runs the script once.
    EXPECT_EQ(told, 1);
    // The next frame shows the marked box.
    h.Frames(1);
    EXPECT_NE(h.Shown(), before);
    h.ExpectShownAsDrawn();
}

TEST(ExerciseKinds, EachDrawsItsModelIntoItsOwnPictureAndTheFrameShowsIt)
{
    for (const TExerciseKind& kind : ExerciseKinds()) {
        SCOPED_TRACE(kind.Name);
        TExerciseRow h;
        TDGObjTextExercise& ex = h.LoadKind(kind, [](TDGObjTextExercise& e) { e.SetFontColor(0x000000FF); });
        h.PlayLaidOut(ex);
        h.Frames(2);
        ASSERT_NE(ex.ContentPicture(), nullptr);
        // The picture is as large as the object, 200 by 80, and does not grow with content that
        // scrolls.
        EXPECT_EQ(ex.ContentPicture()->Width(), 200);
        EXPECT_EQ(ex.ContentPicture()->Height(), 80);
        const QImage& shown = h.Shown();
        // Counts the pixels in the rectangle of the object, x from 20 to 219 and y from 10 to 89,
        // that differ from a pixel well outside it. That one stands for the empty background.
        int inked = 0;
        for (int y = 10; y < 90; ++y)
            for (int x = 20; x < 220; ++x)
                inked += shown.pixel(x, y) != shown.pixel(310, 190);
        // More than 50 of the 16000 pixels have to differ, which shows that something was drawn
        // without depending on the exact shape of the letters.
        EXPECT_GT(inked, 50);
        h.ExpectShownAsDrawn();
        // The picture is written out for a person to look at; whether saving worked is not
        // checked.
        shown.save(OutputPath(QStringLiteral("exercise_%1.png").arg(kind.Code)));
    }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

TEST(ExerciseKinds, AnObjectTooLargeForAPictureShowsNothingAndSaysWhy)
{
    TExerciseRow h;
    h.Load([&](TDGScene& scene) {
        auto& ex = h.Place<TDGObjChecker>(scene, QStringLiteral("Huge"));
        // 5000 by 20000 comes to 100 million pixels, too many for the content picture.
        ex.SetSize(5000, 20000);
        ex.SetDataText(CheckerData(2));
    });
    h.Play();
    h.Frames(1);
    auto* ex = h.Obj<TDGObjChecker>(QStringLiteral("Huge"));
    ASSERT_NE(ex, nullptr);
    // The object itself stays in the scene and only its picture is missing; the log gives its name
    // and size as the reason.
    EXPECT_EQ(ex->ContentPicture(), nullptr);
    EXPECT_TRUE(h.Log.join(u'|').contains(QStringLiteral("exercise Huge is 5000 x 20000 pixels")))
        << h.Log.join(u'|').toStdString();
}

// Writing to property 164 adds one statement. The text before the backslash is the expected status
// and what follows is the sentence; without a usable number the status is 1.
TEST(ExerciseKinds, AScriptsNewStatementIsReadLikeALineOfTheDataText)
{
    // In the last case 2 is taken first and the rest, which still holds a backslash, is read
    // again. The part before that is no number and is dropped, but the 2 stays instead of turning
    // into 1.
    const struct {
        const char* Name;
        const char* Text;
        int Count;
        uint8_t Expected;
        const char* Sentence;
    } cases[] = {
        {"blanks add nothing", "   ", 0, 0, ""},
        {"without a backslash it is expected as status 1", "Mặt trời nóng", 1, 1, "Mặt trời nóng"},
        {"the number before the backslash is the status", "2\\Băng thì nóng", 1, 2, "Băng thì nóng"},
        {"no number before it counts as 1", "x\\Tuyết trắng", 1, 1, "Tuyết trắng"},
        {"the rest is read as a line again, its status kept", "2\\ừ\\Đá lạnh", 1, 2, "Đá lạnh"},
    };
    for (const auto& c : cases) {
        TDGObjChecker ex;
        ex.SetSize(200, 80);
        Set(ex, 164, 0, QString::fromUtf8(c.Text));
        ASSERT_EQ(ex.Checker().Count(), c.Count) << c.Name;
        // Blank text has made no statement, so there is no item 0 to compare.
        if (!c.Count)
            continue;
        EXPECT_EQ(ex.Checker().GetItem(0)->Answer, c.Expected) << c.Name;
        EXPECT_EQ(ex.Checker().GetItem(0)->Sentence, QString::fromUtf8(c.Sentence)) << c.Name;
        // What the record keeps reads back as the same statement.
        TDGObjChecker back;
        back.SetSize(200, 80);
        // Goes through the data text into a second object, so that a statement added by a script
        // is shown to survive saving and loading.
        back.SetDataText(ex.DataText());
        ASSERT_EQ(back.Checker().Count(), 1) << c.Name;
        EXPECT_EQ(back.Checker().GetItem(0)->Answer, c.Expected) << c.Name;
        EXPECT_EQ(back.Checker().GetItem(0)->Sentence, QString::fromUtf8(c.Sentence)) << c.Name;
    }
}

TEST(ExerciseKinds, ANewStatementKeepsThePupilsMarks)
{
    TExerciseRow h;
    // The second entry in the list of kinds has to be the checker; were the order to change, the
    // reference cast below would throw.
    const TExerciseKind& checker = ExerciseKinds()[1];
    auto& ex = dynamic_cast<TDGObjChecker&>(
        h.LoadKind(checker, [](TDGObjTextExercise& e) { e.SetDataText(QStringLiteral("1\\Một là số lẻ")); }));
    h.Play();
    const QRectF box = ex.Checker().GetItem(0)->ButtonRng;
    // The pupil's mark is made before the new statement arrives, as it is the thing that could be
    // lost.
    TExerciseScene::Tap(ex, box.center() + QPointF(ex.XPos(), ex.YPos()));
    ASSERT_EQ(ex.Checker().GetItem(0)->Status, 1);
    Set(ex, 164, 0, QStringLiteral("2\\Hai là số lẻ"));
    // The write adds to the list: the statement already there stays first and the new one follows
    // it, without a mark.
    ASSERT_EQ(ex.Checker().Count(), 2);
    EXPECT_EQ(ex.Checker().GetItem(0)->Status, 1) << "the mark stays";
    EXPECT_EQ(ex.Checker().GetItem(1)->Status, 0);
    // No frame has run since the write, so the layout is already done when the write returns.
    EXPECT_FALSE(ex.Checker().GetItem(1)->ButtonRng.isEmpty()) << "the new statement is laid out";
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The multiple-choice kind as a kind that takes its bitmap font from the
// scene rather than from its font settings.
class TSceneFontExercise : public TDGObjExerQA {
public:
    static constexpr uint8_t Kind = 249;
    // The base is built blank so that its own set-up does not run; Create below then does the work
    // once, for the base and for this class.
    TSceneFontExercise() : TDGObjExerQA(BlankObject) { TSceneFontExercise::Create(); }
    // Create does not run for a blank object, so the flag has to be cleared here as well. Without
    // this a clone or a loaded object would go back to the font settings.
    explicit TSceneFontExercise(TBlankObject blank) : TDGObjExerQA(blank) { FUseExternalDibFont = false; }
    static std::unique_ptr<TDGObjBase> CreateBlank() { return std::make_unique<TSceneFontExercise>(BlankObject); }
    // The base has to go first: what it sets up is overwritten by the two lines after it, and in
    // the other order they would be lost.
    void Create() override
    {
        TDGObjExerQA::Create();
        // The style has to match the code it is registered under, so that the scene makes this
        // class again and not the plain multiple-choice kind.
        FStyle = Kind;
        FUseExternalDibFont = false;
    }
};

void RegisterWithSceneFontKind(TObjectRegistry& r)
{
    // The usual kinds come first, because the tests below place them beside this one.
    RegisterExerciseScene(r);
    r.Add(TSceneFontExercise::Kind, &TSceneFontExercise::CreateBlank, false, false);
}

// Starts each test with the registry that also knows the extra kind.
struct SceneFontExercise : TKindHarness {
    SceneFontExercise() : TKindHarness(&RegisterWithSceneFontKind) {}

    // A bitmap font of the test package's shape.
    static std::unique_ptr<TDibFont> SceneFont()
    {
        QByteArray bytes = MaskFontFile(StandardFont());
        // The buffer reads from the byte array without owning it, so the array has to live until
        // the font is loaded.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        auto font = std::make_unique<TDibFont>();
        // EXPECT is used and not ASSERT, which returns without a value and cannot stand in a
        // function that returns a font.
        EXPECT_TRUE(font->LoadFromStream(buffer));
        return font;
    }
};

TEST_F(SceneFontExercise, AKindWithoutExternalFontsDrawsWithTheScenesBitmapFont)
{
    Load([&](TDGScene& scene) {
        // Both objects are multiple choice and get the same settings below, so the flag for
        // external fonts is what sets them apart.
        Place<TSceneFontExercise>(scene, QStringLiteral("Own")).SetSize(200, 80);
        Place<TDGObjExerQA>(scene, QStringLiteral("Settings")).SetSize(200, 80);
    });
    const std::unique_ptr<TDibFont> font = SceneFont();
    // The scene is given a plain pointer and the test keeps the font, which therefore has to
    // outlive its use by the scene.
    Scene().Font = font.get();
    auto* own = Obj<TDGObjExercise>(QStringLiteral("Own"));
    auto* settings = Obj<TDGObjExercise>(QStringLiteral("Settings"));
    ASSERT_NE(dynamic_cast<TSceneFontExercise*>(own), nullptr);
    ASSERT_NE(settings, nullptr);
    for (TDGObjExercise* ex : {own, settings}) {
        // No bitmap-font object of the name: the scene's font stands in.
        ex->SetFontName(QStringLiteral("Chu"));
        ex->SetUseDibFont(true);
        // A changed font setting is checked on the canvas only after the content has been
        // refreshed.
        ex->RefreshContent();
    }
    // Compared by address: the canvas has to use the font of the scene itself and not a copy or a
    // font built from the settings.
    EXPECT_EQ(own->Model().DibCanvas().DibFont(), font.get());
    EXPECT_TRUE(own->Model().DibCanvas().UsingExternalDibFont());
    // The same name and the same switch, but this kind allows no external font, so the font of the
    // scene is passed over.
    EXPECT_FALSE(settings->Model().DibCanvas().UsingExternalDibFont());
    // Without bitmap fonts the settings' platform font serves every kind.
    own->SetUseDibFont(false);
    own->RefreshContent();
    EXPECT_FALSE(own->Model().DibCanvas().UseDibFont());
    // Nor does a font the scene no longer has stay with the canvas.
    own->SetUseDibFont(true);
    Scene().Font = nullptr;
    // The scene's font was taken away by a plain assignment, so the exercise is told here and then
    // refreshed. The canvas must not keep pointing to the old font.
    own->DibFontChanged();
    own->RefreshContent();
    EXPECT_FALSE(own->Model().DibCanvas().UsingExternalDibFont());
}

// The list box and the hot-region picture take the scene's bitmap font; the
// put-in-order object keeps to its font settings.
TEST_F(SceneFontExercise, TheListBoxAndTheHotRegionPictureDrawWithTheScenesBitmapFont)
{
    Load([&](TDGScene& scene) {
        Place<TDGObjListBox>(scene, QStringLiteral("List")).SetSize(200, 80);
        Place<TDGObjTracker>(scene, QStringLiteral("Keys")).SetSize(200, 80);
        Place<TDGObjArranger>(scene, QStringLiteral("Order")).SetSize(200, 80);
    });
    const std::unique_ptr<TDibFont> font = SceneFont();
    Scene().Font = font.get();
    const struct {
        const char* Name;
        bool SceneFont;
    } rows[] = {{"List", true}, {"Keys", true}, {"Order", false}};
    // Two kinds expect the font of the scene and one expects to do without it, so the test would
    // notice if all kinds were treated alike.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        auto* ex = Obj<TDGObjExercise>(QString::fromLatin1(row.Name));
        ASSERT_NE(ex, nullptr);
        // A clone is tested beside its source, since the choice between the two fonts has to hold
        // for an object made by copying as well.
        const std::unique_ptr<TDGObjBase> clone = Scene().CreateNewFrom(*ex);
        auto* copy = dynamic_cast<TDGObjExercise*>(clone.get());
        ASSERT_NE(copy, nullptr);
        // Source and clone get the same steps. The name "Chu" matches no bitmap-font object placed
        // here, so only the font of the scene is left to be used.
        for (TDGObjExercise* one : {ex, copy}) {
            one->SetFontName(QStringLiteral("Chu"));
            one->SetUseDibFont(true);
            one->RefreshContent();
            EXPECT_EQ(one->Model().DibCanvas().UsingExternalDibFont(), row.SceneFont);
        }
    }
}

}  // namespace
}  // namespace kv::test
