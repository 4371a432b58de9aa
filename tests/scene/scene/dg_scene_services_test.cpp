#include "canvas/dib_canvas.h"
#include "scene/object/dg_obj_group.h"
#include "scene/object/object_capabilities.h"
#include "scene/object/recording_object.h"
#include "scene/scene/scene_fixture.h"

#include <QImage>

namespace kv::test {
namespace {

using SceneServices = TSceneFixture;

// A kind that serves items, table fields and a pen, noting what reaches it.
class TServingObject : public TRecordingObject, public TObjItemList, public TObjTableFields, public TObjPen {
public:
    explicit TServingObject(uint8_t kind) { SetStyle(kind); }
    TObjItemList* AsItemList() override { return this; }
    TObjTableFields* AsTableFields() override { return this; }
    TObjPen* AsPen() override { return this; }

    QString ItemText(int32_t index) const override { return QStringLiteral("item %1").arg(index); }
    // The same 4 for each index, so the -1 expected for kinds 35 and 63 can only come from the
    // scene.
    int32_t ItemIcon(int32_t) const override { return 4; }
    void DeleteItem(int32_t index) override { Calls.append(QStringLiteral("delete %1").arg(index)); }
    void EnableItem(const QString& name, bool) override { Calls.append(QStringLiteral("enable ") + name); }

    uint8_t GetField(const QString&, double& value, QString&) override
    {
        // The text is left untouched; the 2 is handed back through the scene, whose own answer for
        // a kind it does not serve is 0.
        value = 7;
        return 2;
    }
    void SetField(const QString&, int32_t, const QString&) override {}
    void AppendBlank() override { Calls.append(QStringLiteral("append")); }
    void InsertBlank() override { Calls.append(QStringLiteral("insert")); }
    void Flush() override { Calls.append(QStringLiteral("flush")); }

    void PenMoveTo(float, float) override { Calls.append(QStringLiteral("move")); }
    // Notes the width as it arrives, after the scene has limited it.
    void SetGraphAttr(TColor, int16_t width) override { Calls.append(QStringLiteral("width %1").arg(width)); }

