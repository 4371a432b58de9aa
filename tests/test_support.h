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

// Writes a file for a test, making its folder first; false when it cannot.
[[nodiscard]] inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Where tests leave pictures for a person to look at.
inline QString OutputPath(const QString& name)
{
    QDir().mkpath(QStringLiteral(KV_TEST_OUTPUT_DIR));
    return QStringLiteral(KV_TEST_OUTPUT_DIR "/") + name;
}

}  // namespace kv::test
