#pragma once

#include <QStringView>
#include <cstdint>

namespace kv {

class TDocumentView;
class TODFObj;

// Formatted documents of the course are kept in memo fields of tables, as
// document streams: plain (memo kind 2) or zlib-compressed (kinds 4 and 10).
// This moves the memo of a field in one record into a view: the view's
// document is replaced by the memo's, or the view is cleared when the record
// number is outside 1..record count (the table then stays where it was),
// the field is missing, empty or of another kind, or the memo cannot be
// read or inflated (a compressed memo inflates to at most MaxDocumentBytes).
// An inactive component leaves the view as it was. Nothing is reported.
void LoadMemoToDocumentView(TODFObj& component, int32_t recNo, TDocumentView& view, QStringView fieldName);

// No lesson document comes near this; a few bytes of hostile data must not
// claim more.
inline constexpr int64_t MaxDocumentBytes = int64_t(64) << 20;

}  // namespace kv
