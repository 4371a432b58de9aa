/*
 * Tells which field a table is ordered by and how its keys compare. SearchField asks the index in
 * use first and the archive's header second. IndexFieldname and Indexing look at the archive
 * first: for an archive only its header counts, even when an index is in use.
 */
#include "database/search/search_field.h"

#include "database/table/odf_file.h"
#include "database/table/record_map.h"
#include "database/table/struct_item.h"
#include "graphics/text/narrow_buffer.h"

namespace kv {

namespace {

QString ArchiveIndexName(const TODFFile& table)
{
    const auto& name = table.ArchivedHeader().hdaIndexFieldname;
    return PAnsiToStr(QByteArrayView(name.data(), 15));
}

}  // namespace

TSearchField SearchField(const TODFFile& table)
{
    TSearchField search;
    if (const TRecordIndex* index = table.Indexer()) {
        search.field = table.GetStructOfName(index->FieldName());
        search.caseSensitive = index->CaseSensitive();
        search.advanced = index->Advanced();
    } else if (table.Archived() && table.ArchivedHeader().hdaIndexed) {
        const TODAHeader& head = table.ArchivedHeader();
        search.field = table.GetStructOfName(ArchiveIndexName(table));
        search.caseSensitive = head.hdaIndexCaseSensitive;
        search.advanced = head.hdaIndexAdvanced;
    }
    // The field is null when the table has none of the index's name, though the flags may be set
    // even then; callers must test the field.
    return search;
}

int32_t GetIndexFieldType(const TODFFile& table)
{
    const TStructItem* field = SearchField(table).field;
    return field ? field->FieldType() : -1;
}

QString IndexFieldname(const TODFFile& table)
{
    if (table.Archived())
        return table.ArchivedHeader().hdaIndexed ? ArchiveIndexName(table) : QString();
    return table.Indexer() ? table.Indexer()->FieldName() : QString();
}

bool Indexing(const TODFFile& table)
{
    return table.Archived() ? table.ArchivedHeader().hdaIndexed : table.Indexer() != nullptr;
}

}  // namespace kv
