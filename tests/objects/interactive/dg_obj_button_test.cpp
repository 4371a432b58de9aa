/*
 * Drives TDGObjButton directly, without a player, and checks its frames, states, clicks and stored
 * form. TButtonScene builds buttons on one shared strip and keeps a list of the scripts that were
 * run, which RunsOf filters by their text. A test that plays a button usually calls BeforePlay
 * first, then steps it with Tick or calls the mouse methods itself, so things happen strictly in
 * the order of the calls. States are compared as numbers: 1 is normal, 2 hot and 3 pressed, while
 * a newly built button reads 0.
 */
#include "objects/interactive/button/dg_obj_button.h"

#include "graphics/draw/dib_context.h"
#include "graphics/text/data_string_list.h"
#include "objects/support/picture_scene.h"
#include "scene/object/macro_list.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/property_names.h"
#include "scene/path/path_object.h"
#include "scene/scene/object_registry.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::TPictureScene;

// A container as groups (kind 36) and scroll boxes (kind 57) are one to the
// buttons: an object with members.
class TBox : public TDGObjBase {
public:
    // The kind is set by hand because the buttons treat containers differently by it: 36 and 57
    // give different results in the reset test below, though the class is the same.
    explicit TBox(uint8_t kind) { FStyle = kind; }
    TDGObjectList* ProvideObjectList() override { return &Members; }
    TDGObjectList Members;
};

// A strip of eight 20 × 20 frames; frame 1 has a clear pixel at (3, 3).
struct TButtonScene : TPictureScene {
    TButtonScene() { strip = AddPicture(160, 20, 0xFF2040C0, {QPoint(3, 3)}); }

    // The list takes ownership, so the returned pointer is good for as long as the button stays in
    // it. The parent is this scene even when the button goes into a box's list, and the tests give
    // its position and the mouse points in the same coordinates.
    TDGObjButton* Button(const QString& name, float x, float y, TDGObjectList* list = nullptr)
    {
        auto obj = std::make_unique<TDGObjButton>();
        TDGObjButton* b = obj.get();
        b->SetObjName(name);
        b->ChangeParent(this);
        b->SetFrames(8);
        Show(*b, strip);
        b->SetPosition(x, y);
        (list ? *list : Objects).push_back(std::move(obj));
        return b;
    }
    TBox* Box(uint8_t kind)
    {
        auto box = std::make_unique<TBox>(kind);
        TBox* raw = box.get();
        raw->ChangeParent(this);
        Objects.push_back(std::move(box));
        return raw;
    }
    void Script(TDGObjBase& obj, uint8_t style, const char* text)
    {
        SetScript(obj, style, QString::fromLatin1(text));
    }
    // Custom macro 1 is OnStateChanged; its text "state" is what RunsOf looks for.
    void StateScript(TDGObjButton& b) { b.SetCustomMacro(1, Macros.ParseMacroText(QStringLiteral("state"))); }
    // The runs of the script with that text.
    std::vector<TRawMacroRun> RunsOf(const char* text) const
    {
        std::vector<TRawMacroRun> runs;
        for (const auto& run : Runs)
            if (run.Text == QLatin1String(text))
                runs.push_back(run);
        return runs;
    }
    // A press and a release at the points, as the scene routes them.
    bool Click(TDGObjButton& b, float x, float y)
    {
        // No MouseMove comes first, so the button goes into the press without having been hot. The
        // result is that of MouseUp: true when the click was taken.
        TMouseGestureInfo gesture;
        b.MouseDown(x, y);
        return b.MouseUp(x, y, gesture);
    }

    int strip = 0;
};

void Tick(TDGObjButton& b, int n = 1)
{
    // Action needs a context to be called, but no test here looks at what is drawn, so one pixel
    // is enough.
    TDGDibContext context(1, 1);
    for (int i = 0; i < n; ++i)
        b.Action(context);
}

TEST(ButtonObject, ANewOneIsKind25AndTakesClicks)
{
    TDGObjButton b;
    EXPECT_EQ(b.Style(), 25);
    EXPECT_FALSE(b.IgnoreClick());
    EXPECT_EQ(b.macroUserName, QStringLiteral("OnFrameChange"));
    EXPECT_EQ(b.Frames(), 2);
    EXPECT_EQ(b.CurrentFrame(), 1);
    // The state is 0 rather than 1 until something such as BeforePlay puts the button into its
    // normal state.
    EXPECT_EQ(b.GetState(), 0);
    EXPECT_TRUE(b.AlphaSensitive());
    EXPECT_EQ(b.GetCustomMacroName(1), QStringLiteral("OnStateChanged"));
    EXPECT_EQ(b.GetCustomMacroPrototype(1), QStringLiteral("OnStateChanged($State)"));
}

