/*
 * Saves, loads, releases and reloads pictures through TDibEntry, whose data lies either in the
 * scene file or in a .wui file of its own. `Write` turns entries into the bytes of a scene file;
 * `Read` opens those bytes as the scene's file and loads entries from them. An entry that loads on
 * use stays without a picture until `Reload`, which goes back to the scene file or the folder in
 * `scenePath`. The flags in `scene` change when loading happens, so tests set them before `Read`.
 * The byte counter in `scene.file` shows whether an entry went back to the file.
 */
#include "scene/media/dib_entry.h"

#include "graphics/image/dex_samples.h"
#include "graphics/image/dib_object.h"
#include "scene/media/fake_entry_scene.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Gradient;

// Not zero, so that a position counted from the record instead of the file shows up. The first
// record's data begins at 16 + 9 = 25.
constexpr qint64 Lead = 16;  // bytes of the scene file ahead of the records

// The tests give entries different sizes, so a picture that ended up in the wrong entry fails the
// image comparison.
std::unique_ptr<TDibObject> Picture(int width, int height)
{
    auto dib = std::make_unique<TDibObject>(true);
    dib->AssignBitmap(Gradient(width, height));
    return dib;
}

// The image bytes alone, without a record head, for records that are cut or damaged by hand.
QByteArray Dex(int width, int height)
{
    QByteArray out;
    Picture(width, height)->SaveDexToBuffer(out, 100);
    return out;
}

// A picture record as the scene file holds it.
QByteArray Record(uint32_t size, uint8_t flags, const QByteArray& data)
{
    // A head of 9 bytes, then the data. `size` is written as given and not taken from `data`, so a
    // test can make a record that lies about its length.
    QByteArray out;
    TByteWriter w(out);
    w.U32(0xDEADBEEF);  // the offset field, which readers do not trust
    w.U32(size);
    w.U8(flags);
    w.Bytes(data);
    return out;
}

QByteArray ExternalData(uint16_t count, const QString& name)
{
    // `count` is written unchecked, and no NUL is added unless `name` ends with one. A count of 5
    // with "ab" gives 2 + 2 * 2 = 6 bytes, far short of what the count claims.
    QByteArray out;
    TByteWriter w(out);
    w.U16(count);
    for (QChar c : name)
        w.U16(c.unicode());
    return out;
}

class DibEntryTest : public ::testing::Test {
protected:
    // Records after Lead zero bytes, and back.
    QByteArray Write(std::initializer_list<TDibEntry*> entries) { return test::WriteRecords(entries, Lead); }
    // `from` must be the first byte of a record. The entries keep to the scene for later loads,
    // and opening another file there changes what their `Reload` reads.
    std::vector<std::unique_ptr<TDibEntry>> Read(const QByteArray& file, int count, qint64 from = Lead)
    {
        return test::ReadRecords<TDibEntry>(scene, file, count, from);
    }

    // The name goes without its suffix; saving adds ".wui". A null `dib` gives an entry that knows
    // its file's name but has nothing to put in it.
    std::unique_ptr<TDibEntry> External(const QString& name, std::unique_ptr<TDibObject> dib)
    {
        auto e = std::make_unique<TDibEntry>(scene, std::move(dib), name);
        e->SetStoredInFile(true);
        return e;
    }

    test::TFakeEntryScene scene;
};

