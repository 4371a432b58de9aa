#include "objects/interactive/database/memo_readers.h"

#include "database/memo/memo_field.h"
#include "database/memo/memo_tool.h"
#include "database/table/odf_file.h"
#include "database/table/struct_item.h"
#include "graphics/image/dib_object.h"
#include "graphics/text/narrow_buffer.h"

#include <QImage>

namespace kv {

namespace {

// The memo kind of the field in the current record; mkNone for a field that
// is missing or not a memo, so that no memo is ever read for one.
uint8_t MemoKind(TODFFile& table, QStringView fieldName)
{
    const TStructItem* field = table.GetStructOfName(fieldName);
    if (!field || field->FieldType() != ftMemo)
        return mkNone;
    return table.GetFm(fieldName).mfStyle;
}

std::unique_ptr<TDibObject> DecodePicture(uint8_t kind, const QByteArray& bytes)
{
    auto picture = std::make_unique<TDibObject>();
    switch (kind) {
    case mkBitmap:
        if (!picture->AssignDib(bytes.constData(), bytes.size()))
            return nullptr;
        return picture;
    case mkDex: {
        const char* data = bytes.constData();
        qint64 size = bytes.size();
        if (!picture->LoadFromBuffer(data, size))
            return nullptr;
        return picture;
    }
    default: {
        // JPEG and PNG alike: the decoder tells the format from the bytes.
        const QImage image = QImage::fromData(bytes);
        if (image.isNull())
            return nullptr;
        picture->AssignBitmap(image);
        return picture;
    }
    }
}

}  // namespace

std::unique_ptr<TDibObject> ReadODFMemoPicture(TODFFile& table, QStringView fieldName)
{
    const uint8_t kind = MemoKind(table, fieldName);
    if (kind != mkBitmap && kind != mkJpeg && kind != mkDex && kind != mkPng)
        return nullptr;
    const QByteArray bytes = table.ReadFromMemo(fieldName);
    if (bytes.isEmpty())
        return nullptr;
    return DecodePicture(kind, bytes);
}

QString ReadODFMemoText(TODFFile& table, QStringView fieldName)
{
    const uint8_t kind = MemoKind(table, fieldName);
    if (kind != mkText && kind != mkUnicode)
        return {};
    const QByteArray bytes = table.ReadFromMemo(fieldName);
    return kind == mkText ? PAnsiToStr(bytes) : WideBytesToStr(bytes);
}

}  // namespace kv
