/*
 * Asks the cache whether a rectangle of a picture holds only opaque pixels, and checks the yes or
 * no it gives. The first test starts a new cache for every row, so no answer can lean on an
 * earlier one. The second keeps a single cache through two calls of Prune and a change to the
 * picture, where a stale answer would show.
 */
#include "scene/render/opaque_cache.h"

#include <QImage>
#include <gtest/gtest.h>

namespace kv {
namespace {

// A 20 x 10 picture, opaque but for the pixels given.
QImage Picture(QImage::Format format, std::initializer_list<QPoint> clear)
{
    QImage image(20, 10, format);
    image.fill(QColor(40, 90, 160));
    // The see-through pixels keep the fill's colour and differ in alpha alone, so nothing but
    // alpha can tell them apart.
    for (const QPoint& at : clear)
        image.setPixelColor(at, QColor(40, 90, 160, 128));
    return image;
}

TEST(OpaqueCache, APartIsOpaqueOnlyWithoutSeeThroughPixels)
{
    constexpr auto Premultiplied = QImage::Format_ARGB32_Premultiplied;
    struct TCase {
        const char* name;
        QImage image;
        QRect part;
        bool opaque;
    };
    // QRect(5, 2, 6, 6) covers columns 5 to 10 and rows 2 to 7. A clear pixel at column 10 or row
    // 7 therefore counts, while one at column 4 or 11, or at row 8, does not. A part is judged by
    // what lies inside the picture: QRect(15, 5, 10, 10) comes down to columns 15 to 19 and rows 5
    // to 9, and a part wholly outside is not opaque.
    const TCase cases[] = {
        {"opaque all over", Picture(Premultiplied, {}), QRect(0, 0, 20, 10), true},
        {"no alpha channel", Picture(QImage::Format_RGB32, {}), QRect(0, 0, 20, 10), true},
        {"a see-through pixel inside", Picture(Premultiplied, {{7, 4}}), QRect(5, 2, 6, 6), false},
        {"straight alpha, a see-through pixel inside", Picture(QImage::Format_ARGB32, {{7, 4}}), QRect(5, 2, 6, 6),
         false},
        {"the pixel on the part's last column", Picture(Premultiplied, {{10, 4}}), QRect(5, 2, 6, 6), false},
        {"the pixel on the part's last row", Picture(Premultiplied, {{7, 7}}), QRect(5, 2, 6, 6), false},
        {"the pixel a column right of the part", Picture(Premultiplied, {{11, 4}}), QRect(5, 2, 6, 6), true},
        {"the pixel a column left of the part", Picture(Premultiplied, {{4, 4}}), QRect(5, 2, 6, 6), true},
        {"the pixel a row below the part", Picture(Premultiplied, {{7, 8}}), QRect(5, 2, 6, 6), true},
        {"the part reaching past the picture", Picture(Premultiplied, {}), QRect(15, 5, 10, 10), true},
        {"the part beside the picture", Picture(Premultiplied, {}), QRect(30, 0, 5, 5), false},
        {"another format with alpha is blended", Picture(QImage::Format_ARGB4444_Premultiplied, {}),
         QRect(0, 0, 20, 10), false},
    };
    for (const TCase& c : cases) {
        TOpaqueCache cache;
        EXPECT_EQ(cache.Opaque(c.image, c.part), c.opaque) << c.name;
    }
}

// Each frame asks about other parts of the pictures it remembers.
TEST(OpaqueCache, ARememberedPictureAnswersForEveryPartAndAChangedOneIsScannedAgain)
{
    QImage image = Picture(QImage::Format_ARGB32_Premultiplied, {{12, 3}});
    TOpaqueCache cache;
    // Columns 0 to 11 end just short of the clear pixel at column 12.
    EXPECT_TRUE(cache.Opaque(image, QRect(0, 0, 12, 10)));
    cache.Prune();
    EXPECT_FALSE(cache.Opaque(image, QRect(12, 0, 8, 10)));
    EXPECT_TRUE(cache.Opaque(image, QRect(13, 0, 7, 10)));
    cache.Prune();
    image.setPixelColor(2, 2, QColor(0, 0, 0, 0));
    // This rectangle was opaque when first asked about, so an answer kept from the old pixels
    // would come back true.
    EXPECT_FALSE(cache.Opaque(image, QRect(0, 0, 12, 10)));
}

}  // namespace
}  // namespace kv
