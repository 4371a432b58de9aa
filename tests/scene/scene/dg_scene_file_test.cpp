/*
 * Saves scenes to files in the fixture's folder, loads them back and compares what returns, and
 * feeds the reader bytes put together or damaged by hand. Fill gives the saving tests their
 * content, while HandMadeVersion8 gives the reading tests a file that the writer had no part in.
 * Failed loads are checked through the fixture's errors and failed saves through its log, so both
 * are cleared where a test goes through several failures. Many tests lean on Fill's first picture,
 * which loads on use: after a load its data is only in the file, and a save has to carry it over
 * and note its new place.
 */
#include "platform/byte_writer.h"
#include "scene/media/dib_entry.h"
#include "scene/media/sound_entry.h"
#include "scene/object/macro_list.h"
#include "scene/scene/scene_file_head.h"
#include "scene/scene/scene_fixture.h"
#include "write_faults.h"

#include <QDir>
#include <QFile>

namespace kv::test {
namespace {

using SceneFile = TSceneFixture;

// A scene with every kind of entry, scripts of both kinds, notes and sizes.
void Fill(TDGScene& scene, TRawMacroEngine& engine)
{
    // The two pictures differ in both measures, so that entries swapped or read at the wrong place
    // show up in a check of width or height.
    scene.AddDib(TSceneFixture::Picture(4, 3, 0xFF112233), QStringLiteral("first"));
    // After a load this entry's Dib stays null until GetDib asks for it. The tests of saving over
    // a file and of copying stored pictures depend on that.
    scene.GetDibEntry(0)->SetLoadWhenUsed(true);
    scene.AddDib(TSceneFixture::Picture(2, 5, 0xFF445566), QStringLiteral("second"));
    TSoundEntry* s = scene.AddSound(QByteArray("RIFF-sound-bytes"));
    s->SetSoundName(QStringLiteral("Knock"));
    s->SetSoundStyle(3);
    scene.AddSound(QByteArray("other"))->SetSoundName(QStringLiteral("Bell"));
    scene.Scripts().Set(smOnInit, engine.ParseMacroText(QStringLiteral("Init line")));
    scene.Scripts().Set(TSceneScripts::KeyUp(4), engine.ParseMacroText(QStringLiteral("key up 4")));
    auto proc = std::make_unique<TSceneProcedure>();
    proc->Name = QStringLiteral("Sum");
    // The kinds differ from each other, so parameters that come back in the wrong order are
    // noticed.
    proc->Params = {{QStringLiteral("$a"), 2}, {QStringLiteral("$b"), 3}};
    proc->ReturnKind = 2;
    proc->Body = engine.ParseMacroText(QStringLiteral("@Result := $a"));
    scene.ProcList().push_back(std::move(proc));
    scene.SetNotes(QByteArray("designer notes"));
    // One on and one off, so that the two flags cannot be swapped unseen.
    scene.SetEnableSize(true, false);
    scene.SetDibAttr(800, 600);
    scene.SetViewTo(640, 480);
}

TEST_F(SceneFile, EveryEntryKindAndScriptComesBack)
{
    Fill(scene, engine);
    const QString file = Path(QStringLiteral("lesson.gmf"));
    ASSERT_TRUE(scene.SaveToFile(file)) << log.join(u'\n').toStdString();

    // A second scene does the loading, so nothing can be left over from the one that was filled.
    TDGScene back(mixer, engine, registry, TCanvasQuality::HighQuality);
    ASSERT_TRUE(back.LoadFromFile(file)) << back.LastLoadError().toStdString();
    EXPECT_TRUE(back.SceneReady());
    EXPECT_EQ(back.Width(), 800);
    EXPECT_EQ(back.ViewWidth(), 640);
    EXPECT_TRUE(back.EnableSizeX());
    EXPECT_FALSE(back.EnableSizeY());
    EXPECT_EQ(back.Notes(), QByteArray("designer notes"));
    ASSERT_EQ(back.DibCount(), 2);
    // The first loads on use: nothing in memory until asked for.
    EXPECT_EQ(back.GetDibEntry(0)->Dib(), nullptr);
    // This call is what reads the first picture from the file; the check before it has to come
    // first.
    ASSERT_NE(back.GetDib(0), nullptr);
    EXPECT_EQ(back.GetDib(0)->Width(), 4);
    EXPECT_EQ(back.GetDib(1)->Height(), 5);
    ASSERT_EQ(back.SoundCount(), 2);
    EXPECT_EQ(back.GetSoundEntry(0)->SoundStyle(), 3);
    // The name was given as "Bell": the lookup ignores case and answers with the index of the
    // sound.
    EXPECT_EQ(back.GetSoundName(QStringLiteral("bell")), 1);
    // Asks for the data before looking at the buffer, as the sound need not be in memory after a
    // load.
    back.GetSoundEntry(0)->Reload();
    EXPECT_EQ(back.GetSoundEntry(0)->Buffer(), QByteArray("RIFF-sound-bytes"));
    ASSERT_NE(back.Scripts().Get(smOnInit), nullptr);
    EXPECT_EQ(back.Scripts().Get(smOnInit)->Decode(0), QStringLiteral("Init line"));
    EXPECT_EQ(back.Scripts().Get(TSceneScripts::KeyUp(4))->Decode(0), QStringLiteral("key up 4"));
    ASSERT_EQ(back.ProcList().size(), 1u);
    EXPECT_EQ(back.ProcList()[0]->Name, QStringLiteral("Sum"));
    ASSERT_EQ(back.ProcList()[0]->Params.size(), 2u);
    EXPECT_EQ(back.ProcList()[0]->Params[1].Kind, 3);
    EXPECT_EQ(back.ProcList()[0]->ReturnKind, 2);
    EXPECT_EQ(back.ProcList()[0]->Body->Decode(0), QStringLiteral("@Result := $a"));
    EXPECT_TRUE(errors.isEmpty());
}

// Version 8 assembled by hand: a 28-byte header, one sound, one script, so
// that a reader and writer sharing a mistake are caught.
QByteArray HandMadeVersion8()
{
    QByteArray out;
    // The writer appends to the same array as the direct calls of append, so the order of the
    // lines is the order of the bytes.
    TByteWriter w(out);
    out.append("korvadelmist Animation");
    // Fills the 22 characters of the signature up to 41 bytes. The version then stands at byte 41
    // and the header at byte 45, the two places from which the other tests count their offsets.
    w.Zeros(41 - 22);
    // Numbers are stored with the low byte first, so this one becomes 00 00 08 00.
    w.I32(0x00080000);
    w.I32(0);     // objects
    w.I32(0);     // pictures
    w.I32(1);     // sounds
    w.I32(1);     // script records
    w.I32(2008);  // mark
    w.U8(1);      // EnableSizeX
    w.U8(0);
    w.U16(3);  // notes
    w.U16(0);  // import names
    w.U16(7);  // DisableAutoDrawing, any non-zero
    out.append("abc");
    // In order the width and height of the scene, then the width and height of the view. They
    // follow the notes, at bytes 76 to 91.
    for (int32_t v : {320, 200, 160, 100})
        w.I32(v);
    // Counts the style byte and the four letters of the name, but not the zero written after them.
    w.U16(5);
    // The literal is in two pieces because D is a hexadecimal digit: in one piece the escape would
    // take it in and read as \x02D.
    out.append("\x02"
               "Ding",
               5);
    w.U8(0);
    w.U32(0);
    w.U32(4);
    w.U8(0);  // read at once
    out.append("WAVE");
    w.U8(32);  // macroOnInit
    // Five letters and the closing zero, which the length of a script counts, unlike that of the
    // sound's name.
    w.U16(6);
    out.append("Hello", 5);
    w.U8(0);
    return out;
}

TEST_F(SceneFile, AHandMadeVersion8FileReads)
{
    const QString file = Path(QStringLiteral("old.gmf"));
    WriteAll(file, HandMadeVersion8());
    ASSERT_TRUE(scene.LoadFromFile(file)) << scene.LastLoadError().toStdString();
    EXPECT_EQ(scene.Width(), 320);
    EXPECT_EQ(scene.ViewHeight(), 100);
    EXPECT_EQ(scene.Notes(), QByteArray("abc"));
    EXPECT_TRUE(scene.DisableAutoDrawing);
    ASSERT_EQ(scene.SoundCount(), 1);
    EXPECT_EQ(scene.GetSoundEntry(0)->SoundName(), QStringLiteral("Ding"));
    EXPECT_EQ(scene.GetSoundEntry(0)->SoundStyle(), 2);
    // No Reload is needed here, as the file marks this sound to be read at once.
    EXPECT_EQ(scene.GetSoundEntry(0)->Buffer(), QByteArray("WAVE"));
    EXPECT_EQ(scene.Scripts().Get(smOnInit)->Decode(0), QStringLiteral("Hello"));
    // The signature and version, the header, the notes and the sizes, then the sound: its length
    // field, its style and name with the zero, two numbers and a flag, and its data. The sum is
    // 113, the first byte after the sound, where the script record begins.
    EXPECT_EQ(scene.ObjectPositionInFile(), 45 + 28 + 3 + 16 + 2 + 6 + 9 + 4);
}

TEST_F(SceneFile, BrokenFilesLeaveTheSceneEmptyAndSayWhere)
{
    const QByteArray good = HandMadeVersion8();
    // Writes over as many bytes as it is given, in a copy, so the file keeps its length and
    // everything behind the change stays in place.
    auto with = [&](qsizetype at, QByteArray bytes) { return QByteArray(good).replace(at, bytes.size(), bytes); };
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* reason;
    };
    // The places named in the reasons follow from the layout of 122 bytes. Cut to 60, the file
    // ends inside the number that starts at byte 57, with 3 of its 4 bytes left. Without its last
    // 11 bytes it is 111 long, and the sound data from byte 109 has 2 left. The byte arrays carry
    // their length, since a zero byte would otherwise end them.
    const Case cases[] = {
        {"empty", QByteArray(), "byte 0:"},
        {"garbage", QByteArray(300, 'x'), "not a scene file"},
        {"version 7", with(41, QByteArray("\x00\x00\x07\x00", 4)), "byte 41: version 70000"},
        {"wrong mark", with(45 + 16, QByteArray("\xd9\x07\x00\x00", 4)), "header mark 2009"},
        {"cut in the header", good.left(60), "byte 57: 4 bytes wanted, 3 left"},
        {"cut in the notes", good.left(45 + 28 + 2), "notes of 3 bytes"},
        {"cut in the sound", good.left(good.size() - 11), "byte 109: sound data of 4 bytes, 2 left"},
        {"cut in the script", good.left(good.size() - 2), "script block of 6 bytes"},
        {"huge picture count", with(45 + 4, QByteArray("\xff\xff\xff\x7f", 4)), "pictures cannot fit"},
        {"negative sound count", with(45 + 8, QByteArray("\xff\xff\xff\xff", 4)), "negative counts"},
        {"negative view width", with(45 + 28 + 3 + 8, QByteArray("\x00\x00\x00\x80", 4)),
         "byte 76: a scene of 320 x 200 with a view of -2147483648 x 100 is out of range"},
        {"huge scene height", with(45 + 28 + 3 + 4, QByteArray("\xff\xff\xff\x7f", 4)),
         "a scene of 320 x 2147483647 with"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the failing load something to clear away; in a scene already empty the counts of
        // zero below would prove nothing.
        scene.AddDib(Picture(1, 1, 0xFF000000), QString());
        errors.clear();
        const QString file = Path(QStringLiteral("broken.gmf"));
        WriteAll(file, c.bytes);
        EXPECT_FALSE(scene.LoadFromFile(file));
        EXPECT_FALSE(scene.SceneReady());
        EXPECT_EQ(scene.DibCount(), 0);
        EXPECT_EQ(scene.SoundCount(), 0);
        EXPECT_EQ(scene.Scripts().Count(), 0);
        EXPECT_TRUE(scene.Notes().isEmpty());
        ASSERT_EQ(errors.size(), 1);
        // An error is a code, a blank and the file's name, followed by the reason. The code is 1
        // for a main scene and 2 for a sub-scene.
        EXPECT_TRUE(errors[0].startsWith(QStringLiteral("1 ") + file)) << errors[0].toStdString();
        EXPECT_TRUE(errors[0].contains(QLatin1String(c.reason))) << errors[0].toStdString();
    }
}

TEST_F(SceneFile, ASubSceneReportsCode2AndAMissingFileItsName)
{
    scene.ThisIsSubScene = true;
    const QString file = Path(QStringLiteral("nowhere.gmf"));
    EXPECT_FALSE(scene.LoadFromFile(file));
    // The whole text is compared: for a file that does not exist no reason follows the name.
    EXPECT_EQ(errors, QStringList{QStringLiteral("2 ") + file});
    EXPECT_EQ(scene.ErrorInfo, file);
}

TEST_F(SceneFile, AnUnknownKindStopsTheObjectsAndTheSceneIsDamaged)
{
    QByteArray bytes = HandMadeVersion8();
    // Changes just the low byte of the object count, the first number of the header.
    bytes[45] = 1;                    // one object
    // The object goes behind the script record, at the very end. The file grows from 122 to 125
    // bytes, so the kind stands at byte 124, the place the error must name.
    bytes.append("\xff\xff\x03", 3);  // picture -1, kind 3: no kind has it
    const QString file = Path(QStringLiteral("kind.gmf"));
    WriteAll(file, bytes);
    EXPECT_FALSE(scene.LoadFromFile(file));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("byte %1: object of unknown kind 3").arg(bytes.size() - 1)))
        << errors[0].toStdString();
}

