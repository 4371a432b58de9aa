// The squares object's squares: made, reborn, grown and faded, and drawn.
#include "objects/motion/squares/dg_obj_squares.h"

#include "graphics/draw/dib_context.h"
#include "platform/rounding.h"
#include "scene/object/scene_services.h"

#include <algorithm>

namespace kv {
namespace {

// Animates a field of square outlines. RebuildSquares makes the whole set, Action moves each
// square one step, and Draw paints them without changing them. Rebirth gives a square its random
// place and size, both in a rebuild and when Move finds it outside its size range.
constexpr int16_t FewestSquares = 4;
constexpr int16_t MostSquares = 100;

}  // namespace

int32_t TDGObjSquares::Random(int32_t n)
{
    // Without a parent each draw is 0, so squares made then stand at the object's corner with size
    // 1.
    if (n < 1 || !FParent)
        return 0;
    return int32_t(FParent->RandomSource().bounded(quint32(n)));
}

void TDGObjSquares::RebuildSquares()
{
    FNumSquare = std::clamp(FNumSquare, FewestSquares, MostSquares);
    FSquares.assign(size_t(FNumSquare), {});
    for (TDGObjSquareItem& square : FSquares) {
        // Rebirth sets a colour only in random mode, so the plain one is given here.
        if (!FRandomColor)
            square.FColor = FColor;
        Rebirth(square);
    }
}

void TDGObjSquares::Rebirth(TDGObjSquareItem& square)
{
    // Kept in the 16 bits a square stores.
    square.Fx = int16_t(RoundHalfEven<int32_t>(Fx) + Random(FWidth));
    square.Fy = int16_t(RoundHalfEven<int32_t>(Fy) + Random(FHeight));
    // With a width of 80, growing squares start at 1 to 40 and others at 1 to 80; the added 1
    // keeps the size above 0.
    square.FSize = int16_t(FSpeed > 0 ? Random(FWidth / 2) + 1 : Random(FWidth) + 1);
    if (FRandomColor) {
        const int32_t red = Random(256), green = Random(256), blue = Random(256);
        // Red is the lowest byte: 16, 32, 48 gives 0x302010.
        square.FColor = TColor(red) | TColor(green) << 8 | TColor(blue) << 16;
    }
    if (FMerge)
        square.FOpacity = FSpeed > 0 ? 20 : 100;
}

void TDGObjSquares::Move(TDGObjSquareItem& square)
{
    if (FMerge)
        square.FOpacity = std::clamp<int16_t>(int16_t(square.FOpacity + (FSpeed > 0 ? 2 : -2)), 5, 100);
    else
        square.FOpacity = 100;
    square.FSize = int16_t(square.FSize + FSpeed);
    // Tested after the step: at width 80 and speed 2, size 80 stays and 82 is reborn, with its new
    // opacity.
    if (square.FSize <= 0 || square.FSize > FWidth)
        Rebirth(square);
}

void TDGObjSquares::BeforePlay()
{
    TDGObjBase::BeforePlay();
    RebuildSquares();
}

void TDGObjSquares::Changed()
{
    FThick = std::max<int16_t>(FThick, 1);
    RebuildSquares();
}

void TDGObjSquares::Action(TDGDibContext& /*context*/)
{
    if (!FEnabled || !FActive)
        return;
    for (TDGObjSquareItem& square : FSquares)
        Move(square);
    FParentSetPos = false;
}

void TDGObjSquares::Draw(TDGDibContext& context)
{
    for (const TDGObjSquareItem& square : FSquares) {
        const auto size = float(square.FSize);
        // The anchor is the bottom-right corner: (100, 80) with size 30 is drawn from (70, 50).
        context.Rectangle(QPointF(square.Fx - size, square.Fy - size), size, size, FThick, square.FColor,
                          uint16_t(std::max<int16_t>(square.FOpacity, 0)));
    }
    if (FParent && FParent->Designing())
        context.Rectangle(QPointF(RoundHalfEven(Fx), RoundHalfEven(Fy)), float(FWidth), float(FHeight), 1,
                          0xFFFFFF, 100);
}

}  // namespace kv
