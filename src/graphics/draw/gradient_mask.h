#pragma once

namespace kv {

// An opacity ramp over a range of positions (fractions of a picture's width),
// applied strip by strip by the line distortions.
class TGradientMask {
public:
    float StartValue = 1.0f;
    float EndValue = 0.0f;
    float MinPos = 0.0f;
    float MaxPos = 1.0f;

    // The position is held inside MinPos..MaxPos, then the value runs linearly
    // from StartValue to EndValue. A ramp of no length gives StartValue.
    float GetValue(float pos) const;
    // Copies the four values; nullptr changes nothing.
    void Assign(const TGradientMask* value);
};

}  // namespace kv
