/*
 * Drives the speech object through activation, ticks and end notices, and checks that each
 * utterance reports its end exactly once. The end can reach the object by two routes: its tick
 * sees that the voice has fallen silent, or the voice delivers a notice. Most tests use a fake
 * voice that keeps the two apart, so either can come first. The fake scene creates that voice on
 * request and records macro runs, which the fixture filters for sound ends. The last test replaces
 * the fakes with the real synthesizer, a mixer and a hand-moved clock.
 */
#include "objects/interactive/speech/dg_obj_speech.h"

#include "graphics/draw/dib_context.h"
#include "graphics/text/data_string_list.h"
#include "objects/support/picture_scene.h"
#include "platform/audio/audio_mixer.h"
#include "platform/clock.h"
#include "platform/speech/espeak_synth.h"
#include "platform/speech/speech_voice.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/scene/dg_scene.h"
#include "scene/scene/object_registry.h"

#include <QTest>

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kv::test {
namespace {

// A voice the test drives: an utterance runs until the test ends it, and
// its end notice waits until the test delivers it, as the event loop would.
class TFakeVoice final : public TSpeechVoice {
public:
    bool Available() const override { return available; }
    void SetLanguage(const QString& chosen) override { language = chosen; }
    uint64_t Speak(const QString& text) override
    {
        // Speaking cuts off the utterance under way, whose notice is still posted. Nothing is lost
        // when one follows another.
        End();
        spoken.push_back(text);
        languages.push_back(language);
        // Identifiers start at 1, because 0 in current means that the voice is silent.
        return current = ++last;
    }
    void Stop() override
    {
        // Counts calls, even when nothing is being spoken, so the tests can tell whether the
        // object asked for a stop.
        ++stops;
        End();
    }
    bool Speaking() const override { return current != 0; }

    // The utterance under way ends; its notice is posted.
    void End()
    {
        // The check keeps a second End, or a Stop after the end, from posting the same utterance
        // twice.
        if (current != 0)
            posted.push_back(current);
        current = 0;
    }
    void Deliver()
    {
        // The notices are taken out before any is delivered. A handler that speaks or stops again
        // posts into the emptied list, which leaves this loop undisturbed.
        const std::vector<uint64_t> notices = std::move(posted);
        posted.clear();
        for (const uint64_t u : notices)
            OnSpeechFinished(u);
    }

    bool available = true;
    QString language;
    std::vector<QString> spoken, languages;
    std::vector<uint64_t> posted;
    uint64_t current = 0, last = 0;
    int stops = 0;
};

// A scene whose voices the test holds; without voices it has none to give.
class TVoiceScene : public TPictureScene {
public:
    std::unique_ptr<TSpeechVoice> CreateSpeechVoice() override
    {
        if (!HasVoices)
            return nullptr;
        auto voice = std::make_unique<TFakeVoice>();
        // The caller owns the voice; this pointer only watches it and holds good as long as the
        // object keeps the voice. It stays null until a voice is asked for.
        Voice = voice.get();
        return voice;
    }
    bool HasVoices = true;
    TFakeVoice* Voice = nullptr;
};

struct SpeechObjectTest : ::testing::Test {
    SpeechObjectTest()
    {
        speech->ChangeInfo(QStringLiteral("Xin chào"));
        // The identifier comes back as Value1 of each OnSoundEnd run, which is why the tests look
        // for 7.
        speech->SetValue(pnIdentifier, 7, {}, nullptr);
        scene.SetScript(*speech, msSoundEnd, QStringLiteral("ended"));
    }
    void Tick() { speech->Action(context); }
    // The OnSoundEnd runs so far, by their sound ids.
    std::vector<double> Ends() const
    {
        std::vector<double> ids;
        for (const TRawMacroRun& run : scene.Runs) {
            if (run.Style == msSoundEnd)
                ids.push_back(run.Value1);
        }
        return ids;
    }

    // The order of these members matters: speech is created inside scene, so scene must be
    // constructed first.
    TVoiceScene scene;
    TDGObjSpeech* speech = scene.Add<TDGObjSpeech>(QStringLiteral("Voice"));
    TDGDibContext context{1, 1};
};

TEST(CleanSpeechText, QuotesAtTheEndsTitlesAndApostrophes)
{
    // Quotes are dropped at the ends only, so the one after Hello stays. In the fourth case the
    // front loses quotes and blanks alike, while the back loses one quote and stops at the space
    // before it. A title loses its dot only when spelled with a capital and followed by more text:
    // the lower-case mr. and the closing Mr. keep theirs. A curly apostrophe inside a word becomes
    // a straight one.
    const struct {
        const char16_t* text;
        const char16_t* spoken;
    } cases[] = {
        {u"\u201cHello,\u201d said Mrs. Teacher.", u"Hello,\u201d said Mrs Teacher."},
        {u"\u2019Tis Ms. Teacher\u2019s book", u"Tis Ms Teacher's book"},
        {u"\"\"", u""},
        {u" \t' \"quoted\" '\r\n", u"quoted\" "},
        {u"Mr. Nam v\u00e0 Mrs. Lan", u"Mr Nam v\u00e0 Mrs Lan"},
        {u"mr. x and Mr.", u"mr. x and Mr."},
        {u"\u201b\u2018a\u201d\u2019", u"a"},
        {u"M\u1ed9t ph\u1ea7n hai", u"M\u1ed9t ph\u1ea7n hai"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanSpeechText(QString::fromUtf16(c.text)), QString::fromUtf16(c.spoken))
            << QString::fromUtf16(c.text).toStdString();
}

TEST_F(SpeechObjectTest, ActivatedItSpeaksTheCleanTextInItsLanguageAndTheTickReportsTheEndOnce)
{
    speech->ChangeInfo(QStringLiteral("\"Một phần hai\""));
    speech->SetValue(pnLanguage, 0, QStringLiteral("vi-VN"), nullptr);
    speech->ChangeActive(true);
    ASSERT_TRUE(scene.Voice);
    EXPECT_EQ(scene.Voice->spoken, std::vector<QString>{QStringLiteral("Một phần hai")});
    EXPECT_EQ(scene.Voice->languages, std::vector<QString>{QStringLiteral("vi-VN")});
    Tick();
    EXPECT_TRUE(speech->Active());
    EXPECT_TRUE(Ends().empty());

    // The voice is silent but its notice still waits, so it is the tick that finds the end and
    // reports it.
    scene.Voice->End();
    Tick();
    EXPECT_FALSE(speech->Active());
    EXPECT_FALSE(speech->Sounding());
    EXPECT_EQ(Ends(), std::vector<double>{7});
    // The late notice belongs to an utterance already reported and must be dropped.
    scene.Voice->Deliver();
    Tick();
    EXPECT_EQ(Ends(), std::vector<double>{7}) << "the notice of a reported utterance";
}

// The opposite order: the notice arrives first and clears Active, and the following tick must not
// report the end again.
TEST_F(SpeechObjectTest, ANoticeBeforeTheTickReportsTheEndOnce)
{
    speech->ChangeActive(true);
    scene.Voice->End();
    scene.Voice->Deliver();
    EXPECT_FALSE(speech->Active());
    Tick();
    EXPECT_EQ(Ends(), std::vector<double>{7});
}

// A blank text ends quietly, with no OnSoundEnd. When there is text but no voice can speak it, the
// end is reported at once, so a script waiting for it goes on.
TEST_F(SpeechObjectTest, HowAnActivationEndsWithoutSpeech)
{
    struct Case {
        const char* name;
        const char16_t* text;
        bool voices;
        bool available;
        size_t ends;  // OnSoundEnd at once
    };
    const Case cases[] = {
        {"a blank text", u"  \t", true, true, 0},
        {"a voice that cannot speak", u"a", true, false, 1},
        {"a scene without voices", u"a", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVoiceScene other;
        other.HasVoices = c.voices;
        auto* obj = other.Add<TDGObjSpeech>(QStringLiteral("V"));
        other.SetScript(*obj, msSoundEnd, QStringLiteral("ended"));
        obj->ChangeInfo(QString::fromUtf16(c.text));
        // The voice is made on demand, so it has to be brought into being before it can be marked
        // as unavailable.
        if (c.voices && !c.available) {
            double ready = 1;
            QString text;
            TDGObjBase* none = nullptr;
            obj->GetValue(pnReady, ready, text, none);  // makes the voice
            ASSERT_TRUE(other.Voice);
            other.Voice->available = false;
        }
        obj->ChangeActive(true);
        EXPECT_FALSE(obj->Active());
        EXPECT_EQ(other.Runs.size(), c.ends);
        if (other.Voice) {
            EXPECT_TRUE(other.Voice->spoken.empty());
        }
    }
}

// Quotes are not blank, so this text passes the test for a blank one and is cleaned to nothing
// only afterwards. It counts as an utterance and reports its end, unlike a text of spaces.
TEST_F(SpeechObjectTest, ATextOfQuotesIsSpokenAsNothingAndEndsAtTheNextTick)
{
    speech->ChangeInfo(QStringLiteral("\"\""));
    speech->ChangeActive(true);
    EXPECT_EQ(scene.Voice->spoken, std::vector<QString>{QString()});
    scene.Voice->End();
    Tick();
    EXPECT_EQ(Ends(), std::vector<double>{7});
}

// Stopping reports nothing by itself. Active is already false, so the tick does not look at the
// voice, and only the notice can report this end.
TEST_F(SpeechObjectTest, DeactivatingStopsTheVoiceAndItsNoticeReportsTheEnd)
{
    speech->ChangeActive(true);
    speech->ChangeActive(false);
    EXPECT_EQ(scene.Voice->stops, 1);
    EXPECT_TRUE(Ends().empty());
    Tick();
    EXPECT_TRUE(Ends().empty()) << "an inactive object has no tick test";
    scene.Voice->Deliver();
    EXPECT_EQ(Ends(), std::vector<double>{7});
}

TEST_F(SpeechObjectTest, ANewTextOrLanguageStopsTheVoiceAndTheNextTickReportsTheEnd)
{
    struct Case {
        const char* name;
        uint16_t number;
        const char16_t* value;
        bool stops;
    };
    // Writing the value already held must not interrupt the speech. en-US is the language of a new
    // object, so the last case changes nothing.
    const Case cases[] = {
        {"another text", pnText, u"Tạm biệt", true},
        {"another language", pnLanguage, u"vi", true},
        {"the same text", pnText, u"Xin chào", false},
        {"the same language", pnLanguage, u"en-US", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVoiceScene other;
        auto* obj = other.Add<TDGObjSpeech>(QStringLiteral("V"));
        other.SetScript(*obj, msSoundEnd, QStringLiteral("ended"));
        obj->ChangeInfo(QStringLiteral("Xin chào"));
        obj->ChangeActive(true);
        obj->SetValue(c.number, 0, QString::fromUtf16(c.value), nullptr);
        EXPECT_EQ(other.Voice->stops, c.stops ? 1 : 0);
        // The change stops the voice but leaves Active set. That is what lets the next tick find
        // the silence and report the end; the notice delivered afterwards adds nothing.
        EXPECT_TRUE(obj->Active());
        obj->Action(context);
        EXPECT_EQ(other.Runs.size(), c.stops ? 1u : 0u);
        EXPECT_EQ(obj->Active(), !c.stops);
        other.Voice->Deliver();
        EXPECT_EQ(other.Runs.size(), c.stops ? 1u : 0u);
    }
}

// Two utterances overlap here: the notice of the first is still posted when the second starts. The
// object must tell them apart by the number Speak returned, or the first notice would end the
// second.
TEST_F(SpeechObjectTest, SpeakingAgainAtOnceEndsEachUtteranceOnce)
{
    speech->ChangeActive(true);
    speech->ChangeActive(false);
    // The stop has already ended the first utterance, so Speak finds nothing to cut off and posts
    // no second notice for it.
    speech->ChangeActive(true);
    EXPECT_EQ(scene.Voice->spoken.size(), 2u);
    // The first one's notice arrives while the second is heard.
    scene.Voice->Deliver();
    EXPECT_EQ(Ends(), std::vector<double>{7});
    EXPECT_TRUE(speech->Active()) << "Active belongs to the second";
    // The second is still being spoken, so the tick adds no end.
    Tick();
    EXPECT_EQ(Ends().size(), 1u);
    scene.Voice->End();
    Tick();
    scene.Voice->Deliver();
    EXPECT_EQ(Ends(), (std::vector<double>{7, 7}));
    EXPECT_FALSE(speech->Active());
}

// GetValue returns the kind of value it wrote: here 2 comes with a number and 3 with a text.
TEST_F(SpeechObjectTest, ScriptsSeeItsProperties)
{
    double value = 0;
    QString text;
    TDGObjBase* obj = nullptr;
    speech->SetValue(pnIdentifier, 2.5, {}, nullptr);
    EXPECT_EQ(speech->GetValue(pnIdentifier, value, text, obj), 2);
    EXPECT_EQ(value, 2) << "rounded half to even";
    EXPECT_EQ(speech->GetValue(pnText, value, text, obj), 3);
    EXPECT_EQ(text, QStringLiteral("Xin chào"));
    EXPECT_EQ(speech->GetValue(pnLanguage, value, text, obj), 3);
    EXPECT_EQ(text, QStringLiteral("en-US"));
    EXPECT_EQ(speech->GetValue(pnReady, value, text, obj), 2);
    EXPECT_EQ(value, 1);
    // The earlier read of Ready made the voice, so the pointer is set. Ready follows the voice's
    // state at each read, and the 1 written next does not override it.
    scene.Voice->available = false;
    speech->SetValue(pnReady, 1, {}, nullptr);
    speech->GetValue(pnReady, value, text, obj);
    EXPECT_EQ(value, 0);

    TDataStringList names;
    speech->GetPropsToList(names);
    // Only the last four names are compared; the check keeps the index from going below 0.
    ASSERT_GE(names.Count(), 4);
    QStringList last;
    for (int i = names.Count() - 4; i < names.Count(); ++i)
        last.append(names.Items(i));
    EXPECT_EQ(last,
              (QStringList{QStringLiteral("Identifier"), QStringLiteral("Language"), QStringLiteral("Text"),
                           QStringLiteral("Ready")}));
}

TEST_F(SpeechObjectTest, ItsRecordKeepsTheLanguageAndItsCloneIsInactive)
{
    speech->SetValue(pnLanguage, 0, QStringLiteral("vi-VN"), nullptr);
    // Active while it is saved and copied, so the checks below show that neither the record nor
    // the clone carries the running state over.
    speech->ChangeActive(true);
    EXPECT_TRUE(speech->PropsToText().endsWith(QStringLiteral("Lang:vi-VN\r")));
    const auto read = ReadRecordOf<TDGObjSpeech>(scene, RecordOf(*speech), nullptr);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Language(), QStringLiteral("vi-VN"));
    EXPECT_EQ(read->Style(), TDGObjSpeech::Kind);
    EXPECT_EQ(read->ID(), -1);
    EXPECT_FALSE(read->Active());

    // Starts blank, so the kind, the identifier and the language can only have come from CopyFrom.
    TDGObjSpeech clone(BlankObject);
    clone.CopyFrom(*speech);
    EXPECT_EQ(clone.Style(), TDGObjSpeech::Kind);
    EXPECT_FALSE(clone.Active());
    EXPECT_EQ(clone.SoundID(), 7);
    EXPECT_EQ(clone.Language(), QStringLiteral("vi-VN"));
}

// The scene's own voice: espeak-ng on the scene's mixer, which follows a
// clock the test moves, so the speech ends when that clock has passed it.
TEST(SpeechObjectInAScene, ItSpeaksOnTheScenesMixerAndEndsOnItsClock)
{
    if (!TEspeakSynth::Instance()->Available())
        GTEST_SKIP() << "espeak-ng and its data (libespeak-ng1, espeak-ng-data) are not installed";
    // The clock, mixer, engine and list of runs are declared before the scene, so they outlive it;
    // the scene and the macro callback refer to them.
    TManualClock clock;
    TAudioMixer mixer{clock};
    TRawMacroEngine engine;
    std::vector<TRawMacroRun> runs;
    engine.OnRun = [&](const TRawMacroRun& run) { runs.push_back(run); };
    TObjectRegistry registry;
    TDGScene scene(mixer, engine, registry, TCanvasQuality::HighQuality);
    auto obj = std::make_unique<TDGObjSpeech>();
    obj->ChangeInfo(QStringLiteral("Một phần hai"));
    obj->SetValue(pnLanguage, 0, QStringLiteral("vi"), nullptr);
    obj->SetValue(pnIdentifier, 3, {}, nullptr);
    obj->SetMacro(msSoundEnd, engine.ParseMacroText(QStringLiteral("ended")));
    // Taken before the pointer is moved into the scene. The object itself does not move, so the
    // reference stays good while the scene owns it.
    TDGObjSpeech& speech = *obj;
    scene.AddObject(std::move(obj));
    TDGDibContext context(1, 1);

    speech.ChangeActive(true);
    // Each pass: the event loop, 20 ms of the clock, a tick.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The speech follows only this clock: if it did not advance, the mixer would never get
            // past the end. The limit of 20000 below is real time and merely bounds the wait.
            clock.Advance(20);
            speech.Action(context);
            return !speech.Active();
        },
        20000));
    // Measured on the hand-moved clock, so a slow machine does not affect it. More than 500 ms
    // means at least 26 passes of 20 ms.
    EXPECT_GT(clock.NowMs(), 500) << "a second of speech ended early";
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Style, msSoundEnd);
    EXPECT_EQ(runs[0].Value1, 3);
}

}  // namespace
}  // namespace kv::test
