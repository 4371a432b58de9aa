#pragma once

#include "graphics/text/data_string_list.h"
#include "motion_scene.h"
#include "scene/object/macro_list.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace kv::test {

// Property numbers of the float, rotate, scale-rotate, skew and extended
// sprite kinds that the sprite's tests do not name.
enum : uint16_t {
    pnEnableFlipX = 26, pnEnableFlipY = 27, pnAngleIncrease = 31, pnDAngle = 34, pnOriginScaleX = 35,
    pnMaxScaleX = 37, pnMaxScaleY = 38, pnDScaleX = 39, pnScale = 52, pnPose = 83, pnMaxSkew = 103,
    pnCount = 169, pnRelativePos = 191, pnSkewCenter = 192, pnMinSkew = 194, pnOrientation = 213,
    pnMinAngle = 214, pnMaxAngle = 215, pnRocking = 218, pnLocated = 230, pnSkew = 271, pnDuration = 333,
    pnAutoReverse = 335, pnProportional = 365, pnAlphaSensitive = 375, pnBouncing = 414,
};

// A fresh scene for each row of a table.
struct TKindRow : TMotionScene {
    void TestBody() override {}
};

// What `read` answers at the start and after each of `ticks` ticks.
template <typename T>
std::vector<T> EachTick(TMotionScene& f, int ticks, const std::function<T()>& read)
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
