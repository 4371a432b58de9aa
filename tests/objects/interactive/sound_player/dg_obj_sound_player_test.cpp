// The sound player in a playing scene, its stream on the mixer that follows
// the test clock: windows, seeking, pausing, segments, position scripts, its
// own events, and the sources it opens.
#include "objects/interactive/sound_player/dg_obj_sound_player.h"

#include "objects/interactive/register_interactive_objects.h"
#include "objects/support/kind_harness.h"
#include "objects/support/property_access.h"
#include "platform/audio_sounds.h"
#include "scene/media/sound_entry.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace kv::test {
namespace {

// A tone of `ms` milliseconds at 44.1 kHz.
QByteArray Tone(int ms)
{
    // 500 ms gives 22050 samples. The product is taken in int, so ms may be at most 48695. Each
    // sample is 4000: the tests here go by length and position, not by pitch.
    return EncodeSound(std::vector<int16_t>(size_t(44100 * ms / 1000), 4000), 44100, 1, WavFormat);
}

// Turns the harness's Reports into short words. Run and Now share the mark seen: Run tells only
// what its own frames bring and moves the mark past everything older, so whatever ChangeActive or
// Set has just raised must be fetched with Now before the next Run, or it is skipped.
struct SoundPlayerPlay : TKindHarness {
    SoundPlayerPlay() : TKindHarness(&registerInteractiveObjects) {}

