#pragma once

#include <QString>
#include <cstdint>

namespace kv {

class TODFFile;
class TStructItem;

// The field that key searches work on: the field of the index in use, else
// the field an archive was written in the order of, else none.
struct TSearchField {
    TStructItem* field = nullptr;
    bool caseSensitive = false;
    bool advanced = false;
};
TSearchField SearchField(const TODFFile& table);

// The type code of the search field, -1 when there is none.
int32_t GetIndexFieldType(const TODFFile& table);
// The archive's index field when it has one, else the field of the index in use.
QString IndexFieldname(const TODFFile& table);
bool Indexing(const TODFFile& table);

}  // namespace kv