TEST_F(DibEntryTest, RecordsOfEveryKindRoundTrip)
{
    QTemporaryDir dir;
    scene.scenePath = dir.path();
    TDibEntry eager(scene, Picture(3, 2), QString());
    TDibEntry lazy(scene, Picture(5, 4), QString());
    lazy.SetLoadWhenUsed(true);
    auto external = External(QStringLiteral("Hình số 1"), Picture(7, 6));
    external->SetLoadWhenUsed(true);
    // Saving also sets each entry's position and size, so the checks below must come after it.
    const QByteArray file = Write({&eager, &lazy, external.get()});

    // Position is where the data begins, behind the 4 + 4 + 1 bytes of the head, and not where the
    // record does.
    EXPECT_EQ(eager.Position(), Lead + 9);
    EXPECT_EQ(lazy.Position(), eager.Position() + eager.Size() + 9);
    EXPECT_EQ(external->Size(), 2u + 2u * 10u) << "count, nine characters and the NUL";
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("Hình số 1.wui"))));

    // While the scene is edited, load-on-use pictures are read with their records too, so all
    // three can be compared right away. Their flag must survive this.
    scene.designing = true;
    const auto back = Read(file, 3);
    const TDibEntry* const written[] = {&eager, &lazy, external.get()};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back[i]->Position(), written[i]->Position());
        EXPECT_EQ(back[i]->Size(), written[i]->Size());
        EXPECT_EQ(back[i]->LoadWhenUsed(), written[i]->LoadWhenUsed());
        EXPECT_EQ(back[i]->StoredInFile(), written[i]->StoredInFile());
        EXPECT_EQ(back[i]->Filename(), written[i]->Filename());
        ASSERT_TRUE(back[i]->Dib());
        EXPECT_EQ(back[i]->Dib()->Image(), written[i]->Dib()->Image());
    }
    EXPECT_TRUE(scene.log.isEmpty()) << scene.log.join(u'\n').toStdString();

    // The same bytes as in play: only the first picture is there after reading. The loop starts at
    // 1 for that reason, and its `Reload` fetches one picture from the scene file and one from the
    // folder.
    scene.designing = false;
    const auto played = Read(file, 3);
    EXPECT_TRUE(played[0]->Dib());
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(played[i]->Dib()) << "read on first use";
        played[i]->Reload();
        ASSERT_TRUE(played[i]->Dib());
        EXPECT_EQ(played[i]->Dib()->Image(), written[i]->Dib()->Image());
    }
}

