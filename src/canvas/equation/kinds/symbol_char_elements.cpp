/*
 * Draws one glyph of the symbol table as an equation element. A code or a style gives the symbol
 * number, and RebuildSymbol turns that number into a glyph in device pixels, which Measure scales
 * back to canvas units. Reading fields sets only the number, so Measure has to run before Paint to
 * build the glyph.
 */
#include "canvas/equation/kinds/symbol_char_elements.h"

#include "canvas/dib_canvas.h"
#include "canvas/equation/equation_paint.h"
#include "canvas/symbols/symbol_object.h"
#include "platform/field_io.h"

#include <array>

namespace kv {

namespace {

// Symbol numbers of the codes of the symbol-font encoding; 0 for none.
constexpr std::array<uint8_t, 256> CodeSymbols = [] {
    std::array<uint8_t, 256> t{};
    // Numbers are kept in one byte, so a symbol above 255 would be cut; the highest here is 135.
    const auto set = [&t](int code, int symbol) { t[size_t(code)] = uint8_t(symbol); };
    set(34, 115), set(35, 73), set(36, 116), set(37, 129), set(38, 75), set(39, 74);
    set(42, 92), set(43, 89), set(45, 90), set(47, 93), set(58, 94);
    set(60, 124), set(61, 125), set(62, 123), set(64, 127);
    set(68, 84), set(70, 66), set(71, 67), set(81, 68), set(84, 70), set(86, 69), set(88, 71), set(89, 72);
    set(94, 87);
    // Code 97 gives symbol 40 and code 122 gives 65, just below the 66 of code 70.
    for (int code = 97; code <= 122; ++code)
        set(code, code - 57);  // the Greek small letters
    set(126, 128), set(137, 130);
    set(163, 119), set(165, 76);
    set(171, 23), set(172, 22), set(173, 24), set(174, 21), set(175, 25);
    set(176, 77), set(177, 134), set(179, 120), set(180, 91);
    set(184, 135), set(185, 121), set(186, 126), set(187, 122);
    set(198, 118), set(199, 105), set(200, 106), set(201, 117);
    set(202, 112), set(203, 108), set(204, 107), set(205, 111), set(206, 109), set(207, 110);
    set(208, 86), set(209, 85);
    set(217, 113), set(218, 114);
    set(219, 102), set(220, 101), set(221, 103), set(222, 100), set(223, 104);
    return t;
}();

constexpr std::array<int32_t, 6> SpecialArrowSymbols = {95, 96, 97, 98, 99, 100};
constexpr std::array<int32_t, 9> SignSymbols = {131, 132, 133, 78, 79, 80, 81, 82, 83};

}  // namespace

// --- TEQSymbolChar -------------------------------------------------------------

TEQSymbolChar::~TEQSymbolChar() = default;

void TEQSymbolChar::Initialize()
{
    TEquationItem::Initialize();
    FSymbol.reset();
    // Code 32 has no entry in the table, which agrees with the symbol number 0 set below.
    FCharCode = 32;
    FScaleFactor = 2.0f;
    FFontHeight = 16;
    FLockFontSize = true;
    FLockPosition = false;
    FCharID = 0;
}

void TEQSymbolChar::SetFontSize(float size)
{
    if (size == FFontSize)
        return;
    TEquationItem::SetFontSize(size);
    RebuildSymbol();
}

void TEQSymbolChar::SetCharCode(uint8_t code)
{
    if (code == FCharCode)
        return;
    FCharCode = code;
    UpdateSymbol();
    RebuildSymbol();
}

void TEQSymbolChar::UpdateSymbol()
{
    // A one-byte code cannot run past the 256 entries.
    FCharID = CodeSymbols[FCharCode];
}

void TEQSymbolChar::RebuildSymbol()
{
    FSymbol.reset();
    if (FCharID <= 0)
        return;
    // Font size 12 on a canvas of scale 2 builds a glyph of size 24.
    FSymbol = TSymbolObject::CreateSymbol(FCharID, FFontSize * FScaleFactor);
    FSymbol->AlignHorizonToZero();
}

void TEQSymbolChar::Measure(TDibCanvas& canvas)
{
    const float s = canvas.ScaleFactor();
    // A missing glyph is tried again here, which also serves elements whose number was set without
    // a rebuild.
    if (s != FScaleFactor || !FSymbol) {
        FScaleFactor = s;
        RebuildSymbol();
    }
    const double x = FBasePoint.x(), y = FBasePoint.y();
    if (FSymbol) {
        // With the base point at y 100, a glyph base line of 20 pixels and scale 2, the top is 100
        // - 20 / 2 = 90.
        const double top = y - FSymbol->Baseline() / FScaleFactor;
        FRect =
            QRectF(QPointF(x, top),
                   QPointF(x + FSymbol->Width() / FScaleFactor + FSpace, top + FSymbol->Height() / FScaleFactor));
    } else {
        // Without a glyph the element keeps one text line of height and the width of the spacing,
        // the area handed to the placeholder event.
        const double top = y - canvas.BaselineLocal();
        FRect = QRectF(QPointF(x, top), QPointF(x + FSpace, top + canvas.TextHeight()));
    }
}

void TEQSymbolChar::Paint(TDibCanvas& canvas)
{
    if (FSymbol)
        DrawDeviceSymbol(canvas, *FSymbol, FRect.topLeft() * FScaleFactor, FColor);
    else if (FOnDrawRegion)
        FOnDrawRegion(this, FRect);
}

void TEQSymbolChar::Fields(TFieldIo& io)
{
    io.U8(FCharCode);
    io.I32(FFontHeight);
    io.Flag(FLockFontSize);
    // The symbol number is not stored, so it is derived again from the code just read.
    if (io.Reads())
        UpdateSymbol();
}

// --- TEQSpecialArrow -----------------------------------------------------------

void TEQSpecialArrow::Initialize()
{
    TEQSymbolChar::Initialize();
    FStyle = 1;
}

void TEQSpecialArrow::SetStyle(uint8_t style)
{
    // No early return for an equal style: after Initialize the style is 1 but the number still 0,
    // and writing 1 must set it.
    FStyle = style;
    UpdateSymbol();
}

void TEQSpecialArrow::UpdateSymbol()
{
    // Styles 0 to 5 pick their entry; 6 and above fall back to symbol 95.
    FCharID = FStyle < SpecialArrowSymbols.size() ? SpecialArrowSymbols[FStyle] : SpecialArrowSymbols[0];
}

void TEQSpecialArrow::Fields(TFieldIo& io)
{
    io.U8(FStyle);
    if (io.Reads())
        UpdateSymbol();
}

// --- TEQSign -------------------------------------------------------------------

void TEQSign::UpdateSymbol()
{
    // Styles from 9 up take entry 4, symbol 79. The inherited SetStyle and Fields reach this table
    // through the virtual call.
    FCharID = FStyle < SignSymbols.size() ? SignSymbols[FStyle] : SignSymbols[4];
}

}  // namespace kv
