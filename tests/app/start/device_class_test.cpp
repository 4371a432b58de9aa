/*
 * Checks by a table of cases that IsPhoneClass needs both a phone system and a phone-sized screen,
 * held either way.
 */
#include "app/window/device_class.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(DeviceClass, OnlyAPhoneSystemWithAPhonesScreenIsAPhone)
{
    struct TCase {
        const char* name;
        const char* productType;
        QSizeF screenMm;
        bool phone;
    };
    const TCase cases[] = {
        {"desktop monitor", "debian", {530, 300}, false},
        {"desktop with a small screen", "ubuntu", {70, 150}, false},
        {"phone held upright", "android", {68, 150}, true},
        {"phone held across", "ios", {150, 70}, true},
        {"tablet", "android", {135, 215}, false},
        {"screen that tells no size", "android", {0, 0}, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(IsPhoneClass(QString::fromLatin1(c.productType), c.screenMm), c.phone) << c.name;
}

}  // namespace
}  // namespace kv::test