TEST(ButtonObject, ItsPropertyNumbersAreTheNamedOnes)
{
    const struct {
        uint16_t Number;
        const char16_t* Name;
    } rows[] = {
        {30, u"Speed"},         {43, u"MaxFrames"},    {64, u"UpDownStyle"},   {65, u"Downed"},
        {66, u"GroupID"},       {67, u"NormalStart"},  {68, u"NormalEnd"},     {69, u"HotStart"},
        {70, u"HotEnd"},        {71, u"PressedStart"}, {72, u"PressedEnd"},    {73, u"Recycled"},
        {100, u"MousePressed"}, {101, u"MouseIn"},     {122, u"Clickable"},    {125, u"Angle"},
        {130, u"Frame"},        {216, u"ScaleX"},      {217, u"ScaleY"},       {312, u"Status"},
        {355, u"CenterX"},      {356, u"CenterY"},     {365, u"Proportional"}, {375, u"AlphaSensitive"},
        {411, u"TransChilds"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(PropertyName(row.Number), QStringView(row.Name));
    TDGObjButton b;
    TDataStringList list;
    b.GetPropsToList(list);
    // These are the last entries of the offered list in their exact order, which is not numeric;
    // whatever is listed before them is left open.
    const int32_t last[] = {375, 43, 130, 64,  65,  66,  67,  68,  69,  70,  71,
                            72,  30, 73,  101, 125, 216, 217, 365, 355, 356, 122};
    const int n = int(std::size(last));
    // Stops the test when the list is too short, since the index below would otherwise start
    // negative.
    ASSERT_GE(list.Count(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(list.Data(list.Count() - n + i), last[i]);
}

TEST(ButtonObject, TheWritersHoldTheirValues)
{
    // The scene's buttons have 8 frames, which is why a bound of 12 reads 8. The frame itself has
    // no such limit and keeps 99. The lower scale limit is written as a float because that is the
    // precision it reads back in.
    const struct {
        const char* Name;
        uint16_t Number;
        double Value;
        uint16_t Read;
        double Expected;
    } rows[] = {
        {"a scale above 5", 216, 10, 216, 5},
        {"a scale below 0.05", 217, 0.01, 217, 0.05f},
        {"a speed of 0", 30, 0, 30, 1},
        {"a negative group", 66, -2, 66, 0},
        {"a bound above the frames", 68, 12, 68, 8},
        {"a bound below 1", 67, -3, 67, 1},
        {"frames below 1", 43, 0, 43, 1},
        {"an unchecked frame", 130, 99, 130, 99},
        {"not clickable", 122, 0, 122, 0},
    };
    for (const auto& row : rows) {
        // A scene for each row keeps one write from affecting the next, as lowering the frame
        // count would.
        TButtonScene scene;
        TDGObjButton* b = scene.Button(QStringLiteral("b"), 0, 0);
        b->SetValue(row.Number, row.Value, {}, nullptr);
        double value = 0;
        QString text;
        TDGObjBase* obj = nullptr;
        // GetValue answers 2 for each of these numeric properties, and the result arrives in
        // value.
        EXPECT_EQ(b->GetValue(row.Read, value, text, obj), 2) << row.Name;
        EXPECT_FLOAT_EQ(float(value), float(row.Expected)) << row.Name;
    }
}

TEST(ButtonObject, AProportionalScaleSetsBothFactors)
{
    TButtonScene scene;
    TDGObjButton* b = scene.Button(QStringLiteral("b"), 0, 0);
    b->SetScaleX(2);
    EXPECT_EQ(b->GetScale().Y, 1);
    b->SetProportional(true);
    // The limit comes with the copy to the other factor: 10 becomes 5, and both X and Y read 5.
    b->SetValue(pnScaleX, 10, {}, nullptr);
    EXPECT_EQ(b->GetScale().X, 5);
    EXPECT_EQ(b->GetScale().Y, 5);
}

TEST(ButtonObject, FewerFramesLowerTheRanges)
{
    TButtonScene scene;
    TDGObjButton* b = scene.Button(QStringLiteral("b"), 0, 0);
    // The pairs are the normal, hot and pressed ranges: 1 to 4, 2 to 5, and 3 to 2. With 3 frames
    // the ends 4 and 5 come down to 3, while the pressed range, already within bounds, keeps its
    // start above its end.
    b->SetStates(1, 4, 2, 5, 3, 2);
    b->SetValue(43, 3, {}, nullptr);
    EXPECT_EQ(b->NormalEnd(), 3);
    EXPECT_EQ(b->HotEnd(), 3);
    EXPECT_EQ(b->HotStart(), 2);
    EXPECT_EQ(b->PressedStart(), 3);
    EXPECT_EQ(b->PressedEnd(), 2);
}

TEST(ButtonObject, AFrameRangeAtSpeed2)
{
    TButtonScene scene;
    TDGObjButton* b = scene.Button(QStringLiteral("b"), 0, 0);
    scene.Script(*b, msUser, "frame");
    b->SetPropsFromText(QStringLiteral("NStart:3\rNEnd:6\rSpeed:2\r"));
    b->BeforePlay();
    EXPECT_EQ(b->CurrentFrame(), 3);
    const auto runs = scene.RunsOf("frame");
    // BeforePlay alone has run the frame script once, for reaching the start frame 3, which
    // arrives as Value2.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Style, 17);
    EXPECT_EQ(runs[0].Value1, 0);
    EXPECT_EQ(runs[0].Value2, 3);
    // At speed 2 the range steps on every second tick: the first tick still shows 3, the second
    // shows 4. Frame 6 lasts four ticks because the step that turns the direction round leaves the
    // frame where it is.
    const int expected[] = {3, 4, 4, 5, 5, 6, 6, 6, 6, 5, 5, 4};
    for (const int frame : expected) {
        Tick(*b);
        EXPECT_EQ(b->CurrentFrame(), frame);
    }
}

TEST(ButtonObject, ARangeLoopsOrRunsBackAndForth)
{
    // Without Recycled the range runs back and forth and shows each end twice: 5, 5 on the way
    // down and 2, 2 on the way up. With it, 5 is followed directly by 2. The speed is left at its
    // default, so each tick is a step.
    const struct {
        bool Recycled;
        std::vector<int> Frames;
    } rows[] = {
        {false, {3, 4, 5, 5, 4, 3, 2, 2, 3}},
        {true, {3, 4, 5, 2, 3, 4, 5, 2}},
    };
    for (const auto& row : rows) {
        TButtonScene scene;
        TDGObjButton* b = scene.Button(QStringLiteral("b"), 0, 0);
        b->SetRecycled(row.Recycled);
        b->SetPropsFromText(QStringLiteral("NStart:2\rNEnd:5\r"));
        b->BeforePlay();
        EXPECT_EQ(b->CurrentFrame(), 2);
        std::vector<int> frames;
        for (size_t i = 0; i < row.Frames.size(); ++i) {
            Tick(*b);
            frames.push_back(b->CurrentFrame());
        }
        EXPECT_EQ(frames, row.Frames) << row.Recycled;
    }
}

TEST(ButtonObject, ASpeedOf0FromTheTextNeverSteps)
{
    TButtonScene scene;
    TDGObjButton* b = scene.Button(QStringLiteral("b"), 0, 0);
    b->SetPropsFromText(QStringLiteral("NStart:2\rNEnd:5\rSpeed:0\r"));
    // The text keeps a speed of 0, where writing property 30 would raise it to 1.
    EXPECT_EQ(b->Speed(), 0);
    b->BeforePlay();
    Tick(*b, 5);
    EXPECT_EQ(b->CurrentFrame(), 2);
    // After the start and five ticks the counter is below zero and the frame has not left 2.
    EXPECT_LT(b->Interval(), 0);
}

TEST(ButtonObject, OnAMotionPathItStepsAPointATickThroughTheMoveHook)
{
    TButtonScene scene;
    TDGObjButton* b = scene.Button(QStringLiteral("b"), 0, 0);
    scene.Script(*b, msMove, "moved");
    b->BeforePlay();
    // The path runs from x 0 to 9 in steps of 3. Three ticks reach 3, 6 and 9; the fourth finds
    // the path at its end, leaves x at 9 and switches path moving off.
    b->PathObject().CreateLinear(0, 0, 9, 0, 3);
    b->ChangePathMoving(true);
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        Tick(*b);
        xs.push_back(b->XPos());
    }
    EXPECT_EQ(xs, (std::vector<float>{3, 6, 9, 9}));
    // OnMove for each of the three moves, then once for the end of the path.
    EXPECT_EQ(scene.RunsOf("moved").size(), 4u);
    EXPECT_FALSE(b->PathMoving());
}

TEST(ButtonObject, StateChangesRunOnStateChangedWithTheState)
{
    TButtonScene scene;
    TDGObjButton* b = scene.Button(QStringLiteral("b"), 0, 0);
    scene.StateScript(*b);
    b->BeforePlay();
    b->MouseMove(5, 5);
    b->MouseDown(5, 5);
    // BeforePlay gives 1 and the pointer's entry gives 2. The press then adds two entries, 1 and
    // 3, so a script that counts state changes sees one more than the visible ones.
    std::vector<double> states;
    for (const auto& run : scene.RunsOf("state"))
        states.push_back(run.Value1);
    // A press resets every button of the scene, this one too, before it takes the pressed state.
    EXPECT_EQ(states, (std::vector<double>{1, 2, 1, 3}));
    EXPECT_EQ(b->GetState(), 3);
}

TEST(ButtonObject, TheClickProtocol)
{
    struct TStep {
        char Op;  // m move, d press, u release
        float X;
        float Y;
    };
    // A click needs both the press and the release on the button; leaving and coming back between
    // them does no harm. The final state depends only on where the release falls: over the button
    // it is hot, 2, even without a click, and elsewhere normal, 1. The clear pixel at (3, 3)
    // counts as elsewhere.
    const struct {
        const char* Name;
        std::vector<TStep> Steps;
        int Clicks;
        uint8_t State;
    } rows[] = {
        {"press and release over it", {{'d', 5, 5}, {'u', 5, 5}}, 1, 2},
        {"press over, leave, release outside", {{'d', 5, 5}, {'m', 50, 50}, {'u', 50, 50}}, 0, 1},
        {"press over, leave, come back, release", {{'d', 5, 5}, {'m', 50, 50}, {'m', 6, 6}, {'u', 6, 6}}, 1, 2},
        {"press outside, release over it", {{'d', 50, 50}, {'u', 5, 5}}, 0, 2},
        {"press and release on a clear pixel", {{'d', 3, 3}, {'u', 3, 3}}, 0, 1},
    };
    for (const auto& row : rows) {
        TButtonScene scene;
        TDGObjButton* b = scene.Button(QStringLiteral("b"), 0, 0);
        scene.Script(*b, msClick, "click");
        b->BeforePlay();
        TMouseGestureInfo gesture;
        for (const TStep& s : row.Steps) {
            if (s.Op == 'm') {
                b->MouseMove(s.X, s.Y);
                // Held outside, the pressed look stays.
                if (b->MousePressed()) {
                    // Once the press has landed on the button, moving to (50, 50) must not change
                    // its look; only the release does.
                    EXPECT_EQ(b->GetState(), 3) << row.Name;
                }
            } else if (s.Op == 'd') {
                b->MouseDown(s.X, s.Y);
            } else {
                b->MouseUp(s.X, s.Y, gesture);
            }
        }
        EXPECT_EQ(int(scene.RunsOf("click").size()), row.Clicks) << row.Name;
        EXPECT_EQ(b->GetState(), row.State) << row.Name;
        EXPECT_FALSE(b->MousePressed()) << row.Name;
    }
}

TEST(ButtonObject, WithoutAlphaSensitiveAClearPixelHits)
{
    TButtonScene scene;
    // Placed at (10, 10), the button has its clear pixel at scene point (13, 13). Its frame is 20
    // wide, so x 30 is already outside.
    TDGObjButton* b = scene.Button(QStringLiteral("b"), 10, 10);
    EXPECT_FALSE(b->PtInObject(13, 13));
    EXPECT_TRUE(b->PtInObject(14, 13));
    EXPECT_FALSE(b->PtInObject(30, 13));
    b->SetAlphaSensitive(false);
    EXPECT_TRUE(b->PtInObject(13, 13));
}

TEST(ButtonObject, EnteringOneButtonTurnsTheHotOneNormal)
{
    TButtonScene scene;
    TDGObjButton* a = scene.Button(QStringLiteral("a"), 0, 0);
    TDGObjButton* b = scene.Button(QStringLiteral("b"), 40, 0);
    a->BeforePlay();
    b->BeforePlay();
    EXPECT_TRUE(a->MouseMove(5, 5));
    EXPECT_EQ(a->GetState(), 2);
    EXPECT_TRUE(a->MouseIn());
    // Only b is told of the pointer here. Its own entry resets a, so a loses both its hot state
    // and MouseIn without getting a move of its own.
    EXPECT_TRUE(b->MouseMove(45, 5));
    EXPECT_EQ(a->GetState(), 1);
    EXPECT_FALSE(a->MouseIn());
    EXPECT_EQ(b->GetState(), 2);
}

TEST(ButtonObject, AToggleFlipsOnEachClickAndOnClickSeesTheNewValue)
{
    TButtonScene scene;
    TDGObjButton* b = scene.Button(QStringLiteral("b"), 0, 0);
    b->SetUpDownButton(true);
    scene.Script(*b, msClick, "click");
    std::vector<bool> seen;
    // The value has to be caught while the click script runs; after the click, Downed would read
    // the same whether it changed before or after the script.
    scene.Macros.OnRun = [&](const TRawMacroRun& run) {
        if (run.Text == QLatin1String("click"))
            seen.push_back(b->Downed());
    };
    b->BeforePlay();
    EXPECT_TRUE(scene.Click(*b, 5, 5));
    EXPECT_TRUE(b->Downed());
    // A toggle that is down rests in the pressed state after the release, not in the hot one.
    EXPECT_EQ(b->GetState(), 3);
    EXPECT_TRUE(scene.Click(*b, 5, 5));
    EXPECT_FALSE(b->Downed());
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST(ButtonObject, ARadioGroupReachesIntoGroupsAndScrollBoxes)
{
    TButtonScene scene;
    TBox* group = scene.Box(36);
    TBox* scrollBox = scene.Box(57);
    TDGObjButton* a = scene.Button(QStringLiteral("a"), 0, 0);
    TDGObjButton* b = scene.Button(QStringLiteral("b"), 40, 0, &group->Members);
    TDGObjButton* c = scene.Button(QStringLiteral("c"), 80, 0, &scrollBox->Members);
    TDGObjButton* other = scene.Button(QStringLiteral("other group"), 120, 0);
    for (TDGObjButton* x : {a, b, c, other}) {
        x->SetUpDownButton(true);
        x->SetGroupID(4);
        x->BeforePlay();
    }
    // It leaves group 4 before any button goes down, so its own down state has to survive
    // everything done to the others.
    other->SetGroupID(5);
    other->SetDowned(true);
    a->SetDowned(true);
    scene.Script(*b, msClick, "click");

    // The click on b, a member of the group box, puts down b and lifts a, which lies at the top
    // level.
    EXPECT_TRUE(scene.Click(*b, 45, 5));
    EXPECT_EQ(std::vector<bool>({a->Downed(), b->Downed(), c->Downed(), other->Downed()}),
              std::vector<bool>({false, true, false, true}));
    EXPECT_EQ(a->GetState(), 1);
    EXPECT_EQ(b->GetState(), 3);
    // Chosen, it takes no click.
    EXPECT_FALSE(scene.Click(*b, 45, 5));
    EXPECT_TRUE(b->Downed());
    // The refused second click ran no script either. The toggle of the test before, given no
    // group, goes up again on its second click.
    EXPECT_EQ(scene.RunsOf("click").size(), 1u);

    // Property 65 is Downed. Writing it clears the rest of the group just as a click does, here
    // from the scroll box into the group box, and returns b to the normal state.
    c->SetValue(65, 1, {}, nullptr);
    EXPECT_EQ(std::vector<bool>({a->Downed(), b->Downed(), c->Downed(), other->Downed()}),
              std::vector<bool>({false, false, true, true}));
    EXPECT_EQ(b->GetState(), 1);
}

TEST(ButtonObject, ResettingTheButtonsGoesIntoGroupsOnly)
{
    TButtonScene scene;
    TBox* group = scene.Box(36);
    TBox* scrollBox = scene.Box(57);
    TDGObjButton* inGroup = scene.Button(QStringLiteral("g"), 0, 0, &group->Members);
    TDGObjButton* inBox = scene.Button(QStringLiteral("s"), 40, 0, &scrollBox->Members);
    TDGObjButton* top = scene.Button(QStringLiteral("t"), 80, 0);
    for (TDGObjButton* x : {inGroup, inBox, top})
        x->BeforePlay();
    inGroup->MouseMove(5, 5);
    inBox->MouseMove(45, 5);
    // Each move makes its button hot and resets the others. inGroup falls back to 1, but inBox
    // stays at 2 because the reset does not enter kind 57. The radio group above does reach into
    // both kinds.
    top->MouseMove(85, 5);
    EXPECT_EQ(inGroup->GetState(), 1);
    // The scroll box routes its own members.
    EXPECT_EQ(inBox->GetState(), 2);
    EXPECT_EQ(top->GetState(), 2);
}

TEST(ButtonObject, ARecordRoundTripsAndACloneRestartsItsNormalRange)
{
    TButtonScene scene;
    // The name has a letter outside ASCII, so the record has to carry more than plain 8-bit text.
    TDGObjButton* b = scene.Button(QStringLiteral("nút"), 7, 8);
    scene.StateScript(*b);
    // Several values lie outside what the property writers allow: a group of -3, a normal end of
    // 12 with only 9 frames, and a speed of 0. The text stores them unchanged, and the record and
    // the clone have to keep them so.
    b->SetPropsFromText(QStringLiteral("AlphaSens:0\rAngle:12.5\rScaleX:1.5\rScaleY:2\rProportional:1\r"
                                       "TransChilds:1\rCenterX:0.25\rCenterY:0.75\rUpDown:1\rDown:1\rGroup:-3\r"
                                       "Frames:9\rNStart:4\rNEnd:12\rHStart:2\rHEnd:3\rPStart:5\rPEnd:6\r"
                                       "Speed:0\rRecycled:1\r"));
    EXPECT_EQ(b->GroupID(), -3);
    EXPECT_EQ(b->NormalEnd(), 12);
    const QByteArray record = test::RecordOf(*b);
    auto read = test::ReadRecordOf<TDGObjButton>(scene, record, scene.Table[0].get());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Style(), 25);
    EXPECT_EQ(read->PropsToText(), b->PropsToText());
    EXPECT_NE(read->GetCustomMacroIndex(1), nullptr);
    // Writing the read object again must give the same bytes, which also covers fields that the
    // property text does not show.
    EXPECT_EQ(test::RecordOf(*read), record);

    auto clone = CreateBlankObject<TDGObjButton>();
    clone->CopyFrom(*b);
    auto* copy = static_cast<TDGObjButton*>(clone.get());
    EXPECT_EQ(copy->Style(), 25);
    // Only the text after the first "AlphaSens:" is compared, so the lines before it may differ in
    // a clone.
    EXPECT_EQ(copy->PropsToText().section(QStringLiteral("AlphaSens:"), 1),
              b->PropsToText().section(QStringLiteral("AlphaSens:"), 1));
    EXPECT_NE(copy->GetCustomMacroIndex(1), nullptr);
    EXPECT_EQ(copy->macroUserName, QStringLiteral("OnFrameChange"));
    // Up-down and down, the clone rests pressed: the pressed range plays.
    EXPECT_EQ(copy->GetState(), 3);
    EXPECT_EQ(copy->CurrentFrame(), 5);
}

TEST(ButtonObject, ACloneRestingNormalShowsTheFirstFrameWithoutAStart)
{
    TButtonScene scene;
    TDGObjButton* b = scene.Button(QStringLiteral("b"), 0, 0);
    b->SetStates(3, 6, 1, 1, 1, 1);
    // The copy is never given BeforePlay. It shows 3, the start of its normal range, but three
    // ticks leave it there although the range goes on to 6.
    TDGObjButton copy(BlankObject);
    copy.CopyFrom(*b);
    EXPECT_EQ(copy.GetState(), 1);
    EXPECT_EQ(copy.CurrentFrame(), 3);
    Tick(copy, 3);
    EXPECT_EQ(copy.CurrentFrame(), 3);
}

TEST(ButtonObject, UnreadableNumbersInTheTextGiveTheirDefaults)
{
    TDGObjButton b;
    // An empty value, as for ScaleY, counts as unreadable too. Frames falls back to 1, not to the
    // 2 of a new button, and Speed to 1, whereas a readable 0 would be kept.
    b.SetPropsFromText(QStringLiteral("ScaleX:x\rScaleY:\rCenterX:?\rCenterY:a\rAngle:b\rFrames:c\rSpeed:d\r"));
    EXPECT_EQ(b.GetScale().X, 1);
    EXPECT_EQ(b.GetScale().Y, 1);
    EXPECT_EQ(b.GetCenterPos().X, 0.5f);
    EXPECT_EQ(b.GetCenterPos().Y, 0.5f);
    EXPECT_EQ(b.GetAngle(), 0);
    EXPECT_EQ(b.Frames(), 1);
    EXPECT_EQ(b.Speed(), 1);
}

}  // namespace
}  // namespace kv
