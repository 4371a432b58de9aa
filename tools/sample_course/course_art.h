#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <vector>

namespace kv::course {

// The pictures of the sample course, drawn with QPainter at the sizes the
// scenes give them. Every picture is ours: shapes, gradients and simple
// drawings of fractions.

// The menu: a deep teal sky with pieces of pies and bars drifting in it,
// all of them inside `page` (the sky's sides may be cut off).
QImage MenuBackground(QSize size, const QRect& page);
// A lesson page: a light paper tint with a soft frame around `page`.
QImage LessonBackground(QSize size, const QRect& page, QColor tint);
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

// A fraction drawn as a shape inside `box`: a pie when `Round`, else a bar,
// cut into `Parts` slices of which the first `Filled` are coloured.
struct TFractionShape {
    QRect Box;
    bool Round = true;
    int Parts = 2;
    int Filled = 1;
};
// A white page of `size` with the shapes in `fill` and a dashed empty box
// at each of `answerBoxes`, where an answer goes.
QImage ShapesPage(QSize size, const std::vector<TFractionShape>& shapes, QColor fill,
                  const std::vector<QRect>& answerBoxes = {});
// A white sheet of `size` with rounded corners and a thin grey edge, for
// exercises to stand on.
QImage SheetPicture(QSize size);
// A round mark of `size` pixels, flat `fill` with a white tick (`right`) or
// a white cross: what an answer was judged.
QImage MarkPicture(int size, bool right, QColor fill);

}  // namespace kv::course
