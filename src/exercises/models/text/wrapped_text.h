#pragma once

#include "graphics/text/data_string_list.h"

#include <QRectF>
#include <QString>

namespace kv {

class TDibCanvas;

// Lines of a text that fit a rectangle on a text canvas, in canvas units.
//
// Each entry is a line's text with its start in the text as datum. Words
// break at spaces; a softly wrapped line keeps its trailing space, a hard
// break (CR LF) closes its line with the CR and LF, and a word wider than
// the room is never broken. Without ignoreHeight, as many lines as the
// rectangle holds are made and the text is cut where the next one would
// begin; a last word too wide is shortened, and the text with it. An empty
// text is one empty line starting at 0.
TDataStringList WrapTextLines(TDibCanvas& canvas, QString& text, const QRectF& rect, float margin,
                              float lineHeight, bool ignoreHeight);

// The text wrapped into the rectangle (its height not counted) and drawn
// line under line from its top, in the canvas's font and text colour. The
// line height is lineHeightPts points at 96 dots per inch, or the canvas's
// text height for 0. Alignment 0 centres each line between the margins, 2
// puts it against the right one, anything else against the left one.
void DrawWrappedText(TDibCanvas& canvas, const QRectF& rect, float margin, int lineHeightPts, const QString& text,
                     int alignment);

}  // namespace kv
