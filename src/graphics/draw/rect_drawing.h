#pragma once

#include <QBrush>
#include <QFlags>
#include <QPen>
#include <QRectF>

class QPainter;

namespace kv {

enum class TCorner { TopLeft = 1, TopRight = 2, BottomLeft = 4, BottomRight = 8 };
Q_DECLARE_FLAGS(TCorners, TCorner)
Q_DECLARE_OPERATORS_FOR_FLAGS(TCorners)
constexpr TCorners AllCorners = TCorners(15);

// The box that labels, backgrounds and answer fields draw behind their
// content, with the fill brush and stroke pen the object owns; opacity 0..1.
// Its corners are first snapped to whole pixels (halves to even). A square box
// (roundSize <= 0) is filled rectangles and one-pixel outlines: with fill and a
// border, a band of borderSize pixels in the stroke's colour around the fill;
// with fill only, the fill; with a border only, DrawRectBorder; else nothing.
// A rounded box is DrawRoundedBox. The stroke's thickness ends as borderSize
// for a rounded box and 1 for a square border.
void DrawFramedRect(QPainter& canvas, const QRectF& rect, const QBrush& fill, QPen& stroke, bool doFill,
                    int borderSize, int roundSize, TCorners corners, float opacity);
// n one-pixel outlines inward from the rectangle's edge; the stroke keeps
// thickness 1 afterwards.
void DrawRectBorder(QPainter& canvas, const QRectF& rect, QPen& stroke, int n, float opacity);
// Fill and stroke of a rectangle with corners of that radius on the chosen
// corners, the stroke lying inside the rectangle (GetShapeDrawRect). The
// stroke's thickness is set to borderSize and ends so.
void DrawRoundedBox(QPainter& canvas, const QRectF& rect, const QBrush& fill, QPen& stroke, bool doFill,
                    int borderSize, int radius, TCorners corners, float opacity);
// The rectangle a stroke of thickness t is drawn along so that it stays
// inside rect: inset by t / 2. A side shorter than t collapses to its centre
// line, switches the fill off and makes t the rectangle's smaller side.
QRectF GetShapeDrawRect(QRectF rect, double& thickness, bool& doFill);

}  // namespace kv