    // A scene whose sound table holds "Voice" (a tone of ms) and a player
    // "P" of it whose events tell "Play", "Stop" and "Pos <ms>", with
    // position scripts that tell "At <position>".
    TDGObjSoundPlayer* LoadPlayer(int ms, const std::vector<int>& positions = {}, bool onPosChanged = false)
    {
        Load([&](TDGScene& scene) {
            scene.AddSound(Tone(ms))->SetSoundName(QStringLiteral("Voice"));
            TDGObjSoundPlayer& p = Place<TDGObjSoundPlayer>(scene, QStringLiteral("P"));
            // Lower case on purpose: the entry is called "Voice", and the player still finds it.
            p.SetPropFromText(u"SoundName", u"voice");
            // Both %1 take the same number, so 100 gives a line for position 100 whose script
            // raises 4, 100, told as "At 100".
            for (const int at : positions)
                p.SetPropFromText(u"Record", QStringLiteral("%1\tRaiseEvent THIS 4, %1").arg(at));
            // The first number raised, 1 to 4, is what Told uses to tell the events apart.
            p.SetCustomMacro(1, Script(QStringLiteral("RaiseEvent THIS 1, 0")));
            p.SetCustomMacro(2, Script(QStringLiteral("RaiseEvent THIS 2, 0")));
            // Left out unless asked for, since it would add a "Pos" to the results at each check.
            if (onPosChanged)
                p.SetCustomMacro(3, Script(QStringLiteral("RaiseEvent THIS 3, $Position")));
        });
        return Obj<TDGObjSoundPlayer>(QStringLiteral("P"));
    }
    // What the events told since the last call, with the frame of each
    // counted from 1 in this call: "10:At 100".
    QStringList Run(int frames)
    {
        QStringList told;
        // Frames are run one at a time so that each report can be given the number of the frame
        // that brought it.
        for (int frame = 1; frame <= frames; ++frame) {
            const qsizetype before = Reports.size();
            Frames(1);
            for (qsizetype i = before; i < Reports.size(); ++i)
                told << QStringLiteral("%1:%2").arg(frame).arg(Told(Reports[i]));
        }
        seen = Reports.size();
        return told;
    }
    // The events told outside frames since the last look.
    QStringList Now()
    {
        QStringList told;
        for (qsizetype i = seen; i < Reports.size(); ++i)
            told << Told(Reports[i]);
        seen = Reports.size();
        return told;
    }
    // A report is the object's name and two numbers parted by spaces: "P 3 300" becomes "Pos 300".
    // The name itself must hold no space, or the parts shift.
    static QString Told(const QString& report)
    {
        const QStringList parts = report.split(u' ');
        switch (parts[1].toInt()) {
        case 1: return QStringLiteral("Play");
        case 2: return QStringLiteral("Stop");
        case 3: return QStringLiteral("Pos ") + parts[2];
        default: return QStringLiteral("At ") + parts[2];
        }
    }
    // Index of the first report that neither Run nor Now has passed yet.
    qsizetype seen = 0;
};

// An empty TestBody lets a test make the fixture as a local variable, one fresh scene for each
// case. gtest does not call SetUp or TearDown on an object made this way.
struct Row : SoundPlayerPlay {
    void TestBody() override {}
};

TEST_F(SoundPlayerPlay, ActivatedItOpensItsSoundEntryAndPlaysToTheEndOnce)
{
    TDGObjSoundPlayer* p = LoadPlayer(500);
    ASSERT_TRUE(p);
    Play();
    EXPECT_FALSE(p->Ready()) << "nothing opens before it is activated";
    p->ChangeActive(true);
    ASSERT_TRUE(p->Ready());
    EXPECT_EQ(Number(*p, pnLength), 500);
    EXPECT_EQ(Number(*p, pnReady), 1);
    EXPECT_EQ(Number(*p, pnPlaying), 1);
    // Fetched before Run, which would pass over it.
    EXPECT_EQ(Now(), QStringList{QStringLiteral("Play")});
    // Checked every tenth tick: the end of 500 ms is seen at 600 ms.
    EXPECT_EQ(Run(40), QStringList{QStringLiteral("20:Stop")});
    EXPECT_FALSE(p->Active());
    EXPECT_EQ(Number(*p, pnPlaying), 0);
    EXPECT_TRUE(p->Ready()) << "the stream stays open";
    // Again from where it stands: the end, so from the start.
    p->ChangeActive(true);
    EXPECT_EQ(Now(), QStringList{QStringLiteral("Play")});
    // Frame 20 again means the whole 500 ms were played; a start from the end would have stopped
    // at the first check.
    EXPECT_EQ(Run(20), QStringList{QStringLiteral("20:Stop")});
}

// Stops fall on the first check at or after the end, one check each 300 ms. The window 300 to 900
// lasts 600 ms, so frame 20. From 1500 only 500 ms remain, also frame 20. From 900 to the end of
// the sound are 1100 ms, about 37 frames, so frame 40. The full 2000 ms take about 67 frames, so
// frame 70.
TEST_F(SoundPlayerPlay, PlayFromAndPlayToMakeAWindowCutToTheSound)
{
    const struct {
        const char* name;
        int from, to;
        // The stop, by frame; and the position when it starts.
        const char* told;
        int startsAt;
    } cases[] = {
        {"a window", 300, 900, "20:Stop", 300},
        {"a window to beyond the end", 1500, 100000, "20:Stop", 1500},
        {"an end before the start is no window", 900, 300, "40:Stop", 0},
        {"no window", 0, 0, "70:Stop", 0},
    };
    for (const auto& c : cases) {
        Row row;
        TDGObjSoundPlayer* p = row.LoadPlayer(2000);
        ASSERT_TRUE(p);
        row.Play();
        Set(*p, pnPlayTo, 5);
        EXPECT_EQ(Number(*p, pnPlayTo), 0) << "ignored while not ready";
        p->OpenSound();
        ASSERT_TRUE(p->Ready());
        // Only the row with the end before the start comes here. Its position is set by hand, as
        // its PlayTo makes no window, and the check below expects 900 instead of the table's 0.
        if (c.startsAt == 0 && c.from == 900)
            Set(*p, pnPosition, 900);
        Set(*p, pnPlayFrom, c.from);
        Set(*p, pnPlayTo, c.to);
        // A PlayTo beyond the sound is cut, 100000 to 2000, while 300 is kept as given even though
        // it lies before PlayFrom.
        EXPECT_EQ(Number(*p, pnPlayTo), std::min(c.to, 2000)) << c.name;
        p->ChangeActive(true);
        EXPECT_EQ(p->Position(), c.from == 900 ? 900 : c.startsAt) << c.name;
        // Eighty frames are 2400 ms, longer than the whole sound, so each case reaches its stop.
        // Comparing the full list also catches a second one.
        EXPECT_EQ(row.Run(80).filter(QStringLiteral("Stop")), QStringList{QString::fromUtf8(c.told)}) << c.name;
    }
}

TEST_F(SoundPlayerPlay, PositionScriptsPassedTogetherRunOnConsecutiveChecks)
{
    // Given out of order, so that the sorting has something to do.
    TDGObjSoundPlayer* p = LoadPlayer(3000, {300, 200, 0, 100}, true);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->PositionCount(), 4);
    EXPECT_EQ(p->PositionItem(0)->Position, 0) << "read in order of position";
    EXPECT_EQ(p->PositionItem(3)->Position, 300);
    Play();
    p->ChangeActive(true);
    Now();
    // At the first check the sound stands at 300 ms and all four positions are passed, yet a check
    // runs only one script, the earliest still waiting. The others follow at frames 20, 30 and 40,
    // each ahead of OnPosChanged of the same check.
    EXPECT_EQ(Run(40),
              (QStringList{QStringLiteral("10:At 0"), QStringLiteral("10:Pos 300"), QStringLiteral("20:At 100"),
                           QStringLiteral("20:Pos 600"), QStringLiteral("30:At 200"), QStringLiteral("30:Pos 900"),
                           QStringLiteral("40:At 300"), QStringLiteral("40:Pos 1200")}));
    // Played again, they start from the first.
    p->ChangeActive(false);
    EXPECT_EQ(Now(), QStringList{QStringLiteral("Stop")});
    // Activation goes on from where the player stands, here 1200 ms, so the position is put back
    // first.
    Set(*p, pnPosition, 0);
    p->ChangeActive(true);
    EXPECT_EQ(Run(10).filter(QStringLiteral("At")), QStringList{QStringLiteral("10:At 0")});
}

