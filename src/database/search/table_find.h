#pragma once

#include <QStringView>
#include <cstdint>

namespace kv {

class TODFFile;

// The first position (from 1) whose formula value is a number or logical
// value above 0, 0 for none; the table stays on the last record looked at.
uint32_t Find(TODFFile& table, QStringView AFor);
// Goes on from the last position found.
uint32_t FindNext(TODFFile& table);
// Writes the value formula into the field of every record (that meets the
// condition formula, when one is given); the number of records written. A
// record that cannot be stored stops it (the table's error event says why).
uint32_t Replace(TODFFile& table, QStringView AField, QStringView ARep, QStringView ACriteria);

}  // namespace kv
