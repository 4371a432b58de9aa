#pragma once

#include "graphics/text/data_string_list.h"
#include "motion_scene.h"
#include "scene/object/macro_list.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace kv::test {

// A fresh scene for each row of a table.
struct TKindRow : TMotionScene {
    void TestBody() override {}
};

// What `read` answers at the start and after each of `ticks` ticks.
template <typename T> std::vector<T> EachTick(TMotionScene& f, int ticks, const std::function<T()>& read)
{
    std::vector<T> seen{read()};
    for (int i = 0; i < ticks; ++i) {
        f.Frames(1);
        seen.push_back(read());
    }
    return seen;
}

// The numbers a kind offers scripts end with these, in this order.
inline void ExpectOfferedLast(TDGObjBase& obj, std::initializer_list<int32_t> numbers)
{
    TDataStringList list;
    obj.GetPropsToList(list);
    const int n = int(numbers.size());
    ASSERT_GE(list.Count(), n);
    int i = list.Count() - n;
    for (const int32_t number : numbers)
        EXPECT_EQ(list.Data(i++), number) << "offered " << i - list.Count() + n;
}

// The script that tells the edge code and the object hit of each collision.
constexpr const char* ReportHits = "RaiseEvent $CollidedObject $CollidedEdge, 0";
constexpr const char* ReportEnd = "RaiseString THIS 0, \"end\"";

}  // namespace kv::test