TEST_F(DibEntryTest, WhenARecordIsReadDependsOnItsFlagAndTheScene)
{
    struct Case {
        const char* name;
        bool loadWhenUsed, alwaysLoad, designing;
        bool readAtOnce, loadWhenUsedAfter;
    };
    // The last two cases both read early but differ in the flag: loading every picture clears it,
    // while editing keeps it, so that a later save still writes the entry as load-on-use.
    const Case cases[] = {
        {"read at once", false, false, false, true, false},
        {"read on use", true, false, false, false, true},
        {"read on use, but the scene loads every picture", true, true, false, true, false},
        {"read on use, but the scene is being edited", true, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDibEntry entry(scene, Picture(4, 3), QString());
        entry.SetLoadWhenUsed(c.loadWhenUsed);
        const QByteArray file = Write({&entry});
        // Both are set afresh for every case, as the scene is shared between them.
        scene.alwaysLoadDib = c.alwaysLoad;
        scene.designing = c.designing;
        const auto back = Read(file, 1);
        EXPECT_EQ(back[0]->Dib() != nullptr, c.readAtOnce);
        EXPECT_EQ(back[0]->LoadWhenUsed(), c.loadWhenUsedAfter);
        // Records are read through a TByteReader over the byte array, so the counter of the open
        // file moves only when an entry fetches its data itself.
        EXPECT_EQ(scene.file.BytesRead, 0) << "nothing read from the open file while the scene is read";
        back[0]->Reload();
        ASSERT_TRUE(back[0]->Dib());
        EXPECT_EQ(back[0]->Dib()->Image(), entry.Dib()->Image());
        // Exactly the data is fetched and not the head, as position and size are known from the
        // first read. A picture already loaded costs nothing.
        EXPECT_EQ(scene.file.BytesRead, c.readAtOnce ? 0 : qint64(entry.Size()));
    }
}

TEST_F(DibEntryTest, ALoadOnUsePictureComesFromTheOpenFileWhereverItsRecordStands)
{
    TDibEntry entry(scene, Picture(6, 5), QString());
    entry.SetLoadWhenUsed(true);
    const QByteArray file = Write({&entry});
    // The same record 100 bytes further on: its offset field is stale.
    const QByteArray moved = QByteArray(Lead + 100, '\0') + file.mid(Lead);
    for (const QByteArray& f : {file, moved}) {
        // The expression gives the record's start in both files: 16 in the first, 100 + 16 = 116
        // in the second.
        auto back = Read(f, 1, f.size() - file.size() + Lead);
        TDibEntry& e = *back[0];
        // The record is the last thing in the file, so its data begins `Size` bytes before the
        // end. An entry that used the offset field would fail here.
        EXPECT_EQ(e.Position(), uint32_t(f.size()) - e.Size());
        EXPECT_FALSE(e.Dib());
        e.Reload();
        ASSERT_TRUE(e.Dib());
        EXPECT_EQ(e.Dib()->Image(), entry.Dib()->Image());
        // The bytes of one load. The next `Reload` must leave the count alone, and the one after
        // `Remove` must double it.
        const qint64 once = scene.file.BytesRead;
        e.Reload();
        EXPECT_EQ(scene.file.BytesRead, once) << "a loaded picture is not read again";
        e.Remove();
        EXPECT_FALSE(e.Dib());
        e.Reload();
        EXPECT_EQ(scene.file.BytesRead, 2 * once) << "released, it is read again on its next use";

        e.Remove();
        // `FileHandle` now returns null, so the entry has nowhere to read from and stays without a
        // picture.
        scene.hasFile = false;
        e.Reload();
        EXPECT_FALSE(e.Dib()) << "no open scene file, no picture";
        scene.hasFile = true;
    }
}

TEST_F(DibEntryTest, RemoveAndCleanLetGoOnlyOfPicturesThatComeBack)
{
    struct Case {
        const char* name;
        bool loadWhenUsed, designing, replaced, inMemory;
        bool removeFrees, cleanFrees;
    };
    // `Remove` frees only what is marked load-on-use; `Clean` also frees a picture read at once.
    // Neither touches a picture while the scene is edited, or one that the scene file could not
    // give back unchanged.
    const Case cases[] = {
        {"read on use", true, false, false, false, true, true},
        {"read at once", false, false, false, false, false, true},
        {"while the scene is edited", true, true, false, false, false, false},
        {"replaced: the file holds another picture", true, false, true, false, false, false},
        {"made in memory: no file holds it", true, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TDibEntry source(scene, Picture(3, 3), QString());
        source.SetLoadWhenUsed(c.loadWhenUsed);
        const QByteArray file = Write({&source});
        scene.designing = c.designing;
        std::unique_ptr<TDibEntry> e;
        if (c.inMemory) {
            e = std::make_unique<TDibEntry>(scene, Picture(3, 3), QString());
            e->SetLoadWhenUsed(c.loadWhenUsed);
        } else {
            // Moved out of the temporary vector, which would otherwise destroy the entry at the
            // end of the statement.
            e = std::move(Read(file, 1)[0]);
            e->Reload();
        }
        if (c.replaced)
            e->Replace(Picture(2, 2));
        ASSERT_TRUE(e->Dib());
        e->Remove();
        EXPECT_EQ(e->Dib() == nullptr, c.removeFrees) << "Remove";
        // Brings back what `Remove` may have freed, so that `Clean` has a picture to act on.
        e->Reload();
        ASSERT_TRUE(e->Dib());
        e->Clean();
        EXPECT_EQ(e->Dib() == nullptr, c.cleanFrees) << "Clean";
        e->Reload();
        ASSERT_TRUE(e->Dib()) << "what Clean let go comes back";
        // The replacement is 2 wide and the one in the file 3, so the width tells which of them
        // the entry now holds.
        EXPECT_EQ(e->Dib()->Width(), c.replaced ? 2 : 3);
        // The next case writes its source before it sets this flag, so it must be off again by
        // then.
        scene.designing = false;
    }
}

TEST_F(DibEntryTest, BrokenRecordsFailWithTheirReasonOrLeaveAnEmptyPicture)
{
    const QByteArray dex = Dex(4, 4);
    // `readerOk` is false when the file ends before the record does: the reader carries the error.
    // It is true when all bytes of the record are there but make no sense: the scene logs it, and
    // reading can go on.
    struct Case {
        const char* name;
        QByteArray record;
        bool readerOk;
        QString message;  // the reader's error, or the log line
    };
    // Positions count from the file's start. A head of 5 bytes holds the offset field at 16 and
    // one byte of the size at 20. Data begins at 25 and a name's characters at 27. The cut image
    // is followed by a good record, so a decoder that read past its own record would take bytes
    // from it.
    const Case cases[] = {
        {"head cut after 5 bytes", QByteArray(5, '\1'), false, QStringLiteral("byte 20: 4 bytes wanted, 1 left")},
        {"data past the end of the file", Record(1000, 0, QByteArray(5, '\0')), false,
         QStringLiteral("byte 25: picture data of 1000 bytes, 5 left")},
        {"data that is no DEX image", Record(6, 0, "junk!!"), true,
         QStringLiteral("picture at byte 25: not a readable DEX image")},
        {"a DEX image longer than its record", Record(uint32_t(dex.size() - 10), 0, dex.left(dex.size() - 10)),
         true, QStringLiteral("picture at byte 25: not a readable DEX image")},
        {"an external name past its limit", Record(6, 2, ExternalData(300, QStringLiteral("ab"))), true,
         QStringLiteral("picture name at byte 27: picture name of 300 characters, at most 256")},
        {"an external name longer than its record", Record(6, 2, ExternalData(5, QStringLiteral("ab"))), true,
         QStringLiteral("picture name at byte 27: picture name of 5 characters longer than its data")},
    };
    TDibEntry good(scene, Picture(2, 3), QString());
    // Written at position 0 and appended elsewhere later, which works because the offset field is
    // not used.
    QByteArray goodRecord;
    TByteWriter w(goodRecord);
    ASSERT_TRUE(good.SaveToStream(w));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.log.clear();
        // The good record is left out where the file must end early, as it would change the "left"
        // counts of the messages.
        const QByteArray file = QByteArray(Lead, '\0') + c.record + (c.readerOk ? goodRecord : QByteArray());
        TByteReader in(file);
        in.Seek(Lead);
        TDibEntry broken(scene);
        EXPECT_EQ(broken.LoadFromStream(in), c.readerOk);
        if (!c.readerOk) {
            EXPECT_EQ(in.Error(), c.message);
            continue;
        }
        EXPECT_EQ(scene.log, QStringList{c.message});
        // Only the bad names carry the external flag: such an entry ends up without a name, so it
        // is not valid. A bad image leaves an empty picture, not a null one.
        if (broken.StoredInFile()) {
            EXPECT_TRUE(broken.Filename().isEmpty());
            EXPECT_FALSE(broken.IsValid());
        } else {
            ASSERT_TRUE(broken.Dib());
            EXPECT_TRUE(broken.Dib()->IsEmpty());
        }
        TDibEntry next(scene);
        // Reading continues at the end given by the broken record's size, however far its data
        // could be understood.
        ASSERT_TRUE(next.LoadFromStream(in)) << "the next record is read where it stands";
        ASSERT_TRUE(next.Dib());
        EXPECT_EQ(next.Dib()->Image(), good.Dib()->Image());
        EXPECT_TRUE(in.AtEnd());
    }
}

TEST_F(DibEntryTest, DataTheOpenFileNoLongerHoldsGivesAnEmptyPictureAndSaysWhy)
{
    TDibEntry entry(scene, Picture(5, 5), QString());
    entry.SetLoadWhenUsed(true);
    const QByteArray file = Write({&entry});
    auto back = Read(file, 1);
    // The entry took its position and size from the full file; the scene then gets one that is 20
    // bytes shorter. The data was last in the file, so `Size() - 20` bytes of it remain.
    scene.Open(file.left(file.size() - 20));
    back[0]->Reload();
    ASSERT_TRUE(back[0]->Dib());
    EXPECT_TRUE(back[0]->Dib()->IsEmpty());
    EXPECT_EQ(scene.log,
              QStringList{QStringLiteral("picture at byte 25: %1 bytes wanted, %2 left")
                              .arg(entry.Size())
                              .arg(entry.Size() - 20)});
}

TEST_F(DibEntryTest, AMissingExternalPictureIsACrossThatIsNeverWritten)
{
    QTemporaryDir dir;
    scene.scenePath = dir.path();
    auto external = External(QStringLiteral("later"), nullptr);
    QByteArray record;
    {
        TByteWriter w(record);
        w.Zeros(Lead);
        external->SetLoadWhenUsed(false);
        // An external record holds just the name, so saving succeeds without a picture and makes
        // no file.
        ASSERT_TRUE(external->SaveToStream(w));
    }
    auto back = Read(record, 1);
    TDibEntry& e = *back[0];
    ASSERT_TRUE(e.Dib());
    const QImage& cross = e.Dib()->Image();
    ASSERT_EQ(cross.size(), QSize(50, 50));
    EXPECT_EQ(cross.pixel(25, 25), 0xFFFF0000u) << "the red cross at the middle";
    EXPECT_EQ(qAlpha(cross.pixel(25, 3)), 0) << "transparent between its arms";
    EXPECT_EQ(qAlpha(cross.pixel(3, 3)), 0);
    for (QPoint p : {QPoint(0, 25), QPoint(49, 25), QPoint(25, 0)})
        EXPECT_EQ(cross.pixel(p), 0xFF000000u) << "the black frame at " << p.x() << "," << p.y();
    EXPECT_TRUE(scene.log.isEmpty()) << "a missing file is not complained of";

    QByteArray again;
    TByteWriter w(again);
    // Had the cross been saved as later.wui, it would count as the picture from then on, since
    // saving leaves an existing file alone.
    EXPECT_TRUE(e.SaveToStream(w));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("later.wui")))) << "the cross does not become the file";

    TDibEntry other(scene);
    EXPECT_FALSE(e.Recheck()) << "still missing";
    // The file turns up only now. `Recheck` must find it and put the real picture in place of the
    // cross.
    ASSERT_TRUE(Picture(8, 3)->SaveToDexFile(dir.path(), u"later.wui", 100));
    EXPECT_TRUE(e.Recheck());
    ASSERT_TRUE(e.Dib());
    EXPECT_EQ(e.Dib()->Image(), Gradient(8, 3));
    EXPECT_FALSE(other.Recheck()) << "an entry inside the scene file has nothing to recheck";
}

