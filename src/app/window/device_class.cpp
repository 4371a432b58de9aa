#include "app/window/device_class.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSysInfo>
#include <algorithm>

namespace kv {
namespace {

// A large phone's screen is about 75 mm across, a small tablet's 105 mm.
constexpr double PhoneShortSideMm = 90;

}  // namespace

bool IsPhoneClass(const QString& productType, QSizeF screenMm)
{
    if (productType != u"android" && productType != u"ios")
        return false;
    const double shortSide = std::min(screenMm.width(), screenMm.height());
    // A screen that tells no size is taken for no phone.
    return shortSide > 0 && shortSide < PhoneShortSideMm;
}

bool ReportsPhoneClass()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && IsPhoneClass(QSysInfo::productType(), screen->physicalSize());
}

}  // namespace kv
