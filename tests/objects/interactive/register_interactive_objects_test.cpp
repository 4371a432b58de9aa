#include "objects/interactive/register_interactive_objects.h"

#include "objects/interactive/button/dg_obj_button.h"
#include "objects/interactive/downloader/dg_obj_downloader.h"
#include "objects/interactive/font/dg_obj_dib_font.h"
#include "objects/interactive/label/dg_obj_label.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "objects/interactive/speech/dg_obj_speech.h"
#include "scene/scene/object_registry.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

template <typename T>
bool Makes(const TObjectKind& kind)
{
    return dynamic_cast<T*>(kind.CreateBlank().get()) != nullptr;
}

TEST(InteractiveObjects, TheRegisteredCodesAreTheListOfKinds)
{
    const struct {
        uint8_t Code;
        bool (*Makes)(const TObjectKind&);
        bool Pictures;  // read with the record's picture, draws one of the table
    } kinds[] = {
        {1, &Makes<TDGObjDraw>, true},
        {25, &Makes<TDGObjButton>, true},
        {30, &Makes<TDGObjLabel>, false},
        {40, &Makes<TDGObjDibFont>, false},
        {58, &Makes<TDGObjDownloader>, false},
        {62, &Makes<TDGObjSpeech>, false},
    };
    TObjectRegistry registry;
    registerInteractiveObjects(registry);
    std::vector<int> registered, listed;
    for (int code = 0; code < 256; ++code) {
        if (registry.Find(uint8_t(code)))
            registered.push_back(code);
    }
    for (const auto& kind : kinds) {
        listed.push_back(kind.Code);
        const TObjectKind* found = registry.Find(kind.Code);
        ASSERT_NE(found, nullptr) << int(kind.Code);
        EXPECT_TRUE(kind.Makes(*found)) << int(kind.Code);
        EXPECT_EQ(found->TakesPicture, kind.Pictures) << int(kind.Code);
        EXPECT_EQ(found->TablePicture, kind.Pictures) << int(kind.Code);
    }
    EXPECT_EQ(registered, listed);
    // A second registration is refused code by code.
    EXPECT_FALSE(registry.Add(1, &TDGObjDraw::CreateBlank, true, true));
}

}  // namespace
}  // namespace kv
