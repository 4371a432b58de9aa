// A 100,000-record table with text, integer, real and memo fields: creating
// it, then scanning every record (two fields and the memo of each) against
// reading the same two files' bytes straight into memory. Argument 1 runs the
// scan and the read on a table of short memos.

#include "database/table/odf_file.h"
#include "database/table/odf_field.h"
#include "database/table/odf_structure.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int Records = 100000;

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

std::unique_ptr<kv::TODFStructure> Fields()
{
    auto s = std::make_unique<kv::TODFStructure>();
    s->Add(kv::ftAnsiString, u"NAME", 20);
    s->Add(kv::ftLongInt, u"N");
    s->Add(kv::ftReal, u"PRICE", 0, 2);
    s->Add(kv::ftMemo, u"TEXT");
    s->UpdatePosition();
    return s;
}

// A lesson-sized text memo of 100 to 400 bytes, or a short one of 20, where
// the cost of each record's lookups and reads shows rather than the bytes.
QByteArray MemoText(int k, bool shortMemos)
{
    return QByteArray(shortMemos ? 20 : 100 + k % 301, char('a' + k % 26));
}

void Create(const QString& path, bool shortMemos = false)
{
    auto t = kv::TODFFile::CreateNew(path, Fields());
    for (int k = 1; k <= Records; ++k) {
        t->AppendBlank();
        t->SetFs(u"NAME", "record " + QByteArray::number(k));
        t->SetFl(u"N", k);
        t->SetFr(u"PRICE", k * 0.25);
        t->SaveToMemo(u"TEXT", MemoText(k, shortMemos), kv::mkText);
    }
}

// The table scanned, made once: state.range(0) is 1 for short memos.
QString ScannedTable(const benchmark::State& state)
{
    const bool shortMemos = state.range(0) != 0;
    static QString paths[2];
    QString& path = paths[shortMemos];
    if (path.isEmpty()) {
        path = Dir().filePath(shortMemos ? "short.odf" : "scan.odf");
        Create(path, shortMemos);
    }
    return path;
}

void BM_Create(benchmark::State& state)
{
    for (auto _ : state)
        Create(Dir().filePath("create.odf"));
}
BENCHMARK(BM_Create)->Unit(benchmark::kMillisecond);

void BM_Scan(benchmark::State& state)
{
    const QString path = ScannedTable(state);
    for (auto _ : state) {
        kv::TODFFile t(path, kv::odfOpenRead);
        int64_t sum = 0;
        for (uint32_t k = 1; k <= t.Reccount(); ++k) {
            t.Go(k);
            sum += t.GetFs(u"NAME").size() + t.GetFl(u"N");
            sum += t.ReadFromMemo(u"TEXT").size();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Scan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RawRead(benchmark::State& state)
{
    const QString path = ScannedTable(state);
    const QString memo = path.chopped(4) + ".odm";
    for (auto _ : state) {
        int64_t sum = 0;
        for (const QString& name : {path, memo}) {
            QFile f(name);
            f.open(QIODevice::ReadOnly);
            sum += f.readAll().size();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_RawRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