TEST_F(SceneFile, TheNameCheckBindsAFileToItsName)
{
    Fill(scene, engine);
    const QString file = Path(QStringLiteral("Bai01.gmf"));
    ASSERT_TRUE(scene.SaveToFile(file));
    const QByteArray bytes = ReadAll(file);
    // A saved file has the 32 characters of the digest straight after the header, at byte 73,
    // where version 8 already has its notes.
    EXPECT_EQ(bytes.mid(45 + 28, 32), SceneNameDigest(file).toLatin1());
    WriteAll(Path(QStringLiteral("renamed.gmf")), bytes);
    QByteArray upper = bytes;
    upper.replace(45 + 28, 32, SceneNameDigest(file).toUpper().toLatin1());
    WriteAll(Path(QStringLiteral("upper/Bai01.gmf")).replace(QStringLiteral("upper/"), QStringLiteral("Upper_")),
             upper);

    // The same bytes under another name fail the check, since the digest comes from the name. A
    // file without a digest fails it as well, and with the check off a wrong name counts as valid.
    struct Case {
        const char* name;
        QString file;
        bool check;
        bool valid;
    };
    const Case cases[] = {
        {"own name", file, true, true},
        {"renamed", Path(QStringLiteral("renamed.gmf")), true, false},
        {"renamed, check off", Path(QStringLiteral("renamed.gmf")), false, true},
        {"version 8 has no digest", Path(QStringLiteral("old.gmf")), true, false},
    };
    WriteAll(Path(QStringLiteral("old.gmf")), HandMadeVersion8());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.SetAutoCheckFileSecurity(c.check);
        // A wrong name does not make the load fail; ValidFilename alone tells of it.
        ASSERT_TRUE(scene.LoadFromFile(c.file));
        EXPECT_EQ(scene.ValidFilename(), c.valid);
    }
    scene.SetAutoCheckFileSecurity(true);
    upper.replace(45 + 28, 32, SceneNameDigest(file).toUpper().toLatin1());
    // Goes over the file under its own name, so that the case of the digest's letters is the one
    // thing that differs. This has to wait until the loop above has loaded the file as saved.
    WriteAll(file, upper);
    ASSERT_TRUE(scene.LoadFromFile(file));
    EXPECT_TRUE(scene.ValidFilename()) << "the digest compares without case";
}

