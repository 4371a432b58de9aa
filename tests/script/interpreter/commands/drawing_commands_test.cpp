/*
 * Runs drawing commands as script text and checks where their effects land: in the calls noted by
 * a TCommandKind, in the scene's own pen settings, in canvas pixels, or in the pictures held by
 * handle and by table. Tests that read pixels clear the canvas first, run the script between
 * BeginScene and EndScene, and look at the bitmap afterwards. The last test uses a host that is
 * not a scene file.
 */
#include "command_fixture.h"

#include "canvas/dib_canvas.h"
#include "scene/handles/object_manager.h"
#include "scene/scene/scene_fixture.h"
#include "script/interpreter/test_script_scene.h"

#include <QImage>

namespace kv::test {
namespace {

using DrawingCommands = TCommandFixture;

// One command with its expected effects; penX and penY are where the scene's pen stands
// afterwards, having started at 0, 0.
struct PenCase {
    const char* script;
    const char* call;  // what reaches the kind's pen; "" for nothing
    float penX, penY;
};

// Coordinates reach the pen as they are, not rounded; widths and colours are
// rounded halves to even.
const PenCase penCases[] = {
    {"MoveTo Pen 3.5, 4", "move 3.5 4", 3.5f, 4},
    {"LineTo Pen 7, 8.25", "line 7 8.25", 7, 8.25f},
    {"SmoothLineTo Pen 7, 8", "line 7 8", 7, 8},
    {"BarTo Pen 1, 2", "bar 1 2", 1, 2},
    {"SetGraph Pen 2.5, 3.5", "graph 2 4", 0, 0},
    {"SetGraph Pen 255, 0", "graph 255 1", 0, 0},
    {"DrawObject Pen Ball, 1", "stamp Ball 1", 0, 0},
    {"DrawObject Pen Ball, 0", "stamp Ball 0", 0, 0},
    {"DrawObject Pen 5, 1", "", 0, 0},
};

// The moving commands act twice, on the kind's pen and on GraphX and GraphY of the scene. SetGraph
// and DrawObject must leave the scene's pen alone. A width of 0 reaches the kind as 1, and
// DrawObject with a number in place of an object does not reach it at all.
TEST_F(DrawingCommands, PenCommandsReachTheKindAndMoveTheScenePen)
{
    TCommandKind& pen = AddKind(QStringLiteral("Pen"), 0);
    Add(QStringLiteral("Ball"));
    for (const PenCase& c : penCases) {
        SCOPED_TRACE(c.script);
        pen.Calls.clear();
        scene->GraphX = scene->GraphY = 0;
        Run(QString::fromUtf8(c.script));
        // The calls are joined, so a command that reached the kind twice would fail here as well.
        EXPECT_EQ(pen.Calls.join(u'|').toStdString(), c.call);
        EXPECT_EQ(scene->GraphX, c.penX);
        EXPECT_EQ(scene->GraphY, c.penY);
    }
}

// With NULL the settings go to the scene. A width of -3 is raised to 1, an opacity of 40.5 rounds
// to the even 40, and 1000000 stops at the top of the 16-bit range instead of wrapping round.
TEST_F(DrawingCommands, ThePenSettingsAreTheScenes)
{
    Run(QStringLiteral("SetGraph NULL 255, -3\nSetGraphOpacity NULL 40.5"));
    EXPECT_EQ(scene->GraphColor, 255u);
    EXPECT_EQ(scene->GraphWidth, 1);
    EXPECT_EQ(scene->GraphOpacity, 40);
    Run(QStringLiteral("SetGraphOpacity NULL 1000000"));
    EXPECT_EQ(scene->GraphOpacity, INT16_MAX);
}

TEST_F(DrawingCommands, ABarWithoutAPenKindFillsTheSceneCanvas)
{
    scene->SetViewTo(20, 20);
    scene->Canvas().Clear();
    ASSERT_TRUE(scene->Canvas().BeginScene());
    // The bar runs up and to the left, from 10, 10 to 5, 5, so the corners may come in either
    // order. Pixel 7, 7 lies inside it, and 12, 12 must stay transparent.
    Run(QStringLiteral("SetGraph NULL 255, 1\nMoveTo NULL 10, 10\nBarTo NULL 5, 5"));
    scene->Canvas().EndScene();
    const QImage& image = *scene->Canvas().Bitmap();
    EXPECT_EQ(qRed(image.pixel(7, 7)), 255);
    EXPECT_EQ(qAlpha(image.pixel(12, 12)), 0);
}

TEST_F(DrawingCommands, PicturesDrawFromTheTableAtThePenAndFromAHandleAtThePoint)
{
    scene->SetViewTo(20, 20);
    scene->AddDib(TSceneFixture::Picture(2, 2, 0xFF0000FF), QStringLiteral("blue"));
    const int32_t handle = scene->ObjectManager().Add(TSceneFixture::Picture(2, 2, 0xFF00FF00));
    Add(QStringLiteral("Ball"));
    scene->Canvas().Clear();
    ASSERT_TRUE(scene->Canvas().BeginScene());
    // Table id 0 is drawn at the pen, 3, 3, and id 9 is not in the table and draws nothing.
    // DrawDib takes its own point, where 10.5 lands on column 10. Ball is an object, not a picture
    // handle, so pixel 0, 0 stays clear.
    Run(QStringLiteral("MoveTo NULL 3, 3\nDrawDibItem NULL 0\nDrawDibItem NULL 9\n$b := %1\nDrawDib $b 10.5, 12\n"
                       "DrawDib Ball 0, 0")
            .arg(handle));
    scene->Canvas().EndScene();
    const QImage& image = *scene->Canvas().Bitmap();
    EXPECT_EQ(image.pixel(3, 3), 0xFF0000FFu);
    EXPECT_EQ(image.pixel(10, 12), 0xFF00FF00u);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_TRUE(scene->NeedFullRedraw);
}

TEST_F(DrawingCommands, FreeDibFreesOnlyAPictureHandle)
{
    TDGObjectManager& held = scene->ObjectManager();
    const int32_t picture = held.Add(TSceneFixture::Picture(1, 1, 0xFF000000));
    const int32_t array = held.NewIntArray(3);
    // Pictures and arrays are held by the same manager, so FreeDib has to check what a handle
    // stands for. The array must still have its 3 entries afterwards.
    Run(QStringLiteral("$p := %1\n$a := %2\nFreeDib $a\nFreeDib $p").arg(picture).arg(array));
    EXPECT_EQ(held.GetObjects<TDibObject>(picture), nullptr);
    EXPECT_EQ(held.GetArrayLength(array), 3);
}

TEST_F(DrawingCommands, ReplaceDibHandsThePictureToTheTable)
{
    scene->AddDib(TSceneFixture::Picture(1, 1, 0xFF000000), QStringLiteral("old"));
    TDGObjectManager& held = scene->ObjectManager();
    const int32_t handle = held.Add(TSceneFixture::Picture(3, 3, 0xFFFFFFFF));
    // The address is kept to show that the table later holds this very picture, not a copy.
    const TDibObject* picture = held.GetObjects<TDibObject>(handle);

    // An id outside the table, and a handle of no picture, change nothing.
    Run(QStringLiteral("ReplaceDib NULL 5, %1\nReplaceDib NULL 0, 0\nReplaceDib NULL 0, 99").arg(handle));
    EXPECT_EQ(held.GetObjects<TDibObject>(handle), picture);
    EXPECT_NE(scene->GetDib(0), picture);

    // The table owns it from now on, so a FreeDib of the old handle must not reach it.
    Run(QStringLiteral("ReplaceDib NULL 0, %1\n$h := %1\nFreeDib $h").arg(handle));
    EXPECT_EQ(scene->GetDib(0), picture);
    EXPECT_EQ(held.GetObjects<TDibObject>(handle), nullptr);
    // Reads the picture after FreeDib has run on its old handle; a width of 3 tells it from the 1
    // pixel wide picture it replaced.
    EXPECT_EQ(scene->GetDib(0)->Width(), 3);
}

TEST_F(DrawingCommands, InvalidateAndTheCursorReachTheScene)
{
    // Collects each cursor notice in order, so the list also shows that HideCursor came before
    // ShowCursor and that each reported once.
    QList<bool> shown;
    scene->OnCRSShow = [&](TDGScene*, bool visible) { shown.append(visible); };
    scene->NeedDrawNow = false;
    Run(QStringLiteral("Invalidate\nHideCursor\nShowCursor"));
    EXPECT_TRUE(scene->NeedDrawNow);
    EXPECT_EQ(shown, QList<bool>({false, true}));
}

// A host that stands in for a scene file gives the commands nothing to act on.
TEST(DrawingCommandsWithoutSceneFile, NothingIsDrawn)
{
    TTestScriptScene script;
    script.objects.push_back(std::make_unique<TCommandKind>(0));
    // The scene's list owns the object; this reference holds only as long as the object stays in
    // that list.
    TCommandKind& pen = static_cast<TCommandKind&>(*script.objects.back());
    pen.SetObjName(QStringLiteral("Pen"));
    const std::unique_ptr<TScriptMacroList> list =
        script.Compile(QStringLiteral("MoveTo Pen 1, 2\nBarTo Pen 3, 4"));
    ASSERT_TRUE(list);
    TVariableList vars;
    list->ExecuteCustom(nullptr, vars, QStringLiteral("OnTest"));
    // The kind does offer a pen, so an empty list means the commands stopped before reaching it.
    EXPECT_TRUE(pen.Calls.isEmpty());
}

}  // namespace
}  // namespace kv::test
