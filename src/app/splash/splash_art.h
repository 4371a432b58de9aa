#pragma once

#include <QImage>

namespace kv {

// The window's own pictures, drawn here with QPainter: nothing is taken
// from elsewhere.

// The badge of the splash, 284 × 218: a rounded shield with the course's name.
QImage SplashManchette();
// The strip under it, 296 × 17: what the course holds.
QImage SplashFeature();
// The banner, 389 × 64: the grade.
QImage SplashNew();
// A tile of the bars' fill, repeated over the tool bar, bottom bar and side panels.
QImage BarFillTile();

}  // namespace kv
