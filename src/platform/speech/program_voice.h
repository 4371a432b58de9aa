#pragma once

#include <QString>

namespace kv {

// The language tag of the one voice every speech object speaks with, set
// once at start-up from the settings file: Vietnamese, the lessons' own
// language, unless the settings name another. A lesson's stored language
// is kept and reported, never used to choose a voice, so that no lesson
// hangs on which voices a machine happens to have.
QString ProgramVoice();
// An empty tag keeps Vietnamese.
void SetProgramVoice(const QString& language);

}  // namespace kv
