#pragma once

#include "graphics/draw/colors.h"
#include "scene/object/dg_obj_base.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TDGObjSquares;
class TPropTextIo;

// One square of a squares effect: its anchor is its bottom-right corner,
// in scene coordinates, and it grows up and to the left.
struct TDGObjSquareItem {
    int16_t Fx = 0;
    int16_t Fy = 0;
    int16_t FSize = 0;
    TColor FColor = 0;
    int16_t FOpacity = 0;
};

// A field of square outlines without a picture: each, anchored at a random
// point of the object, grows (Speed above 0) or shrinks a little every tick
// while it fades in or out (EnableMerge), and starts again at a new random
// point with a new random size (and, with RandomColor, colour) once it has
// outgrown the object's width or shrunk to nothing. NumSquare squares, 4 to
// 100, made anew when the scene starts and whenever the number changes.
//
// Its settings live in the property text only.
class TDGObjSquares final : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 24;

    TDGObjSquares();
    explicit TDGObjSquares(TBlankObject blank) : TDGObjBase(blank) {}

    void Create() override;
    // The settings; the squares are new random ones.
    void CopyFrom(const TDGObjBase& source) override;

    // The squares made again where the object now stands.
    void BeforePlay() override;
    // A thickness below 1 becomes 1; the squares made again.
    void Changed() override;
    void Action(TDGDibContext& context) override;
    void Draw(TDGDibContext& context) override;

    const std::vector<TDGObjSquareItem>& Squares() const { return FSquares; }

protected:
    void KindProps(TPropTextIo& io) override;
    // A new number makes the squares again, held to 4 .. 100; with plain
    // colours, every square takes a new colour at once.
    void KindPropChanged(uint16_t number) override;
    // None: scripts reach its settings by number, but they were never offered.
    void OfferKindProps(TDataStringList& /*list*/) override {}

private:
    void RebuildSquares();
    void Rebirth(TDGObjSquareItem& square);
    void Move(TDGObjSquareItem& square);
    // A whole number in 0 .. n - 1 from the scene's source; 0 for n below 1.
    int32_t Random(int32_t n);

    bool FRandomColor = false;
    bool FMerge = false;
    TColor FColor = 0;
    int16_t FThick = 0;
    std::vector<TDGObjSquareItem> FSquares;
    int16_t FNumSquare = 0;
    int16_t FSpeed = 0;
};

}  // namespace kv
