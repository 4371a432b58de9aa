/*
 * Checks what a player passes to its host through callbacks: script events, load progress,
 * requests for data blocks and the drawing of external objects. The tests set handlers, step
 * frames by hand and compare what the handlers recorded with what is expected. StartBoth supplies
 * a main and a sub scene where both have to behave alike. Scripts are plain texts: steps maps a
 * text to an action and runs logs it, and the drawing test lets the host write into the same log
 * to show the order between the two.
 */
#include "graphics/draw/dib_context.h"
#include "scene/handles/held_objects.h"
#include "scene/handles/object_manager.h"
#include "scene/object/dg_obj_group.h"
#include "scene/object/shown_object.h"
#include "scene/player/player_fixture.h"
#include "scene/render/frame_renderer.h"
#include "test_support.h"

namespace kv::test {
namespace {

using PlayerHostEvents = TPlayerFixture;

// An external object: the host knows it by its number and draws it.
class TExternalObject : public TRecordingObject {
public:
    // The number given here is the one the host's drawing handler receives as id.
    explicit TExternalObject(int16_t id) : FId(id) {}
    int16_t ExternalID() const override { return FId; }

private:
    int16_t FId;
};

// The fixture's registry has no entry for this kind; the test builds such objects itself instead
// of having them created by kind.
constexpr uint8_t ExternalKind = 255;

// Main scene "main" with an object that raises what step "raise" says,
// and the sub scene "sub" loaded above it with one of its own.
void StartBoth(TPlayerFixture& f)
{
    // The order matters: the sub scene is asked for through the active main scene and is in place
    // once a frame has run, so its object can be added only after that frame. A failed ASSERT ends
    // this helper, not the test that called it.
    const QString main = f.WriteScene(QStringLiteral("main.gmf"), [](TDGScene&) {});
    const QString sub = f.WriteScene(QStringLiteral("sub.gmf"), [](TDGScene&) {});
    ASSERT_EQ(f.player.LoadFromFile(main), 0);
    f.player.MainScene().AddObject(
        f.Object(QStringLiteral("m"), 0, 0, 10, 10, {{msAction, QStringLiteral("raise")}}));
    f.player.SetActive(true);
    f.player.MainScene().SceneTask(stLoadSubScene, 0, 0, sub);
    f.Frames(1);
    ASSERT_EQ(f.player.SubScene().SceneFilename, sub);
    f.player.SubScene().AddObject(
        f.Object(QStringLiteral("s"), 0, 0, 10, 10, {{msAction, QStringLiteral("raise")}}));
    f.Frames(1);
}

TEST_F(PlayerHostEvents, UserAndStringEventsReachTheHostFromBothScenesRounded)
{
    struct Case {
        double p1, p2;
        int32_t want1, want2;
    };
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. A value beyond the 32-bit
    // range is held at its limit, so 1e12 becomes INT32_MAX.
    const Case cases[] = {{2.5, -2.5, 2, -2}, {3.5, 0.49, 4, 0}, {-7.6, 1e12, -8, INT32_MAX}};
    const Case* current = &cases[0];
    // Registered before StartBoth, which already runs frames. The step reads current by reference,
    // so moving that pointer changes what the scripts raise without parsing them again.
    steps[QStringLiteral("raise")] = [&](TScriptRun& run) {
        auto* scene = static_cast<TDGScene*>(run.Scene);
        scene->RaiseUserEvent(run.Obj, current->p1, current->p2);
        scene->RaiseStringEvent(run.Obj, current->p1, QStringLiteral("chữ ") + run.Obj->ObjName());
    };
    StartBoth(*this);
    QStringList heard;
    player.OnUserEvent = [&](TDGScene* sender, TDGObjBase* obj, int32_t p1, int32_t p2) {
        heard.append(QStringLiteral("user %1 %2 %3 %4")
                         .arg(sender == &player.MainScene() ? "main" : "sub", obj->ObjName())
                         .arg(p1)
                         .arg(p2));
    };
    player.OnStringEvent = [&](TDGScene* sender, TDGObjBase* obj, int32_t p1, const QString& text) {
        heard.append(QStringLiteral("string %1 %2 %3 %4")
                         .arg(sender == &player.MainScene() ? "main" : "sub", obj->ObjName())
                         .arg(p1)
                         .arg(text));
    };
    for (const Case& c : cases) {
        current = &c;
        heard.clear();
        Frames(1);
        // The list fixes the order as well: the main scene before the sub scene, and within a
        // scene the user event before the string event, as the step raises them.
        const QStringList want = {
            QStringLiteral("user main m %1 %2").arg(c.want1).arg(c.want2),
            QStringLiteral("string main m %1 chữ m").arg(c.want1),
            QStringLiteral("user sub s %1 %2").arg(c.want1).arg(c.want2),
            QStringLiteral("string sub s %1 chữ s").arg(c.want1),
        };
        EXPECT_EQ(heard, want) << c.p1;
    }
    // Without a host handler nothing is raised, and nothing breaks.
    player.OnUserEvent = nullptr;
    player.OnStringEvent = nullptr;
    Frames(1);
}

TEST_F(PlayerHostEvents, TheMainScenesLoadProgressReachesTheHost)
{
    std::vector<std::pair<int32_t, int32_t>> reported;
    player.OnProgress = [&](QObject* sender, int32_t max, int32_t position) {
        // The sender is the player, not the scene being loaded.
        EXPECT_EQ(sender, &player);
        reported.emplace_back(max, position);
    };
    ASSERT_EQ(player.LoadFromFile(WriteScene(QStringLiteral("p.gmf"), [](TDGScene&) {})), 0);
    // front and back below are undefined on an empty vector, so the test has to stop here if
    // nothing was reported.
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front().second, 0);
    EXPECT_GT(reported.back().second, 0);
    EXPECT_LE(reported.back().second, reported.back().first);
    // A sub scene's load is its own business.
    reported.clear();
    // The handler stays set during the sub scene's load, so an empty list means that load reported
    // nothing.
    player.SetActive(true);
    player.MainScene().SceneTask(stLoadSubScene, 0, 0, WriteScene(QStringLiteral("q.gmf"), [](TDGScene&) {}));
    Frames(1);
    EXPECT_TRUE(reported.empty());
}

TEST_F(PlayerHostEvents, ABufferFromTheHostBecomesAHandleTheSceneOwns)
{
    StartBoth(*this);
    for (TDGScene* scene : {&player.MainScene(), &player.SubScene()})
        EXPECT_EQ(scene->RequireBuffer(1, 2), 0) << "no handler";
    std::vector<std::pair<int32_t, int32_t>> asked;
    // For id 0 the handler leaves the buffer empty, which the scene must answer with handle 0, the
    // same answer as without a handler.
    player.OnRequireBuffer = [&](TDGScene*, int32_t id, int32_t data, QByteArray& buffer) {
        asked.emplace_back(id, data);
        if (id != 0)
            buffer = QByteArray("block ") + QByteArray::number(id);
    };
    for (TDGScene* scene : {&player.MainScene(), &player.SubScene()}) {
        asked.clear();
        // The request is rounded like an event's values: 2.5 and 7.5 reach the host as 2 and 8.
        const int32_t handle = scene->RequireBuffer(2.5, 7.5);
        ASSERT_NE(handle, 0);
        // The handle is looked up in the manager of the scene that asked.
        const TDGData* data = scene->ObjectManager().GetData(handle);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->Bytes(), QByteArray("block 2"));
        EXPECT_EQ(scene->RequireBuffer(0, 1), 0) << "the host gave no block";
        // Both requests are listed, so the host was asked even when it gave no block.
        EXPECT_EQ(asked, (std::vector<std::pair<int32_t, int32_t>>{{2, 8}, {0, 1}}));
    }
}