TEST_F(SceneFile, SavingOverItsOwnFileKeepsThePicturesThatLoadOnUse)
{
    Fill(scene, engine);
    const QString file = Path(QStringLiteral("own.gmf"));
    ASSERT_TRUE(scene.SaveToFile(file));
    ASSERT_TRUE(scene.LoadFromFile(file));
    // The condition the test rests on: the picture's data is now only in the file that the next
    // save replaces.
    ASSERT_EQ(scene.GetDibEntry(0)->Dib(), nullptr);
    ASSERT_TRUE(scene.SaveToFile(file)) << log.join(u'\n').toStdString();
    // Read by a fresh scene, so the picture and the sound can come from nowhere but the rewritten
    // file.
    TDGScene back(mixer, engine, registry, TCanvasQuality::HighQuality);
    ASSERT_TRUE(back.LoadFromFile(file));
    ASSERT_NE(back.GetDib(0), nullptr);
    EXPECT_EQ(back.GetDib(0)->Width(), 4);
    back.GetSoundEntry(1)->Reload();
    EXPECT_EQ(back.GetSoundEntry(1)->Buffer(), QByteArray("other"));
}

TEST_F(SceneFile, ASaveCopiesPicturesNotInMemoryAsStoredAndFindsThemInTheNewFile)
{
    Fill(scene, engine);
    const QString first = Path(QStringLiteral("first.gmf")), second = Path(QStringLiteral("second.gmf"));
    ASSERT_TRUE(scene.SaveToFile(first));
    ASSERT_TRUE(scene.LoadFromFile(first));
    // A reference, held across the save on purpose of the checks below: the same entry must give
    // its new place afterwards, while the old one is kept by value.
    const TDibEntry& entry = *scene.GetDibEntry(0);
    const uint32_t before = entry.Position();
    // The picture's bytes as they lie in the first file, to be found unchanged in the second.
    const QByteArray stored = ReadAll(first).mid(before, entry.Size());
    // Longer notes move every picture along in the new file.
    scene.SetNotes(QByteArray("notes that move the pictures"));
    ASSERT_TRUE(scene.SaveToFile(second));
    EXPECT_EQ(entry.Dib(), nullptr) << "not read for the save";
    EXPECT_NE(entry.Position(), before);
    EXPECT_EQ(ReadAll(second).mid(entry.Position(), entry.Size()), stored);
    // With the first file gone, the picture can load only if the entry looks for it in the second.
    ASSERT_TRUE(QFile::remove(first));
    ASSERT_NE(scene.GetDib(0), nullptr);
    EXPECT_EQ(scene.GetDib(0)->Width(), 4);
}

