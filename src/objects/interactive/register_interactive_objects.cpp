#include "objects/interactive/register_interactive_objects.h"

#include "graphics/image/dib_object.h"
#include "objects/interactive/button/dg_obj_button.h"
#include "objects/interactive/character/dg_obj_character.h"
#include "objects/interactive/data_table/dg_obj_data_table.h"
#include "objects/interactive/database/dg_obj_odf.h"
#include "objects/interactive/database/memo_readers.h"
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
#include "scene/handles/memo_picture_reader.h"
#include "scene/scene/object_registry.h"

namespace kv {

void registerInteractiveObjects(TObjectRegistry& r)
{
    // These are read with their record's picture and draw a picture of the table.
    r.Add(TDGObjDraw::Kind, &CreateBlankObject<TDGObjDraw>, true, true);
    r.Add(TDGObjButton::Kind, &CreateBlankObject<TDGObjButton>, true, true);
    r.Add(TDGObjButtonEx::Kind, &CreateBlankObject<TDGObjButtonEx>, true, true);
    // Labels render their own pictures; font objects draw nothing.
    r.Add(TDGObjLabel::Kind, &CreateBlankObject<TDGObjLabel>, false, false);
    r.Add(TDGObjDibFont::Kind, &CreateBlankObject<TDGObjDibFont>, false, false);
    // Characters draw the pictures of their own file.
    r.Add(TDGObjCharacter::Kind, &CreateBlankObject<TDGObjCharacter>, false, false);
    // Neither draws: the downloader fetches, the speech object speaks.
    r.Add(TDGObjDownloader::Kind, &CreateBlankObject<TDGObjDownloader>, false, false);
    r.Add(TDGObjSpeech::Kind, &CreateBlankObject<TDGObjSpeech>, false, false);
    // Path movers are invisible.
    r.Add(TDGObjPathMover::Kind, &CreateBlankObject<TDGObjPathMover>, false, false);
    // Bars show a track picture of the table, or draw their own.
    r.Add(TDGObjScrollbar::Kind, &CreateBlankObject<TDGObjScrollbar>, true, true);
    r.Add(TDGObjTrackBar::Kind, &CreateBlankObject<TDGObjTrackBar>, true, true);
    // A scroll box, like a group, shows its members' pictures only.
    r.Add(TDGObjScrollbox::Kind, &CreateBlankObject<TDGObjScrollbox>, false, false);
    // Database objects open tables and draw nothing; the scene's picture
    // handles read memo pictures of their tables.
    r.Add(TDGObjODF::Kind, &CreateBlankObject<TDGObjODF>, false, false);
    SetMemoPictureReader(&ReadODFMemoPicture);
    // Dialogues play sounds of the scene's table and draw nothing.
    r.Add(TDGObjDialog::Kind, &CreateBlankObject<TDGObjDialog>, false, false);
    // Sound players play streams of their own and draw nothing.
    r.Add(TDGObjSoundPlayer::Kind, &CreateBlankObject<TDGObjSoundPlayer>, false, false);
    // A key pad shows its record's picture under its regions.
    r.Add(TDGObjKeyControl::Kind, &CreateBlankObject<TDGObjKeyControl>, true, true);
    // Invisible helpers of scripts; the host draws external objects.
    r.Add(TDGObjTimer::Kind, &CreateBlankObject<TDGObjTimer>, false, false);
    r.Add(TDGStringList::Kind, &CreateBlankObject<TDGStringList>, false, false);
    r.Add(TDGObjZoomer::Kind, &CreateBlankObject<TDGObjZoomer>, false, false);
    r.Add(TDGObjDataTable::Kind, &CreateBlankObject<TDGObjDataTable>, false, false);
    r.Add(TDGObjExternal::Kind, &CreateBlankObject<TDGObjExternal>, false, false);
}

}  // namespace kv
