#pragma once

#include "graphics/draw/colors.h"

#include <QColor>
#include <QRectF>
#include <cstdint>

class QPainter;

namespace kv {

// A stored colour as the opaque colour a canvas draws with.
QColor CanvasColor(TColor color);

// Text decorations and stacked outlines, drawn with the canvas's pen under its
// current transform, which they never change. Underline and strike-out set the
// pen (thickness 1, the style's dash, the colour) and leave it so; colours are
// stored TColor values, opacities in percent unless a float.
//
// Lines of a band lie on whole pixel rows: line i of a band at y1 covers the
// row from y1 + i to y1 + i + 1 (in scaled units) and the columns from x1 to
// x2, so a band of n lines is n rows and two bands a row apart leave that row
// free.
class TCanvasHelper {
public:
    // Count horizontal lines from x1 to x2, one row each, downward from y1.
    static void DrawHorzLines(QPainter& canvas, float x1, float y1, float x2, int count, uint16_t opacity,
                              float scale);
    // A zigzag of period 6 pixels about y1, amplitude pixels up and down,
    // starting low at x1 and cut at x2.
    static void DrawZigzag(QPainter& canvas, float x1, float y1, float x2, int amplitude, uint16_t opacity,
                           float scale);
    // Styles 1..14 (see the style table in canvas_helper.cpp); 0 and 15 and
    // above draw one single line. yOffset is the base line from the top y.
    static void DrawUnderline(QPainter& canvas, float x, float y, int width, int yOffset, uint16_t style,
                              int extra, int lineWidth, TColor color, uint16_t opacity);
    // Style 1 single, 2 double, any other nothing; placed at half of yOffset.
    static void DrawStrikeOut(QPainter& canvas, float x, float y, int width, int yOffset, uint16_t style,
                              int extra, int lineWidth, TColor color, uint16_t opacity);
    // Count nested one-pixel outlines with square corners in the pen's colour,
    // the outer one inside rt, each next one a pixel further in. Leaves the
    // pen one pixel thick with mitred joins.
    static void DrawFrameRect(QPainter& canvas, const QRectF& rt, int count, float opacity);
};

}  // namespace kv
