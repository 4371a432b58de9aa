#pragma once

#include "documents/document_fixture.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/object_item.h"
#include "graphics/draw/dib_context.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QByteArray>
#include <QColor>
#include <QImage>

namespace kv::test {

// A picture of that size in one colour.
inline QImage Filled(int width, int height, QColor color = Qt::red)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

// What an object writes.
inline QByteArray ObjectBytes(TObjectItem& object)
{
    QByteArray bytes;
    TByteWriter out(bytes);
    object.WriteTo(out);
    return bytes;
}

}  // namespace kv::test
