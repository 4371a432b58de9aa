/*
 * Constructor and destructor are defined here, where the held entry types are complete.
 */
#include "scene/scene/scene_content.h"

#include "scene/media/dib_entry.h"
#include "scene/media/sound_entry.h"
#include "scene/object/macro_list.h"

namespace kv {

TSceneContent::TSceneContent() = default;
TSceneContent::~TSceneContent() = default;

}  // namespace kv
