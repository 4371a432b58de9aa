#pragma once

#include <QStringView>
#include <cstdint>

namespace kv {

// What the kinds that build paths at run time hold their settings to: the
// spacing of the points, and the swing of a wavy path
// (TDGPathObject::CreateSineLine). Beyond these limits a path has no points
// to speak of, or its wave degenerates into a line or into noise, so every
// script writer holds them; a property text keeps the step as it stands.

// 1 .. 50 pixels between points.
int32_t PathStep(int32_t value);
// At least 2.
float WaveFrequency(float value);
// At least 0.5 pixels.
float WaveAmplitude(float value);

// After a kind's description has read a "Freq" or "Amplify" line of its
// property text into the field: a value that does not read stands for 2,
// then the writer's limit holds. False, and nothing changed, for another key.
bool SettleWaveLine(QStringView key, QStringView value, float& frequency, float& amplitude);

}  // namespace kv
