/*
 * Checks that MD5OfStr hashes one byte per UTF-16 unit, so texts differing only in letters above
 * 127 share a digest while case still matters.
 */
#include "graphics/text/md5_text.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(MD5Text, DigestsTheAsciiFormInLowerCaseHex)
{
    EXPECT_EQ(MD5OfStr(u""), u"d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5OfStr(u"abc"), u"900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5OfStr(u"Vi\u1EC7t"), MD5OfStr(u"Vi?t")) << "letters above 127 hash as '?'";
    EXPECT_EQ(MD5OfStr(u"\u00E9"), MD5OfStr(u"?"));
    EXPECT_NE(MD5OfStr(u"User"), MD5OfStr(u"user"));
}

}  // namespace
}  // namespace kv
