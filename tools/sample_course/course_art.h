#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace kv::course {

// The pictures of the sample course, drawn with QPainter at the sizes the
// scenes give them. Every picture is ours: shapes, gradients and simple
// drawings of fractions.

// The menu: a deep teal sky with pieces of pies and bars drifting in it.
QImage MenuBackground(int width, int height);
// A lesson page: a light paper tint with a soft frame.
QImage LessonBackground(int width, int height, QColor tint);
// A round pie of `size` pixels cut into `parts` equal slices, of which the
// first `filled` (clockwise from twelve o'clock) are coloured.
QImage PiePicture(int size, int parts, int filled, QColor fill);
// Two bars of equal length, the upper cut into `topParts` slices with
// `topFilled` coloured, the lower likewise.
QImage BarsPicture(int width, int height, int topParts, int topFilled, QColor topFill, int bottomParts,
                   int bottomFilled, QColor bottomFill);
// A button strip of two frames side by side, each width × height: at rest
// and lit under the pointer, a rounded plate with its caption.
QImage ButtonStrip(int width, int height, QColor plate, const QString& caption);

// A sprite strip of a walking child, `frames` cells of `cell` side by side:
// the legs and arms swing through one stride over the cells. The shirt is
// `shirt`, flat, so that the tests can find the child on the screen.
QImage WalkerStrip(QSize cell, int frames, QColor shirt);
// A five-pointed star of `size` pixels, flat `fill` inside a thin edge.
QImage SparkPicture(int size, QColor fill);
// A row of `stones` flat stepping stones `step` pixels apart, the first
// centred `step` / 2 from the left, in a picture `height` pixels high.
QImage StonesPicture(int stones, int step, int height);

}  // namespace kv::course
