#pragma once

#include "documents/objects/object_item.h"
#include "documents/objects/yol_image.h"

#include <QByteArray>
#include <QImage>

namespace kv {

// A picture in the text. It keeps the decoded picture only: the stored bytes
// are decoded when they come and the picture is encoded again, as a DEX
// image at quality 100, when it is written. A linked picture stores no bytes;
// the document's host hands them over when the object is made.
class TImageObj : public TObjectItem {
public:
    // The picture of the bytes (or the host's, when the record is linked),
    // its size the picture's: 10 × 10 without bytes, 0 × 0 when they do not
    // decode.
    TImageObj(TEditorInfo& info, uint8_t id, const TObjectInfo& record, QByteArrayView data);
    // A copy of the bitmap.
    TImageObj(TEditorInfo& info, uint8_t id, const TObjectInfo& record, const QImage& bitmap);
    // A stored record; the kind data is the whole reader (the caller bounds it).
    static std::unique_ptr<TObjectItem> CreateFrom(TEditorInfo& info, const TObjectInfo& record,
                                                   TByteReader& data);
    // A picture file named inside folder; without the file the record's size stays.
    static std::unique_ptr<TImageObj> CreateFromFile(TEditorInfo& info, const QString& folder, QStringView name,
                                                     uint8_t id, const TObjectInfo& record);

    std::unique_ptr<TObjectItem> InitFrom(TEditorInfo& info, uint8_t id) const override;
    void SetDarkMode(bool value) override;
    void DrawObject(TDGDibContext& canvas, int x, int y, bool isPrint) override;
    uint32_t GetDataSize() const override;
    void WriteTo(TByteWriter& out) override;

    // A new picture from a file or a bitmap; the natural size follows.
    void ResetImageFromFile(const QString& folder, QStringView name);
    void ResetImageFromBitmap(const QImage& bitmap);

    TYolImage& Image() { return FImage; }
    const TYolImage& Image() const { return FImage; }
    bool IsOldFormat() const { return FOldFormat; }

private:
    TImageObj(TEditorInfo& info, const TObjectInfo& record);
    TImageObj(TEditorInfo& info, const TImageObj& source, uint8_t id);
    void Normalise();
    void TakePictureSize();
    // The DEX form written for the picture; made once and kept until the
    // picture changes, so that the size asked before a write costs nothing.
    const QByteArray& Encoded() const;

    TYolImage FImage;
    bool FOldFormat = false;
    mutable QByteArray FEncoded;
    mutable bool FEncodedValid = false;
};

}  // namespace kv
