/*
 * Checks when the scene releases a picture that loads on first use. A top object and a member of a
 * group are given pictures, then the top one gives its own up. The cases vary which picture the
 * member shows and whether it and its group are visible.
 */
#include "scene/media/dib_entry.h"
#include "scene/object/dg_obj_group.h"
#include "scene/scene/scene_fixture.h"
#include "scene/scene/test_kinds.h"

namespace kv::test {
namespace {

using ScenePictures = TSceneFixture;

// A picture that loads on first use is let go when an object gives it up
// and no other shown object, a group's member included, still shows it.
TEST_F(ScenePictures, APictureLoadedOnUseStaysWhileAMemberShowsIt)
{
    struct Case {
        const char* name;
        bool memberShows;
        bool memberVisible;
        bool groupVisible;
        bool kept;
    };
    const Case cases[] = {
        {"a shown member shows it", true, true, true, true},
        {"the member is hidden", true, false, true, false},
        {"its group is hidden", true, true, false, false},
        {"the member shows another", false, true, true, false},
    };
    scene.AddDib(Picture(4, 4, 0xFF112233), QString());
    scene.AddDib(Picture(2, 2, 0xFF445566), QString());
    scene.GetDibEntry(0)->SetLoadWhenUsed(true);
    const QString file = Path(QStringLiteral("pictures.gmf"));
    // Saved before there are objects, so loading it for each case clears the list and brings entry
    // 0 back unloaded.
    ASSERT_TRUE(scene.SaveToFile(file));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(scene.LoadFromFile(file));
        auto top = NewObject(QStringLiteral("Top"), PictureKind, 0);
        TCounterObject* shown = top.get();
        scene.AddObject(std::move(top));
        auto group = std::make_unique<TDGObjGroup>();
        TDGObjGroup* box = group.get();
        box->SetObjName(QStringLiteral("Box"));
        scene.AddObject(std::move(group));
        auto member = NewObject(QStringLiteral("Member"), PictureKind, c.memberShows ? 0 : 1);
        TCounterObject* inside = member.get();
        member->ChangeParent(&scene);
        box->AddObject(std::move(member));
        scene.AssignDibToObject(shown, 0);
        scene.AssignDibToObject(inside, c.memberShows ? 0 : 1);
        inside->ChangeVisible(c.memberVisible);
        box->ChangeVisible(c.groupVisible);
        // The picture must be loaded by now, or the cases that expect null below would pass
        // without a release.
        ASSERT_NE(scene.GetDibEntry(0)->Dib(), nullptr);

        shown->Clean();
        EXPECT_EQ(scene.GetDibEntry(0)->Dib() != nullptr, c.kept);
        // Holds for the released picture too: both sides are null then, so a hidden member is not
        // left with a pointer to it.
        if (c.memberShows) {
            EXPECT_EQ(inside->DibObject(), scene.GetDibEntry(0)->Dib()) << "the member's picture is the entry's";
        }
    }
}

}  // namespace
}  // namespace kv::test