TEST_F(SceneFile, AFailedSaveKeepsTheOldNameAndFile)
{
    Fill(scene, engine);
    const QString file = Path(QStringLiteral("kept.gmf"));
    ASSERT_TRUE(scene.SaveToFile(file));
    const QByteArray before = ReadAll(file);
    // The folder does not exist, so the new file cannot even be opened.
    EXPECT_FALSE(scene.SaveToFile(Path(QStringLiteral("no/such/folder/x.gmf"))));
    EXPECT_EQ(scene.SceneFilename, file);
    EXPECT_EQ(ReadAll(file), before);
    // The pictures stay, whatever places the failed write gave them.
    scene.Clean();
    // Asked for after Clean, the picture must still be found, though a failed save came between.
    ASSERT_NE(scene.GetDib(0), nullptr);
    EXPECT_EQ(scene.GetDib(0)->Width(), 4);
}

// The disk fills up at the first write of the new file, half way through
// it or at its last write, which a commit alone would not notice: the save
// answers false and the old file, name and pictures stay.
TEST_F(SceneFile, ASaveTheDiskRefusesKeepsTheOldFileWhole)
{
    Fill(scene, engine);
    // Large enough to be written in several pieces.
    scene.AddSound(QByteArray(300000, 's'))->SetSoundName(QStringLiteral("Long"));
    scene.SetNotes(QByteArray("notes one"));
    const QString file = Path(QStringLiteral("disk.gmf"));
    // The path is made canonical to match the paths the watcher is given, and the slash at its end
    // keeps out a folder whose name merely begins the same.
    const QString folder = QDir(dir.path()).canonicalPath() + u'/';
    std::vector<qint64> starts;
    {
        // This first save goes through: the watcher refuses nothing and notes where each write in
        // the folder starts. It has its own block, so that it is gone before the failing ones are
        // set up.
        test::TWriteFaults watch([&](const QString& path, qint64 at) {
            if (path.startsWith(folder))
                starts.push_back(at);
            return false;
        });
        ASSERT_TRUE(scene.SaveToFile(file));
    }
    // With fewer than three writes the first, the middle and the last would not be three different
    // points.
    ASSERT_GE(starts.size(), 3u);
    const QByteArray before = ReadAll(file);
    // Notes of the same length: the new file's writes start where these did.
    scene.SetNotes(QByteArray("notes two"));
    // Of five writes, for example, these are numbers 0, 2 and 4.
    for (const qint64 from : {starts.front(), starts[starts.size() / 2], starts.back()}) {
        SCOPED_TRACE(from);
        log.clear();
        {
            // Refuses the write at that place and those further on, as a full disk would, and lets
            // the earlier ones pass.
            test::TWriteFaults full(
                [&](const QString& path, qint64 at) { return path.startsWith(folder) && at >= from; });
            EXPECT_FALSE(scene.SaveToFile(file));
        }
        EXPECT_EQ(ReadAll(file), before);
        EXPECT_EQ(scene.SceneFilename, file);
        ASSERT_EQ(log.size(), 1);
        EXPECT_TRUE(log[0].contains(QLatin1String("cannot be written"))) << log[0].toStdString();
        // The folder must hold the old file and nothing else, whatever the save had begun to write
        // beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("disk.gmf")})
            << "no temporary file is left";
    }
    scene.Clean();
    ASSERT_NE(scene.GetDib(0), nullptr);
    EXPECT_EQ(scene.GetDib(0)->Width(), 4);
    ASSERT_TRUE(scene.SaveToFile(file)) << "with room on the disk again";
    // The second notes are in the file at last, so the earlier failures did not lose the change.
    EXPECT_NE(ReadAll(file), before);
}

