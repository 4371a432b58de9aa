#include "graphics/draw/display_settings.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QScreen>

namespace kv {

namespace {

struct TDisplaySettings {
    float ScreenScale = 1.0f;
    bool IsTouchDevice = false;
};

TDisplaySettings ReadDisplaySettings()
{
    TDisplaySettings settings;
    if (!qGuiApp)
        return settings;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        settings.ScreenScale = float(screen->devicePixelRatio());
    for (const QInputDevice* device : QInputDevice::devices())
        if (device->type() == QInputDevice::DeviceType::TouchScreen)
            settings.IsTouchDevice = true;
    return settings;
}

const TDisplaySettings& Settings()
{
    static const TDisplaySettings settings = ReadDisplaySettings();
    return settings;
}

}  // namespace

float ScreenScale()
{
    return Settings().ScreenScale;
}

bool IsTouchDevice()
{
    return Settings().IsTouchDevice;
}

}  // namespace kv
