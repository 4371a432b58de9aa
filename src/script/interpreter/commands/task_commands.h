#pragma once

namespace kv {

class TDGObjBase;
class TMacroItem;
struct TMacroRun;

// The commands that ask the player for a scene task (LoadScene,
// LoadSubScene, ClearSubScene, ScenePause, SceneResume, SetData, SetSubData,
// SetDataString, SetSubDataString) and MoveSubSceneBelow. False for any
// other command; true, doing nothing, where the script has no scene file.
bool ExecuteTaskCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target);

}  // namespace kv
