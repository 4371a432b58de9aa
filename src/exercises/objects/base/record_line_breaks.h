#pragma once

// An exercise's text in its record's property line: each line break (CR LF)
// an ESC character, so that the text stays on one line.
#include <QString>
#include <QStringView>

namespace kv {

inline QString LineBreaksToRecord(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QString(QChar(27)));
}

inline QString LineBreaksFromRecord(QStringView value)
{
    return value.toString().replace(QChar(27), QStringLiteral("\r\n"));
}

}  // namespace kv
