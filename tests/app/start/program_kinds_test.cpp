#include "app/start_up.h"

#include "scene/object/dg_obj_group.h"
#include "scene/scene/object_registry.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv {
namespace {

// Every kind a lesson may hold must reach the program's factory, the
// scene layer's own group among them: a kind left out makes every scene
// file that holds one unreadable in the program though the tests read it.
TEST(ProgramKinds, TheProgramRegistersEveryLayersKinds)
{
    TObjectRegistry registry;
    RegisterProgramKinds(registry);
    std::vector<int> registered;
    for (int code = 0; code < 256; ++code) {
        if (registry.Find(uint8_t(code)))
            registered.push_back(code);
    }
    EXPECT_EQ(registered,
              (std::vector<int>{0,  1,  2,  6,  7,  8,  9,  10, 11, 12, 13, 19, 20, 21, 22, 24, 25, 26, 27,
                                28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46,
                                47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 255}));
    const TObjectKind* group = registry.Find(TDGObjGroup::Kind);
    ASSERT_NE(group, nullptr);
    EXPECT_NE(dynamic_cast<TDGObjGroup*>(group->CreateBlank().get()), nullptr);
}

}  // namespace
}  // namespace kv
