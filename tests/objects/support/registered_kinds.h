#pragma once

#include "scene/scene/object_registry.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <vector>

namespace kv::test {

// One kind of a layer's registration: its code, whether the registry makes
// the right class, and whether the factory hands it its record's picture
// (then it also draws a picture of the table).
struct TRegisteredKind {
    uint8_t Code;
    bool (*Makes)(const TObjectKind&);
    bool Pictures;
};

template <typename T> bool Makes(const TObjectKind& kind)
{
    return dynamic_cast<T*>(kind.CreateBlank().get()) != nullptr;
}

// The codes a registration call fills in are exactly the listed kinds.
inline void ExpectRegisteredKinds(void (*registerKinds)(TObjectRegistry&),
                                  std::initializer_list<TRegisteredKind> kinds)
{
    TObjectRegistry registry;
    registerKinds(registry);
    std::vector<int> registered, listed;
    for (int code = 0; code < 256; ++code) {
        if (registry.Find(uint8_t(code)))
            registered.push_back(code);
    }
    for (const TRegisteredKind& kind : kinds) {
        listed.push_back(kind.Code);
        const TObjectKind* found = registry.Find(kind.Code);
        ASSERT_NE(found, nullptr) << int(kind.Code);
        EXPECT_TRUE(kind.Makes(*found)) << int(kind.Code);
        EXPECT_EQ(found->TakesPicture, kind.Pictures) << int(kind.Code);
        EXPECT_EQ(found->TablePicture, kind.Pictures) << int(kind.Code);
    }
    EXPECT_EQ(registered, listed);
}

}  // namespace kv::test
