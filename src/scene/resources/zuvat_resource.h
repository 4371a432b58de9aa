#pragma once

#include <QObject>

namespace kv {

class TDEXImage;

// The engine's own pictures, independent of any scene: the player's two
// default cursor shapes (hot spot (7, 4); the hot one has two frames), the
// default star of the star field, and the keys of the on-screen keyboard.
class TZuvatResource : public QObject {
public:
    explicit TZuvatResource(QObject* owner);

    TDEXImage& dexBack;
    TDEXImage& dexShift;
    TDEXImage& dexHideKeyboard;
    TDEXImage& dexCursorNormal;
    TDEXImage& dexCursorHot;
    TDEXImage& dexStar;
    TDEXImage& dexKeyUp;
    TDEXImage& dexKeyDown;
    TDEXImage& dexKeyLeft;
    TDEXImage& dexKeyRight;
    TDEXImage& dexKeyCtrl;
};

// The one instance, made on the first call.
TZuvatResource& GetZuvatResource();

}  // namespace kv
