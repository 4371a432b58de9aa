#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <ostream>

// Failures show texts as text.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace kv::test {

// A hand-made file from tests/data.
inline QByteArray DataFile(const QString& name)
{
    QFile f(QStringLiteral(KV_TEST_DATA_DIR "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Where tests leave pictures for a person to look at.
inline QString OutputPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(KV_TEST_OUTPUT_DIR));
    return QStringLiteral(KV_TEST_OUTPUT_DIR "/") + name;
}

}  // namespace kv::test
