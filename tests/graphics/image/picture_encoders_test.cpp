/*
 * Sends a gradient through the PNG and JPEG encoders and back through the decoder. The size
 * functions must agree with the encoded bytes, and an image or buffer with nothing usable in it
 * must give an empty result.
 */
#include "graphics/image/picture_encoders.h"

#include "graphics/image/dex_samples.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(PictureEncoders, SizesAreThoseOfTheEncodedBytes)
{
    const QImage image = test::Gradient(16, 9);
    const QByteArray png = BitmapToPNGStream(image);
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    EXPECT_EQ(GetPNGSize(image), png.size());
    const QByteArray low = BitmapToJPEGStream(image, 10), high = BitmapToJPEGStream(image, 100);
    ASSERT_TRUE(low.startsWith("\xFF\xD8"));
    EXPECT_EQ(GetJPEGSize(image, 10), low.size());
    EXPECT_LT(low.size(), high.size()) << "the quality reaches the encoder";
}

TEST(PictureEncoders, NothingToEncodeGivesNothing)
{
    EXPECT_TRUE(BitmapToPNGStream(QImage()).isEmpty());
    EXPECT_EQ(GetJPEGSize(QImage(), 50), 0);
    EXPECT_EQ(GetPNGSize(QImage()), 0);
}

TEST(PictureEncoders, BitmapFromBufferDecodesAnyPictureFile)
{
    const QImage image = test::Gradient(5, 4);
    const QByteArray png = BitmapToPNGStream(image);
    const QImage back = BitmapFromBuffer(png.constData(), png.size());
    // PNG is lossless, so every pixel must return; JPEG is not, so below only the dimensions are
    // compared.
    EXPECT_EQ(back, image);
    EXPECT_EQ(back.format(), QImage::Format_ARGB32_Premultiplied);
    const QByteArray jpeg = BitmapToJPEGStream(image, 90);
    EXPECT_EQ(BitmapFromBuffer(jpeg.constData(), jpeg.size()).size(), QSize(5, 4));
    // Half a PNG still begins with a valid signature, so this shows that a truncated picture is
    // refused whole, not returned partly filled.
    EXPECT_TRUE(BitmapFromBuffer(png.constData(), png.size() / 2).isNull());
    EXPECT_TRUE(BitmapFromBuffer("junk", 4).isNull());
    EXPECT_TRUE(BitmapFromBuffer(nullptr, 0).isNull());
}

}  // namespace
}  // namespace kv
