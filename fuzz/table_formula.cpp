#include "database/formula/odf_formula.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "database/table/struct_item.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// A small table of every kind of field that formulas read.
kv::TODFFile& Table()
{
    static QTemporaryDir dir;
    static std::unique_ptr<kv::TODFFile> table = [] {
        auto s = std::make_unique<kv::TODFStructure>();
        s->Add(kv::ftAnsiString, u"NAME", 10);
        s->Add(kv::ftLongInt, u"AGE");
        s->Add(kv::ftLogical, u"OK");
        s->Add(kv::ftDate, u"BORN");
        s->Add(kv::ftReal, u"PRICE", 0, 2);
        s->Add(kv::ftWideString, u"WIDE", 8);
        s->UpdatePosition();
        auto t = kv::TODFFile::CreateNew(dir.filePath("t.odf"), std::move(s));
        for (int i = 0; i < 3; ++i) {
            t->AppendBlank();
            t->SetStringValue(u"NAME", QStringLiteral("n%1").arg(i));
            t->SetFl(u"AGE", i * 7);
            t->SetFlog(u"OK", i & 1);
        }
        return t;
    }();
    return *table;
}

}  // namespace

// Formula text as scripts and pupils' answers hand it over. A small budget
// of record visits keeps sums inside sums quick to stop.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr uint64_t Visits = 10000;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    kv::TODFFile& table = Table();
    table.Go(2);
    auto formula = kv::ParseODFFormula(&table, text);
    formula->Value(Visits);
    if (table.RecNo() != 2)
        __builtin_trap();  // SUM must bring the current record back
    kv::ParseODFFormula(nullptr, text)->Value(Visits);
    return 0;
}
