#include "platform/audio_sounds.h"
#include "scene/media/bass_sound_item.h"
#include "scene/media/bass_sound_manager.h"
#include "scene/object/dg_obj_group.h"
#include "scene/player/player_fixture.h"

namespace kv::test {
namespace {

// The sounds of objects that are freed while the sound waits in the queue or
// plays: the scene goes on with the sound and reports it to nobody.
struct PlayerSoundOwners : TPlayerFixture {
    // The main scene with one sound of 100 ms, playing.
    void Start()
    {
        const QString file = WriteScene(QStringLiteral("a.gmf"), [](TDGScene& scene) {
            scene.AddSound(EncodeSound(std::vector<int16_t>(4410, 4096), 44100, 1, WavFormat));
        });
        ASSERT_EQ(player.LoadFromFile(file), 0);
        player.SetActive(true);
    }

    TDGScene& Scene() { return player.MainScene(); }

    // The owners of the sounds that play, "-" for none.
    QStringList Owners()
    {
        QStringList out;
        const TBassSoundManager& manager = *Scene().SoundManager();
        for (qsizetype i = 0; i < manager.Count(); ++i) {
            const TDGObjBase* owner = manager.Item(i)->ObjectID.Get();
            out.append(owner ? owner->ObjName() : QStringLiteral("-"));
        }
        return out;
    }
};

TEST_F(PlayerSoundOwners, ASoundQueuedByAnObjectDeletedBeforeTheQueuePlaysHasNoOwner)
{
    Start();
    Scene().AddObject(Object(QStringLiteral("o"), 0, 0, 8, 8, {{msSoundEnd, QStringLiteral("o ended")}}));
    Frames(1);
    // A click script between two frames: play a sound, then delete itself.
    TDGObjRef owner = Scene().GetObjectName(QStringLiteral("o"));
    ASSERT_TRUE(owner);
    ASSERT_TRUE(Scene().PlaySoundItem(0, owner.Get(), 1));
    Scene().DeleteThis(owner.Get());
    runs.clear();
    Frames(1);
    EXPECT_FALSE(owner) << "freed at the start of the frame";
    EXPECT_EQ(Owners(), QStringList{"-"}) << "the queued sound plays, for nobody";
    Frames(4);
    EXPECT_EQ(Scene().SoundManager()->Count(), 0);
    EXPECT_TRUE(runs.isEmpty()) << runs.join(u',').toStdString();
}

// A group whose member plays a sound is deleted; the member goes with it,
// and so does every tie of the sound to it.
TEST_F(PlayerSoundOwners, TheSoundOfAMemberOfADeletedGroupGoesOnWithoutItsOwner)
{
    struct Case {
        const char* name;
        std::function<void(TDGScene&)> after;  // in the frame after the deletion
    };
    const Case cases[] = {
        {"the sound ends", [](TDGScene&) {}},
        {"every sound is stopped", [](TDGScene& scene) { scene.StopSound(nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        auto group = std::make_unique<TDGObjGroup>();
        group->SetObjName(QStringLiteral("g"));
        group->ChangeVisible(true);
        group->ChangeActive(true);
        auto member = Object(QStringLiteral("m"), 0, 0, 8, 8, {{msSoundEnd, QStringLiteral("m ended")}});
        // As the scene's reader leaves a group's members: in the scene, in the group.
        member->ChangeParent(&Scene());
        TDGObjRef held = member.get();
        group->AddObject(std::move(member));
        Scene().AddObject(std::move(group));
        Frames(1);
        Scene().PlayMSSoundItem(held.Get(), 1, 0, false);
        ASSERT_EQ(Owners(), QStringList{"m"});
        Scene().DeleteThis(Scene().GetObjectName(QStringLiteral("g")));
        runs.clear();
        Frames(1);
        EXPECT_FALSE(held) << "freed with its group";
        EXPECT_EQ(Owners(), QStringList{"-"});
        c.after(Scene());
        Frames(4);
        EXPECT_EQ(Scene().SoundManager()->Count(), 0);
        EXPECT_TRUE(runs.isEmpty()) << runs.join(u',').toStdString();
    }
}

// A queued sound paused by either pause, for far longer than it lasts, is
// not over: it ends once the rest of it has played after the resume.
TEST_F(PlayerSoundOwners, APausedSoundEndsOnlyAfterTheRestOfItPlays)
{
    struct Case {
        const char* name;
        std::function<void(TDGPlayer&)> pause, resume;
    };
    const Case cases[] = {
        {"the scene's pause", [](TDGPlayer& p) { p.MainScene().SceneTask(stScenePause, 0, 0, QString()); },
         [](TDGPlayer& p) { p.MainScene().SceneTask(stSceneResume, 0, 0, QString()); }},
        {"the player's pause", [](TDGPlayer& p) { p.Pause(); }, [](TDGPlayer& p) { p.Resume(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        Scene().AddObject(Object(QStringLiteral("o"), 0, 0, 8, 8, {{msSoundEnd, QStringLiteral("o ended")}}));
        Frames(1);
        ASSERT_TRUE(Scene().PlaySoundItem(0, Scene().GetObjectName(QStringLiteral("o")), 1));
        Frames(2);
        ASSERT_EQ(Owners(), QStringList{"o"});
        runs.clear();
        c.pause(player);
        Frames(10);
        EXPECT_EQ(Owners(), QStringList{"o"});
        c.resume(player);
        Frames(1);
        EXPECT_TRUE(runs.isEmpty()) << runs.join(u',').toStdString();
        Frames(3);
        EXPECT_EQ(runs, QStringList{"o ended"});
        EXPECT_EQ(Scene().SoundManager()->Count(), 0);
    }
}

}  // namespace
}  // namespace kv::test
