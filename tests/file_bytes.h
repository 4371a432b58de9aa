#pragma once

// Whole files read and written by the tests that build stored files and
// then damage them.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace kv::test {

// Empty when the file does not open.
inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces the file's bytes; the test fails when it does not open.
inline void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace kv::test