TEST_F(SoundPlayerPlay, ReactivatingAPlayingPlayerNeitherRestartsItNorRunsOnPlay)
{
    TDGObjSoundPlayer* p = LoadPlayer(2000);
    ASSERT_TRUE(p);
    Play();
    p->ChangeActive(true);
    Run(10);
    Now();
    const int64_t at = p->Position();
    p->ChangeActive(true);
    // No frame runs between the two readings, so they can be compared exactly; a restart would
    // have put the position back from 300 ms to 0.
    EXPECT_EQ(p->Position(), at);
    EXPECT_EQ(Now(), QStringList());
}

TEST_F(SoundPlayerPlay, PausingHoldsThePositionAndOnlyAPausedPlayerResumes)
{
    TDGObjSoundPlayer* p = LoadPlayer(2000);
    ASSERT_TRUE(p);
    Play();
    // Opening makes the player ready without starting it, which is the state needed to show that
    // Pausing is ignored then.
    p->OpenSound();
    Set(*p, pnPausing, 1);
    EXPECT_EQ(Number(*p, pnPausing), 0) << "not playing: nothing to pause";
    p->ChangeActive(true);
    Run(10);
    // The pause comes through the scene, not the property, and must still show in the player's
    // Pausing.
    Scene().Pause();
    EXPECT_EQ(Number(*p, pnPausing), 1);
    EXPECT_EQ(Number(*p, pnPlaying), 1) << "paused counts as playing";
    const int64_t at = p->Position();
    // Thirty frames would move a playing sound on by 900 ms.
    Run(30);
    EXPECT_EQ(p->Position(), at);
    Scene().Resume();
    EXPECT_EQ(Number(*p, pnPausing), 0);
    // The Run above has moved the mark, so this holds only what Resume itself raised.
    EXPECT_EQ(Now(), QStringList()) << "resuming runs no OnPlay";
    Run(10);
    EXPECT_GT(p->Position(), at);
    const int64_t playing = p->Position();
    Set(*p, pnPausing, 0);
    EXPECT_EQ(p->Position(), playing) << "resuming a player that is not paused";
}

// The text has the form name:from-to. It sets PlayFrom and PlayTo, moves to the start and plays at
// once, with no ChangeActive needed.
TEST_F(SoundPlayerPlay, ASegmentTextPlaysItsWindowOnceWhileItPlays)
{
    TDGObjSoundPlayer* p = LoadPlayer(5000);
    ASSERT_TRUE(p);
    Play();
    Set(*p, pnText, 0, QStringLiteral("intro:1500-4200"));
    EXPECT_FALSE(p->Ready()) << "ignored while not ready";
    p->OpenSound();
    // The spaces around the text are ignored.
    Set(*p, pnText, 0, QStringLiteral("  Intro:1500-4200 "));
    EXPECT_EQ(Number(*p, pnPlayFrom), 1500);
    EXPECT_EQ(Number(*p, pnPlayTo), 4200);
    EXPECT_EQ(p->Position(), 1500);
    EXPECT_EQ(Now(), QStringList{QStringLiteral("Play")});
    // 150 ms into a window of 2700, so the segment is surely still playing when it is asked for
    // again.
    Run(5);
    // The name differs but the numbers do not: the window decides whether it is the same segment.
    Set(*p, pnText, 0, QStringLiteral("again:1500-4200"));
    EXPECT_EQ(Now(), QStringList()) << "the same segment while it plays";
    // Text with no colon, or with nothing after it, leaves the current window as it was.
    Set(*p, pnText, 0, QStringLiteral("no colon"));
    Set(*p, pnText, 0, QStringLiteral("x:"));
    EXPECT_EQ(Number(*p, pnPlayFrom), 1500);
    // Another segment stops the first and plays from its start.
    Set(*p, pnText, 0, QStringLiteral("next:100-200"));
    // The old segment's OnStopped comes before the new one's OnPlay.
    EXPECT_EQ(Now(), (QStringList{QStringLiteral("Stop"), QStringLiteral("Play")}));
    EXPECT_EQ(p->Position(), 100);
}