    QStringList Calls;
};

TEST_F(SceneServices, ItemTextsAnswerForTheirExactKindsOnly)
{
    struct Case {
        uint8_t kind;
        QString text;
        int32_t icon;
    };
    // 49 is an arranger, a list box of its own: another kind here.
    const Case cases[] = {{35, "item 2", -1}, {39, "item 2", 4}, {63, "item 2", -1}, {49, "", -1}, {12, "", -1}};
    for (const Case& c : cases) {
        TServingObject obj(c.kind);
        EXPECT_EQ(scene.GetItemText(&obj, 2), c.text) << int(c.kind);
        EXPECT_EQ(scene.GetItemIcon(&obj, 2), c.icon) << int(c.kind);
    }
    EXPECT_EQ(scene.GetItemText(nullptr, 0), QString());
    TServingObject arranger(49);
    // Deleting reaches kind 49 although its texts are not served above: each service has its own
    // set of kinds.
    scene.ExecuteDeleteItem(&arranger, 3);
    EXPECT_EQ(arranger.Calls, QStringList({"delete 3"}));
    TServingObject tracker(34);
    TServingObject list(39);
    scene.ExecuteEnableItem(&tracker, QStringLiteral("zone"), true);
    // Kind 39 serves texts and icons, yet enabling must not reach it, while kind 34 gets the call.
    scene.ExecuteEnableItem(&list, QStringLiteral("zone"), true);
    EXPECT_EQ(tracker.Calls, QStringList({"enable zone"}));
    EXPECT_TRUE(list.Calls.isEmpty());
}

TEST_F(SceneServices, TableFieldsServeAnActiveDatabaseObject)
{
    TServingObject table(38);
    TServingObject other(39);
    double value = 0;
    QString text;
    EXPECT_EQ(scene.GetODFFieldInfo(&table, QStringLiteral("f"), value, text), 2);
    EXPECT_EQ(value, 7);
    // Here only the returned 0 tells the refusal, since value may still hold the 7 of the call
    // before.
    EXPECT_EQ(scene.GetODFFieldInfo(&other, QStringLiteral("f"), value, text), 0);
    table.ChangeActive(false);
    // Must leave no note while the table is inactive; if it got through, the list below would
    // start with two appends.
    scene.ExecuteAppendBlank(&table);
    table.ChangeActive(true);
    scene.ExecuteAppendBlank(&table);
    scene.ExecuteInsertBlank(&table);
    scene.ExecuteFlush(&table);
    EXPECT_EQ(table.Calls, QStringList({"append", "insert", "flush"}));
}

TEST_F(SceneServices, ThePenWidthIsAtLeastOneAndTheKindHearsIt)
{
    TServingObject obj(0);
    struct Case {
        int32_t asked;
        int16_t kept;
    };
    const Case cases[] = {{0, 1}, {-4, 1}, {3, 3}};
    for (const Case& c : cases) {
        // The limit is applied before the width is kept and passed on: -4 is kept as 1 and the
        // object hears "width 1".
        scene.SetGraphAttr(&obj, 0xFF, c.asked);
        EXPECT_EQ(scene.GraphWidth, c.kept) << c.asked;
        EXPECT_EQ(obj.Calls.last(), QStringLiteral("width %1").arg(c.kept));
    }
    // The move goes both ways: the object hears it and the scene keeps 4, 5 as its own pen place.
    scene.MoveTo(&obj, 4, 5);
    EXPECT_EQ(obj.Calls.last(), QStringLiteral("move"));
    EXPECT_EQ(scene.GraphX, 4);
    EXPECT_EQ(scene.GraphY, 5);
}

TEST_F(SceneServices, ABarFillsBetweenThePenAndThePointInEitherOrder)
{
    // A view of 20 by 20 holds both pixels read below, the one in the bar and the one outside it.
    scene.SetViewTo(20, 20);
    scene.Canvas().Clear();
    // The red part is the low byte of the colour, so 0x0000FF is read back as red 255.
    scene.SetGraphAttr(nullptr, 0x0000FF, 1);
    scene.MoveTo(nullptr, 10, 10);
    ASSERT_TRUE(scene.Canvas().BeginScene());
    // The point lies above and to the left of the pen, so the corners must be put in order: the
    // bar covers 5 to 10, which takes in pixel 7 and leaves 12 clear.
    scene.BarTo(nullptr, 5, 5);
    scene.Canvas().EndScene();
    const QImage& image = *scene.Canvas().Bitmap();
    EXPECT_EQ(qRed(image.pixel(7, 7)), 255);
    EXPECT_EQ(qAlpha(image.pixel(12, 12)), 0);
    // The bar also moves the pen to its end point, where the next call would start.
    EXPECT_EQ(scene.GraphX, 5);
    EXPECT_TRUE(scene.NeedFullRedraw);
}

// A kind that pauses, noting each call.
class TPausingObject : public TRecordingObject {
public:
    explicit TPausingObject(QStringList& calls) : Calls(calls) {}
    void Pause() override { Calls.append(ObjName() + QStringLiteral(" pause")); }
    void Resume() override { Calls.append(ObjName() + QStringLiteral(" resume")); }
    // One list shared by all objects of the test, so the order of calls across objects can be
    // compared.
    QStringList& Calls;
};

TEST_F(SceneServices, PauseAndResumeReachMembersOfGroupsInGroups)
{
    QStringList calls;
    auto pausing = [&](const QString& name) {
        auto obj = std::make_unique<TPausingObject>(calls);
        obj->SetObjName(name);
        obj->ChangeParent(&scene);
        return obj;
    };
    auto inner = std::make_unique<TDGObjGroup>();
    inner->ChangeParent(&scene);
    inner->AddObject(pausing(QStringLiteral("deep")));
    auto outer = std::make_unique<TDGObjGroup>();
    outer->ChangeParent(&scene);
    outer->AddObject(pausing(QStringLiteral("member")));
    // The outer group takes over the inner one, which puts "deep" two levels below the scene.
    outer->AddObject(std::move(inner));
    scene.AddObject(pausing(QStringLiteral("top")));
    scene.AddObject(std::move(outer));
    scene.Pause();
    // Depth first, in the order of adding; the groups themselves leave no note.
    EXPECT_EQ(calls, (QStringList{"top pause", "member pause", "deep pause"}));
    calls.clear();
    scene.Resume();
    EXPECT_EQ(calls, (QStringList{"top resume", "member resume", "deep resume"}));
}

}  // namespace
}  // namespace kv::test
