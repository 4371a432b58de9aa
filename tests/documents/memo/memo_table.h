#pragma once

#include "database/memo/memo_field.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace kv::test {

// A new table at path with a number N and a memo field M, one record for
// each memo (its bytes and memo kind); a null block leaves the record's memo
// empty.
inline std::unique_ptr<TODFFile> NewMemoTable(const QString& path,
                                              const std::vector<std::pair<QByteArray, uint16_t>>& memos)
{
    auto s = std::make_unique<TODFStructure>();
    s->Add(ftLongInt, u"N");
    s->Add(ftMemo, u"M");
    s->UpdatePosition();
    auto table = TODFFile::CreateNew(path, std::move(s));
    EXPECT_EQ(table->State(), odfOk);
    for (const auto& [bytes, kind] : memos) {
        EXPECT_TRUE(table->AppendBlank());
        if (!bytes.isNull()) {
            EXPECT_EQ(table->SaveToMemo(u"M", bytes, kind), 0);
        }
    }
    return table;
}

}  // namespace kv::test
