#pragma once

namespace kv {

class TDGObjBase;
class TMacroItem;
struct TMacroRun;

// The sound commands (PlaySound, StopSound, PlaySoundData, PlayMSSound,
// LoopSound, StopMSSound, PlayFile, PlayFileLoop, StopFile, SoundVolume),
// through the scene's sound table and sound manager with the target as the
// sound's owner. False for any other command; true, doing nothing, where
// the script has no scene file.
bool ExecuteSoundCommand(TMacroItem& item, TMacroRun& run, TDGObjBase* target);

}  // namespace kv
