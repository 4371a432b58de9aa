/*
 * Hands the registration function to a shared helper together with a table of kind codes, each
 * paired with the type it should make and a flag. It then fills a registry of its own with the
 * same function and offers one code again, which must be refused. The two halves share no state,
 * so the second holds whatever the helper did with the first.
 */
#include "objects/interactive/register_interactive_objects.h"

#include "objects/interactive/button/dg_obj_button.h"
#include "objects/interactive/character/dg_obj_character.h"
#include "objects/interactive/data_table/dg_obj_data_table.h"
#include "objects/interactive/database/dg_obj_odf.h"
#include "objects/interactive/dialog/dg_obj_dialog.h"
#include "objects/interactive/downloader/dg_obj_downloader.h"
#include "objects/interactive/external/dg_obj_external.h"
#include "objects/interactive/font/dg_obj_dib_font.h"
#include "objects/interactive/key_control/dg_obj_key_control.h"
#include "objects/interactive/label/dg_obj_label.h"
#include "objects/interactive/moving_button/dg_obj_button_ex.h"
#include "objects/interactive/path_mover/dg_obj_path_mover.h"
#include "objects/interactive/picture/dg_obj_draw.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "objects/interactive/scrollbox/dg_obj_scrollbox.h"
#include "objects/interactive/sound_player/dg_obj_sound_player.h"
#include "objects/interactive/speech/dg_obj_speech.h"
#include "objects/interactive/string_list/dg_string_list.h"
#include "objects/interactive/timer/dg_obj_timer.h"
#include "objects/interactive/trackbar/dg_obj_track_bar.h"
#include "objects/interactive/zoomer/dg_obj_zoomer.h"
#include "objects/support/registered_kinds.h"
#include "scene/scene/object_registry.h"

namespace kv::test {
namespace {

TEST(InteractiveObjects, TheRegisteredCodesAreTheListOfKinds)
{
    // The codes are literal numbers, not the Kind constants of the types, so the table does not
    // follow when a constant is changed. A kind added to the registration, or moved to another
    // code, needs its row changed here as well.
    ExpectRegisteredKinds(&registerInteractiveObjects,
                          {
                              {1, &Makes<TDGObjDraw>, true},        {25, &Makes<TDGObjButton>, true},
                              {27, &Makes<TDGObjButtonEx>, true},   {29, &Makes<TDGObjCharacter>, false},
                              {30, &Makes<TDGObjLabel>, false},     {33, &Makes<TDGObjScrollbar>, true},
                              {35, &Makes<TDGObjDialog>, false},    {37, &Makes<TDGObjTimer>, false},
                              {38, &Makes<TDGObjODF>, false},       {40, &Makes<TDGObjDibFont>, false},
                              {42, &Makes<TDGObjPathMover>, false}, {43, &Makes<TDGObjDataTable>, false},
                              {44, &Makes<TDGObjTrackBar>, true},   {45, &Makes<TDGObjSoundPlayer>, false},
                              {57, &Makes<TDGObjScrollbox>, false}, {58, &Makes<TDGObjDownloader>, false},
                              {60, &Makes<TDGObjZoomer>, false},    {61, &Makes<TDGObjKeyControl>, true},
                              {62, &Makes<TDGObjSpeech>, false},    {63, &Makes<TDGStringList>, false},
                              {255, &Makes<TDGObjExternal>, false},
                          });
    // A second registration is refused code by code.
    TObjectRegistry registry;
    // This first call takes the codes in a fresh registry, code 1 among them; without it the Add
    // below would find the code free.
    registerInteractiveObjects(registry);
    // Code 1 stands for the rest. The very type that holds it is offered again, so even a matching
    // entry is refused, and Add tells so by returning false.
    EXPECT_FALSE(registry.Add(1, &CreateBlankObject<TDGObjDraw>, true, true));
}

}  // namespace
}  // namespace kv::test
