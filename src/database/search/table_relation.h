#pragma once

#include <QStringView>

namespace kv {

class TODFFile;

// Makes `ODF` follow `table` by the field `AName`, which both must have with
// the same type; a null table or an empty name clears the relation (true).
bool SetRelation(TODFFile& table, TODFFile* ODF, QStringView AName);
// Moves the related table onto the record whose key equals the master's
// (its last record when there is none). The table runs it after every Go
// that loaded a record.
void RelationSeek(TODFFile& table);

}  // namespace kv