TEST_F(DibEntryTest, AnExistingExternalFileIsLeftAsItIs)
{
    QTemporaryDir dir;
    scene.scenePath = dir.path();
    const QString path = dir.filePath(QStringLiteral("pic.wui"));
    ASSERT_TRUE(Picture(2, 2)->SaveToDexFile(QFileInfo(path).path(), QFileInfo(path).fileName(), 100));
    QFile before(path);
    ASSERT_TRUE(before.open(QIODevice::ReadOnly));
    const QByteArray bytes = before.readAll();
    // Same name in another case and another size. Where file names are case-sensitive, looking for
    // "PIC.wui" alone would miss the file and write a second one beside it.
    auto external = External(QStringLiteral("PIC"), Picture(9, 9));
    Write({external.get()});
    QFile after(path);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("pic.wui")})
        << "the name is matched without regard to case";
}

TEST_F(DibEntryTest, ExternalNamesNeverReachOutsideTheSceneFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("scene/sub")));
    scene.scenePath = dir.filePath(QStringLiteral("scene"));
    // This file lies one level above the scene folder and is a good picture, so a name that got
    // out would find something to load.
    ASSERT_TRUE(Picture(4, 4)->SaveToDexFile(dir.path(), u"outside.wui", 100));
    ASSERT_TRUE(Picture(3, 5)->SaveToDexFile(dir.path(), u"scene/sub/inside.wui", 100));
    struct Case {
        const char* name;
        QString filename;
        bool inside;
    };
    // The third name begins inside the folder and leaves it further on, so looking at its start is
    // not enough. "\" separates folders here as "/" does.
    const Case cases[] = {
        {"a folder inside", QStringLiteral("sub\\inside"), true},
        {"up and out", QStringLiteral("..\\outside"), false},
        {"in and up and out", QStringLiteral("sub/../../outside"), false},
        {"absolute", dir.filePath(QStringLiteral("outside")), false},
        {"a drive", QStringLiteral("C:\\outside"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.log.clear();
        TDibEntry reader(scene);
        // The count includes the NUL, which is therefore appended to the name.
        const QByteArray data = ExternalData(uint16_t(c.filename.size() + 1), c.filename + QChar(0));
        const QByteArray record = Record(uint32_t(data.size()), 2, data);
        TByteReader in(record);
        ASSERT_TRUE(reader.LoadFromStream(in));
        ASSERT_TRUE(reader.Dib());
        // The inside picture is 3 wide, the cross 50, and outside.wui 4, so a load from outside
        // could not pass for either.
        EXPECT_EQ(reader.Dib()->Width(), c.inside ? 3 : 50) << "outside: the cross";
        // A name that leads out is logged, unlike one whose file is simply not there.
        EXPECT_EQ(scene.log.isEmpty(), c.inside);

        // No file has the "_new" name yet, so saving has to create one. A name that leads out must
        // make the save fail.
        auto writer = External(c.filename + QStringLiteral("_new"), Picture(2, 2));
        QByteArray out;
        TByteWriter w(out);
        EXPECT_EQ(writer->SaveToStream(w), c.inside);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("outside.wui")})
        << "nothing was written outside the scene folder";
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("scene/sub/inside_new.wui"))));
}

