#pragma once

#include "canvas/canvas_font.h"
#include "canvas/equation/equation.h"

#include <QHash>
#include <QPointF>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

namespace kv {

class TDibCanvas;

// The inline equations of a canvas's formatted text, kept imported and laid
// out by their text and the font they are laid out in, so that measuring and
// drawing a text again neither reads an equation from its text form nor lays
// it out anew where it already stands. Switching bitmap fonts clears them;
// the symbol table is taken as fixed for the life of the canvas.
class TInlineEquations {
public:
    struct TInlineEquation {
        TEquation Row;
        // Of the layout at (0, 0), where formatted text measures an equation.
        float Width = 0;
        float Height = 0;
        float AboveHeight = 0;
        // What its last element leaves after its ink.
        float GapAfter = 0;
        // The canvas font size a layout of the row leaves behind.
        float SizeAfter = 0;
        // Where the row is laid out now.
        std::optional<QPointF> At;
    };

    // The row of the text in the canvas's current font at the given size,
    // read and laid out at (0, 0) when it is met for the first time.
    TInlineEquation& Find(TDibCanvas& canvas, const QString& text, int32_t size);
    void Clear() { FRows.clear(); }

private:
    struct TKey {
        QString Text;
        int32_t Size;
        TCanvasFont Font;
        int32_t ScriptMode;
        float Scale;
        bool DibFont;
        bool operator==(const TKey&) const = default;
        friend size_t qHash(const TKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.Text, key.Size, key.Font.Family, key.Font.Size, key.Font.Style.toInt(),
                              key.ScriptMode, key.Scale, key.DibFont);
        }
    };

    QHash<TKey, std::shared_ptr<TInlineEquation>> FRows;
};

}  // namespace kv
