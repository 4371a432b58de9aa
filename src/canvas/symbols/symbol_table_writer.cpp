/*
 * Writes glyph records into a new table and archives it under the requested name. The records are
 * sorted, then written in number order to a working table in a temporary folder, and the archive
 * is made from that table once it is flushed. Each failure sets the error text and returns false
 * at once.
 */
#include "canvas/symbols/symbol_table_writer.h"

#include "database/memo/memo_field.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"

#include <QTemporaryDir>
#include <algorithm>

namespace kv {

bool WriteSymbolTable(const QString& fileName, std::vector<TSymbolRecord> records, QString& error)
{
    std::sort(records.begin(), records.end(),
              [](const TSymbolRecord& a, const TSymbolRecord& b) { return a.Number < b.Number; });
    // After the sort the first number is the smallest, so checking it covers them all.
    if (!records.empty() && records.front().Number < 1) {
        error = QStringLiteral("record numbers start at 1");
        return false;
    }
    // The table is written in the editable form first and archived from there.
    QTemporaryDir work;
    if (!work.isValid()) {
        error = QStringLiteral("no temporary folder");
        return false;
    }
    auto fields = std::make_unique<TODFStructure>();
    fields->Add(ftMemo, u"Data");
    fields->Add(ftReal, u"Height", 0, 2);
    fields->Add(ftReal, u"Baseline", 0, 2);
    fields->UpdatePosition();
    // Declared after the temporary folder, the table is destroyed before the folder is removed.
    auto table = TODFFile::CreateNew(work.filePath(QStringLiteral("Symbols.odf")), std::move(fields));
    if (table->State() != odfOk) {
        error = table->LastError();
        return false;
    }
    int next = 1;
    for (const TSymbolRecord& record : records) {
        // Adds blanks up to and including this record's number: for records 2 and 5 it appends 1
        // and 2, then 3, 4 and 5.
        for (; next <= record.Number; ++next) {
            if (!table->AppendBlank()) {
                error = QStringLiteral("record %1 cannot be added").arg(next);
                return false;
            }
        }
        // SaveToMemo reports success as 0, whereas SetFr returns true.
        if (!table->SetFr(u"Height", record.Height) || !table->SetFr(u"Baseline", record.Baseline) ||
            table->SaveToMemo(u"Data", record.Data.toLatin1(), mkText) != 0) {
            error = QStringLiteral("record %1 cannot be written").arg(record.Number);
            return false;
        }
    }
    table->Flush();
    if (!table->CreateArchive(fileName)) {
        error = table->LastError();
        return false;
    }
    return true;
}

}  // namespace kv
