/*
 * Changes a scene over sixteen frames and after each one compares the renderer's picture with a
 * plain draw of the same scene. The run is made twice, with banding off and with banding forced.
 * CompareWithPlainDraw supplies both pictures and their difference, while the damage region from
 * Wait tells whether the frame was redrawn in part.
 */
#include "graphics/image/dib_object.h"
#include "scene/player/render_identity.h"
#include "test_support.h"

#include <QRadialGradient>

namespace kv::test {
namespace {

using PlayerIdentity = TPlayerFixture;

constexpr int SceneWidth = 160, SceneHeight = 120;

// A soft disc with see-through edges, so blending and sampling show.
std::unique_ptr<TDibObject> Disc(int size, QColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QRadialGradient g(size / 2.0, size / 2.0, size / 2.0);
    g.setColorAt(0, colour);
    g.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(0, 0, size, size);
    // The painter is ended before the image is handed over, so none is still active on it.
    p.end();
    auto dib = std::make_unique<TDibObject>();
    dib->AssignBitmap(image);
    return dib;
}

struct TMode {
    const char* name;
    TBanding banding;
};

TEST_F(PlayerIdentity, BandsAndDamageShowWhatAPlainDrawShowsWhileObjectsChange)
{
    const TMode modes[] = {{"damage only", TBanding::Never}, {"in bands", TBanding::Always}};
    for (const TMode& mode : modes) {
        struct TRow : TPlayerFixture {
            void TestBody() override {}
        } f;
        const QString file = f.WriteScene(QStringLiteral("identity.gmf"), [](TDGScene& scene) {
            // WriteSceneFile sets 64 x 48 before it calls this function, so these sizes replace
            // the default.
            scene.SetDibAttr(SceneWidth, SceneHeight);
            scene.SetViewTo(SceneWidth, SceneHeight);
        });
        ASSERT_EQ(f.player.LoadFromFile(file), 0);
        f.player.Renderer().SetBanding(mode.banding);
        TDGScene& scene = f.player.MainScene();
        std::vector<std::unique_ptr<TDibObject>> pictures;
        const auto add = [&](const QString& name, float x, float y, int size, QColor colour) {
            pictures.push_back(Disc(size, colour));
            auto obj = f.Object(name, x, y, size, size);
            obj->SetExternalDib(pictures.back().get());
            TDGObjBase* raw = obj.get();
            scene.AddObject(std::move(obj));
            return raw;
        };
        std::vector<TDGObjBase*> objs;
        // Neighbours lie 22 and 9 pixels apart but are 40 wide, so they overlap by 18 x 31 pixels
        // and a change to one disc means blending others again.
        for (int i = 0; i < 6; ++i)
            objs.push_back(
                add(QStringLiteral("o%1").arg(i), 10 + 22 * i, 20 + 9 * i, 40, QColor::fromHsv(i * 60, 200, 230)));
        f.player.SetActive(true);
        int partial = 0;
        for (int n = 0; n < 16; ++n) {
            // Two move every frame, one by half pixels.
            objs[0]->SetPosition(10 + 3 * n, 20 + 2 * n);
            // Odd frames land on half pixels: n = 1 gives 33.5.
            objs[1]->SetPosition(32 + 1.5f * n, 29);
            if (n == 3)
                objs.push_back(add(QStringLiteral("late"), 70, 60, 50, Qt::white));
            if (n == 5)
                objs[2]->ChangeVisible(false);
            if (n == 9)
                objs[2]->ChangeVisible(true);
            if (n == 7)
                scene.PrepareMove(0, objs[3], nullptr);
            if (n == 11)
                scene.PrepareMove(1, objs[1], nullptr);
            // From here on objs[4] must not be used; the steps above touch indexes 0 to 3 only.
            if (n == 12)
                scene.DeleteThis(objs[4]);
            f.Frames(1);
            const TFrameResult result = f.player.Renderer().Wait();
            // The comparison adds 1 when the damage is anything but the full view.
            partial += result.Damage != QRegion(0, 0, SceneWidth, SceneHeight);
            const TIdentity identity = CompareWithPlainDraw(f.player);
            EXPECT_LE(identity.Difference, IdentityTolerance(mode.banding)) << mode.name << ", frame " << n;
            // Frame 8 is saved while objs[2] is hidden. Both modes write the plain picture under
            // one name, so the later run's stays.
            if (n == 8) {
                const QString name = mode.banding == TBanding::Never ? "damage" : "bands";
                identity.Shown.save(OutputPath(QStringLiteral("player_identity_%1.png").arg(name)));
                identity.Plain.save(OutputPath(QStringLiteral("player_identity_plain.png")));
            }
        }
        // Most frames change a little: they must have been drawn as damage.
        EXPECT_GE(partial, 10) << mode.name;
    }
}

}  // namespace
}  // namespace kv::test