TEST_F(SoundPlayerPlay, CloseRunsOnStoppedOnceAndAFreedPlayerRunsNone)
{
    TDGObjSoundPlayer* p = LoadPlayer(2000);
    ASSERT_TRUE(p);
    Play();
    p->ChangeActive(true);
    Now();
    // Clearing closes the player: it loses its stream, its active state and its length, and
    // OnStopped runs because it was playing.
    Scene().ExecuteClear(p);
    EXPECT_EQ(Now(), QStringList{QStringLiteral("Stop")});
    EXPECT_FALSE(p->Ready());
    EXPECT_FALSE(p->Active());
    EXPECT_EQ(Number(*p, pnLength), 0);
    p->Close();
    EXPECT_EQ(Now(), QStringList()) << "closed once";

    // StopSound stops the stream, once.
    p->ChangeActive(true);
    Now();
    Scene().StopSound(p);
    Scene().StopSound(p);
    EXPECT_EQ(Now(), QStringList{QStringLiteral("Stop")});

    p->ChangeActive(true);
    Now();
    Scene().DeleteThis(p);
    Run(2);
    EXPECT_EQ(Now(), QStringList());
}

TEST_F(SoundPlayerPlay, TheSoundEntryFreedWhilePlayingLeavesThePlayerItsOwnBytes)
{
    TDGObjSoundPlayer* p = LoadPlayer(600, {}, true);
    ASSERT_TRUE(p);
    Play();
    p->ChangeActive(true);
    ASSERT_TRUE(p->Ready());
    // The entry goes with its bytes while the stream plays from them.
    Scene().RemoveSound(0);
    ASSERT_EQ(Scene().SoundCount(), 0);
    // The 600 ms end exactly on the second check. The filter drops the "Pos" reports, which this
    // player also makes.
    EXPECT_EQ(Run(30).filter(QStringLiteral("Stop")), QStringList{QStringLiteral("20:Stop")});
    EXPECT_EQ(Number(*p, pnLength), 600);
    // The stream stays open without its entry, plays again and closes.
    p->ChangeActive(true);
    // Half of the 600 ms, so the sound is still playing and the Stop below comes from
    // ExecuteClear, not from the end.
    Run(10);
    Scene().ExecuteClear(p);
    EXPECT_EQ(Now(), QStringList{QStringLiteral("Stop")});
    EXPECT_FALSE(p->Ready());
}

