// The scene's lookup by name against the plain scan of its list: the index
// must give the same object through every change a lesson makes.
#include "scene/object/dg_obj_group.h"
#include "scene/object/property_names.h"
#include "scene/scene/scene_fixture.h"
#include "scene/scene/scene_name_index.h"
#include "scene/scene/test_kinds.h"

#include <algorithm>
#include <iterator>

namespace kv::test {
namespace {

struct SceneNameIndex : TSceneFixture {
    SceneNameIndex() { RegisterTestKinds(registry); }

    TDGObjBase* Add(const QString& name)
    {
        auto obj = NewObject(name);
        TDGObjBase* raw = obj.get();
        scene.AddObject(std::move(obj));
        return raw;
    }

    TDGObjGroup* AddGroup(const QString& name)
    {
        auto group = NewObject<TDGObjGroup>(name, GroupKind);
        TDGObjGroup* raw = group.get();
        scene.AddObject(std::move(group));
        return raw;
    }

    TDGObjBase* Scan(QStringView name) const
    {
        for (const auto& obj : scene.ObjectList())
            if (TDGObjBase* found = obj->ObjOfName(name))
                return found;
        return nullptr;
    }

    // Every name asked, in other cases too, and one nobody has, in rounds
    // until the lookups after the change went past the scans that stand in
    // for an index out of date to the index built again: both must answer.
    void ExpectSameAsScan(const char* step) const
    {
        const QStringView names[] = {u"Ball", u"BALL",  u"ball_copy", u"Box",    u"bóng",
                                     u"BÓNG", u"Inner", u"Star",      u"Noname", u"Nobody"};
        const int rounds = TSceneNameIndex::ScansBeforeBuild / int(std::size(names)) + 2;
        for (int round = 0; round < rounds; ++round)
            for (const QStringView name : names)
                EXPECT_EQ(scene.GetObjectName(name), Scan(name))
                    << step << ", round " << round << ": " << name.toString().toStdString();
    }
};

TEST_F(SceneNameIndex, AnswersAsTheScanThroughEveryChange)
{
    TDGObjBase* ball = Add(QStringLiteral("Ball"));
    Add(QStringLiteral("ball"));
    TDGObjBase* box = Add(QStringLiteral("Box"));
    ExpectSameAsScan("made");
    EXPECT_EQ(scene.GetObjectName(u"BALL"), ball) << "the first in list order";

    box->SetObjName(QStringLiteral("Bóng"));
    ExpectSameAsScan("renamed");
    box->SetValue(pnName, 0, QStringLiteral("Star"), nullptr);
    ExpectSameAsScan("renamed by property");
    box->Create();
    ExpectSameAsScan("made blank again");
    box->SetPropsFromText(u"Name=Box");
    ExpectSameAsScan("renamed by text");

    TDGObjGroup* group = AddGroup(QStringLiteral("Group"));
    group->AddObject(NewObject(QStringLiteral("Inner")));
    group->AddObject(NewObject(QStringLiteral("BÓNG")));
    ExpectSameAsScan("members joined");
    group->AddToGroup(ball);
    ExpectSameAsScan("moved into a group");
    group->UnGroup();
    ExpectSameAsScan("ungrouped");

    ASSERT_NE(scene.NewFrom(box), nullptr);
    ExpectSameAsScan("cloned");

    TDGObjectList& list = scene.ObjectList();
    std::reverse(list.begin(), list.end());
    ExpectSameAsScan("reordered in place");
    scene.SendToBack(box);
    ExpectSameAsScan("sent to back");

    scene.DeleteThis(scene.GetObjectName(u"ball"));
    ExpectSameAsScan("marked for deletion");
    scene.ProcessDeletions();
    ExpectSameAsScan("freed");
    list.clear();
    ExpectSameAsScan("emptied");
}

}  // namespace
}  // namespace kv::test
