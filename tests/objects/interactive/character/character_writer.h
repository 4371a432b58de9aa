#pragma once

// Character files for the tests, assembled from a description. The system
// only reads these files; the writer lives here, and one test assembles a
// file byte by byte as well, so that the writer and the reader cannot share
// a mistake unseen.

#include "graphics/image/dex_frame_list.h"
#include "graphics/image/dib_object.h"
#include "platform/byte_writer.h"
#include "test_support.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace kv::test {

constexpr uint32_t CharVersion1 = 0x00010000, CharVersion2 = 0x00020000, CharVersion3 = 0x00030000;

struct TTestFrame {
    uint32_t During = 1;
    int32_t Dx = 0;
    int32_t Dy = 0;
    // The frame's picture; a null image gives a character-sized picture of Colour.
    QImage Picture;
    QRgb Colour = 0xFF808080;
};

struct TTestGesture {
    QByteArray Name;
    bool EnableReturn = false;
    uint8_t Style = 0;
    QByteArray Prev;
    QByteArray Next;
    std::vector<TTestFrame> Frames;
    QByteArray Trailing;
    // Replaces the record as written (a damaged one, say) when not empty.
    QByteArray RawRecord;
};

struct TTestCharacter {
    uint32_t Version = CharVersion2;
    int32_t Width = 8;
    int32_t Height = 6;
    QByteArray Identifier = "DibCharacter";
    QByteArray Name = "Hero";
    std::vector<TTestGesture> Gestures;
    // Added to the true length in the header's length field.
    int64_t LengthError = 0;
};

// A solid picture of w × h of one colour; holes are transparent pixels.
inline QImage SolidPicture(int w, int h, QRgb colour, const std::vector<QPoint>& holes = {})
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    for (const QPoint p : holes)
        image.setPixel(p, 0);
    return image;
}

// A 16-byte name field: the bytes as given, cut to 16, the rest NUL.
inline void NameField(TByteWriter& out, const QByteArray& name)
{
    const QByteArray field = name.left(16);
    out.Bytes(field);
    out.Zeros(16 - field.size());
}

inline QByteArray DexBytes(const TDibObject& dib)
{
    QByteArray bytes;
    dib.SaveDexToBuffer(bytes, 100);
    return bytes;
}

inline QImage PictureOf(const TTestCharacter& c, const TTestFrame& f)
{
    return f.Picture.isNull() ? SolidPicture(c.Width, c.Height, f.Colour) : f.Picture;
}

// The frames side by side in one picture whose frame list names each.
inline QByteArray StripBytes(const TTestCharacter& c, const TTestGesture& g)
{
    int width = 0, height = 1;
    for (const TTestFrame& f : g.Frames) {
        width += PictureOf(c, f).width();
        height = std::max(height, PictureOf(c, f).height());
    }
    QImage strip(std::max(width, 1), height, QImage::Format_ARGB32_Premultiplied);
    strip.fill(0);
    TDexFrameList list;
    int x = 0;
    for (const TTestFrame& f : g.Frames) {
        const QImage picture = PictureOf(c, f);
        for (int py = 0; py < picture.height(); ++py)
            for (int px = 0; px < picture.width(); ++px)
                strip.setPixel(x + px, py, picture.pixel(px, py));
        list.AddFrameInfo(QPoint(x, 0), QPoint(0, 0), picture.size(), picture.size(), QString());
        x += picture.width();
    }
    list.SetWidth(c.Width);
    list.SetHeight(c.Height);
    TDibObject dib(true);
    dib.AssignBitmap(strip);
    if (!g.Frames.empty())
        dib.AssignFrameInfo(&list);
    return DexBytes(dib);
}

inline QByteArray GestureRecord(const TTestCharacter& c, const TTestGesture& g)
{
    if (!g.RawRecord.isEmpty())
        return g.RawRecord;
    QByteArray record;
    TByteWriter out(record);
    out.U8(g.Style);
    NameField(out, g.Prev);
    NameField(out, g.Next);
    if (c.Version == CharVersion3)
        out.Bytes(StripBytes(c, g));
    out.U16(uint16_t(g.Frames.size()));
    for (const TTestFrame& f : g.Frames) {
        out.U32(f.During);
        out.I32(f.Dx);
        out.I32(f.Dy);
        if (c.Version != CharVersion3) {
            TDibObject dib(true);
            dib.AssignBitmap(PictureOf(c, f));
            out.Bytes(DexBytes(dib));
        }
    }
    out.U32(uint32_t(g.Trailing.size()));
    out.Bytes(g.Trailing);
    return record;
}

inline QByteArray CharacterFile(const TTestCharacter& c)
{
    std::vector<QByteArray> records;
    for (const TTestGesture& g : c.Gestures)
        records.push_back(GestureRecord(c, g));
    qint64 size = 54 + 21 * qint64(c.Gestures.size());
    for (const QByteArray& r : records)
        size += r.size();
    QByteArray file;
    TByteWriter out(file);
    NameField(out, c.Identifier);
    out.U32(c.Version);
    NameField(out, c.Name);
    out.U32(uint32_t(size + c.LengthError));
    out.I32(c.Width);
    out.I32(c.Height);
    out.U32(0);
    out.U16(uint16_t(c.Gestures.size()));
    uint32_t address = uint32_t(54 + 21 * c.Gestures.size());
    for (size_t i = 0; i < c.Gestures.size(); ++i) {
        NameField(out, c.Gestures[i].Name);
        out.U32(address);
        out.U8(c.Gestures[i].EnableReturn ? 1 : 0);
        address += uint32_t(records[i].size());
    }
    for (const QByteArray& r : records)
        out.Bytes(r);
    return file;
}

// A gesture of n frames of one tick each, frame i of colour (i + 1) * 40 in red.
inline TTestGesture Frames(const QByteArray& name, int n, uint8_t style = 0)
{
    TTestGesture g;
    g.Name = name;
    g.Style = style;
    for (int i = 0; i < n; ++i) {
        TTestFrame f;
        f.Colour = qRgb((i + 1) * 40 % 256, 0, 0);
        g.Frames.push_back(f);
    }
    return g;
}

}  // namespace kv::test
