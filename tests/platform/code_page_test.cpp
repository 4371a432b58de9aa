#include "platform/code_page.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(CodePage, WritesWindows1252AndReadsByteAsCode)
{
    struct Case {
        char16_t in;
        uint8_t byte;
    };
    const Case cases[] = {{u'A', 'A'},    {0x00E9, 0xE9}, {0x20AC, 0x80}, {0x201C, 0x93}, {0x2122, 0x99},
                          {0x0178, 0x9F}, {0x0081, 0x81}, {0x0093, 0x93}, {0x0080, 0x80}, {0x1EA1, '?'}};
    for (const Case& c : cases)
        EXPECT_EQ(uint8_t(CharToNarrow(c.in)), c.byte) << int(c.in);

    // Reading never maps back through 1252: byte 0x93 is U+0093.
    const QString read = NarrowToString(QByteArray("\x93\xE9", 2));
    EXPECT_EQ(read, QString(QChar(0x93)) + QChar(0xE9));
    EXPECT_EQ(StringToNarrow(u"a\u20ACb"),
              QByteArray("a\x80"
                         "b"));
}

TEST(CodePage, EveryByteSurvivesReadThenWrite)
{
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i)
        all[i] = char(i);
    // Bytes 0x80..0x9F too: a name read from a file holds U+0093, not U+201C,
    // and must not come back as '?' when the record is written again.
    const QByteArray back = StringToNarrow(NarrowToString(all));
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(uint8_t(back[i]), i);
}

}  // namespace
}  // namespace kv
