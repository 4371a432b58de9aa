#pragma once

#include <QStringView>
#include <functional>
#include <memory>

namespace kv {

class TDibObject;
class TODFFile;

// Reads the picture held in a memo field of a table's current record. The
// memo kinds of pictures (raw picture, bitmap stream, picture buffer) are
// known to the interactive objects' layer, which fills this at start-up; the
// script handle table only calls it.
using TMemoPictureReader = std::function<std::unique_ptr<TDibObject>(TODFFile& table, QStringView fieldName)>;

void SetMemoPictureReader(TMemoPictureReader reader);
// nullptr when no reader is set or the field holds no picture.
std::unique_ptr<TDibObject> ReadMemoPicture(TODFFile& table, QStringView fieldName);

}  // namespace kv
