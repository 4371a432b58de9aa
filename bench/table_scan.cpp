// A 100,000-record table with text, integer, real and memo fields: creating
// it, then scanning every record (two fields and the memo of each) against
// reading the same two files' bytes straight into memory.

#include "database/odf_file.h"
#include "database/odf_field.h"
#include "database/odf_structure.h"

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

// A lesson-sized text memo of 100 to 400 bytes.
QByteArray MemoText(int k)
{
    return QByteArray(100 + k % 301, char('a' + k % 26));
}

void Create(const QString& path)
{
    auto t = kv::TODFFile::CreateNew(path, Fields());
    for (int k = 1; k <= Records; ++k) {
        t->AppendBlank();
        t->SetFs(u"NAME", "record " + QByteArray::number(k));
        t->SetFl(u"N", k);
        t->SetFr(u"PRICE", k * 0.25);
        t->SaveToMemo(u"TEXT", MemoText(k), kv::mkText);
    }
}

const QString& ScannedTable()
{
    static const QString path = [] {
        const QString p = Dir().filePath("scan.odf");
        Create(p);
        return p;
    }();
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
    const QString path = ScannedTable();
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
BENCHMARK(BM_Scan)->Unit(benchmark::kMillisecond);

void BM_RawRead(benchmark::State& state)
{
    const QString path = ScannedTable();
    const QString memo = Dir().filePath("scan.odm");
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
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
