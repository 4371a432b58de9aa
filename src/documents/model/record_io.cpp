/*
 * Supplies the text hooks for records without variable-length text: both assert in debug builds,
 * otherwise a read gives an empty string and a write does nothing.
 */
#include "documents/model/record_io.h"

#include <QtGlobal>

namespace kv {

namespace {

QString NoTextToRead(TByteReader&)
{
    Q_ASSERT_X(false, "FixedRecordTexts", "a fixed record has no text of variable length");
    return {};
}

void NoTextToWrite(TByteWriter&, QStringView)
{
    Q_ASSERT_X(false, "FixedRecordTexts", "a fixed record has no text of variable length");
}

}  // namespace

const TTextLayout FixedRecordTexts = {NoTextToRead, NoTextToWrite};

}  // namespace kv
