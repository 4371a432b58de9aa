#include "graphics/draw/display_settings.h"

#include <QGuiApplication>
#include <QInputDevice>
#include <QScreen>
#include <optional>

namespace kv {

namespace {

struct TDisplaySettings {
    float ScreenScale = 1.0f;
    bool IsTouchDevice = false;
};

TDisplaySettings ReadDisplaySettings()
{
    TDisplaySettings settings;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        settings.ScreenScale = float(screen->devicePixelRatio());
    for (const QInputDevice* device : QInputDevice::devices())
        if (device->type() == QInputDevice::DeviceType::TouchScreen)
            settings.IsTouchDevice = true;
    return settings;
}

// Read on the first call after the GUI application exists. A call before it
// (a static made at start-up, say) gets the defaults and fixes nothing.
const TDisplaySettings& Settings()
{
    static const TDisplaySettings defaults;
    static std::optional<TDisplaySettings> settings;
    if (!settings && qGuiApp)
        settings = ReadDisplaySettings();
    return settings ? *settings : defaults;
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
