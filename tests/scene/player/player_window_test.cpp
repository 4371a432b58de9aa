#include "scene/player/player_pictures.h"
#include "test_support.h"

#include <QCoreApplication>
#include <cmath>

namespace kv::test {
namespace {

using PlayerWindow = TPlayerFixture;

// A fresh player for each row of a table.
struct TRowPlayer : TPlayerFixture {
    void TestBody() override {}
};

// A scene of a background and one box whose place the test moves.
struct TMovingBox {
    explicit TMovingBox(TPlayerFixture& f) : f(f)
    {
        f.steps[QStringLiteral("fill back")] = [&f](TScriptRun&) {
            f.player.MainScene().Canvas().Context()->FillRect(QRectF(0, 0, 64, 48), 0x00336699, 100);
        };
        f.steps[QStringLiteral("fill box")] = [this, &f](TScriptRun&) {
            f.player.MainScene().Canvas().Context()->FillRect(QRectF(box), 0x000000FF, 100);
        };
        const QString file = f.WriteScene(QStringLiteral("moving.gmf"), [](TDGScene&) {});
        EXPECT_EQ(f.player.LoadFromFile(file), 0);
        f.player.MainScene().AddObject(
            f.Object(QStringLiteral("back"), 0, 0, 64, 48, {{msDraw, QStringLiteral("fill back")}}));
        f.player.MainScene().AddObject(
            f.Object(QStringLiteral("box"), 0, 0, 64, 48, {{msDraw, QStringLiteral("fill box")}}));
    }

    // The same scene painted straight at a scale.
    QImage Plain(QSize size) const
    {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        // As the scene's high-quality canvas draws: edges that fall between
        // pixels at this scale are blended.
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size.width() / 64.0, size.height() / 48.0);
        p.fillRect(QRectF(0, 0, 64, 48), ToQColor(0x00336699));
        p.fillRect(QRectF(box), ToQColor(0x000000FF));
        return image;
    }

    TPlayerFixture& f;
    QRect box{4, 6, 20, 14};
};

TEST_F(PlayerWindow, TheFrameIsDrawnAtTheWindowsSizeAndItsDamageInItsPixels)
{
    struct Case {
        const char* name;
        QSize target;
    };
    const Case cases[] = {
        {"double", {128, 96}}, {"one and a half", {96, 72}}, {"smaller", {48, 36}}, {"scene's own", {}}};
    for (const Case& c : cases) {
        TRowPlayer f;
        TMovingBox scene(f);
        f.player.SetTargetSize(c.target);
        QRegion damage;
        f.player.OnRepaint = [&](const TFrameResult& r) { damage = r.Damage; };
        f.player.SetActive(true);
        f.Frames(1);
        const QSize size = c.target.isEmpty() ? QSize(64, 48) : c.target;
        const QImage shown = Presented(f.player).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(shown.size(), size) << c.name;
        shown.save(OutputPath(QStringLiteral("player_window_%1x%2.png").arg(size.width()).arg(size.height())));
        EXPECT_LE(MaxDifference(shown, scene.Plain(size)), 1) << c.name;

        // The box moves: the damage covers its old and new place in the
        // window's pixels, and the rest keeps its pixels.
        const QRect old = scene.box;
        scene.box.translate(20, 10);
        f.Frames(1);
        f.player.Renderer().Wait();
        QCoreApplication::processEvents();
        const double sx = size.width() / 64.0, sy = size.height() / 48.0;
        const auto scaled = [&](QRect r) {
            return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy).toAlignedRect();
        };
        const QRegion moved =
            QRegion(scaled(old).adjusted(1, 1, -1, -1)) | scaled(scene.box).adjusted(1, 1, -1, -1);
        EXPECT_TRUE(moved.subtracted(damage).isEmpty()) << c.name;
        EXPECT_TRUE(damage
                        .subtracted(QRegion(scaled(old).adjusted(-3, -3, 3, 3)) |
                                    QRegion(scaled(scene.box).adjusted(-3, -3, 3, 3)))
                        .isEmpty())
            << c.name;
        EXPECT_LE(MaxDifference(Presented(f.player).convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                scene.Plain(size)),
                  1)
            << c.name;
    }
}

TEST_F(PlayerWindow, ALoadShowsTheWaitingIndicatorOverTheLastFrame)
{
    BoxScene(*this, {{"back", QRect(0, 0, 64, 48), 0x00336699}});
    const QString again = Path(QStringLiteral("boxes.gmf"));
    player.SetActive(true);
    Frames(1);
    const QImage before = Presented(player).copy();
    QImage waiting;
    player.OnRepaint = [&](const TFrameResult&) {
        if (player.Waiting())
            waiting = player.Renderer().Picture().copy();
    };
    const auto check = [&](const char* name) {
        ASSERT_FALSE(waiting.isNull()) << name;
        waiting.save(OutputPath(QStringLiteral("player_waiting.png")));
        // A veil darkens the last frame...
        const QColor corner = waiting.pixelColor(2, 2);
        EXPECT_NEAR(corner.red(), 0x99 * 55 / 100, 2) << name;
        EXPECT_NEAR(corner.blue(), 0x33 * 55 / 100, 2) << name;
        // ...and the brightest dot of the ring stands where the clock says.
        const int lead = int(clock.NowMs() / 100 % 8);
        const double angle = 2 * 3.14159265358979 * lead / 8;
        const QColor dot = waiting.pixelColor(int(32 + 4.8 * std::sin(angle)), int(24 - 4.8 * std::cos(angle)));
        EXPECT_EQ(dot, QColor(Qt::white)) << name;
        EXPECT_NE(waiting.pixelColor(32, 24), QColor(Qt::white)) << name << ": the ring is open in the middle";
        waiting = QImage();
    };
    // A load task that fails: the scene plays on and the frame before stays.
    player.MainScene().SceneTask(stLoadScene, 0, 0, Path(QStringLiteral("missing.gmf")));
    Frames(1);
    check("task");
    EXPECT_TRUE(player.Active());
    EXPECT_FALSE(player.Waiting());
    EXPECT_EQ(MaxDifference(Presented(player), before), 0);
    Frames(1);
    EXPECT_EQ(MaxDifference(Presented(player), before), 0);
    // The host's own load shows it too.
    clock.Advance(130);
    EXPECT_EQ(player.LoadFromFile(again), 0);
    check("host");
    EXPECT_FALSE(player.Waiting());
}

}  // namespace
}  // namespace kv::test
