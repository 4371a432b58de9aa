/*
 * Writes and reads sound records through TSoundEntry, then plays them on the fake scene's manager.
 * An entry either keeps its bytes in `Buffer` or, when it loads on use, fetches them from the open
 * scene file for each start and lets them go afterwards. `Write` makes the bytes of a scene file,
 * and `Read` opens them as the scene's file, which also sets its byte counter to 0. Stopping acts
 * on the manager, which all entries of the scene share, so `events` shows the sounds of every
 * entry.
 */
#include "scene/media/sound_entry.h"

#include "scene/media/sound_events.h"

#include <gtest/gtest.h>
#include <memory>

namespace kv {
namespace {

using test::Pairs;
using test::Sound;

// The first record's name text begins at 16 + 2 = 18, behind its length, which is the position the
// errors below give.
constexpr qint64 Lead = 16;  // bytes of the scene file ahead of the records

// A sound record as the scene file holds it; `text` is the name text
// without its NUL.
QByteArray Record(const QByteArray& text, uint32_t size, uint8_t loadWhenUsed, const QByteArray& bytes)
{
    // `size` is passed on its own, so a record can claim more bytes than follow.
    QByteArray out;
    TByteWriter w(out);
    // The length leaves out the closing NUL, and an empty text has no NUL at all, just a length of
    // 0.
    w.U16(uint16_t(text.size()));
    if (!text.isEmpty()) {
        w.Bytes(text);
        w.U8(0);
    }
    w.U32(0xDEADBEEF);  // the offset field, which readers do not trust
    w.U32(size);
    w.U8(loadWhenUsed);
    w.Bytes(bytes);
    return out;
}

class SoundEntryTest : public ::testing::Test {
protected:
    QByteArray Write(std::initializer_list<TSoundEntry*> entries) { return test::WriteRecords(entries, Lead); }
    std::vector<std::unique_ptr<TSoundEntry>> Read(const QByteArray& file, int count)
    {
        return test::ReadRecords<TSoundEntry>(scene, file, count, Lead);
    }

    // The entry is made in memory: no scene file holds its bytes, even when `loadWhenUsed` is set.
    std::unique_ptr<TSoundEntry> Entry(int ms, bool loadWhenUsed)
    {
        auto e = std::make_unique<TSoundEntry>(scene, Sound(ms));
        e->SetLoadWhenUsed(loadWhenUsed);
        return e;
    }

