/*
 * Times sorting, indexing, seeking and filtering 100,000 records with Vietnamese names. The
 * benchmarks share one table, built on first use, and the names it was filled from. Two sorts in
 * memory stand beside the index build for comparison, one calling the Vietnamese comparison and
 * one using keys prepared beforehand. The seek benchmark leaves its index attached to the shared
 * table, so a benchmark that needs the table without one must detach it first.
 */
#include "database/index/index_compare.h"
#include "database/index/odf_index.h"
#include "database/index/table_index_ops.h"
#include "database/search/table_find.h"
#include "database/search/table_seek.h"
#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "database/table/struct_item.h"
#include "graphics/text/vietnamese_text.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int Records = 100000;
constexpr int Seeks = 10000;

// Vietnamese-looking names: syllables with marks, in random order.
std::vector<QString> MakeKeys()
{
    // The lists and the final number allow 10 × 6 × 18 × 1000 = 1,080,000 different names, so
    // among 100,000 draws some may repeat.
    const QStringList first = {u"Nguyễn"_qs, u"Trần"_qs, u"Lê"_qs,  u"Phạm"_qs, u"Hoàng"_qs,
                               u"Vũ"_qs,     u"Đặng"_qs, u"Bùi"_qs, u"Đỗ"_qs,   u"Hồ"_qs};
    const QStringList middle = {u"Văn"_qs, u"Thị"_qs, u"Hữu"_qs, u"Minh"_qs, u"Ngọc"_qs, u"Thanh"_qs};
    const QStringList last = {u"An"_qs,    u"Bình"_qs, u"Cường"_qs, u"Dũng"_qs, u"Giang"_qs, u"Hà"_qs,
                              u"Khánh"_qs, u"Linh"_qs, u"Mai"_qs,   u"Nam"_qs,  u"Oanh"_qs,  u"Phúc"_qs,
                              u"Quân"_qs,  u"Sơn"_qs,  u"Thư"_qs,   u"Uyên"_qs, u"Việt"_qs,  u"Yến"_qs};
    // The fixed seed gives the same names in the same order on every run, which keeps the timings
    // comparable.
    QRandomGenerator random(2024);
    std::vector<QString> keys;
    keys.reserve(Records);
    for (int i = 0; i < Records; ++i)
        keys.push_back(first[random.bounded(first.size())] + u' ' + middle[random.bounded(middle.size())] + u' ' +
                       last[random.bounded(last.size())] + u' ' + QString::number(random.bounded(1000)));
    return keys;
}

// Counts the entries the table reads through its index: one a record visited.
class TCountingIndex : public kv::TRecordIndex {
public:
    explicit TCountingIndex(std::unique_ptr<kv::TODFIndex> index) : index_(std::move(index)) {}
    uint32_t RecordAt(uint32_t p) const override
    {
        ++reads;
        return index_->RecordAt(p);
    }
    uint32_t Count() const override { return index_->Count(); }
    QString FieldName() const override { return index_->FieldName(); }
    bool CaseSensitive() const override { return index_->CaseSensitive(); }
    bool Advanced() const override { return index_->Advanced(); }
    void InsertAt(uint32_t p, uint32_t r) override { index_->InsertAt(p, r); }
    void RemoveAt(uint32_t p) override { index_->RemoveAt(p); }
    // Mutable because RecordAt is const; the benchmark resets it and reads it directly.
    mutable int64_t reads = 0;

private:
    std::unique_ptr<kv::TODFIndex> index_;
};

// The directory is declared first and so destroyed last, after the table whose files lie in it.
// The names stay in record order: keys[i] went into the (i + 1)th record appended.
struct TBenchTable {
    QTemporaryDir dir;
    std::vector<QString> keys = MakeKeys();
    std::unique_ptr<kv::TODFFile> table;

