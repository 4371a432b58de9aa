#pragma once

#include "course_keyboards.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace kv::course {

// The keys of the on-screen keyboards in "GUI.rsf" and where each stands
// on its keyboard's picture: the pack is drawn from these, and the window
// tests press them where the window shows the picture.
struct TKey {
    QString Name;
    QRect Rect;
};

// One row of keys of a width each, from x on, at row y.
inline void AddKeyRow(std::vector<TKey>& keys, const QStringList& names, int x, int y, int width, int height)
{
    for (const QString& name : names) {
        keys.push_back({name, QRect(x, y, width, height)});
        x += width;
    }
}

inline std::vector<TKey> LetterKeys(bool upper)
{
    const auto letters = [upper](const char* row) {
        QStringList names;
        for (const char* c = row; *c; ++c)
            names << (upper ? QString(QChar(*c)).toUpper() : QString(QChar(*c)));
        return names;
    };
    constexpr int w = 72, h = 58;
    std::vector<TKey> keys;
    AddKeyRow(keys, letters("qwertyuiop"), 1, 0, w, h);
    AddKeyRow(keys, letters("asdfghjkl"), 1 + w / 2, h, w, h);
    keys.push_back({QStringLiteral("^"), QRect(1, 2 * h, w + w / 2, h)});
    AddKeyRow(keys, letters("zxcvbnm"), 1 + w + w / 2, 2 * h, w, h);
    keys.push_back({QStringLiteral("#8"), QRect(1 + 8 * w + w / 2, 2 * h, w + w / 2, h)});
    AddKeyRow(keys, {QStringLiteral(","), QStringLiteral(".")}, 1, 3 * h, w, h);
    keys.push_back({QStringLiteral(" "), QRect(1 + 2 * w, 3 * h, 6 * w, h)});
    keys.push_back({QStringLiteral("#13"), QRect(1 + 8 * w, 3 * h, 2 * w, h)});
    return keys;
}

inline std::vector<TKey> NumberKeys()
{
    std::vector<TKey> keys;
    QStringList names;
    for (const char* name : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", ",", ".", "-", "#8"})
        names << QLatin1String(name);
    AddKeyRow(keys, names, 1, 0, 43, NumberKeyboardHeight);
    return keys;
}

}  // namespace kv::course
