/*
 * Builds small table files for the search tests with the table's own writer. MakeTable turns a
 * list of field definitions into a new table, and MakeColumn uses it for one field and fills in a
 * record per value.
 */
#pragma once

#include "database/table/table_fixture.h"

#include <QVariant>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kv::test {

// Appends the value as four little-endian bytes, whatever the byte order of the machine.
inline void PutU32(QByteArray& b, uint32_t v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

struct TFieldDef {
    uint8_t type;
    const char* name;
    int length = 0;
    int decimals = 0;
};

// Small tables for the searches, made by the table's own writer.
class TableFixture : public TableDir {
protected:
    std::unique_ptr<TODFFile> MakeTable(const QString& name, std::initializer_list<TFieldDef> fields)
    {
        auto structure = std::make_unique<TODFStructure>();
        for (const TFieldDef& f : fields)
            structure->Add(f.type, QString::fromUtf8(f.name), f.length, f.decimals);
        // Runs once all fields are added and before the structure is moved into the table, which
        // leaves `structure` empty.
        structure->UpdatePosition();
        auto table = TODFFile::CreateNew(Path(name), std::move(structure));
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_EQ(table->State(), odfOk);
        return table;
    }

    // One record a value, in a table of the one field.
    template <typename T>
    std::unique_ptr<TODFFile> MakeColumn(const QString& name, TFieldDef field, const std::vector<T>& values)
    {
        auto table = MakeTable(name, {field});
        for (const T& v : values) {
            // The new record becomes the current one, so SetValue writes into it.
            table->AppendBlank();
            table->GetField(0)->SetValue(QVariant::fromValue(v));
        }
        table->Flush();
        return table;
    }
};

}  // namespace kv::test
