// The exercise holder: records in, exercise objects of the scene out, one
// shown at a time; the commands and state tests scripts use; what it hands
// each kind; and what it does when a record, a kind or a held object is
// missing.
#include "holder_scene.h"

#include "exercises/models/arranger/exercise_arranger_model.h"
#include "exercises/models/checker/exercise_checker_model.h"
#include "exercises/models/connector/exercise_matcher_model.h"
#include "exercises/models/multicheck/exer_multi_check_model.h"
#include "exercises/objects/arranger/dg_obj_arranger.h"
#include "graphics/image/zlib_buffer.h"
#include "objects/interactive/database/dg_obj_odf.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/scene/dg_scene.h"

#include <QDir>
#include <QFile>

namespace kv::test {
namespace {

// Builds a multiple-choice record; tests vary the number of questions so that one record can be
// told from another by its content.
QByteArray Choice(int questions = 2)
{
    return TextRecord(rkChoice, QAData(questions));
}

// The number only fills the buffer here; the tests that check scoring also put a score on the
// model with SetScore.
QByteArray Picture(float score = 1)
{
    // The score rides in the buffer for the test to read back.
    return BufferRecord(rkPicMatcher, QByteArray::number(score));
}

// The index must be that of a held item whose exercise still exists, since both are dereferenced
// unchecked. The cast is to a reference, so an item of another kind throws std::bad_cast and fails
// the test instead of passing quietly.
void SetScore(TDGObjExerHolder& h, int index, float score)
{
    dynamic_cast<TFakePictureKind&>(*h.Item(index)->Exercise.Get()).Scored().Score = score;
}

TEST(ExerciseHolder, SingleModeHoldsOnlyTheLastRecordAndTheOthersNeverJoinTheScene)
{
    THolderRow s;
    TDGObjExerHolder& h = s.PlayHolder();
    // Two control bytes and 19 characters make the 21 bytes.
    const QByteArray request("\x01\x07 a request document", 21);
    // No frame runs between the three adds, so the first two are replaced while still waiting to
    // enter the scene. The last alone carries a request document, which makes it recognisable in
    // item 0.
    for (const QByteArray& record :
         {Choice(), TextRecord(rkChecker, CheckerData(2)), TextRecord(rkChoice, QAData(3), 0, request)})
        ASSERT_NE(h.AddExerciseEx(record, QStringLiteral("help")), nullptr);
    EXPECT_EQ(h.Item(0)->Request, request) << "kept with its exercise";
    EXPECT_EQ(h.Item(0)->RequestType, 0);
    // Three records went in, yet the count is 1 and the index 0, because each add in single mode
    // takes the place of the one before.
    EXPECT_EQ(Number(h, pnCount), 1);
    EXPECT_EQ(Number(h, pnIndex), 0);
    // An added exercise joins the scene's object list with a frame, so the list is read only after
    // one.
    s.Frames(1);
    const std::vector<TDGObjExercise*> listed = s.ListedExercises();
    ASSERT_EQ(listed.size(), 1u) << "two replaced before they were inserted";
    EXPECT_EQ(listed[0], h.CurrentExercise());
    EXPECT_EQ(listed[0]->Style(), TDGObjExerQA::Kind);
    EXPECT_EQ(s.Scene().ObjectList()[0].get(), &h);
    EXPECT_EQ(s.Scene().ObjectList()[1].get(), listed[0]) << "right above the holder";
    // Over the holder, as its child, with its font.
    EXPECT_EQ(listed[0]->XPos(), 20);
    EXPECT_EQ(listed[0]->Width(), 240);
    EXPECT_EQ(listed[0]->Height(), 120);
    EXPECT_EQ(listed[0]->ParentObjName(), QStringLiteral("H"));
    EXPECT_EQ(listed[0]->FontName(), QStringLiteral("Arial"));
    EXPECT_TRUE(listed[0]->Visible());
    EXPECT_EQ(TextOf(h, pnHelpText), QStringLiteral("help"));
    // The child moves with the holder.
    h.SetPosition(30, 10);
    // The new position reaches the child at once, with no frame in between.
    EXPECT_EQ(listed[0]->XPos(), 30);
    // Writing Index in single mode always addresses exercise 0.
    Set(h, pnIndex, 5);
    EXPECT_EQ(Number(h, pnIndex), 0);
}

TEST(ExerciseHolder, MultipleModeKeepsEveryRecordAndShowsOneAtATime)
{
    THolderRow s;
    // Multiple mode is switched on in the setup step, before the first record is added.
    TDGObjExerHolder& h = s.PlayHolder([](TDGObjExerHolder& holder, TDGScene&) { holder.SetMultiple(true); });
    // The records hold 1, 2 and 3 questions and the help texts end in 0, 1 and 2. Each add makes
    // the newcomer current, so Index ends at 2.
    for (int i = 0; i < 3; ++i)
        h.AddExerciseEx(Choice(i + 1), QStringLiteral("help %1").arg(i));
    s.Frames(1);
    EXPECT_EQ(Number(h, pnCount), 3);
    EXPECT_EQ(Number(h, pnIndex), 2);
    // Gives one digit for each item in order, 1 for visible. With three items "001" means that the
    // last alone is shown, so one comparison covers both the shown and the hidden ones.
    const auto shown = [&h] {
        QString flags;
        for (int i = 0; i < h.Count(); ++i)
            flags += h.Item(i)->Visible() ? u'1' : u'0';
        return flags;
    };
    EXPECT_EQ(shown(), QStringLiteral("001"));
    Set(h, pnIndex, 0);
    EXPECT_EQ(shown(), QStringLiteral("100"));
    // The help text belongs to the item, not to the holder, so it changes with Index.
    EXPECT_EQ(TextOf(h, pnHelpText), QStringLiteral("help 0"));
    // With three items, 3 is the first index past the end and -1 the first before the start.
    // Neither is clamped to the nearest item: the write is ignored and item 0 stays current.
    for (double outside : {3.0, -1.0}) {
        Set(h, pnIndex, outside);
        EXPECT_EQ(Number(h, pnIndex), 0);
        EXPECT_EQ(shown(), QStringLiteral("100"));
    }
    // The holder hidden hides them all; shown again, only the current one
    // comes back, as adding and moving between them leave it.
    Set(h, pnVisible, 0);
    EXPECT_EQ(shown(), QStringLiteral("000"));
    Set(h, pnVisible, 1);
    EXPECT_EQ(shown(), QStringLiteral("100"));
    // Clear deletes them through the scene.
    s.Scene().ExecuteClear(&h);
    // The holder reads as empty right after the clear, but the exercises are looked for in the
    // scene only after the next frame, which carries the deletion out.
    EXPECT_EQ(Number(h, pnIsEmpty), 1);
    EXPECT_EQ(Number(h, pnIndex), -1);
    s.Frames(1);
    EXPECT_TRUE(s.ListedExercises().empty());
}

// Commands are texts written to Status. Done and Redo act on the current exercise, DoneAll and
// RedoAll on the whole set, and the mark of the last check is read back from ResultMark.
TEST(ExerciseHolder, CommandsInAnyCaseReachTheCurrentExerciseOrAll)
{
    THolderRow s;
    TDGObjExerHolder& h = s.PlayHolder([](TDGObjExerHolder& holder, TDGScene&) { holder.SetMultiple(true); });
    for (float score : {1.0f, 0.5f, 0.25f})
        h.AddExerciseEx(Picture(score), {});
    for (int i = 0; i < 3; ++i)
        SetScore(h, i, std::array{1.0f, 0.5f, 0.25f}[size_t(i)]);
    // The last one added is current, so this is the picture with the score 0.25.
    auto& third = dynamic_cast<TFakePictureKind&>(*h.CurrentExercise());
    // Taking the third out of the editable ones changes the mean: (1 + 0.5) / 2 = 0.75, where all
    // three would give 1.75 / 3, about 0.58.
    third.Scored().SetEditable(false);
    // Blanks around the word and its lower case must not matter.
    Set(h, pnStatus, 0, QStringLiteral("  doneall "));
    EXPECT_FLOAT_EQ(Number(h, pnResultMark), 0.75f) << "the mean of the editable ones";
    Set(h, pnStatus, 0, QStringLiteral("REDOALL"));
    // RedoAll leaves the third one in progress although it is not editable and had no part in the
    // mean.
    EXPECT_TRUE(third.Scored().Doing());
    Set(h, pnIndex, 1);
    Set(h, pnStatus, 0, QStringLiteral("done"));
    // Done scores item 1 alone, so its 0.5 replaces the 0.75 left by DoneAll.
    EXPECT_FLOAT_EQ(Number(h, pnResultMark), 0.5f);
    // Status takes commands on the holder but does not give the last one back; reading it yields
    // an empty text.
    EXPECT_EQ(TextOf(h, pnStatus), QString());
    Set(h, pnStatus, 0, QStringLiteral("Redo"));
    EXPECT_EQ(Number(h, pnDoing), 1);
    // A near miss must not be taken for Done: the exercise goes on and the mark stays.
    Set(h, pnStatus, 0, QStringLiteral("Dune"));
    EXPECT_EQ(Number(h, pnDoing), 1) << "no command";
    // Redo did not reset the mark either; it still holds the 0.5 of the last Done.
    EXPECT_FLOAT_EQ(Number(h, pnResultMark), 0.5f);
    // None editable: DoneAll gives 0.
    for (int i = 0; i < 3; ++i)
        dynamic_cast<TFakePictureKind&>(*h.Item(i)->Exercise.Get()).Scored().SetEditable(false);
    // There is nothing to take a mean of here, and the result has to be a plain 0 rather than a
    // division by no exercises.
    EXPECT_EQ(h.DoneAll(), 0);
    EXPECT_EQ(Number(h, pnButtonsNeeded), 0);
}

// CanAnswer needs three things at once: the exercise has been checked and not restarted, its score
// is at least 0.5, and the solution has not been shown yet. Each case that expects false breaks
// one of them.
TEST(ExerciseHolder, TheSolutionIsOfferedOnceHalfOfTheExerciseWasRight)
{
    // The commands of a case run in the order listed. 0.5 is exact in binary floating point, so
    // that case tests equality with the threshold, and 0.49 the side below it.
    const struct {
        const char* Name;
        float Score;
        QStringList Commands;
        bool CanAnswer;
    } cases[] = {
        {"before any check", 1, {}, false},
        {"all right", 1, {"Done"}, true},
        {"half right: the threshold", 0.5f, {"Done"}, true},
        {"less than half", 0.49f, {"Done"}, false},
        {"the solution shown already", 1, {"Done", "Answer"}, false},
        {"checked, then started again", 1, {"Done", "Redo"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new scene for each case, because marks and shown solutions would otherwise carry over
        // into the next.
        THolderRow s;
        TDGObjExerHolder& h = s.PlayHolder();
        h.AddExerciseEx(Picture(), {});
        // The score has to stand before Done runs, since Done is what takes it over.
        SetScore(h, 0, c.Score);
        for (const QString& command : c.Commands)
            Set(h, pnStatus, 0, command);
        EXPECT_EQ(Number(h, pnCanAnswer), c.CanAnswer ? 1 : 0);
    }
}

TEST(ExerciseHolder, StateTestsFollowTheCurrentExerciseAndAreFalseWithoutOne)
{
    THolderRow s;
    TDGObjExerHolder& h = s.PlayHolder();
    // With no exercise held, each of these state tests answers 0 instead of failing. Streaming the
    // number names the property in a failure message.
    for (uint16_t number : {pnButtonsNeeded, pnCanAnswer, pnCanHint, pnCanDone, pnDoing})
        EXPECT_EQ(Number(h, number), 0) << number;
    EXPECT_EQ(Number(h, pnIsEmpty), 1);
    // Scripts can tell "no questioner" from the first question, because the missing one reads -1
    // and not 0.
    EXPECT_EQ(Number(h, pnItemIndex), -1) << "no questioner";
    EXPECT_EQ(TextOf(h, pnAnswer), QString());
    EXPECT_EQ(TextOf(h, pnQuestion), QString());
    h.AddExerciseEx(TextRecord(rkChecker, CheckerData(2)), {});
    EXPECT_EQ(Number(h, pnDoing), 1);
    EXPECT_EQ(Number(h, pnButtonsNeeded), 1);
    // Hint and Done are compared with the model's own answers rather than with fixed values, so
    // the test checks that the holder passes them on.
    EXPECT_EQ(Number(h, pnCanHint), h.CurrentExercise()->Model().CanHint() ? 1 : 0);
    EXPECT_EQ(Number(h, pnCanDone), h.CurrentExercise()->Model().CanDone() ? 1 : 0);
    Set(h, pnStatus, 0, QStringLiteral("Done"));
    EXPECT_EQ(Number(h, pnDoing), 0);
    // Once done, the exercise cannot be done a second time until it is started again.
    EXPECT_EQ(Number(h, pnCanDone), 0);
    // A hot-region picture is never done by the holder, whatever its state.
    h.AddExerciseEx(BufferRecord(rkHotRegion, "regions"), {});
    ASSERT_NE(h.CurrentExercise(), nullptr);
    EXPECT_EQ(h.CurrentExercise()->Style(), 34);
    // The model itself says yes. That proves the 0 on the next line comes from a rule of the
    // holder and not from the state of the exercise.
    EXPECT_TRUE(h.CurrentExercise()->Model().CanDone());
    EXPECT_EQ(Number(h, pnCanDone), 0);
}

TEST(ExerciseHolder, AQuestionerIsReachedThroughTheHolderAndOffersItsSolutionOnceDone)
{
    THolderRow s;
    TDGObjExerHolder& h = s.PlayHolder();
    h.AddExerciseEx(BufferRecord(rkQuestioner, "questions"), {});
    // ItemIndex, Answer and Question on the holder pass through to the questioner it holds; the
    // question text read back below carries the index written here.
    Set(h, pnItemIndex, 2);
    Set(h, pnAnswer, 0, QStringLiteral("bốn"));
    EXPECT_EQ(Number(h, pnItemIndex), 2);
    EXPECT_EQ(TextOf(h, pnAnswer), QStringLiteral("bốn"));
    EXPECT_EQ(TextOf(h, pnQuestion), QStringLiteral("question 2"));
    // This reference is good only until the next record is added, as single mode then replaces the
    // questioner.
    auto& ex = dynamic_cast<TFakeQuestionerKind&>(*h.CurrentExercise());
    // A score of 0 is far below the half that other kinds need, so CanAnswer turning 1 after Done
    // can only come from the questioner's own rule.
    ex.Scored().Score = 0;
    EXPECT_EQ(Number(h, pnCanAnswer), 0);
    Set(h, pnStatus, 0, QStringLiteral("Done"));
    EXPECT_EQ(Number(h, pnCanAnswer), 1) << "done, whatever the score";
    // Another kind takes none of it.
    h.AddExerciseEx(Choice(), {});
    // The write is dropped without harm: a multiple-choice exercise has no item index, so reading
    // gives -1 and the question is empty.
    Set(h, pnItemIndex, 5);
    EXPECT_EQ(Number(h, pnItemIndex), -1);
    EXPECT_EQ(TextOf(h, pnQuestion), QString());
}

TEST(ExerciseHolder, EachKindTakesTheHoldersLookAndReadsItsOptionWord)
{
    // Width is given to the holder before the record is added, and Check then looks at the
    // exercise made from it.
    struct Case {
        const char* Name;
        QByteArray Record;
        int Width;
        std::function<void(TDGObjExercise&)> Check;
    };
    const Case cases[] = {
        {"multiple choice: number and line colours", Choice(), 240,
         [](TDGObjExercise& ex) {
             auto& qa = dynamic_cast<TDGObjExerQA&>(ex).QA();
             EXPECT_EQ(qa.NumberColor(), 0x00963C00u);
             EXPECT_EQ(qa.LineColor(), 0x00FFCA24u);
         }},
        {"true or false: option 3 is three states", TextRecord(rkChecker, CheckerData(2), 3), 240,
         [](TDGObjExercise& ex) {
             // The option word of this record is 3, which the next test follows through its other
             // values.
             EXPECT_EQ(dynamic_cast<TDGObjChecker&>(ex).Checker().StatusNumber(), 3);
             EXPECT_EQ(dynamic_cast<TDGObjChecker&>(ex).Checker().HighlightColor, 0x00F2D6B4u);
         }},
        {"multi-check: option 0 is one mark per statement", TextRecord(rkMultiCheck, MultiCheckData(2), 0), 240,
         [](TDGObjExercise& ex) {
             // Property 286 is the check mode, and the option word is not copied into it: option 0
             // gives mode 1, while option 7 in the next case gives mode 0.
             EXPECT_EQ(Number(ex, 286), 1);
             EXPECT_EQ(dynamic_cast<TDGObjMultiChecker&>(ex).MultiCheck().HeaderColor(), 0x00C0C0C0u);
         }},
        {"multi-check: another option lets each cell toggle", TextRecord(rkMultiCheck, MultiCheckData(2), 7), 240,
         [](TDGObjExercise& ex) { EXPECT_EQ(Number(ex, 286), 0); }},
        {"connector 399 wide: 45 between the columns", TextRecord(rkConnector, ConnectorData(2), 0x00640050), 399,
         [](TDGObjExercise& ex) {
             auto& m = dynamic_cast<TDGObjConnector&>(ex).Matcher();
             // At 399 the columns stand 45 apart whatever the holder says; one unit wider, in the
             // next case, the holder's own 80 is used.
             EXPECT_EQ(m.BetweenSpace(), 45);
             // One option word packs both fixed widths. In 0x00640050 the low 16 bits, 0x0050, are
             // the left one (80) and the high 16 bits, 0x0064, the right one (100).
             EXPECT_EQ(m.FixLeftWidth(), 0x50);
             EXPECT_EQ(m.FixRightWidth(), 0x64);
         }},
        {"connector 400 wide: the holder's spacing", TextRecord(rkConnector, ConnectorData(2)), 400,
         [](TDGObjExercise& ex) { EXPECT_EQ(dynamic_cast<TDGObjConnector&>(ex).Matcher().BetweenSpace(), 80); }},
        {"put in order: the text colours and the title colour for numbers",
         TextRecord(rkArranger, QStringLiteral("one\r\ntwo")), 240,
         [](TDGObjExercise& ex) {
             auto& m = dynamic_cast<TDGObjArranger&>(ex).Arranger();
             EXPECT_EQ(m.NumberColor(), 0x00162292u);
             EXPECT_TRUE(m.UseSpecText);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        THolderRow s;
        TDGObjExerHolder& h =
            s.PlayHolder([&](TDGObjExerHolder& holder, TDGScene&) { holder.SetSize(c.Width, 120); });
        // Check dereferences the current exercise, so a record that makes none has to stop the
        // test here.
        ASSERT_NE(h.AddExerciseEx(c.Record, {}), nullptr);
        c.Check(*h.CurrentExercise());
    }
}

TEST(ExerciseHolder, ATrueOrFalseRecordsOptionWordIsItsStatusNumber)
{
    // 0 or less counts two statuses, 1 stays, above 2 is three.
    const int expected[] = {2, 1, 2, 3, 3, 3};
    // The option is also the index into the expected numbers: option 0 gives 2, option 1 gives 1
    // and option 4 gives 3.
    for (int option = 0; option <= 5; ++option) {
        SCOPED_TRACE(option);
        THolderRow s;
        TDGObjExerHolder& h = s.PlayHolder();
        ASSERT_NE(h.AddExerciseEx(TextRecord(rkChecker, CheckerData(2), option), {}), nullptr);
        EXPECT_EQ(dynamic_cast<TDGObjChecker&>(*h.CurrentExercise()).Checker().StatusNumber(), expected[option]);
    }
}

TEST(ExerciseHolder, ADataTextEndsAtItsFirstNulOrAtTheEndOfTheData)
{
    const QString text = QAData(1);
    // The size counts 16-bit units, so it is doubled to give bytes. The closing NUL is not among
    // them, which the cases without a NUL rely on.
    const QByteArray utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    // In the first case the NUL unit is two zero bytes, and the six bytes behind it would add
    // three more units if reading went on. In the last case the single spare byte makes no whole
    // unit and has to be left out.
    const struct {
        const char* Name;
        QByteArray Data;
    } cases[] = {
        {"a NUL, then bytes that are no text", utf16 + QByteArray(2, 0) + QByteArray("\x41\x00junk", 6)},
        {"no NUL at all", utf16},
        {"no NUL and an odd byte at the end", utf16 + QByteArray(1, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THolderRow s;
        TDGObjExerHolder& h = s.PlayHolder();
        // The record is filled by hand because the data here is raw bytes, some of which are no
        // text.
        TExerciseRecord record;
        record.Kind = rkChoice;
        record.Data = c.Data;
        ASSERT_NE(h.AddExerciseEx(WriteExerciseRecord(record), {}), nullptr);
        EXPECT_EQ(dynamic_cast<TDGObjExerQA&>(*h.CurrentExercise()).DataText(), text);
    }
}

TEST(ExerciseHolder, APictureKindGetsItsBufferWholeAndTheHoldersHandlers)
{
    THolderRow s;
    TDGObjExerHolder& h = s.PlayHolder([&s](TDGObjExerHolder& holder, TDGScene&) {
        // Each handler of the look ends in one script of the holder: hot tracking in the user
        // macro, a clicked button in custom macro 2, an attached one in 3 and a question in 4.
        // Each script reports a different number, so a mix-up would show.
        holder.SetMacro(msUser, s.Script(QStringLiteral("RaiseString THIS $DataID, $DataText")));
        holder.SetCustomMacro(2, s.Script(QStringLiteral("RaiseString THIS 2, $Text")));
        holder.SetCustomMacro(3, s.Script(QStringLiteral("RaiseEvent THIS 3, 0")));
        holder.SetCustomMacro(4,
                              s.Script(QStringLiteral("RaiseString THIS $Index, $Question + \"/\" + "
                                                      "$CurAnswer\nRaiseEvent THIS $QuesSoundID, $Picture")));
    });
    // The length is spelled out because the sixth and ninth bytes are NUL; without it the buffer
    // would end after five bytes.
    const QByteArray buffer("OLYPM\0\x01\x02\x00\x03", 10);
    ASSERT_NE(h.AddExerciseEx(BufferRecord(rkPicMatcher, buffer, 0x40123456), {}), nullptr);
    auto& ex = dynamic_cast<TFakePictureKind&>(*h.CurrentExercise());
    EXPECT_EQ(ex.Buffer, buffer) << "NUL bytes and all";
    // A picture kind gets the option word whole and untouched, unlike the text kinds, for which
    // the holder turns it into settings.
    EXPECT_EQ(ex.Look.Option, 0x40123456);
    EXPECT_EQ(ex.Look.HighlightColor, 0x00F2D6B4u);
    // Calling the handlers directly plays the part of a picture kind that reports what the pupil
    // did.
    ex.Look.HotTracked(QStringLiteral("12"));
    ex.Look.ButtonClicked(QStringLiteral("cat"));
    ex.Look.ButtonAttached();
    // Index 2 with "Q/A" makes the first report and sound 7 the second. The handler passes no
    // picture, so $Picture reads 0 there.
    ex.Look.QuestionAsked(2, QStringLiteral("Q"), QStringLiteral("A"), 7);
    // The reports stand in the order of the calls, and "12" arrives both as the number $DataID and
    // as the text $DataText.
    EXPECT_EQ(s.Reports,
              (QStringList{QStringLiteral("H 12 12"), QStringLiteral("H 2 cat"), QStringLiteral("H 3 0"),
                           QStringLiteral("H 2 Q/A"), QStringLiteral("H 7 0")}));
    // Read-along: the current picture kind takes the selection.
    Set(h, pnSelData, 0, QStringLiteral("a word"));
    EXPECT_EQ(TextOf(h, pnSelData), QStringLiteral("a word"));
    // Once the holder is gone its handlers do nothing.
    TExerciseHolderLook look = ex.Look;
    // The look was copied first, as the exercise and its own look go with the holder. Clearing the
    // reports makes the emptiness below speak of the late calls alone.
    s.Reports.clear();
    s.Scene().DeleteThis(&h);
    // The deletion takes effect with this frame, and only then are the handlers called.
    s.Frames(1);
    look.HotTracked(QStringLiteral("1"));
    look.ButtonAttached();
    EXPECT_TRUE(s.Reports.isEmpty());
    // Its exercises went with it.
    s.Frames(1);
    EXPECT_TRUE(s.ListedExercises().empty());
}

TEST(ExerciseHolder, AScriptAddsTheRecordOfADataEntryWithADDEXERCISE)
{
    THolderRow s;
    TDGObjExerHolder& h = s.PlayHolder();
    TDGObjectManager& handles = s.Scene().ObjectManager();
    // The script names its data by handle. One entry is a whole record, the other is no record at
    // all.
    const int32_t kept = handles.AddDataFromBuffer(Choice());
    const int32_t broken = handles.AddDataFromBuffer(QByteArray("no record"));
    // The results of the two calls become the two numbers of one event, so "H 1 0" reads as
    // success, then failure. The first call ends in 0, which keeps its data entry; the second
    // leaves that argument out, and its entry is freed even though the add failed.
    std::unique_ptr<TMacroList> script = s.Script(
        QStringLiteral("RaiseEvent H ADDEXERCISE(H, %1, \"hint\", 0), ADDEXERCISE(H, %2)").arg(kept).arg(broken));
    script->Attach(s.Scene(), &h);
    script->Execute(&h, msClick);
    EXPECT_EQ(s.Reports, QStringList{QStringLiteral("H 1 0")});
    // The bad record came second and still left the first exercise and its help text in place,
    // although the holder is in single mode.
    EXPECT_EQ(h.Count(), 1);
    EXPECT_EQ(h.GetHelpText(), QStringLiteral("hint"));
    EXPECT_NE(handles.GetData(kept), nullptr) << "kept, as the script asked";
    EXPECT_EQ(handles.GetData(broken), nullptr) << "freed after the call";
    EXPECT_TRUE(s.Log.join(u'\n').contains(QStringLiteral("not a whole zlib stream")));
}

TEST(ExerciseHolder, TheOnChangedScriptRunsWhenTheHeldExerciseChanges)
{
    THolderRow s;
    TDGObjExerHolder& h = s.PlayHolder([&s](TDGObjExerHolder& holder, TDGScene&) {
        // Custom macro 1 belongs to the holder, so THIS is the holder and THIS.Count the number of
        // its exercises.
        holder.SetCustomMacro(1, s.Script(QStringLiteral("RaiseEvent THIS 100, THIS.Count")));
    });
    EXPECT_EQ(h.GetCustomMacroName(2), QStringLiteral("OnButonClicked"));
    EXPECT_EQ(h.GetCustomMacroPrototype(4),
              QStringLiteral("OnQuestion($Index, $Question, $CurAnswer, $QuesSoundID, $Picture)"));
    // A macro number the holder does not have is refused by returning false.
    EXPECT_FALSE(h.SetCustomMacro(6, nullptr));
    h.AddExerciseEx(TextRecord(rkChecker, CheckerData(2)), {});
    // The exercise enters the scene with this frame, before its button box is read and tapped.
    s.Frames(1);
    auto& ex = dynamic_cast<TDGObjChecker&>(*h.CurrentExercise());
    const QRectF box = ex.Checker().GetItem(0)->ButtonRng;
    // The box is in the coordinates of the exercise, so its position is added to reach the scene.
    TExerciseScene::Tap(ex, box.center() + QPointF(ex.XPos(), ex.YPos()));
    EXPECT_EQ(s.Reports, QStringList{QStringLiteral("H 100 1")});
}

TEST(ExerciseHolder, RecordsThatMakeNoExerciseAreToldAndChangeWhatTheyShould)
{
    // Thirty zero bytes, properly compressed: the stream unpacks, but falls short of the 36 bytes
    // of a record header. The failure is thus found by the header check and not by zlib.
    const QByteArray truncated = ZCompressBuffer(QByteArray(30, 0));
    // CountAfter tells whether the exercise held before survives. Logged is the message expected,
    // or null where nothing may be logged. Register is replaced only by the case that needs a kind
    // left out of the scene.
    const struct {
        const char* Name;
        QByteArray Record;
        bool Multiple;
        int CountAfter;
        const char* Logged;
        TKindHarness::TRegisterKinds Register = &RegisterHolderScene;
    } cases[] = {
        {"a kind the program has not registered", TextRecord(rkChecker, CheckerData(2)), false, 0,
         "the scene makes no exercise of kind 51 (record kind 3)", &RegisterHolderAndChoice},
        {"a kind beyond 10, single mode: the held one goes", TextRecord(11, QStringLiteral("x")), false, 0,
         "record kind 11 is no exercise"},
        {"a kind beyond 10, multiple mode: the current one stays", TextRecord(11, QStringLiteral("x")), true, 1,
         "record kind 11 is no exercise"},
        {"a header cut short", truncated, false, 1, "byte 0: exercise record header: 36 bytes wanted, 30 left"},
        {"no exercise data: nothing at all", BufferRecord(rkChoice, {}), false, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        THolderRow s(c.Register);
        TDGObjExerHolder& h =
            s.PlayHolder([&](TDGObjExerHolder& holder, TDGScene&) { holder.SetMultiple(c.Multiple); });
        // One good exercise is held first, so that the count can show whether the bad record
        // removed it; the log is then cleared of whatever this add wrote.
        h.AddExerciseEx(Choice(), {});
        s.Log.clear();
        EXPECT_EQ(h.AddExerciseEx(c.Record, {}), nullptr);
        // In single mode a record of an unusable kind still empties the holder, while a broken
        // header or missing data changes nothing. In multiple mode the held exercise stays.
        EXPECT_EQ(h.Count(), c.CountAfter);
        if (c.Logged) {
            ASSERT_EQ(s.Log.size(), 1);
            EXPECT_TRUE(s.Log[0].contains(QString::fromLatin1(c.Logged))) << s.Log[0].toStdString();
            EXPECT_TRUE(s.Log[0].startsWith(QStringLiteral("exercise holder 'H': "))) << s.Log[0].toStdString();
        } else {
            EXPECT_TRUE(s.Log.isEmpty());
        }
        if (c.CountAfter) {
            // An exercise that stays must also still be on show, not hidden to make room for one
            // that never came.
            EXPECT_TRUE(h.Item(0)->Visible());
        }
    }
}

TEST(ExerciseHolder, AnExerciseOrObjectTheSceneFreesIsDroppedNotUsed)
{
    THolderRow s;
    TDGObjExerHolder& h = s.PlayHolder([&s](TDGObjExerHolder& holder, TDGScene& scene) {
        holder.SetMultiple(true);
        auto& bar = s.Place<TDGObjScrollbar>(scene, QStringLiteral("Bar"));
        bar.SetSize(16, 120);
        s.Place<TDGObjODF>(scene, QStringLiteral("DB"));
        // The bar was placed as "Bar" and is named "bar" here: it is found whatever the case of
        // its name.
        holder.SetPropFromText(u"Scrollbar", u"bar");
        holder.SetPropFromText(u"ODF", u"db");
        holder.SetPropFromText(u"ODFField", u"EX");
    });
    auto* bar = s.Obj<TDGObjScrollbar>(QStringLiteral("Bar"));
    h.AddExerciseEx(Choice(), {});
    h.AddExerciseEx(Picture(), {});
    s.Frames(1);
    EXPECT_EQ(bar->RelObj(), h.CurrentExercise()) << "the bar follows the current exercise";
    // A script deletes the current exercise, the bar and the table.
    s.Scene().DeleteThis(h.CurrentExercise());
    // From the next frame on, the pointer to the bar must not be used.
    s.Scene().DeleteThis(bar);
    s.Scene().DeleteThis(s.Scene().GetObjectName(QStringLiteral("DB")));
    s.Frames(1);
    // The holder answers null for the freed exercise instead of handing out a pointer to it.
    EXPECT_EQ(h.CurrentExercise(), nullptr);
    EXPECT_EQ(Number(h, pnCount), 2) << "the item stays, empty";
    // The current item is empty while the first still has its exercise, so the commands for one
    // and those for all both meet a gap. Getting through the loop is the check.
    for (const char16_t* command : {u"Done", u"DoneAll", u"Answer", u"AnswerAll", u"Hint", u"Redo", u"RedoAll"})
        Set(h, pnStatus, 0, QString::fromUtf16(command));
    EXPECT_EQ(Number(h, pnCanAnswer), 0);
    EXPECT_EQ(Number(h, pnDoing), 0);
    Set(h, pnSelData, 0, QStringLiteral("x"));
    // Moving from the empty item to the first one works and shows the exercise that survived.
    Set(h, pnIndex, 0);
    EXPECT_TRUE(h.Item(0)->Visible());
    // The two ways of loading differ when the table is gone: the list written to property 329
    // leaves the items alone, while the record number written to property 150 below clears them
    // first.
    Set(h, 329, 0, QStringLiteral("1,2"));
    EXPECT_EQ(Number(h, pnCount), 2) << "no table to load from, nothing cleared";
    Set(h, 150, 4);
    s.Frames(1);
    EXPECT_EQ(Number(h, pnCount), 0) << "a record number clears at once, and nothing loads";
}

}  // namespace
}  // namespace kv::test
