/*
 * Loads each of the six course scenes into a player of its own, advances it by one tick of the
 * test's clock and compares the colours at known points of the picture. The clock belongs to the
 * fixture and runs on from scene to scene.
 */
#include "course/course_fixture.h"
#include "course_spots.h"
#include "font_faces.h"
#include "sample_course/course_layout.h"
#include "scene/player/dg_player.h"
#include "scene/render/frame_renderer.h"
#include "test_support.h"

#include <QImage>

namespace kv::test {
namespace {

using CourseFrames = TCourseFixture;

struct TSceneLook {
    const char* scene;
    TSpots spots;
};

TEST_F(CourseFrames, EachSceneDrawsItsTitlePlateAndPictureWhereTheTestsLook)
{
    ASSERT_TRUE(TheFacesOfTheFontTableAreInstalled());
    const TSceneLook looks[] = {
        {course::MenuScene, MenuSpots()},       {course::Lesson1Scene, Lesson1Spots()},
        {course::Lesson2Scene, Lesson2Spots()}, {course::Lesson3Scene, Lesson3Spots()},
        {course::Lesson4Scene, Lesson4Spots()}, {course::Lesson5Scene, Lesson5Spots()},
    };
    for (const TSceneLook& look : looks) {
        SCOPED_TRACE(look.scene);
        TDGPlayer player(mixer, engine, registry, clock, TDGPlayer::TFrameTimer::Manual);
        ASSERT_EQ(player.LoadFromFile(File(look.scene)), 0);
        player.SetActive(true);
        clock.Advance(30);
        player.Tick();
        // Waits for the drawing to finish before the picture is read.
        player.Renderer().Wait();
        const QImage frame = player.Renderer().Picture().convertToFormat(QImage::Format_ARGB32);
        // Saved before the checks, so that a failing scene still leaves its picture to look at.
        frame.save(
            OutputPath(QStringLiteral("course_%1.png").arg(QFileInfo(QLatin1String(look.scene)).baseName())));
        // A wrong size ends the test here, as the spots could then lie outside the picture.
        ASSERT_EQ(frame.size(), QSize(course::SceneWidth, course::SceneHeight));
        for (const auto& [at, colour] : look.spots) {
            const QRgb seen = frame.pixel(at);
            EXPECT_TRUE(NearColour(seen, colour))
                << "at (" << at.x() << ", " << at.y() << "): " << std::hex << seen << " for " << colour;
        }
    }
}

}  // namespace
}  // namespace kv::test
