// The character engine: frame timing, styles, lead-in chains, returns, the
// command queue, walking against the boundary and drawing.

#include "character_writer.h"
#include "graphics/draw/dib_context.h"
#include "objects/interactive/character/dib_character.h"
#include "objects/interactive/character/gesture.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

// One engine serves a whole test: Load writes the described character to a file and reads it back,
// Play names a gesture, and each DoAction is one tick. googletest builds a new fixture for every
// test, but the rounds of a loop inside a test share the engine and whatever state it keeps.
struct DibCharacterTest : ::testing::Test {
    DibCharacterTest()
    {
        // Stepping notices are left out, so a test can compare the whole list with the one notice
        // it expects.
        engine.OnNotify = [this](TDibCharacter::TNotifyCode code) {
            if (code != TDibCharacter::cnStepping)
                notices.push_back(code);
        };
        engine.OnLog = [this](const QString& message) { log.append(message); };
        // A boundary far to the right keeps walks from being cut short; the tests about walking
        // set their own.
        engine.SetBoundary(100000);
    }

    // Each call writes over the same file, so a test can change its description and load again
    // into the same engine. A failed write is reported but does not end the call; the result is
    // the engine's alone.
    bool Load(const TTestCharacter& c)
    {
        EXPECT_TRUE(WriteFile(path, CharacterFile(c)));
        return engine.LoadFromFile(path);
    }
    // The drawn frame as "Gesture:index" after each of n ticks, joined by spaces.
    std::string Ticks(int n)
    {
        QStringList shown;
        for (int i = 0; i < n; ++i) {
            engine.DoAction();
            shown.append(Shown());
        }
        return shown.join(u' ').toStdString();
    }
    // At rest the current gesture is the rest gesture, so its frames are reported too, although
    // Playing is false then. A dash means that there is no gesture or that it has no frame to
    // draw.
    QString Shown() const
    {
        const TGesture* g = engine.CurrentGesture();
        const TFrameObj* f = g ? g->Drawing() : nullptr;
        return f ? QStringLiteral("%1:%2").arg(g->GestureName()).arg(f->FIndex) : QStringLiteral("-");
    }
    // Ticks until no gesture is current; -1 when one still is after 1000.
    int TicksWhilePlaying()
    {
        // Playing is asked before each tick, so the count includes the tick in which the gesture
        // ran out: two frames of one tick each give 2, and a character already at rest gives 0.
        for (int n = 0; n < 1000; ++n) {
            if (!engine.Playing())
                return n;
            engine.DoAction();
        }
        return -1;
    }

    QTemporaryDir dir;
    // Members are built in the order of their declaration, so dir has to stand above path, whose
    // initialiser uses it.
    QString path = dir.filePath(QStringLiteral("hero.chr"));
    TDibCharacter engine;
    std::vector<int> notices;
    QStringList log;
};

// Spells an expected sequence the way Ticks does: frames 1 and 2 of Act give "Act:1 Act:2". These
// numbers count from 1, while the Frames list of a test gesture is indexed from 0.
std::string Seq(const char* gesture, std::initializer_list<int> frames)
{
    QStringList out;
    for (int f : frames)
        out.append(QStringLiteral("%1:%2").arg(QLatin1String(gesture)).arg(f));
    return out.join(u' ').toStdString();
}

// The rest gesture is found by its name, here second in the list. The first tick after loading
// already shows its frame 2, unlike a gesture started by Play, whose first tick shows frame 1.
TEST_F(DibCharacterTest, LoadsAtRestWithTheRestGestureShown)
{
    TTestCharacter c;
    c.Gestures = {Frames("Wave", 2), Frames("RestPose", 2, TGesture::StyleLoop)};
    ASSERT_TRUE(Load(c)) << engine.LastError().toStdString();
    EXPECT_TRUE(engine.Active());
    EXPECT_FALSE(engine.Playing());
    EXPECT_EQ(engine.GestureCount(), 2);
    EXPECT_EQ(engine.CurrentCommand(), u"");
    EXPECT_EQ(engine.CurrentCommandIdx(), 0);
    // Resting, the rest gesture animates by its own style.
    EXPECT_EQ(Ticks(3), "RestPose:2 RestPose:1 RestPose:2");
}

