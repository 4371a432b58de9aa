// Bitmap font files of every form, font packages and package containers. A
// font that loads is also drawn and laid out, so that the glyph places and
// accent offsets it brought are used as a scene would use them.

#include "graphics/font/dib_font.h"
#include "graphics/font/font_container.h"
#include "graphics/font/font_package.h"
#include "platform/byte_reader.h"
#include "qt_fuzz_app.h"

#include <QBuffer>
#include <QPainter>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);

    kv::TDibFont font;
    if (font.LoadFromStream(device)) {
        QImage surface(48, 24, QImage::Format_ARGB32_Premultiplied);
        surface.fill(Qt::transparent);
        QPainter painter(&surface);
        font.SetShadow(true);
        font.SetOutline(true);
        font.StrokeStyle = 2;
        font.Underline = true;
        const QString text = QStringLiteral("Ấp ủ-\nđường \u25CF\u4E00 ab");
        font.DrawText(&painter, QRectF(0, 0, 40, 20), text, kv::dtoWordBreak | kv::dtoRight);
        font.GetWordInText(QRectF(0, 0, 40, 20), text, kv::dtoWordBreak, QPoint(5, 5));
        font.CalcText(QRectF(0, 0, 10, 20), text);
    }
    device.seek(0);
    kv::TDibFont::GetFontname(device);

    kv::TByteReader in(bytes);
    kv::TDibFontPackage package;
    kv::ReadFontPackage(in, package);
    QString error;
    kv::ReadFontContainer(device, error);
    return 0;
}
