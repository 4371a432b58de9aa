// Scanning tables of 100,000 records against reading the same files' bytes
// straight into memory. The scans take their field handles (or, in place,
// the fields' places) once and read the values through them, as callers
// that read many records do.
// - Records of 20 bytes (a 9-byte text, a long integer, a real), every field
//   of every record, walked by moving the table and read in place by a
//   record scan: the cost of moving and reading, which the goal of 5 times
//   the raw read is about. This machine's speed swings by half from minute
//   to minute, so each runs nine times and its fastest run ("_min") is the
//   figure to compare.
// - Records with a memo of 100 to 400 bytes (argument 0) or of 20 (argument
//   1), two fields and the memo of each.

#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "database/table/record_scan.h"
#include "database/table/struct_item.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int Records = 100000;

QTemporaryDir& Dir()
{
    static QTemporaryDir dir;
    return dir;
}

int64_t RawRead(const QStringList& files)
{
    int64_t sum = 0;
    for (const QString& name : files) {
        QFile f(name);
        f.open(QIODevice::ReadOnly);
        sum += f.readAll().size();
    }
    return sum;
}

// --- 20-byte records

QString SmallRecords()
{
    static const QString path = [] {
        const QString p = Dir().filePath("small.odf");
        auto s = std::make_unique<kv::TODFStructure>();
        s->Add(kv::ftAnsiString, u"NAME", 9);
        s->Add(kv::ftLongInt, u"N");
        s->Add(kv::ftReal, u"PRICE", 0, 2);
        s->UpdatePosition();
        auto t = kv::TODFFile::CreateNew(p, std::move(s));
        kv::TStructItem* name = t->GetStructOfName(u"NAME");
        kv::TStructItem* n = t->GetStructOfName(u"N");
        kv::TStructItem* price = t->GetStructOfName(u"PRICE");
        for (int k = 1; k <= Records; ++k) {
            t->AppendBlank();
            name->SetFs("r" + QByteArray::number(k));
            n->SetFl(k);
            price->SetFr(k * 0.25);
        }
        return p;
    }();
    return path;
}

// What a walk adds up: the lengths and numbers, and the prices.
struct TSums {
    int64_t lengths = 0;
    double prices = 0;
};

// Each walk is a function of its own, kept out of the benchmark's loop as a
// caller's function is: inlined there, the compiler would keep the sums in
// memory across the calls of the surrounding set-up, which no caller pays.

// Every record visited by moving the table.
[[gnu::noinline]] TSums WalkByMoving(kv::TODFFile& t, const kv::TStructItem& name, const kv::TStructItem& n,
                                     const kv::TStructItem& price)
{
    int64_t lengths = 0;
    double prices = 0;
    const uint32_t count = t.Reccount();
    for (uint32_t k = 1; k <= count; ++k) {
        t.Go(k);
        lengths += name.FsView().size() + n.Fl();
        prices += price.Fr();
    }
    return TSums{lengths, prices};
}

// The same walk reading each record in place.
[[gnu::noinline]] TSums ScanInPlace(kv::TODFFile& t, const kv::TStructItem& name, const kv::TStructItem& n,
                                    const kv::TStructItem& price)
{
    int64_t lengths = 0;
    double prices = 0;
    kv::TRecordScan scan(t);
    const kv::TFieldPlace namePlace = scan.Place(name);
    const kv::TFieldPlace nPlace = scan.Place(n);
    const kv::TFieldPlace pricePlace = scan.Place(price);
    while (scan.NextBlock())
        for (std::span<const uint8_t> record : scan.Block()) {
            lengths += kv::FieldText(namePlace.In(record)).size() + kv::LoadField<int32_t>(nPlace.In(record));
            prices += kv::FieldReal(pricePlace.In(record));
        }
    return TSums{lengths, prices};
}

// The 20-byte benchmarks run several times and report their fastest run as
// well: the machine's own swings only ever add time.
void Repeated(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMicrosecond)->Repetitions(9)->ComputeStatistics("min", [](const std::vector<double>& v) {
        return *std::min_element(v.begin(), v.end());
    });
}

// The small table opened, its three field handles taken once, and walked.
void ScanSmallRecords(benchmark::State& state,
                      TSums (*walk)(kv::TODFFile&, const kv::TStructItem&, const kv::TStructItem&,
                                    const kv::TStructItem&))
{
    const QString path = SmallRecords();
    for (auto _ : state) {
        kv::TODFFile t(path, kv::odfOpenRead);
        TSums sums = walk(t, *t.GetStructOfName(u"NAME"), *t.GetStructOfName(u"N"), *t.GetStructOfName(u"PRICE"));
        benchmark::DoNotOptimize(sums.lengths);
        benchmark::DoNotOptimize(sums.prices);
    }
}

void BM_ScanRecords(benchmark::State& state)
{
    ScanSmallRecords(state, WalkByMoving);
}
BENCHMARK(BM_ScanRecords)->Apply(Repeated);

void BM_ScanRecordsInPlace(benchmark::State& state)
{
    ScanSmallRecords(state, ScanInPlace);
}
BENCHMARK(BM_ScanRecordsInPlace)->Apply(Repeated);

void BM_RawReadRecords(benchmark::State& state)
{
    const QString path = SmallRecords();
    for (auto _ : state)
        benchmark::DoNotOptimize(RawRead({path}));
}
BENCHMARK(BM_RawReadRecords)->Apply(Repeated);

// --- records with memos

std::unique_ptr<kv::TODFStructure> MemoFields()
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
    auto t = kv::TODFFile::CreateNew(path, MemoFields());
    kv::TStructItem* name = t->GetStructOfName(u"NAME");
    kv::TStructItem* n = t->GetStructOfName(u"N");
    kv::TStructItem* price = t->GetStructOfName(u"PRICE");
    for (int k = 1; k <= Records; ++k) {
        t->AppendBlank();
        name->SetFs("record " + QByteArray::number(k));
        n->SetFl(k);
        price->SetFr(k * 0.25);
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
        const kv::TStructItem* name = t.GetStructOfName(u"NAME");
        const kv::TStructItem* n = t.GetStructOfName(u"N");
        const kv::TStructItem* text = t.GetStructOfName(u"TEXT");
        QByteArray memo;
        int64_t sum = 0;
        const uint32_t count = t.Reccount();
        for (uint32_t k = 1; k <= count; ++k) {
            t.Go(k);
            t.ReadMemoInto(*text, memo);
            sum += name->FsView().size() + n->Fl() + memo.size();
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_Scan)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RawRead(benchmark::State& state)
{
    const QString path = ScannedTable(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(RawRead({path, path.chopped(4) + ".odm"}));
}
BENCHMARK(BM_RawRead)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
