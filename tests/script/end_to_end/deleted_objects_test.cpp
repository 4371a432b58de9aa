/*
 * Plays whole lessons in the player and checks that nothing still holds on to an object after a
 * script has buried it. Start writes a lesson to a file, loads it and switches it on; the tests
 * then click at points and step frames. A buried object is gone only after a frame has run, so
 * each test steps one before it looks for the object. Owners shows whom the running sounds belong
 * to, and `errors` has to stay empty throughout.
 */
#include "played_scenes_fixture.h"

#include "platform/audio_sounds.h"
#include "scene/media/bass_sound_item.h"
#include "scene/media/bass_sound_manager.h"
#include "scene/object/dg_obj_group.h"
#include "scene/scene/object_registry.h"

namespace kv::test {
namespace {

// Lessons whose scripts delete objects that other parts of the scene still
// name: a sound the object plays goes on for nobody, a formula that names it
// reads no object.
struct DeletedObjects : TPlayedScenesFixture {
    // Lessons go through a file and are read back, so the registry must know how to create a group
    // before one with a group is loaded.
    DeletedObjects() { registry.Add(TDGObjGroup::Kind, &CreateBlankObject<TDGObjGroup>, false, false); }

    // A new lesson with one sound of 100 ms and the objects `fill` adds,
    // playing.
    void Start(const std::function<void(TDGScene&)>& fill)
    {
        // A file loaded while the player plays waits to be switched on.
        player.SetActive(false);
        // The counter gives each lesson a file of its own, Lesson1.gmf and then Lesson2.gmf, when
        // a test starts more than one.
        const QString file = WriteScene(QStringLiteral("Lesson%1.gmf").arg(++lessons), [&](TDGScene& scene) {
            // 4410 samples at 44100 a second are the 100 ms that the frame counts in the tests
            // rely on.
            scene.AddSound(EncodeSound(std::vector<int16_t>(4410, 4096), 44100, 1, WavFormat));
            fill(scene);
        });
        player.SetDataPath(dir.path());
        ASSERT_EQ(player.LoadFromFile(file), 0);
        player.SetActive(true);
        Frames(1);
    }

    // The owners of the sounds that play, "-" for none.
    QStringList Owners()
    {
        QStringList out;
        const TBassSoundManager& manager = *player.MainScene().SoundManager();
        for (qsizetype i = 0; i < manager.Count(); ++i) {
            // The reference reads as null once its object has been freed, while the sound item
            // itself stays in the list.
            const TDGObjBase* owner = manager.Item(i)->ObjectID.Get();
            out.append(owner ? owner->ObjName() : QStringLiteral("-"));
        }
        return out;
    }

    int lessons = 0;
};

TEST_F(DeletedObjects, AClickThatQueuesASoundAndBuriesItsObjectPlaysTheSoundForNobody)
{
    Start([this](TDGScene& scene) {
        scene.AddObject(Object(QStringLiteral("Tap"), QRect(0, 0, 16, 16), msClick,
                               QStringLiteral("PlaySound THIS 0, 1\nBury THIS")));
    });
    Click(QPointF(8, 8));
    // In this one frame the queued sound starts and the object goes, so the sound must cope with
    // losing its owner around its very start.
    Frames(1);
    EXPECT_EQ(player.MainScene().GetObjectName(QStringLiteral("Tap")), nullptr);
    EXPECT_EQ(Owners(), QStringList{"-"});
    // Long enough for the 100 ms to run out; the sound has to leave the list by itself although it
    // has no owner.
    Frames(4);
    EXPECT_TRUE(Owners().isEmpty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(DeletedObjects, AMemberThatPlaysAndBuriesItsGroupLeavesItsSoundToNobody)
{
    struct Case {
        const char* name;
        bool stopAll;  // "StopSound NULL" after the deletion, else the sound ends by itself
    };
    for (const Case c : {Case{"the sound ends", false}, Case{"every sound is stopped", true}}) {
        SCOPED_TRACE(c.name);
        Start([this](TDGScene& scene) {
            // The group owns Voice, so burying Page also frees the member whose script is giving
            // the order.
            auto page = std::make_unique<TDGObjGroup>();
            page->SetObjName(QStringLiteral("Page"));
            page->ChangeVisible(true);
            page->ChangeActive(true);
            page->AddObject(Object(QStringLiteral("Voice"), QRect(0, 0, 16, 16), msClick,
                                   QStringLiteral("PlayMSSound THIS 0, 1\nBury Page")));
            scene.AddObject(std::move(page));
            scene.AddObject(
                Object(QStringLiteral("Hush"), QRect(32, 0, 16, 16), msClick, QStringLiteral("StopSound NULL")));
        });
        Click(QPointF(8, 8));
        // PlayMSSound starts at once and the burial waits for the next frame, so right after the
        // click the sound still has its owner.
        EXPECT_EQ(Owners(), QStringList{"Voice"});
        Frames(1);
        EXPECT_EQ(player.MainScene().GetObjectName(QStringLiteral("Voice")), nullptr) << "freed with its group";
        EXPECT_EQ(Owners(), QStringList{"-"});
        if (c.stopAll) {
            // The point lies in Hush, which covers x from 32 to 47 and is not in the group, so it
            // outlives Page.
            Click(QPointF(40, 8));
            EXPECT_TRUE(Owners().isEmpty()) << "stopped before its end";
        }
        // Run in both cases, past the time at which the sound would have ended, so that an early
        // stop is also followed through.
        Frames(4);
        EXPECT_TRUE(Owners().isEmpty());
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
}

TEST_F(DeletedObjects, AFormulaThatNamesABuriedObjectReadsNoObject)
{
    Start([this](TDGScene& scene) {
        auto ball = Object(QStringLiteral("Ball"), QRect(0, 0, 16, 16), msClick, QStringLiteral("Bury THIS"));
        ball->SetTag(41);
        scene.AddObject(std::move(ball));
        scene.AddObject(Object(QStringLiteral("Read"), QRect(32, 0, 16, 16), msClick,
                               QStringLiteral("THIS.Tag := Ball.Tag + 1")));
    });
    // Only Ball is buried in this lesson, so this pointer stays good to the end of the test.
    auto* read = dynamic_cast<TShowObject*>(player.MainScene().GetObjectName(QStringLiteral("Read")));
    ASSERT_TRUE(read);
    Click(QPointF(40, 8));
    Click(QPointF(8, 8));
    // Without this frame Ball would still be there and the second reading would give 42 again.
    Frames(1);
    ASSERT_EQ(player.MainScene().GetObjectName(QStringLiteral("Ball")), nullptr);
    Click(QPointF(40, 8));
    // The first click reads the tag, 41 + 1 = 42. After the burial the same formula finds no
    // object, its tag counts as 0, and the result is 1.
    EXPECT_EQ(read->Shown, (std::vector<double>{42, 1}))
        << "bound to Ball when the script was, read after it went";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

}  // namespace
}  // namespace kv::test
