#pragma once

#include <QByteArrayView>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringView>
#include <functional>

class QIODevice;

namespace kv {

class TDGDibContext;
class TODFFile;

// The picture of a document's picture object: decoded from a DEX block or
// from any picture format Qt reads, drawn stretched into a rectangle, shown
// inverted in dark mode, and made into thumbnails. Every change of the
// picture drops the inverted copy and is told through OnChanged.
class TYolImage {
public:
    std::function<void(TYolImage& sender)> OnChanged;

    const QImage& Image() const { return FImage; }
    // A copy of value; a null value keeps the picture (or makes an empty one
    // when there is none).
    void SetImage(const QImage& value);
    void Clear();
    // Replaces the picture by the decoded block. A block that does not
    // decode leaves no picture; an empty block leaves no picture and tells
    // nobody.
    void SetImageData(QByteArrayView data);
    // The bytes of a memo field of the table's record, decoded; no picture
    // when the table is closed or the field holds nothing.
    void LoadFromMemo(TODFFile& table, QStringView fieldName, uint32_t recNo);
    // A picture file named inside folder (any format but DEX); a name that
    // finds no file leaves the picture as it was.
    void LoadImageFromFile(const QString& folder, QStringView name);
    // Up to size bytes from the device's position, decoded.
    void LoadFromStream(QIODevice& device, qint64 size);

    // Stretched into rt (canvas pixels) at that opacity, the inverted copy in
    // dark mode; nothing without a picture.
    void Draw(TDGDibContext& canvas, const QRectF& rt, float opacity);
    bool Empty() const { return FImage.isNull() || FImage.width() == 0 || FImage.height() == 0; }
    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    // The last DEX block decoded was older than version 3.
    bool IsOldFormat() const { return FOldFormat; }
    bool DarkMode() const { return FDarkMode; }
    void SetDarkMode(bool value) { FDarkMode = value; }

    // The picture's size fitted into w × h, never enlarged.
    static QSize ThumbnailSize(QSize picture, int w, int h);
    // The picture as drawn (dark mode included) in a new image of the
    // thumbnail size; a null image without a picture.
    QImage CreateThumbnail(int w, int h);
    // The picture itself resampled to the thumbnail size.
    QImage CreateThumbnailImage(int w, int h) const;

    // Each pixel's colour turned to 255 minus itself, its alpha kept.
    static QImage Inverted(const QImage& picture);

private:
    void Changed();
    const QImage& Shown();

    QImage FImage;
    QImage FInvertImage;
    bool FOldFormat = false;
    bool FDarkMode = false;
};

}  // namespace kv