TEST_F(SceneFile, TheWriterRefusesWhatItsFieldsCannotHold)
{
    // Each case goes past what the format can hold. The length of the notes has two bytes, so
    // 65535 is the most and 65536 the first refused. Procedures and scripts are counted together:
    // 65535 and 2 make the 65537 of the message.
    struct Case {
        const char* name;
        std::function<void(TDGScene&)> make;
        const char* reason;
    };
    const Case cases[] = {
        {"65,536 scripts",
         [this](TDGScene& s) {
             for (int i = 0; i < 65536 - 1; ++i)
                 s.ProcList().push_back(std::make_unique<TSceneProcedure>());
             s.Scripts().Set(smOnInit, engine.ParseMacroText(QStringLiteral("x")));
             s.Scripts().Set(smProc, engine.ParseMacroText(QStringLiteral("x")));
         },
         "65537 scripts and procedures"},
        {"notes over 65,535 bytes", [](TDGScene& s) { s.SetNotes(QByteArray(65536, 'n')); },
         "notes of 65536 bytes"},
        {"import list of 80 characters", [](TDGScene& s) { s.SceneToImport = QString(80, u'a'); },
         "80 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the scene that logs to it, so it is destroyed after the scene.
        QStringList lines;
        const std::unique_ptr<TDGScene> s = LoggedScene(lines);
        c.make(*s);
        const QString file = Path(QStringLiteral("refused.gmf"));
        EXPECT_FALSE(s->SaveToFile(file));
        // A refused save must not leave even an empty file behind.
        EXPECT_FALSE(QFile::exists(file));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].contains(QLatin1String(c.reason))) << lines[0].toStdString();
    }
}

