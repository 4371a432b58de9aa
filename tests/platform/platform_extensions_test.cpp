/*
 * Checks a newly created platform extensions object against the machine it runs on: its font
 * lists, its text metrics and its list of running programs. Installed fonts and programs differ
 * between machines, so most expectations compare one answer with another instead of with fixed
 * names.
 */
#include "platform/platform_extensions.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(PlatformExtensions, FontFamiliesSkipTheOneAlreadyLast)
{
    const auto extensions = CreatePlatformExtensions();
    QStringList all;
    extensions->GetSystemFonts(all);
    ASSERT_FALSE(all.isEmpty());
    // Upper case makes the sizes agree only if the family is matched without regard to case.
    QStringList list{all.first().toUpper()};
    extensions->GetSystemFonts(list);
    EXPECT_EQ(list.size(), all.size()) << "the first family is not added twice";

    QStringList fixed;
    extensions->GetFixFonts(fixed);
    for (const QString& family : fixed)
        EXPECT_TRUE(QFontDatabase::isFixedPitch(family)) << family.toStdString();
}

TEST(PlatformExtensions, TextMetricsOfNothingChangeNothing)
{
    const auto extensions = CreatePlatformExtensions();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    QRectF rect(1, 2, 3, 4);
    // No real ascent or height here is -1, so an untouched value shows.
    float ascent = -1, descent = -1, capHeight = -1, xHeight = -1;
    extensions->GetTextMetrics(QString(), font, rect, ascent, descent, capHeight, xHeight);
    EXPECT_EQ(rect, QRectF(1, 2, 3, 4));
    EXPECT_EQ(ascent, -1);
    EXPECT_EQ(xHeight, -1);

    extensions->GetTextMetrics(QStringLiteral("Hx"), font, rect, ascent, descent, capHeight, xHeight);
    EXPECT_EQ(rect.topLeft(), QPointF(0, 0));
    EXPECT_GT(rect.width(), 0);
    EXPECT_GT(ascent, descent);
    // The two add up to the pixel size: a descent of 4 would give a capital height of 16 and an x
    // height of 11.2.
    EXPECT_NEAR(capHeight, 20 - descent, 1e-3);
    EXPECT_NEAR(xHeight, capHeight * 0.7f, 1e-3);
}

TEST(PlatformExtensions, RunningProgramsIncludeThisOne)
{
    QStringList apps;
    CreatePlatformExtensions()->GetRunningAplications(apps);
    // The test program's own name, not that of another one that may or may
    // not run beside it.
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    EXPECT_TRUE(apps.contains(self)) << self.toStdString();
}

}  // namespace
}  // namespace kv
