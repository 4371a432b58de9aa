#pragma once

#include "database/odf_file.h"
#include "database/odf_structure.h"
#include "database/struct_item.h"

#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <vector>

namespace kv::test {

struct TFieldSpec {
    uint8_t type;
    const char* name;
    int length = 0;
    int decimals = 0;
};

// Small tables in a folder of their own, made by the table's own writer.
class TableFixture : public ::testing::Test {
protected:
    std::unique_ptr<TODFFile> MakeTable(const QString& name, std::initializer_list<TFieldSpec> fields)
    {
        auto structure = std::make_unique<TODFStructure>();
        for (const TFieldSpec& f : fields)
            structure->Add(f.type, QString::fromUtf8(f.name), f.length, f.decimals);
        structure->UpdatePosition();
        auto table = TODFFile::CreateNew(Path(name), std::move(structure));
        EXPECT_EQ(table->State(), odfOk);
        return table;
    }

    // One record a value, into the field `field` (which must be the first).
    template <typename T>
    std::unique_ptr<TODFFile> MakeColumn(const QString& name, TFieldSpec field, const std::vector<T>& values)
    {
        auto table = MakeTable(name, {field});
        for (const T& v : values) {
            table->AppendBlank();
            table->GetField(0)->SetValue(QVariant::fromValue(v));
        }
        table->Flush();
        return table;
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }

    QTemporaryDir dir_;
};

}  // namespace kv::test
