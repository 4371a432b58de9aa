#pragma once

#include <QtCore/qnamespace.h>

#include <functional>

class QObject;

namespace kv {

// The keys and mouse buttons held during an input event, and whether it is
// the second click of a double click.
struct TShiftState {
    Qt::KeyboardModifiers Keys;
    Qt::MouseButtons Buttons;
    bool DoubleClick = false;
};

// A click or tap at (x, y) in the sender's coordinates.
using TExtendedClickedEvent = std::function<void(QObject* sender, float x, float y, TShiftState shift)>;
// A fast swipe across the scrolling direction.
using TSwipeGestureEvent = std::function<void(QObject* sender, int AStyle, float AVelocity)>;

}  // namespace kv
