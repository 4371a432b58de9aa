// The dialogue in a playing scene: the items one after another through the
// scene's sound queue, the wait between them, silent and missing sounds,
// ranges, the item properties and the sound table's renumbering.
#include "objects/interactive/dialog/dg_obj_dialog.h"

#include "objects/interactive/register_interactive_objects.h"
#include "objects/support/kind_harness.h"
#include "objects/support/property_access.h"
#include "platform/audio_sounds.h"
#include "scene/media/bass_sound_manager.h"
#include "scene/media/sound_entry.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace kv::test {
namespace {

// A tone of `ms` milliseconds.
QByteArray Tone(int ms)
{
    return EncodeSound(std::vector<int16_t>(size_t(44100 * ms / 1000), 4000), 44100, 1, WavFormat);
}

struct DialogPlay : TKindHarness {
    DialogPlay() : TKindHarness(&registerInteractiveObjects) {}

    // A scene with the sounds (null bytes: an entry of bytes no mixer
    // plays) and a dialogue "D" of items with those sound numbers, whose
    // scripts tell "P i" when item i starts, "F i" when it finishes and
    // "End" at the end.
    TDGObjDialog* LoadDialog(const std::vector<int>& sounds, int interval,
                             const std::vector<QByteArray>& table = {})
    {
        Load([&](TDGScene& scene) {
            for (const QByteArray& bytes : table)
                scene.AddSound(bytes.isNull() ? QByteArray("not a sound") : bytes)
                    ->SetSoundName(QStringLiteral("S%1").arg(scene.SoundCount()));
            TDGObjDialog& d = Place<TDGObjDialog>(scene, QStringLiteral("D"));
            d.SetPropFromText(u"Interval", QString::number(interval));
            for (size_t i = 0; i < sounds.size(); ++i)
                d.SetPropFromText(
                    u"Record",
                    QStringLiteral("%1\tRaiseEvent THIS 1, %2\tRaiseEvent THIS 2, %2").arg(sounds[i]).arg(i));
            d.SetMacro(msEnd, Script(QStringLiteral("RaiseEvent THIS 3, 0")));
        });
        return Obj<TDGObjDialog>(QStringLiteral("D"));
    }
    // Runs frames and answers what the scripts told, each with its frame
    // counted from 1: "1:P0", "4:F0", "9:End".
    QStringList Run(int frames)
    {
        QStringList told;
        for (int frame = 1; frame <= frames; ++frame) {
            const qsizetype before = Reports.size();
            Frames(1);
            for (qsizetype i = before; i < Reports.size(); ++i) {
                const QStringList parts = Reports[i].split(u' ');
                const QString what = parts[1] == u"1" ? QStringLiteral("P") + parts[2]
                    : parts[1] == u"2"                ? QStringLiteral("F") + parts[2]
                                                      : QStringLiteral("End");
                told << QStringLiteral("%1:%2").arg(frame).arg(what);
            }
        }
        return told;
    }
};

QStringList Told(const char* text)
{
    return QString::fromUtf8(text).split(u' ', Qt::SkipEmptyParts);
}

TEST_F(DialogPlay, SilentItemsWithInterval0AllRunInOneTickThenOnEnd)
{
    TDGObjDialog* d = LoadDialog({-1, -1, -1}, 0);
    ASSERT_TRUE(d);
    Play();
    d->ChangeActive(true);
    EXPECT_EQ(Run(3), Told("1:P0 1:F0 1:P1 1:F1 1:P2 1:F2 1:End"));
    EXPECT_FALSE(d->Active());
    EXPECT_EQ(d->CurrentItem(), -1);
}

TEST_F(DialogPlay, TheWaitBetweenItemsIsTheIntervalInTicksFromTheEndOfEachSound)
{
    // A sound of 100 ms started after the actions of tick 1 ends about
    // four ticks later.
    TDGObjDialog* d = LoadDialog({0, -1, 0}, 2, {Tone(100)});
    ASSERT_TRUE(d);
    Play();
    d->ChangeActive(true);
    const QStringList told = Run(16);
    ASSERT_EQ(told.size(), 7) << told.join(u' ').toStdString();
    EXPECT_EQ(told[0], u"1:P0");
    const int finished = told[1].section(u':', 0, 0).toInt();
    EXPECT_TRUE(told[1].endsWith(u":F0"));
    EXPECT_GE(finished, 4);
    EXPECT_LE(finished, 6);
    // The end is seen before the actions of its tick, as a notice that came
    // after the last tick that heard the sound: the countdown of 2 runs out
    // one tick on. The silent item waits its two ticks after its own tick.
    EXPECT_EQ(told.mid(2, 3),
              (QStringList{QStringLiteral("%1:P1").arg(finished + 1), QStringLiteral("%1:F1").arg(finished + 1),
                           QStringLiteral("%1:P2").arg(finished + 3)}));
    EXPECT_TRUE(told[5].endsWith(u":F2"));
    EXPECT_EQ(told[6], QStringLiteral("%1:End").arg(told[5].section(u':', 0, 0).toInt() + 1));
}

TEST_F(DialogPlay, AnItemWhoseSoundIsMissingCountsAsSilentAndTheDialogueGoesOn)
{
    const struct {
        const char* name;
        int interval;
        const char* told;
    } cases[] = {
        // Sound 7 has no entry: it finishes as it starts. Sound 0 holds
        // bytes the mixer cannot play: it finishes at the next tick.
        {"interval 0", 0, "1:P0 1:F0 1:P1 2:F1 2:P2 2:F2 2:End"},
        {"interval 2", 2, "1:P0 1:F0 3:P1 4:F1 6:P2 6:F2 8:End"},
    };
    for (const auto& c : cases) {
        struct Row : DialogPlay {
            void TestBody() override {}
        } row;
        TDGObjDialog* d = row.LoadDialog({7, 0, -1}, c.interval, {QByteArray()});
        ASSERT_TRUE(d) << c.name;
        row.Play();
        d->ChangeActive(true);
        EXPECT_EQ(row.Run(10), Told(c.told)) << c.name;
        EXPECT_FALSE(d->Active()) << c.name;
    }
}

TEST_F(DialogPlay, PlayTakesTheRangeCutToTheItems)
{
    const struct {
        int from, to;
        const char* told;
    } cases[] = {
        {2, 100, "1:P2 1:F2 1:P3 1:F3 1:P4 1:F4 1:End"},
        {-3, 1, "1:P0 1:F0 1:P1 1:F1 1:End"},
        {4, 2, "1:End"},
    };
    for (const auto& c : cases) {
        struct Row : DialogPlay {
            void TestBody() override {}
        } row;
        TDGObjDialog* d = row.LoadDialog({-1, -1, -1, -1, -1}, 0);
        ASSERT_TRUE(d);
        row.Play();
        row.Scene().PlayFrames(d, c.from, c.to);
        EXPECT_EQ(row.Run(2), Told(c.told)) << c.from << ".." << c.to;
    }
}

TEST_F(DialogPlay, ActivationAndDeactivation)
{
    TDGObjDialog* d = LoadDialog({0, 0}, 0, {Tone(1000)});
    ASSERT_TRUE(d);
    Play();
    d->ChangeActive(true);
    EXPECT_EQ(Run(2), Told("1:P0"));
    EXPECT_TRUE(d->IsSpeaking());
    d->ChangeActive(true);
    EXPECT_TRUE(d->IsSpeaking()) << "activating an active dialogue changes nothing";
    // Stopped from outside: the forced stop deactivates it, and neither the
    // finish script nor OnEnd runs.
    Scene().StopSound(d);
    EXPECT_FALSE(d->Active());
    EXPECT_EQ(Run(40), QStringList());
    EXPECT_EQ(Scene().SoundManager()->Count(), 0);

    // Deactivating stops its sound the same way.
    d->ChangeActive(true);
    EXPECT_EQ(Run(1), Told("1:P0"));
    ASSERT_EQ(Scene().SoundManager()->Count(), 1);
    d->ChangeActive(false);
    EXPECT_EQ(Scene().SoundManager()->Count(), 0);
    EXPECT_EQ(Run(40), QStringList());
}

TEST_F(DialogPlay, ADialogueWithoutItemsStaysInactiveAndPausingFreezesOnlyTheWait)
{
    TDGObjDialog* empty = LoadDialog({}, 0);
    ASSERT_TRUE(empty);
    Play();
    empty->ChangeActive(true);
    EXPECT_FALSE(empty->Active());

    struct Row : DialogPlay {
        void TestBody() override {}
    } row;
    TDGObjDialog* d = row.LoadDialog({-1, -1}, 3);
    row.Play();
    d->ChangeActive(true);
    EXPECT_EQ(row.Run(1), Told("1:P0 1:F0"));
    d->SetValue(pnPausing, 1, {}, nullptr);
    EXPECT_EQ(row.Run(10), QStringList());
    d->SetValue(pnPausing, 0, {}, nullptr);
    EXPECT_EQ(row.Run(3), Told("3:P1 3:F1"));
}

TEST_F(DialogPlay, ItemPropertiesAddressTheSelectedItem)
{
    TDGObjDialog* d = LoadDialog({0, 1, -1}, 10, {Tone(50), Tone(50)});
    ASSERT_TRUE(d);
    Play();
    auto number = [&](uint16_t pn) { return Number(*d, pn); };
    auto text = [&](uint16_t pn) {
        double value = 0;
        QString t;
        TDGObjBase* obj = nullptr;
        d->GetValue(pn, value, t, obj);
        return t;
    };
    EXPECT_EQ(number(pnCount), 3);
    EXPECT_EQ(number(pnInterval), 10);
    d->SetValue(pnInterval, -5, {}, nullptr);
    EXPECT_EQ(number(pnInterval), 0);
    d->SetValue(pnItemIndex, 1, {}, nullptr);
    EXPECT_EQ(text(pnText), QStringLiteral("S2"));
    EXPECT_EQ(number(pnItemData), 1);
    d->SetValue(pnItemData, 5, {}, nullptr);
    EXPECT_EQ(number(pnItemData), 1) << "no sound 5";
    d->SetValue(pnItemData, 0, {}, nullptr);
    EXPECT_EQ(text(pnText), QStringLiteral("S1"));
    d->SetValue(pnText, 0, QStringLiteral("s2"), nullptr);
    EXPECT_EQ(number(pnItemData), 1);
    d->SetValue(pnText, 0, QStringLiteral("none"), nullptr);
    EXPECT_EQ(number(pnItemData), -1);
    d->SetValue(pnItemTag, 42.4, {}, nullptr);
    EXPECT_EQ(number(pnItemTag), 42);
    EXPECT_EQ(Scene().GetItemText(d, 0), QStringLiteral("S1"));
    EXPECT_EQ(Scene().GetItemData(d, 2), -1);
    // Outside the list: the neutral answers, and writes change nothing.
    d->SetValue(pnItemIndex, 7, {}, nullptr);
    d->SetValue(pnItemTag, 1, {}, nullptr);
    d->SetValue(pnItemData, 0, {}, nullptr);
    EXPECT_EQ(number(pnItemTag), 0);
    EXPECT_EQ(number(pnItemData), -1);
    EXPECT_EQ(text(pnText), QString());
}

TEST_F(DialogPlay, RemovingASoundRenumbersTheItemsAfterIt)
{
    TDGObjDialog* d = LoadDialog({5, 3, 2, -1}, 0, std::vector<QByteArray>(6, Tone(10)));
    ASSERT_TRUE(d);
    Scene().RemoveSound(3);
    EXPECT_EQ(d->ItemData(0), 4);
    EXPECT_EQ(d->ItemData(1), 3);
    EXPECT_EQ(d->ItemData(2), 2);
    EXPECT_EQ(d->ItemData(3), -1);
}

TEST_F(DialogPlay, TheRecordKeepsItsItemsAndACloneStartsInactive)
{
    TDGObjDialog* d = LoadDialog({2, -1}, 4);
    ASSERT_TRUE(d);
    // A line with no TAB is an item with a sound and no scripts.
    d->SetPropFromText(u"Record", u"7");
    d->SetPropFromText(u"Record",
                       QStringLiteral("1\tA := 1\x1b"
                                      "B := 2"));
    ASSERT_EQ(d->ActionCount(), 4);
    EXPECT_EQ(d->GetActions(2)->SoundID, 7);
    EXPECT_EQ(d->GetActions(2)->OnPlay, QString());
    EXPECT_EQ(d->GetActions(3)->OnPlay, QStringLiteral("A := 1\r\nB := 2"));
    ExpectRecordRoundTrip(*d);
    ExpectCloneKeeps(*d);
    Play();
    d->ChangeActive(true);
    auto clone = Scene().CreateNewFrom(*d);
    auto* copy = dynamic_cast<TDGObjDialog*>(clone.get());
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->Active());
    EXPECT_EQ(copy->ActionCount(), 4);
    EXPECT_EQ(copy->Interval(), 4);
    EXPECT_EQ(copy->SelIndex(), 0);
}

TEST(DialogProperties, ScriptsReachThemByTheirNumbersAndTheListOffersThem)
{
    ExpectPropertyNames({{pnInterval, u"Interval"},
                         {pnText, u"Text"},
                         {pnItemIndex, u"ItemIndex"},
                         {pnItemData, u"ItemData"},
                         {pnCount, u"Count"},
                         {pnPausing, u"Pausing"},
                         {pnItemTag, u"ItemTag"}});
    TDGObjDialog d;
    ExpectOffersLast(d, {pnInterval, pnItemIndex, pnCount, pnText, pnItemData, pnItemTag, pnPausing});
}

}  // namespace
}  // namespace kv::test
