#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>

namespace kv {

// Texts that formulas make (joined by "+", padded, repeated, replaced) stop
// at this many UTF-16 units, so that a script cannot ask for gigabytes; the
// texts of lessons are far shorter.
constexpr qsizetype MaxFormulaText = qsizetype(1) << 20;

// Appends as much of more as fits under MaxFormulaText.
inline void AppendCapped(QString& text, QStringView more)
{
    const qsizetype room = std::max<qsizetype>(0, MaxFormulaText - text.size());
    text.append(more.first(std::min(room, more.size())));
}

}  // namespace kv
