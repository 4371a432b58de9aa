/*
 * Keeps one replaceable reader function behind two free functions, so a memo picture is read by
 * whichever reader was set last, if any.
 */
#include "scene/handles/memo_picture_reader.h"

#include "graphics/image/dib_object.h"

namespace kv {

namespace {

TMemoPictureReader& Reader()
{
    static TMemoPictureReader reader;
    return reader;
}

}  // namespace

void SetMemoPictureReader(TMemoPictureReader reader)
{
    Reader() = std::move(reader);
}

std::unique_ptr<TDibObject> ReadMemoPicture(TODFFile& table, QStringView fieldName)
{
    return Reader() ? Reader()(table, fieldName) : nullptr;
}

}  // namespace kv
