#pragma once

#include <QString>
#include <QStringView>

namespace kv {

// A stored face name as the text layout takes it: "Arial-Condensed" is the
// family "Arial" drawn condensed. Stretch is in percent of the normal width,
// as QFont counts it.
struct TFaceStretch {
    QString Family;
    int Stretch = 100;
};

// The name is split at its first "-"; the part after it names the width
// without regard to case ("UltraCondensed", "ExtraCondensed", "Condensed",
// "SemiCondensed" or "Narrow", "SemiExpanded", "Expanded", "ExtraExpanded",
// "UltraExpanded"); any other part, or none, is the normal width.
TFaceStretch SplitFaceStretch(QStringView faceName);

}  // namespace kv
