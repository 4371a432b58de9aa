/*
 * Clamps the step, frequency and amplitude of generated paths; SettleWaveLine applies the same
 * limits to a field already read from text.
 */
#include "scene/path/path_limits.h"

#include "graphics/text/number_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {
namespace {

constexpr int32_t MaxStep = 50;
constexpr float MinFrequency = 2;
constexpr float MinAmplitude = 0.5f;
// What a stored value that does not read stands for.
constexpr float Unreadable = 2;

}  // namespace

int32_t PathStep(int32_t value)
{
    return std::clamp(value, 1, MaxStep);
}

float WaveFrequency(float value)
{
    return std::max(value, MinFrequency);
}

float WaveAmplitude(float value)
{
    return std::max(value, MinAmplitude);
}

bool SettleWaveLine(QStringView key, QStringView value, float& frequency, float& amplitude)
{
    float* field = key == u"Freq" ? &frequency : key == u"Amplify" ? &amplitude : nullptr;
    if (!field)
        return false;
    // NaN as the default tells text that does not read from a real 0: "Amplify" with "abc" becomes
    // 2, with "0" it rises to 0.5.
    if (std::isnan(StrValueToFloatDef(value, std::numeric_limits<double>::quiet_NaN())))
        *field = Unreadable;
    *field = field == &frequency ? WaveFrequency(*field) : WaveAmplitude(*field);
    return true;
}

}  // namespace kv