    TBenchTable()
    {
        auto s = std::make_unique<kv::TODFStructure>();
        s->Add(kv::ftWideString, u"NAME", 40);
        s->Add(kv::ftLongInt, u"AGE");
        s->UpdatePosition();
        table = kv::TODFFile::CreateNew(dir.filePath("pupils.odf"), std::move(s));
        int age = 0;
        for (const QString& k : keys) {
            table->AppendBlank();
            table->GetField(0)->SetDataString(k);
            // Ages run 0 to 16 and start again, so AGE<5 alone holds for 5 records in 17: 29,415
            // of the 100,000.
            table->GetField(1)->SetFl(age++ % 17);
        }
        table->Flush();
    }
    QString IndexPath() const { return dir.filePath("pupils.idx"); }
};

TBenchTable& Bench()
{
    static TBenchTable bench;
    return bench;
}

void BM_StdSortVietCompare(benchmark::State& state)
{
    const std::vector<QString>& keys = Bench().keys;
    for (auto _ : state) {
        // Every iteration needs a fresh copy, or all after the first would sort names already in
        // order. The copy is timed, but QString shares its text, so no characters are copied.
        std::vector<QString> copy = keys;
        std::sort(copy.begin(), copy.end(),
                  [](const QString& a, const QString& b) { return kv::idxVietStrIComp(a, b) < 0; });
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StdSortVietCompare)->Unit(benchmark::kMillisecond);

// Builds the sort keys before the timed loop, so only plain QString comparisons are measured; the
// cost of making the keys is left out.
void BM_StdSortReadyKeys(benchmark::State& state)
{
    std::vector<QString> ready;
    for (const QString& k : Bench().keys)
        ready.push_back(kv::VietStrSortKey(k));
    for (auto _ : state) {
        std::vector<QString> copy = ready;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_StdSortReadyKeys)->Unit(benchmark::kMillisecond);

void BM_IndexOn(benchmark::State& state)
{
    TBenchTable& b = Bench();
    for (auto _ : state)
        if (kv::IndexOn(*b.table, u"NAME", b.IndexPath(), kv::idxo_Advanced) != 0)
            state.SkipWithError("IndexOn failed");
}
BENCHMARK(BM_IndexOn)->Unit(benchmark::kMillisecond);

void BM_Seek(benchmark::State& state)
{
    TBenchTable& b = Bench();
    // Builds the index again, so this benchmark also works when it is run alone.
    kv::IndexOn(*b.table, u"NAME", b.IndexPath(), kv::idxo_Advanced);
    auto counting = std::make_unique<TCountingIndex>(kv::TODFIndex::Open(b.IndexPath()));
    // Taken before the move, which leaves `counting` empty; the counter is read through this
    // pointer while the table holds the index.
    TCountingIndex* index = counting.get();
    b.table->SetIndexer(std::move(counting));
    QRandomGenerator random(7);
    int64_t seeks = 0;
    // Drops any reads made while the index was being attached.
    index->reads = 0;
    for (auto _ : state) {
        for (int i = 0; i < Seeks; ++i)
            if (kv::SeekWide(*b.table, b.keys[random.bounded(Records)]) <= 0)
                state.SkipWithError("a key was not found");
        seeks += Seeks;
    }
    state.counters["reads/seek"] = double(index->reads) / double(seeks);
    // The yardstick for reads/seek: halving 100,000 entries down to one takes about 16.6 steps.
    state.counters["log2(n)"] = std::log2(double(Records));
}
BENCHMARK(BM_Seek)->Unit(benchmark::kMillisecond);

void BM_FormulaFilter(benchmark::State& state)
{
    TBenchTable& b = Bench();
    // Detaches the index BM_Seek may have left, so the filter runs without it whichever benchmarks
    // ran before.
    b.table->SetIndexer(nullptr);
    int64_t found = 0;
    for (auto _ : state) {
        // Reset for each pass, so the counter reports the matches of one pass and not their sum
        // over the iterations.
        found = 0;
        for (uint32_t at = kv::Find(*b.table, u"(AT(NAME,'ư')>0)&(AGE<5)"); at != 0; at = kv::FindNext(*b.table))
            ++found;
    }
    state.counters["matches"] = double(found);
}
BENCHMARK(BM_FormulaFilter)->Unit(benchmark::kMillisecond);

}  // namespace