// The name can arrive in two ways. Text from the record must be a bare file name: one with a
// folder in it does not open. The property drops the folder and keeps the name, so
// C:\Sounds\Bell.wav finds Bell.wav beside the scene. Case does not matter in either.
TEST_F(SoundPlayerPlay, FilesAreFoundInTheScenesFolderByTheirNameAlone)
{
    TDGObjSoundPlayer* p = LoadPlayer(100);
    ASSERT_TRUE(p);
    QFile file(dir.filePath(QStringLiteral("Bell.wav")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Tone(700));
    file.close();
    Play();
    Set(*p, pnSoundName, 0, QString());
    const struct {
        const char* stored;
        // Null means the row goes through the stored text instead.
        const char* property;
        bool opens;
    } cases[] = {
        {"Bell.wav", nullptr, true},     {"bell.WAV", nullptr, true},        {"..\\Bell.wav", nullptr, false},
        {"/Bell.wav", nullptr, false},   {"", "C:\\Sounds\\Bell.wav", true}, {"", "sub\\bell.wav", true},
        {"missing.wav", nullptr, false},
    };
    for (const auto& c : cases) {
        // Closed for each row, so that Ready cannot be left over from the row before.
        p->Close();
        if (c.property)
            Set(*p, pnFilename, 0, QString::fromUtf8(c.property));
        else
            p->SetPropFromText(u"Filename", QString::fromUtf8(c.stored));
        p->OpenSound();
        EXPECT_EQ(p->Ready(), c.opens) << c.stored << c.property;
        if (c.opens) {
            // 700 ms is the file's length; the "Voice" entry lasts 100, so this tells which of the
            // two was opened.
            EXPECT_EQ(p->Length(), 700u);
        }
    }
}

TEST_F(SoundPlayerPlay, TheRecordKeepsItsSourcesAndPositions)
{
    TDGObjSoundPlayer* p = LoadPlayer(100, {20, 10});
    ASSERT_TRUE(p);
    p->SetPropFromText(u"Filename", u"a.wav");
    // Text after a second TAB is not part of the script.
    p->SetPropFromText(u"Record",
                       QStringLiteral("30\tA := 1\x1b"
                                      "B := 2\tdropped"));
    ASSERT_EQ(p->PositionCount(), 3);
    // Position 30 sorts behind 10 and 20, so the new item is at index 2. The \x1b in the line has
    // become \r\n.
    EXPECT_EQ(p->PositionItem(2)->OnPosition, QStringLiteral("A := 1\r\nB := 2"));
    ExpectRecordRoundTrip(*p);
    ExpectCloneKeeps(*p);
    Play();
    p->ChangeActive(true);
    // Cloned while the original plays: the copy takes the settings but neither the stream nor the
    // active state.
    auto clone = Scene().CreateNewFrom(*p);
    auto* copy = dynamic_cast<TDGObjSoundPlayer*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->Ready());
    EXPECT_FALSE(copy->Active());
    // The name as it was set, not the "Voice" of the entry it found.
    EXPECT_EQ(copy->SoundName(), QStringLiteral("voice"));
    EXPECT_EQ(copy->PositionCount(), 3);
}

TEST(SoundPositionLines, AnUnreadablePositionIsZeroAndALineWithoutScriptHasNone)
{
    // With no TAB the whole text is taken as the position, and as it is no number the position is
    // 0.
    const auto item = TDGSoundPosItem::FromLine(u"oops");
    EXPECT_EQ(item->Position, 0);
    EXPECT_EQ(item->OnPosition, QString());
    // Spaces around the number do not spoil it.
    EXPECT_EQ(TDGSoundPosItem::FromLine(u" 250 \tx")->Position, 250);
}

TEST(SoundPlayerProperties, ScriptsReachThemByTheirNumbersAndTheListOffersThem)
{
    ExpectPropertyNames({{pnPlayFrom, u"PlayFrom"},
                         {pnPlayTo, u"PlayTo"},
                         {pnPosition, u"Position"},
                         {pnText, u"Text"},
                         {pnFilename, u"Filename"},
                         {pnPausing, u"Pausing"},
                         {pnLength, u"Length"},
                         {pnPlaying, u"Playing"},
                         {pnReady, u"Ready"},
                         {pnSoundName, u"SoundName"}});
    TDGObjSoundPlayer p;
    // Filename is missing from this list although it has a number and a name above.
    ExpectOffersLast(
        p, {pnPosition, pnLength, pnPlayFrom, pnPlayTo, pnPlaying, pnReady, pnPausing, pnText, pnSoundName});
    // Macro 3 is the one LoadPlayer gives a script that reads $Position, so the name must stay as
    // it is.
    EXPECT_EQ(p.GetCustomMacroPrototype(3), QStringLiteral("OnPosChanged($Position)"));
}

TEST(SoundPositionOrder, PositionsFarApartKeepTheirOrder)
{
    // A difference taken in 32 bits would order these two the wrong way.
    auto early = std::make_unique<TDGSoundPosItem>();
    auto late = std::make_unique<TDGSoundPosItem>();
    // The two lie 4000000000 apart, beyond the 32-bit limit of 2147483647; wrapped, late minus
    // early would be -294967296 and late would seem to come first.
    early->Position = -2000000000;
    late->Position = 2000000000;
    EXPECT_TRUE(SoundPosBefore(early, late));
    EXPECT_FALSE(SoundPosBefore(late, early));
}

}  // namespace
}  // namespace kv::test
