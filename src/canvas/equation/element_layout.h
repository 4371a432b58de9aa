#pragma once

#include <QRectF>
#include <memory>

namespace kv {

class TDibCanvas;
class TEquation;
class TEquationItem;

// Layout steps that several element kinds share.

// Whether a row is there and holds at least one element.
bool HasElements(const TEquation* row);
// Appends to the row when it is there.
void AddToRow(TEquation* row, std::unique_ptr<TEquationItem> item);

// Scripts hung at x from the corners of an element's rectangle: the upper
// row's base line half its ascent below the rectangle's top, the lower row's
// top half its ascent below the bottom. Each row is laid out at 2/3 of the
// font size, only when it is switched on and holds an element, and the
// rectangle grows to take it in.
void PlaceCornerScripts(TDibCanvas& canvas, float fontSize, double x, TEquation* upper, bool hasUpper,
                        TEquation* lower, bool hasLower, QRectF& rect);

// A limit row laid out provisionally at a base point and 2/3 of the font
// size, for its width; 0 when it is switched off.
double LimitWidth(TDibCanvas& canvas, TEquation& row, bool on, QPointF basePoint, float fontSize);

// Draws the row when it is there and switched on.
void DrawRowIf(TDibCanvas& canvas, TEquation* row, bool on);

// The largest number of signs or marks that a stored element may stack:
// counts from stored data are held to it, so no drawing loops for ever.
constexpr int MaxStackedMarks = 16;

}  // namespace kv
