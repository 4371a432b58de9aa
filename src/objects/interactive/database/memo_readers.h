#pragma once

#include <QString>
#include <QStringView>
#include <memory>

namespace kv {

class TDibObject;
class TODFFile;

// Pictures and texts that course tables keep in memo fields, read from the
// current record. Only a field of memo type is read, and only a memo of a
// kind the reader knows: pictures are packed bitmaps, JPEG and PNG files and
// DEX images; texts are 8-bit (byte = code) and UTF-16. The bytes are decoded
// within the memo's stored size, so a picture or text never reaches past its
// memo. Anything else, an empty memo among it, gives nullptr or the empty
// text; nothing is reported.
std::unique_ptr<TDibObject> ReadODFMemoPicture(TODFFile& table, QStringView fieldName);
QString ReadODFMemoText(TODFFile& table, QStringView fieldName);

}  // namespace kv