    // `events` listens to the scene's own manager, so it must come after `scene` and `keys`.
    test::TFakeEntryScene scene;
    test::TObjectKeys keys;
    test::TSoundEvents events{scene.manager, keys};
};

TEST_F(SoundEntryTest, RecordsRoundTrip)
{
    struct Case {
        uint8_t style;
        QString name;
        uint8_t styleBack;
    };
    // The fourth name begins with a byte that could pass for a style code. It survives because the
    // writer puts the real style ahead of it. The last case has no name, but its style still makes
    // the text non-empty, so the name reads back empty and not as "Sound_".
    const Case cases[] = {
        {1, QStringLiteral("Sound_"), 1},
        {4, QStringLiteral("Vỗ tay"), 4},      // beyond the 8-bit code page: "?" for "ỗ"
        {3, QStringLiteral("Chuông reo"), 3},  // "ô" is a byte of its own
        {0,
         QStringLiteral("\x02"
                        "looks styled"),
         1},  // a style outside 1..4 is written as 1
        {2, QString(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        auto eager = Entry(20, false);
        auto lazy = Entry(30, true);
        for (TSoundEntry* e : {eager.get(), lazy.get()}) {
            e->SetSoundStyle(c.style);
            e->SetSoundName(c.name);
        }
        // Makes the load-on-use entry read its bytes with the record, so that both buffers can be
        // compared.
        scene.designing = true;
        const auto back = Read(Write({eager.get(), lazy.get()}), 2);
        for (int i = 0; i < 2; ++i) {
            const TSoundEntry& written = i == 0 ? *eager : *lazy;
            EXPECT_EQ(back[i]->SoundStyle(), c.styleBack);
            EXPECT_EQ(back[i]->SoundName(), QString(c.name).replace(u'ỗ', u'?'));
            EXPECT_EQ(back[i]->LoadWhenUsed(), written.LoadWhenUsed());
            EXPECT_EQ(back[i]->Size(), written.Size());
            EXPECT_EQ(back[i]->Buffer(), written.Buffer());
        }
    }
}

TEST_F(SoundEntryTest, HandMadeRecordsReadAsTheyShouldOrFailWithTheirReason)
{
    const QByteArray bytes("RIFF....");
    struct Case {
        const char* name;
        QByteArray record;
        QString error;  // empty: the record reads
        QString soundName;
        uint8_t style;
    };
    // "Bell" and its NUL take 5 bytes; cut to 5 bytes in all, the record has 3 of them after its
    // length. The sound data of a "Bell" record begins at 18 + 5 + 4 + 4 + 1 = 32. Its size is
    // checked against the file even when the sound is only read on use.
    const Case cases[] = {
        {"no name text", Record({}, 8, 0, bytes), {}, QStringLiteral("Sound_"), 1},
        {"a style code ahead of the name",
         Record("\x03"
                "Bell",
                8, 0, bytes),
         {},
         QStringLiteral("Bell"),
         3},
        {"no style code", Record("Bell", 8, 0, bytes), {}, QStringLiteral("Bell"), 1},
        {"a NUL inside the name",
         Record(QByteArray("\x02"
                           "Be\0ll",
                           6),
                8, 0, bytes),
         {},
         QStringLiteral("Be"),
         2},
        {"a name past its limit",
         Record(QByteArray(256, 'x'), 8, 0, bytes),
         QStringLiteral("byte 18: sound name of 256 characters, at most 255"),
         {},
         0},
        {"a name cut short",
         Record("Bell", 8, 0, bytes).left(5),
         QStringLiteral("byte 18: 5 bytes wanted, 3 left"),
         {},
         0},
        {"sound bytes past the end of the file",
         Record("Bell", 800, 0, bytes),
         QStringLiteral("byte 32: sound data of 800 bytes, 8 left"),
         {},
         0},
        {"a load-on-use sound past the end of the file",
         Record("Bell", 800, 1, bytes),
         QStringLiteral("byte 32: sound data of 800 bytes, 8 left"),
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray file = QByteArray(Lead, '\0') + c.record;
        TByteReader in(file);
        in.Seek(Lead);
        TSoundEntry e(scene);
        EXPECT_EQ(e.LoadFromStream(in), c.error.isEmpty());
        EXPECT_EQ(in.Error(), c.error);
        if (!c.error.isEmpty())
            continue;
        EXPECT_EQ(e.SoundName(), c.soundName);
        EXPECT_EQ(e.SoundStyle(), c.style);
        EXPECT_EQ(e.Buffer(), bytes);
        // With a NUL inside the name, the name ends there, but the reader must still step over the
        // rest of the text to find the fields behind it.
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST_F(SoundEntryTest, ALoadOnUseSoundIsReadForEachStart)
{
    struct Case {
        const char* name;
        bool alwaysLoad, designing;
        bool readWithTheScene, loadWhenUsedAfter;
    };
    // Loading every sound clears the load-on-use flag, while editing keeps it. In both cases the
    // buffer is filled and stays filled.
    const Case cases[] = {
        {"on use", false, false, false, true},
        {"the scene loads every sound", true, false, true, false},
        {"the scene is being edited", false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = Entry(40, true);
        scene.alwaysLoadSound = c.alwaysLoad;
        scene.designing = c.designing;
        auto back = Read(Write({source.get()}), 1);
        TSoundEntry& e = *back[0];
        EXPECT_EQ(e.Buffer().isNull(), !c.readWithTheScene);
        EXPECT_EQ(e.LoadWhenUsed(), c.loadWhenUsedAfter);
        e.Play(keys[0], 1, false);
        // The second start replaces the first sound of the pair, which gives the "stopped" between
        // the two plays. Read on use, the whole sound is fetched again: twice its size in all.
        e.Play(keys[0], 1, false);
        EXPECT_EQ(scene.file.BytesRead, c.readWithTheScene ? 0 : 2 * qint64(source->Size()));
        EXPECT_EQ(e.Buffer().isNull(), !c.readWithTheScene) << "let go after each start only when read on use";
        EXPECT_EQ(events.Take(), (QStringList{"play a:1", "stopped a:1", "play a:1"}));
        // Otherwise the first start of the next case would report the end of this one's sound.
        scene.manager.StopAllNonNotify();
    }
}

TEST_F(SoundEntryTest, WithoutItsBytesNothingPlays)
{
    auto source = Entry(40, true);
    const QByteArray file = Write({source.get()});
    auto back = Read(file, 1);
    scene.hasFile = false;
    back[0]->Play(keys[0], 1, false);
    EXPECT_TRUE(events.Take().isEmpty()) << "no open scene file";

    scene.hasFile = true;
    // The entry still has the position and size from the full file, so 10 of its bytes are gone
    // when it tries to read them.
    scene.Open(file.left(file.size() - 10));
    back[0]->Play(keys[0], 1, false);
    EXPECT_TRUE(events.Take().isEmpty()) << "a scene file that lost its end";
    EXPECT_TRUE(back[0]->Buffer().isNull()) << "no bytes half read";
    // A single line: the start without an open file was not logged, the shortened file was.
    EXPECT_EQ(scene.log,
              QStringList{QStringLiteral("sound at byte %1: %2 bytes wanted, %3 left")
                              .arg(back[0]->Position())
                              .arg(source->Size())
                              .arg(source->Size() - 10)});
}

TEST_F(SoundEntryTest, StopSilencesEverySoundOfTheScene)
{
    auto source = Entry(40, true);
    auto back = Read(Write({source.get()}), 1);
    // This entry is not the one that gets stopped, yet its sound must end too.
    auto other = Entry(40, false);
    back[0]->Play(keys[0], 1, true);
    other->Play(keys[1], 1, false);
    // The start has already let go of the bytes, so they are loaded again to give `Stop` something
    // to release.
    back[0]->Reload();
    events.Take();
    back[0]->Stop();
    EXPECT_EQ(events.Take(), (QStringList{"force b:0", "force a:0"}));
    EXPECT_EQ(scene.manager.Count(), 0);
    EXPECT_TRUE(back[0]->Buffer().isNull()) << "and lets go of a load-on-use entry's bytes";
}

TEST_F(SoundEntryTest, BytesThatCannotComeBackAreKept)
{
    auto memory = Entry(40, true);  // as the scene adds a sound: on use, but no file holds it
    memory->Play(keys[0], 1, false);
    // `Remove` and `Stop` would each drop the bytes of a load-on-use entry read from a file. Here
    // that would lose the sound for good, so the next `Play` must still find them.
    memory->Remove();
    memory->Stop();
    EXPECT_FALSE(memory->Buffer().isNull());
    memory->Play(keys[0], 1, false);
    EXPECT_EQ(events.Take(), (QStringList{"play a:1", "force a:0", "play a:1"}));

    auto source = Entry(40, true);
    auto back = Read(Write({source.get()}), 1);
    // Loaded on purpose, so that the null buffer below is the work of `Remove`.
    back[0]->Reload();
    back[0]->Remove();
    EXPECT_TRUE(back[0]->Buffer().isNull()) << "the scene file holds these";
}

TEST_F(SoundEntryTest, AnEntryWhoseBytesAreNotLoadedIsNotWritten)
{
    auto source = Entry(40, true);
    // Read on use and never played, so the entry knows its size but has no bytes to write.
    auto back = Read(Write({source.get()}), 1);
    QByteArray out;
    TByteWriter w(out);
    EXPECT_FALSE(back[0]->SaveToStream(w));
    EXPECT_TRUE(out.isEmpty()) << "no record with a size its bytes do not have";
    EXPECT_EQ(scene.log.size(), 1);

    // An entry with no sound at all is written, as a record of size 0, and reads back without
    // bytes.
    TSoundEntry empty(scene);
    const auto emptyBack = Read(Write({&empty}), 1);
    EXPECT_EQ(emptyBack[0]->Size(), 0u);
    EXPECT_TRUE(emptyBack[0]->Buffer().isNull());
}

TEST_F(SoundEntryTest, TheEntryHandsItsVolumeToTheNextStart)
{
    auto e = Entry(40, false);
    e->SetVolume(150);
    e->Play(keys[0], 1, false);
    // Ends the test here if nothing was started, before `Item(0)` is used.
    ASSERT_EQ(scene.manager.Count(), 1);
    EXPECT_EQ(scene.manager.Item(0)->Volume(), 150);
    e->SetVolume(0);
    // Another id, so the first sound stays and the new one is item 1. Its volume of 100 also shows
    // that the 150 was used up by the first start.
    e->Play(keys[0], 2, false);
    EXPECT_EQ(scene.manager.Item(1)->Volume(), 100) << "0 hands over nothing";
    EXPECT_EQ(Pairs(scene.manager, events), (QStringList{"a:1", "a:2"}));
}

}  // namespace
}  // namespace kv