TEST_F(SceneFile, ImportsRenumberJoinAndDropDuplicates)
{
    TDGScene other(mixer, engine, registry, TCanvasQuality::HighQuality);
    other.AddDib(Picture(7, 7, 0xFF00FF00), QString());
    // Set in the imported scene to make the case harder: although the entry loads on use, its data
    // has to be in memory once the import is over.
    other.GetDibEntry(0)->SetLoadWhenUsed(true);
    other.AddSound(QByteArray("imported"))->SetSoundName(QStringLiteral("New"));
    other.Scripts().Set(smOnInit, engine.ParseMacroText(QStringLiteral("imported init")));
    other.Scripts().Set(smOnClose, engine.ParseMacroText(QStringLiteral("imported close")));
    auto dup = std::make_unique<TSceneProcedure>();
    // Differs from the host's "Sum" in case alone, which is enough to count as a duplicate: the
    // host keeps its own and takes in only Fresh.
    dup->Name = QStringLiteral("SUM");
    other.ProcList().push_back(std::move(dup));
    auto fresh = std::make_unique<TSceneProcedure>();
    fresh->Name = QStringLiteral("Fresh");
    other.ProcList().push_back(std::move(fresh));
    const QString part = Path(QStringLiteral("part.gmf"));
    ASSERT_TRUE(other.SaveToFile(part));

    Fill(scene, engine);
    // The folder and the extension of the first name do not matter: part.gmf beside the host is
    // what gets imported. The second name has no file, and the host must load all the same.
    scene.SceneToImport = QStringLiteral("x\\part.txt; missing");
    const QString host = Path(QStringLiteral("host.gmf"));
    ASSERT_TRUE(scene.SaveToFile(host));
    ASSERT_TRUE(scene.LoadFromFile(host)) << scene.LastLoadError().toStdString();
    ASSERT_EQ(scene.DibCount(), 3);
    ASSERT_EQ(scene.SoundCount(), 3);
    // Imported entries come after the host's own two, so the part's sound 0 becomes sound 2.
    EXPECT_EQ(scene.GetSoundName(QStringLiteral("new")), 2);
    // Where both have the script, the imported text goes in front and a line break joins them. The
    // host has no closing script, so there the imported one stands alone.
    EXPECT_EQ(scene.Scripts().Get(smOnInit)->Decode(0), QStringLiteral("imported init\r\nInit line"));
    EXPECT_EQ(scene.Scripts().Get(smOnClose)->Decode(0), QStringLiteral("imported close"));
    ASSERT_EQ(scene.ProcList().size(), 2u);
    EXPECT_EQ(scene.ProcList()[1]->Name, QStringLiteral("Fresh"));

    // Imported data stays in memory: its places belong to the other file.
    scene.Clean();
    ASSERT_NE(scene.GetDib(2), nullptr);
    EXPECT_EQ(scene.GetDib(2)->Width(), 7);
    scene.PlayMSSoundItem(nullptr, 1, 2, false);
    EXPECT_EQ(scene.GetSoundEntry(2)->Buffer(), QByteArray("imported"));
    // And a save of the host puts it in its own file.
    ASSERT_TRUE(scene.SaveToFile(Path(QStringLiteral("merged.gmf"))));
    TDGScene back(mixer, engine, registry, TCanvasQuality::HighQuality);
    ASSERT_TRUE(back.LoadFromFile(Path(QStringLiteral("merged.gmf"))));
    EXPECT_EQ(back.GetDib(2)->Width(), 7);
}