// Waits for the renderer before reading, so the pixel comes from a finished frame.
QColor PixelAt(TDGPlayer& player, int x, int y)
{
    player.Renderer().Wait();
    return player.Renderer().Picture().pixelColor(x, y);
}

TEST_F(PlayerHostEvents, TheHostDrawsExternalObjectsIntoTheFrame)
{
    const QString file = WriteScene(QStringLiteral("external.gmf"), [](TDGScene&) {});
    ASSERT_EQ(player.LoadFromFile(file), 0);
    const auto external = [this](const QString& name, int16_t id, QRect at) {
        auto obj = std::make_unique<TExternalObject>(id);
        SetUpShownObject(*obj, ExternalKind, name, at);
        obj->SetID(-1);
        obj->SetMacro(msBeforeDraw, Script(QStringLiteral("before ") + name));
        obj->SetMacro(msDraw, Script(QStringLiteral("after ") + name));
        return obj;
    };
    player.MainScene().AddObject(external(QStringLiteral("ext"), 7, QRect(10, 8, 20, 16)));
    player.MainScene().AddObject(
        Object(QStringLiteral("plain"), 40, 0, 10, 10, {{msDraw, QStringLiteral("plain")}}));
    // A group's member is drawn by the host in the group's pass.
    auto holder = std::make_unique<TDGObjGroup>();
    holder->Create();
    holder->SetStyle(36);
    holder->SetObjName(QStringLiteral("group"));
    holder->ChangeVisible(true);
    holder->ChangeActive(true);
    auto inner = external(QStringLiteral("inner"), 9, QRect(40, 30, 8, 8));
    // As the scene's reader leaves a group's members: in the scene, in the group.
    inner->ChangeParent(&player.MainScene());
    holder->AddObject(std::move(inner));
    player.MainScene().AddObject(std::move(holder));
    // The drawing handler holds this by reference, so a new value shows at its next call.
    QColor colour = Qt::red;
    QStringList drawn;
    player.OnTask = [&](TDGScene* sender, TDGObjBase* by, TAnimatorTask task, int16_t id, TDGObjBase* obj,
                        TDGDibContext& context) {
        // Written into the scripts' own log, so one list shows that the host draws between an
        // object's before and after scripts.
        runs.append(QStringLiteral("host"));
        drawn.append(QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(sender == &player.MainScene())
                         .arg(by == nullptr ? QStringLiteral("scene") : by->ObjName())
                         .arg(int(task))
                         .arg(id)
                         .arg(obj->ObjName()));
        const TRectF r = obj->LocalRect();
        // TColor has blue in the high byte and red in the low one: pure red packs to 0x0000FF,
        // pure blue to 0xFF0000.
        const TColor bgr = TColor(colour.blue() << 16 | colour.green() << 8 | colour.red());
        context.FillRect(QRectF(r.Left, r.Top, r.Width(), r.Height()), bgr, 100);
    };
    player.SetActive(true);
    // Cleared after activation, so both lists hold exactly what the next frame adds.
    runs.clear();
    drawn.clear();
    Frames(1);
    // Around the host's drawing the object's scripts run as for any object.
    EXPECT_EQ(runs,
              QStringList({"before ext", "host", "after ext", "plain", "before inner", "host", "after inner"}));
    // Read as: sent by the main scene, drawn by the scene itself or by the named group, task 0,
    // the object's number, its name. A null drawer stands for the scene.
    EXPECT_EQ(drawn, QStringList({"1 scene 0 7 ext", "1 group 0 9 inner"}));
    player.Renderer().Picture().save(OutputPath(QStringLiteral("player_external.png")));
    EXPECT_EQ(PixelAt(player, 15, 12), QColor(Qt::red));
    EXPECT_EQ(PixelAt(player, 44, 34), QColor(Qt::red));
    EXPECT_EQ(PixelAt(player, 5, 5).alpha(), 0);
    // A new look of the host's drawing reaches the picture like any object's.
    colour = Qt::blue;
    Frames(1);
    EXPECT_EQ(PixelAt(player, 15, 12), QColor(Qt::blue));
    EXPECT_EQ(PixelAt(player, 44, 34), QColor(Qt::blue));
    // Without a host the objects draw nothing.
    player.OnTask = nullptr;
    Frames(1);
    // Zero alpha also shows that the blue of the frame before was cleared away.
    EXPECT_EQ(PixelAt(player, 15, 12).alpha(), 0);
}

}  // namespace
}  // namespace kv::test
