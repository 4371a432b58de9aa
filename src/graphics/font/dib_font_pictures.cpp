#include "graphics/font/dib_font.h"

#include "graphics/files/data_file_name.h"

namespace kv {

namespace {

// The red component of every pixel of a picture file becomes the coverage of
// an opaque black image of the same size; a file that does not load gives none.
QImage CoverageFromPicture(const QString& folder, QStringView name)
{
    const QString path = ResolveDataFileName(folder, name);
    const QImage picture = path.isEmpty() ? QImage() : QImage(path);
    if (picture.isNull())
        return {};
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage image(rgb.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        auto* dst = reinterpret_cast<uint32_t*>(image.scanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            dst[x] = uint32_t(qRed(src[x])) << 24;
    }
    return image;
}

}  // namespace

bool TDibFont::LoadFontImage(const QString& folder, QStringView name)
{
    QImage image = CoverageFromPicture(folder, name);
    const bool loaded = !image.isNull();
    FColorItems.clear();
    FFontImg = -1;
    if (loaded)
        SetFontImage(std::move(image));
    SpecialFontWithAlpha = false;
    FHeader.dfChannels = MaskChannels();
    return loaded;
}

bool TDibFont::LoadOutlineImage(const QString& folder, QStringView name)
{
    FOImg = CoverageFromPicture(folder, name);
    FHeader.dfChannels = MaskChannels();
    return !FOImg.isNull();
}

bool TDibFont::LoadShadowImage(const QString& folder, QStringView name)
{
    FSImg = CoverageFromPicture(folder, name);
    FHeader.dfChannels = MaskChannels();
    return !FSImg.isNull();
}

}  // namespace kv