TEST_F(SceneFile, AnImportOfABrokenFileChangesNothing)
{
    Fill(scene, engine);
    QByteArray bytes = HandMadeVersion8();
    // Leaves 3 of the script's 6 bytes. The sound before it is whole, so the counts below also
    // show that nothing is merged before the rest has been read.
    WriteAll(Path(QStringLiteral("cut.gmf")), bytes.left(bytes.size() - 3));
    EXPECT_FALSE(scene.ImportFromFile(Path(QStringLiteral("cut.gmf"))));
    EXPECT_EQ(scene.SoundCount(), 2);
    EXPECT_EQ(scene.Scripts().Get(smOnInit)->Decode(0), QStringLiteral("Init line"));
    EXPECT_EQ(scene.OffsetDibID(), 0);
}

TEST_F(SceneFile, ProgressEndsAtItsMaximum)
{
    Fill(scene, engine);
    const QString file = Path(QStringLiteral("progress.gmf"));
    ASSERT_TRUE(scene.SaveToFile(file));
    std::vector<std::pair<int, int>> steps;
    scene.OnProgress = [&](TDGScene*, int max, int pos) { steps.emplace_back(max, pos); };
    ASSERT_TRUE(scene.LoadFromFile(file));
    ASSERT_FALSE(steps.empty());
    // The maximum of 4 equals the two pictures and two sounds that Fill adds. The first report
    // comes at 0, before anything is counted.
    EXPECT_EQ(steps.front(), std::make_pair(4, 0));
    EXPECT_EQ(steps.back(), std::make_pair(4, 4));
}

}  // namespace
}  // namespace kv::test