TEST_F(DibCharacterTest, FramesShowForTheirDurations)
{
    TTestCharacter c;
    TTestGesture g = Frames("Act", 3);
    // A duration of 0 still takes one tick, so the gesture lasts 2 + 1 + 5 = 8 ticks. The eighth
    // ends it, which is why frame 3 is seen four times and not five.
    g.Frames[0].During = 2;
    g.Frames[1].During = 0;
    g.Frames[2].During = 5;
    c.Gestures = {Frames("RestPose", 1), g};
    ASSERT_TRUE(Load(c));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);  // played again, every frame shows its whole time again
        engine.Play(QStringLiteral("Act"), false);
        EXPECT_EQ(engine.CurrentCommand(), u"Act");
        // The tick in which a gesture runs out shows what follows it.
        EXPECT_EQ(Ticks(8), Seq("Act", {1, 1, 2, 3, 3, 3, 3}) + " RestPose:1");
        EXPECT_FALSE(engine.Playing());
    }
    // At minimum speed the durations no longer count: the three frames take three ticks instead of
    // eight.
    engine.SetMinimumSpeed(true);
    engine.Play(QStringLiteral("Act"), false);
    EXPECT_EQ(TicksWhilePlaying(), 3);
}

TEST_F(DibCharacterTest, StylesOrderTheFrames)
{
    struct Case {
        uint8_t style;
        std::string shown;
    };
    // Ping-pong shows the frame at each end twice when it turns, giving 3 3 and 1 1. The value 7
    // is neither of the two named styles and plays the frames once; its third frame falls in the
    // tick that ends the gesture, so RestPose:1 stands there.
    const Case cases[] = {
        {TGesture::StylePingPong, Seq("A", {1, 2, 3, 3, 2, 1, 1, 2, 3, 3})},
        {TGesture::StyleLoop, Seq("A", {1, 2, 3, 1, 2, 3, 1, 2, 3, 1})},
        {7, Seq("A", {1, 2}) + " RestPose:1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.style);
        TTestCharacter c;
        c.Gestures = {Frames("RestPose", 1), Frames("A", 3, k.style)};
        ASSERT_TRUE(Load(c));
        engine.Play(QStringLiteral("A"), false);
        // One tick for each entry of the expected text, counted as its spaces plus one: ten for
        // the repeating styles, three for the last case.
        EXPECT_EQ(Ticks(int(QString::fromStdString(k.shown).count(u' ') + 1)), k.shown);
    }
}

TEST_F(DibCharacterTest, TheCurrentCommandInAnyCaseChangesNothing)
{
    TTestCharacter c;
    c.Gestures = {Frames("RestPose", 1), Frames("Act", 4)};
    ASSERT_TRUE(Load(c));
    engine.Play(QStringLiteral("Act"), false);
    // Two ticks show frames 1 and 2. A restart would bring back frame 1, so frame 3 in the next
    // tick tells that none of the three calls touched the running gesture.
    Ticks(2);
    engine.Play(QStringLiteral("aCT"), false);
    engine.ForcePlay(QStringLiteral("ACT"));
    engine.Play(QStringLiteral("act"), true);
    EXPECT_TRUE(engine.Commands().isEmpty());
    EXPECT_EQ(Ticks(1), Seq("Act", {3}));
}

// A lead-in plays first unless the character stands in it already; the
// rest gesture's name matches in any case, as every lookup does.
TEST_F(DibCharacterTest, ALeadInPlaysFirstUnlessTheCharacterStandsInIt)
{
    TTestCharacter c;
    TTestGesture stand = Frames("Stand", 2);
    stand.Next = "Sit";
    TTestGesture sit = Frames("Sit", 2);
    sit.Prev = "Stand";
    TTestGesture wave = Frames("Wave", 2);
    wave.Prev = "restpose";
    c.Gestures = {Frames("RestPose", 1), stand, sit, wave};
    ASSERT_TRUE(Load(c));
    engine.Play(QStringLiteral("Sit"), false);
    EXPECT_EQ(engine.CurrentCommand(), u"Stand");
    // Stand's second frame falls in the tick that ends it, so that tick already shows Sit:1; Sit
    // then spends its own first tick on frame 1 again. A follow-up's first frame therefore appears
    // twice in sequences like this one.
    EXPECT_EQ(Ticks(4), "Stand:1 Sit:1 Sit:1 RestPose:1");
    EXPECT_FALSE(engine.Playing());

    engine.Play(QStringLiteral("Wave"), false);
    EXPECT_EQ(engine.CurrentCommand(), u"Wave");
    EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
}

TEST_F(DibCharacterTest, ALeadInCycleOrAMissingLeadInPlaysTheGestureAloneAndIsToldOnce)
{
    TTestCharacter c;
    TTestGesture a = Frames("A", 2), b = Frames("B", 2), self = Frames("Self", 2), lost = Frames("Lost", 2);
    // A and B lead to each other, with B spelling the name in lower case, and Self names itself in
    // capitals, so a cycle has to be found whatever the case.
    a.Prev = "B";
    b.Prev = "a";
    self.Prev = "SELF";
    lost.Prev = "Nowhere";
    c.Gestures = {Frames("RestPose", 1), a, b, self, lost};
    ASSERT_TRUE(Load(c));
    for (const char* name : {"A", "Self"}) {
        SCOPED_TRACE(name);
        // The second round plays the same but adds no log line. One line each for A, Self and the
        // missing Nowhere makes the three counted at the end.
        for (int round = 0; round < 2; ++round) {
            engine.Play(QString::fromLatin1(name), false);
            EXPECT_EQ(engine.CurrentCommand(), QString::fromLatin1(name));
            EXPECT_EQ(TicksWhilePlaying(), 2);
        }
    }
    // A lead-in that is not in the file is a name not in it: nothing plays.
    for (int round = 0; round < 2; ++round) {
        engine.Play(QStringLiteral("Lost"), false);
        EXPECT_NE(engine.CurrentCommand(), u"Lost");
        EXPECT_EQ(Ticks(2).find("Lost"), std::string::npos);
    }
    ASSERT_EQ(log.size(), 3) << log.join(u'\n').toStdString();
    EXPECT_TRUE(log[0].contains(u"gesture \"A\": its lead-in \"a\" leads back to itself")) << log[0].toStdString();
    EXPECT_TRUE(log[2].contains(u"\"Nowhere\" is not in the file; it is not played")) << log[2].toStdString();
}

TEST_F(DibCharacterTest, AStepAcrossTheBoundaryRestsAndTellsIt)
{
    for (bool returns : {false, true}) {
        SCOPED_TRACE(returns);
        TTestCharacter c;
        TTestGesture go = Frames("Go", 3);
        go.EnableReturn = returns;
        for (TTestFrame& f : go.Frames)
            f.Dx = 60;
        c.Gestures = {Frames("RestPose", 3), go};
        ASSERT_TRUE(Load(c));
        engine.SetXPos(100);
        engine.SetBoundary(150);
        // The list still holds the boundary notice of the round before, since both rounds share
        // the fixture.
        notices.clear();
        engine.Play(QStringLiteral("Go"), false);
        // The first tick shows frame 1 without moving. The second would apply its step, 100 + 60 =
        // 160, which is past 150, so the position stays at 100 and the notice is sent.
        Ticks(1);
        EXPECT_TRUE(notices.empty());
        Ticks(1);
        EXPECT_EQ(notices, std::vector<int>{TDibCharacter::cnBoundary});
        EXPECT_EQ(engine.XPos(), 100);
        if (returns) {
            // The walk returns, standing still, and then the rest gesture follows.
            EXPECT_EQ(engine.CurrentCommand(), u"");
            EXPECT_TRUE(engine.CurrentGesture()->Returning());
            EXPECT_EQ(engine.Commands(), QStringList{u"RestPose"_qs});
            TicksWhilePlaying();
            EXPECT_EQ(engine.XPos(), 100);
        } else {
            EXPECT_EQ(engine.CurrentCommand(), u"RestPose");
        }
    }
}

TEST_F(DibCharacterTest, AWaitingCommandStartsWhenTheGestureRunsOut)
{
    TTestCharacter c;
    TTestGesture once = Frames("Once", 3);
    once.EnableReturn = true;
    once.Next = "Never";
    TTestGesture loop = Frames("Loop", 3, TGesture::StyleLoop);
    loop.EnableReturn = true;
    c.Gestures = {Frames("RestPose", 1), once, loop, Frames("X", 2), Frames("Y", 2)};
    ASSERT_TRUE(Load(c));

    // Without its return or follow-up.
    engine.Play(QStringLiteral("Once"), false);
    engine.Play(QStringLiteral("X"), true);
    // The third tick ends Once and already shows X:1; the fourth is X's own first tick.
    EXPECT_EQ(Ticks(4), "Once:1 Once:2 X:1 X:1");

    // A loop never ends by itself: X still waits when Y empties the queue;
    // the loop returns from where it is, and Y follows.
    engine.Play(QStringLiteral("Loop"), false);
    engine.Play(QStringLiteral("X"), true);
    // Tick n of the loop shows frame (n - 1) mod 3 + 1, so tick 20 shows frame 2. This also tells
    // that Loop started at once in place of X, which was still playing.
    Ticks(20);
    EXPECT_EQ(engine.Commands(), QStringList{u"X"_qs});
    EXPECT_EQ(Shown(), u"Loop:2") << Shown().toStdString();
    engine.Play(QStringLiteral("Y"), false);
    EXPECT_EQ(engine.Commands(), QStringList{u"Y"_qs});
    // Frame 3 was next in the loop, so the way back runs over 3 and 2. Frame 1 falls in the tick
    // that ends the return, and that tick shows Y:1.
    EXPECT_EQ(Ticks(4), "Loop:3 Loop:2 Y:1 Y:1");
}

TEST_F(DibCharacterTest, AReturnedGestureWithoutFollowUpLeavesTheCharacterAtRest)
{
    TTestCharacter c;
    TTestGesture act = Frames("Act", 3);
    act.EnableReturn = true;
    c.Gestures = {Frames("RestPose", 1), act};
    ASSERT_TRUE(Load(c));
    engine.Play(QStringLiteral("Act"), false);
    // A gesture that turns back does not end at its last frame, so frame 3 gets its own tick and
    // shows again as the first one back. On the return, frame 1 falls in the ending tick: 3 + 3 =
    // 6 ticks.
    EXPECT_EQ(Ticks(6), "Act:1 Act:2 Act:3 Act:3 Act:2 RestPose:1");
    // The way out and the way back together send a single end notice.
    EXPECT_EQ(notices, std::vector<int>{TDibCharacter::cnGestureEnded});
    EXPECT_FALSE(engine.Playing());
    EXPECT_EQ(engine.CurrentCommand(), u"");
    EXPECT_EQ(Shown(), u"RestPose:1");
}

TEST_F(DibCharacterTest, APreloadedLeadInReturnsFromItsLastFrame)
{
    TTestCharacter c;
    TTestGesture down = Frames("Down", 3);
    down.Frames[0].During = 2;
    down.Next = "Sit";
    TTestGesture sit = Frames("Sit", 2);
    sit.Prev = "Down";
    sit.EnableReturn = true;
    c.Gestures = {Frames("RestPose", 1), down, sit};
    ASSERT_TRUE(Load(c));
    // Blanks, other case, a name not in the file and the empty entry after the last comma are all
    // accepted; the empty log at the end of the test covers this call too.
    engine.CreatePermanetGestures(QStringLiteral(" sit , Nothing,"));
    engine.Play(QStringLiteral("Sit"), false);
    // Forward through the lead-in into the gesture; at its end the lead-in
    // plays backwards, and its follow-up comes again.
    EXPECT_EQ(Ticks(10), "Down:1 Down:1 Down:2 Sit:1 Sit:1 Down:3 Down:3 Down:2 Down:1 Sit:1");
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(DibCharacterTest, TheLastFrameMovesOnlyAGestureThatReturns)
{
    for (bool returns : {false, true}) {
        SCOPED_TRACE(returns);
        TTestCharacter c;
        TTestGesture step = Frames("Step", 2);
        step.EnableReturn = returns;
        step.Frames[0].Dx = 10;
        step.Frames[1].Dx = 10;
        step.Frames[1].Dy = -4;
        c.Gestures = {Frames("RestPose", 1), step};
        ASSERT_TRUE(Load(c));
        engine.SetXPos(0);
        engine.SetYPos(0);
        // The first round leaves the boundary on the far left, so it has to be put ahead of the
        // walk again.
        engine.SetBoundary(100000);
        engine.SetScaleX(2);
        // While proportional is on, the Y factor follows the X factor, so it is switched off
        // before Y gets a value of its own.
        engine.SetProportional(false);
        engine.SetScaleY(0.5f);
        engine.Play(QStringLiteral("Step"), false);
        // Steps are scaled: 10 × 2 = 20 across and -4 × 0.5 = -2 in height. The second tick
        // applies the first frame's step in both rounds; the last frame's step comes in the third
        // tick, and only if the gesture turns back.
        Ticks(2);
        EXPECT_EQ(engine.XPos(), 20);
        Ticks(1);
        EXPECT_EQ(engine.XPos(), returns ? 40 : 20);
        EXPECT_EQ(engine.YPos(), returns ? -2 : 0);
        // Walking back takes the same steps back, the last one unapplied;
        // the boundary lies ahead in the direction of the walk.
        engine.SetBoundary(-100000);
        TicksWhilePlaying();
        // With a return this is 40 - 20; without one the character has not moved since the second
        // tick.
        EXPECT_EQ(engine.XPos(), 20);
    }
}

TEST_F(DibCharacterTest, ScaleFactorsAreClampedAndProportional)
{
    // Factors are held between 0.01 and 5, so 7 becomes 5 and 0 becomes 0.01. Proportional is on
    // from the start and carries the clamped X factor over to Y; switching it on again does the
    // same and drops the Y factor set meanwhile.
    engine.SetScaleX(7);
    EXPECT_EQ(engine.ScaleX(), 5);
    EXPECT_EQ(engine.ScaleY(), 5);
    engine.SetProportional(false);
    engine.SetScaleY(0);
    EXPECT_FLOAT_EQ(engine.ScaleY(), 0.01f);
    EXPECT_EQ(engine.ScaleX(), 5);
    engine.SetProportional(true);
    EXPECT_EQ(engine.ScaleY(), 5);
}

TEST_F(DibCharacterTest, ADamagedRestGestureRefusesTheFileAndAnotherFailsWhenPlayed)
{
    TTestGesture bad;
    // The length 2 is passed because the second byte is a NUL, at which the literal would
    // otherwise end.
    bad.RawRecord = QByteArray(33, '\0') + QByteArray("\x05\x00", 2);
    TTestCharacter c;
    bad.Name = "RestPose";
    c.Gestures = {Frames("Wave", 1), bad};
    // The rest gesture is needed as soon as the file is loaded, so damage in it refuses the whole
    // file, and the intact Wave before it is not kept either.
    EXPECT_FALSE(Load(c));
    EXPECT_FALSE(engine.Active());
    EXPECT_EQ(engine.GestureCount(), 0);
    EXPECT_TRUE(engine.LastError().contains(u"gesture \"RestPose\": byte")) << engine.LastError().toStdString();
    EXPECT_EQ(log.size(), 1);

    bad.Name = "Broken";
    c.Gestures = {Frames("RestPose", 1), bad};
    ASSERT_TRUE(Load(c));
    log.clear();
    // Damage in another gesture comes to light when it is played. Both attempts leave the
    // character at rest, and only the first is logged.
    for (int round = 0; round < 2; ++round) {
        engine.Play(QStringLiteral("Broken"), false);
        EXPECT_FALSE(engine.Playing());
        EXPECT_EQ(engine.CurrentCommand(), u"");
    }
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(u"gesture \"Broken\": byte")) << log[0].toStdString();
}

TEST_F(DibCharacterTest, RefusedFilesLeaveTheEngineEmptyAndInactive)
{
    TTestCharacter c;
    c.Gestures = {Frames("RestPose", 1)};
    ASSERT_TRUE(Load(c));
    // A good file was loaded just before, so the checks that follow also show that its gestures
    // are gone after the refusal.
    c.LengthError = 1;
    EXPECT_FALSE(Load(c));
    EXPECT_FALSE(engine.Active());
    EXPECT_EQ(engine.CurrentGesture(), nullptr);
    EXPECT_TRUE(engine.LastError().contains(u"byte 36:")) << engine.LastError().toStdString();
    engine.Play(QStringLiteral("RestPose"), false);
    engine.DoAction();
    EXPECT_FALSE(engine.Playing());
    EXPECT_FALSE(engine.LoadFromFile(dir.filePath(QStringLiteral("missing.chr"))));
    EXPECT_TRUE(engine.LastError().contains(u"missing.chr: cannot be opened"));
}

TEST_F(DibCharacterTest, WithoutARestGestureNothingShowsAtRest)
{
    TTestCharacter c;
    c.Gestures = {Frames("Wave", 2)};
    ASSERT_TRUE(Load(c));
    EXPECT_TRUE(engine.Active());
    EXPECT_EQ(Ticks(1), "-");
    engine.Play(QStringLiteral("Wave"), false);
    // Wave's second frame falls in the tick that ends it, and with no rest gesture to follow,
    // nothing is drawn from then on.
    EXPECT_EQ(Ticks(3), "Wave:1 - -");
}

// A handler of the end notice that starts another gesture keeps it: the
// step does not take it for the gesture that ran out.
TEST_F(DibCharacterTest, AGestureStartedByTheEndNoticeGoesOn)
{
    TTestCharacter c;
    TTestGesture next = Frames("Next", 3);
    next.EnableReturn = true;
    c.Gestures = {Frames("RestPose", 1), Frames("Act", 1), next};
    ASSERT_TRUE(Load(c));
    // This replaces the fixture's handler, so notices gathers nothing here. Asking for Act keeps
    // the end of Next from being answered as well.
    engine.OnNotify = [this](TDibCharacter::TNotifyCode code) {
        if (code == TDibCharacter::cnGestureEnded && engine.CurrentCommand() == u"Act")
            engine.ForcePlay(QStringLiteral("Next"));
    };
    engine.Play(QStringLiteral("Act"), false);
    // Act has one frame, so the first tick ends it and already shows the handler's gesture. Next
    // has a return, so a step that took it for the finished gesture would have turned it back.
    EXPECT_EQ(Ticks(3), "Next:1 Next:1 Next:2");
    EXPECT_FALSE(engine.CurrentGesture()->Returning());
}

// Pictures of a character mid-gesture, scaled and mirrored, from the
// frames' own pictures and from a strip; the pixels name the frame drawn.
TEST_F(DibCharacterTest, DrawsTheCurrentFrameScaledAndMirrored)
{
    for (uint32_t version : {CharVersion2, CharVersion3}) {
        SCOPED_TRACE(version);
        TTestCharacter c;
        c.Version = version;
        c.Width = 10;
        c.Height = 8;
        TTestGesture wave = Frames("Wave", 3);
        // A transparent left half tells where the mirror put the frame.
        for (TTestFrame& f : wave.Frames) {
            std::vector<QPoint> holes;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 5; ++x)
                    holes.push_back({x, y});
            f.Picture = SolidPicture(10, 8, f.Colour, holes);
        }
        // The list takes a copy of wave, so the holes must be in place by now; wave itself keeps
        // the colours for the pixel check below.
        c.Gestures = {Frames("RestPose", 1), wave};
        ASSERT_TRUE(Load(c));
        engine.Play(QStringLiteral("Wave"), false);
        Ticks(2);
        ASSERT_EQ(Shown(), u"Wave:2");
        // Columns 0 to 4 are the holes, so x = 7 is opaque and x = 2 is not; a point beside the
        // frame counts as transparent too.
        EXPECT_EQ(engine.AlphaAt(7, 3), 255);
        EXPECT_EQ(engine.AlphaAt(2, 3), 0);
        EXPECT_EQ(engine.AlphaAt(-1, 3), 0);
        engine.SetXPos(4);
        engine.SetYPos(4);
        engine.SetScaleX(2);
        engine.SetFlipX(-1);
        TDGDibContext context(40, 30);
        ASSERT_TRUE(context.BeginScene());
        // Clearing first gives alpha 0 to the pixels the character does not cover, which the last
        // two checks rely on.
        context.Clear();
        engine.DrawOn(context);
        context.EndScene();
        const QImage& picture = *context.Bitmap();
        picture.save(OutputPath(QStringLiteral("character_mid_gesture_v%1.png").arg(version >> 16)));
        // 20 × 16 about the centre (9, 8) of the unscaled frame at (4, 4):
        // -1 .. 19 across; mirrored, the opaque half lies on the left.
        EXPECT_EQ(picture.pixel(4, 8), wave.Frames[1].Colour);
        EXPECT_EQ(qAlpha(picture.pixel(14, 8)), 0);
        EXPECT_EQ(qAlpha(picture.pixel(25, 8)), 0);
    }
}

}  // namespace
}  // namespace kv::test