TEST_F(DibEntryTest, WhatIsWrittenIsWhatTheEntryHolds)
{
    // Marked load-on-use and never given a picture, so there is nothing to write. The save must
    // fail before its first byte and log one line.
    TDibEntry unloaded(scene);
    unloaded.SetLoadWhenUsed(true);
    QByteArray out;
    TByteWriter w(out);
    EXPECT_FALSE(unloaded.SaveToStream(w));
    EXPECT_TRUE(out.isEmpty()) << "no record with a size its bytes do not have";
    EXPECT_EQ(scene.log.size(), 1);

    scene.log.clear();
    // An empty picture differs from none: it is saved with size 0, and reading that back is no
    // error.
    TDibEntry empty(scene, std::make_unique<TDibObject>(true), QString());
    const QByteArray file = Write({&empty});
    EXPECT_EQ(empty.Size(), 0u);
    const auto back = Read(file, 1);
    ASSERT_TRUE(back[0]->Dib());
    EXPECT_TRUE(back[0]->Dib()->IsEmpty());
    EXPECT_TRUE(scene.log.isEmpty()) << "an empty picture reads back as one, without complaint";
}

TEST_F(DibEntryTest, SizeScaleAndValidityFollowThePicture)
{
    TDibEntry entry(scene);
    EXPECT_EQ(entry.DibSize(), 0u);
    // Scaling without a picture does nothing, and an entry inside the scene file is valid without
    // one.
    entry.Scale(2);
    EXPECT_TRUE(entry.IsValid());
    entry.Replace(Picture(3, 2));
    // The size is that of the picture in its DEX form, not of its pixels in memory.
    EXPECT_EQ(entry.DibSize(), uint32_t(entry.Dib()->GetDEXSize(100)));
    entry.Scale(2);
    EXPECT_EQ(entry.Dib()->Width(), 6);
    EXPECT_EQ(entry.Dib()->Height(), 4);
    entry.SetStoredInFile(true);
    EXPECT_FALSE(entry.IsValid()) << "external without a name";
    entry.SetFilename(QStringLiteral("x"));
    EXPECT_TRUE(entry.IsValid());
}

}  // namespace
}  // namespace kv
