#pragma once

#include <QByteArray>

namespace kv::course {

// A short bell-like chime synthesised as a whole WAV file (16-bit PCM,
// mono, 44,100 Hz): two partials a fifth apart on `pitchHz`, struck and
// dying away over `milliseconds`.
QByteArray ChimeWav(double pitchHz, int milliseconds);

}  // namespace kv::course
