#pragma once

#include "canvas/equation/equation_item.h"
#include "canvas/symbols/symbol_object.h"

#include <cstdint>
#include <memory>

namespace kv {

// One mathematical sign drawn from the symbol table, addressed by its code
// in the classic symbol-font encoding (stored elements of an older id read
// as one). Its glyph's base line sits on the element's.
class TEQSymbolChar : public TEquationItem {
public:
    using TEquationItem::TEquationItem;
    ~TEQSymbolChar() override;

    void Initialize() override;
    // A new size rebuilds the glyph.
    void SetFontSize(float size) override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    uint8_t CharCode() const { return FCharCode; }
    void SetCharCode(uint8_t code);
    // The symbol number of the glyph; 0 for none.
    int32_t CharID() const { return FCharID; }
    // Stored and read back; no layout uses them.
    int32_t FontHeight() const { return FFontHeight; }
    void SetFontHeight(int32_t height) { FFontHeight = height; }
    bool LockFontSize() const { return FLockFontSize; }
    void SetLockFontSize(bool on) { FLockFontSize = on; }
    bool LockPosition() const { return FLockPosition; }
    void SetLockPosition(bool on) { FLockPosition = on; }
    const TSymbolObject* Symbol() const { return FSymbol.get(); }

protected:
    // Derives the symbol number from the code (or the style of the kinds below).
    virtual void UpdateSymbol();
    void RebuildSymbol();
    void Fields(TFieldIo& io) override;

    int32_t FCharID = 0;

private:
    std::unique_ptr<TSymbolObject> FSymbol;
    uint8_t FCharCode = 32;
    float FScaleFactor = 2.0f;
    int32_t FFontHeight = 16;
    bool FLockFontSize = true;
    bool FLockPosition = false;
};

// A special arrow chosen by a style number in place of a code.
// Until its style is written or read it has no symbol number.
class TEQSpecialArrow : public TEQSymbolChar {
public:
    using TEQSymbolChar::TEQSymbolChar;

    void Initialize() override;
    uint8_t Style() const { return FStyle; }
    // A glyph already built stays until its next rebuild.
    void SetStyle(uint8_t style);

protected:
    void UpdateSymbol() override;
    // The style stands in place of the symbol's fields.
    void Fields(TFieldIo& io) override;

    uint8_t FStyle = 1;
};

// A sign (therefore, because, triangle, circle ...) chosen by style.
class TEQSign : public TEQSpecialArrow {
public:
    using TEQSpecialArrow::TEQSpecialArrow;

protected:
    void UpdateSymbol() override;
};

}  // namespace kv
