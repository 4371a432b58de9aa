/*
 * Checks that references to a scene object turn null when it is destroyed, and that object numbers
 * are handed out without clashes. The first test links one object from many places and then
 * destroys it directly. The others cover the numbers, which must differ between live objects,
 * survive a trip through float and be reused as late as possible.
 */
#include "scene/object/object_ref.h"

#include "scene/caret/dib_caret.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/fake_scene.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace kv {
namespace {

TEST(ObjectRef, EveryHolderSeesTheObjectGoAtOnce)
{
    test::TFakeScene scene;
    TDGObjBase* holder = scene.Add(QStringLiteral("Holder"));
    TDGObjBase* parent = scene.Add(QStringLiteral("Parent"));
    // Owned by the test and not by the scene, so reset() destroys it on the spot, without passing
    // through a delete queue.
    auto target = std::make_unique<TDGObjBase>();
    target->ChangeParent(&scene);
    target->SetObjName(QStringLiteral("Target"));

    scene.SetFocus(target.get());
    scene.SetHotContainer(target.get());
    scene.Events.Object = target.get();
    scene.Caret().ShowCaret(target.get(), 10);
    holder->SetValue(pnStore1, target->ObjectNumber(), {}, target.get());
    holder->SetValue(pnTag, target->ObjectNumber(), {}, target.get());
    ASSERT_TRUE(parent->AddChildObject(target.get()));
    const TDGObjRef held = target.get();
    ASSERT_EQ(held.Get(), target.get());

    target.reset();

    EXPECT_EQ(held.Get(), nullptr);
    EXPECT_FALSE(held);
    EXPECT_EQ(scene.FocusedObj(), nullptr);
    EXPECT_EQ(scene.HotContainer(), nullptr);
    EXPECT_EQ(scene.Events.Object.Get(), nullptr);
    EXPECT_EQ(scene.Caret().Owner(), nullptr);
    EXPECT_TRUE(parent->Children().empty());
    double value = -1;
    QString text;
    // `holder` serves as a marker: reading the store slot must replace it with null, while reading
    // the tag must leave it in place.
    TDGObjBase* obj = holder;
    EXPECT_EQ(holder->GetValue(pnStore1, value, text, obj), vkNumber);
    EXPECT_EQ(obj, nullptr);
    obj = holder;
    EXPECT_EQ(holder->GetValue(pnTag, value, text, obj), vkNumber);
    EXPECT_EQ(obj, holder) << "a tag without its object leaves the caller's object alone";
}

TEST(ObjectRef, ObjectNumbersAreDistinctAndExactInSinglePrecision)
{
    std::vector<std::unique_ptr<TDGObjBase>> objects;
    std::set<uint32_t> numbers;
    for (int i = 0; i < 50; ++i) {
        // The vector keeps the objects alive, so no number is given back and taken again during
        // the loop.
        objects.push_back(std::make_unique<TDGObjBase>());
        const uint32_t n = objects.back()->ObjectNumber();
        EXPECT_GT(n, 0u);
        EXPECT_LT(n, TObjectNumberPool::FloatExactLimit);
        EXPECT_EQ(uint32_t(float(n)), n);
        numbers.insert(n);
    }
    EXPECT_EQ(numbers.size(), objects.size());
}

TEST(ObjectRef, NumbersComeBackOnlyAfterTheLastIsHandedOut)
{
    // A limit of 5 gives the numbers 1 to 4, and 0 means that none is free.
    TObjectNumberPool pool(5);
    EXPECT_EQ(pool.Take(), 1u);
    EXPECT_EQ(pool.Take(), 2u);
    pool.Give(1);
    EXPECT_EQ(pool.Take(), 3u) << "a freed number waits";
    EXPECT_EQ(pool.Take(), 4u);
    EXPECT_EQ(pool.Take(), 1u) << "after the last, the first free one";
    EXPECT_EQ(pool.Take(), 0u) << "every number in use";
    pool.Give(3);
    EXPECT_EQ(pool.Take(), 3u);
}

}  // namespace
}  // namespace kv
