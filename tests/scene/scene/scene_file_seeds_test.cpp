// The seeds of the scene-file fuzz harness, kept in tests/data/scene_file:
// scenes the writer makes, with every kind of entry and record, and the ways
// such a file breaks, so that fuzzing starts past the header checks. They
// are the writer's bytes: a seed that differs from what the writer makes now
// fails here, and the new bytes are left in tests/output/scene_file for
// copying over when the change is meant (stored scene files do not change
// their form, so mostly it is not).
#include "scene/media/dib_entry.h"
#include "scene/media/sound_entry.h"
#include "scene/object/macro_list.h"
#include "scene/scene/scene_file_head.h"
#include "scene/scene/scene_fixture.h"
#include "scene/scene/test_kinds.h"
#include "test_support.h"

#include <QDir>

namespace kv::test {
namespace {

struct TSeed {
    QString name;
    QByteArray bytes;
    bool reads;
};

struct SceneFileSeeds : TSceneFixture {
    SceneFileSeeds() { RegisterTestKinds(registry); }

    // Pictures in the file, loaded on use and outside it; sounds; scene
    // scripts and a procedure; notes, an import list, sizes; objects of a
    // kind with a picture and of one without.
    void FillEveryKind()
    {
        scene.AddDib(Picture(4, 3, 0xFF2060A0), QStringLiteral("in the file"));
        scene.AddDib(Picture(3, 2, 0x80FF0000), QStringLiteral("on use"));
        scene.GetDibEntry(1)->SetLoadWhenUsed(true);
        scene.AddDib(Picture(2, 2, 0xFF00FF00), QStringLiteral("outside"));
        scene.GetDibEntry(2)->SetStoredInFile(true);
        scene.GetDibEntry(2)->SetFilename(QStringLiteral("outside"));
        TSoundEntry* knock = scene.AddSound(QByteArray("RIFF-knock"));
        knock->SetSoundName(QStringLiteral("Knock"));
        knock->SetSoundStyle(3);
        scene.AddSound(QByteArray("bell"))->SetSoundName(QStringLiteral("Chuông"));
        scene.Scripts().Set(smOnInit, engine.ParseMacroText(QStringLiteral("Show Ball")));
        scene.Scripts().Set(TSceneScripts::KeyUp(13), engine.ParseMacroText(QStringLiteral("Hide Ball")));
        auto proc = std::make_unique<TSceneProcedure>();
        proc->Name = QStringLiteral("Twice");
        proc->Params = {{QStringLiteral("$n"), 2}};
        proc->ReturnKind = 2;
        proc->Body = engine.ParseMacroText(QStringLiteral("@Result := $n * 2"));
        scene.ProcList().push_back(std::move(proc));
        scene.SetNotes(QByteArray("notes of the designer"));
        scene.SceneToImport = QStringLiteral("Shared.gmf");
        scene.DisableAutoDrawing = true;
        scene.SetEnableSize(true, true);
        scene.SetDibAttr(800, 600);
        scene.SetViewTo(400, 300);
        auto ball = NewObject(QStringLiteral("Ball"), PictureKind, 0);
        ball->Count = 12;
        ball->SetPosition(10.5f, 20);
        ball->SetMacro(msClick, engine.ParseMacroText(QStringLiteral("Hide THIS")));
        scene.AddObject(std::move(ball));
        scene.AddObject(NewObject(QStringLiteral("Later"), PictureKind, 1));
        scene.AddObject(NewObject(QStringLiteral("Counter")));
    }

    QByteArray Written(const QString& name)
    {
        const QString file = Path(name);
        EXPECT_TRUE(scene.SaveToFile(file)) << log.join(u'\n').toStdString();
        return ReadAll(file);
    }

    // The whole scenes, then the scene with every kind cut short or
    // changed where each part of it starts.
    std::vector<TSeed> Seeds()
    {
        const QByteArray empty = Written(QStringLiteral("empty.gmf"));
        FillEveryKind();
        const QByteArray whole = Written(QStringLiteral("every_kind.gmf"));
        TDGScene back(mixer, engine, registry, TCanvasQuality::HighQuality);
        EXPECT_TRUE(back.LoadFromFile(Path(QStringLiteral("every_kind.gmf"))))
            << back.LastLoadError().toStdString();
        if (back.DibCount() != 3 || back.SoundCount() != 2)
            return {};
        const qsizetype head = TSceneFileHead::SignatureSize;
        const qsizetype pictures = head + TSceneFileHead::HeaderSize + back.Notes().size() +
            TSceneFileHead::ImportNamesSize + TSceneFileHead::SizesSize;
        const TDibEntry& lastPicture = *back.GetDibEntry(2);
        const qsizetype sounds = lastPicture.Position() + lastPicture.Size();
        const TSoundEntry& lastSound = *back.GetSoundEntry(1);
        const qsizetype scripts = lastSound.Position() + lastSound.Size();
        const qsizetype objects = back.ObjectPositionInFile();
        auto with = [&](qsizetype at, QByteArray bytes) {
            return QByteArray(whole).replace(at, bytes.size(), bytes);
        };
        return {
            {QStringLiteral("empty.gmf"), empty, true},
            {QStringLiteral("every_kind.gmf"), whole, true},
            {QStringLiteral("cut_in_header.gmf"), whole.left(head + 20), false},
            {QStringLiteral("cut_in_notes.gmf"), whole.left(head + TSceneFileHead::HeaderSize + 4), false},
            {QStringLiteral("cut_in_picture.gmf"), whole.left(pictures + 20), false},
            {QStringLiteral("cut_in_sound.gmf"), whole.left(sounds + 4), false},
            {QStringLiteral("cut_in_scripts.gmf"), whole.left(scripts + 4), false},
            {QStringLiteral("cut_in_object.gmf"), whole.left(whole.size() - 2), false},
            {QStringLiteral("unknown_kind.gmf"), with(objects + 2, QByteArray(1, char(99))), false},
            {QStringLiteral("huge_picture_count.gmf"), with(head + 4, QByteArray("\xff\xff\xff\x7f", 4)), false},
            {QStringLiteral("negative_object_count.gmf"), with(head, QByteArray("\xff\xff\xff\xff", 4)), false},
        };
    }
};

TEST_F(SceneFileSeeds, TheStoredSeedsAreTheWritersBytesAndBreakWhereTheySay)
{
    const std::vector<TSeed> seeds = Seeds();
    ASSERT_FALSE(seeds.empty());
    for (const TSeed& seed : seeds) {
        SCOPED_TRACE(seed.name.toStdString());
        TDGScene read(mixer, engine, registry, TCanvasQuality::HighQuality);
        const QString file = Path(QStringLiteral("read.gmf"));
        WriteAll(file, seed.bytes);
        EXPECT_EQ(read.LoadFromFile(file), seed.reads) << read.LastLoadError().toStdString();
        if (DataFile(QStringLiteral("scene_file/") + seed.name) == seed.bytes)
            continue;
        QDir().mkpath(OutputPath(QStringLiteral("scene_file")));
        WriteAll(OutputPath(QStringLiteral("scene_file/") + seed.name), seed.bytes);
        ADD_FAILURE() << "tests/data/scene_file/" << seed.name.toStdString()
                      << " is not what the writer makes now; its bytes are in "
                      << OutputPath(QStringLiteral("scene_file")).toStdString();
    }
}

}  // namespace
}  // namespace kv::test
