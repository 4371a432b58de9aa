#pragma once

#include <QSizeF>
#include <QString>

namespace kv {

// Whether the program runs on a phone: a phone system (`productType` as
// QSysInfo names it) with a screen whose shorter side is under 90 mm, which
// leaves tablets out. Desktops are never phones.
bool IsPhoneClass(const QString& productType, QSizeF screenMm);

// The same for this machine and its primary screen; false without a screen.
bool ReportsPhoneClass();

}  // namespace kv
