#include "graphics/text/narrow_buffer.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(WideBytesToStr, LittleEndianUnitsUpToTheFirstNulOrTheEnd)
{
    struct Case {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {QByteArray(), QString()},
        {QByteArray("A\0\xA1\x1E", 4), QStringLiteral("A") + QChar(0x1EA1)},
        {QByteArray("A\0\0\0B\0", 6), QStringLiteral("A")},
        // An odd last byte is half a unit: no character, and nothing read past it.
        {QByteArray("A\0B", 3), QStringLiteral("A")},
        {QByteArray("\0\0A\0", 4), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WideBytesToStr(c.bytes), c.text) << c.bytes.toHex().constData();
}

}  // namespace
}  // namespace kv
