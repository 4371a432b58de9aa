// A document of many short one-line paragraphs, up to 100,000 lines, laid
// out by the layout processor and by the view (which also lays its bands
// over the lines), at 700 pixels wide in a 500-pixel view. Goal: time
// linear in the lines (the complexity shown is O(N)), 100,000 lines in
// well under a second.

#include "documents/editor/abstract_format_editor.h"
#include "documents/editor/editor_processor.h"
#include "documents/layout/editor_lines.h"
#include "documents/model/editor_buffer.h"
#include "documents/view/document_view.h"

#include <QString>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace kv;

QString Markup(int lines)
{
    QString markup;
    for (int i = 0; i < lines; ++i)
        markup += QStringLiteral("<f0>Dòng %1 của bài<p0:0>").arg(i);
    markup.chop(6);
    return markup + QStringLiteral("<e0:0>");
}

// From 12,500 to 100,000 lines, the times fitted to a line.
void OverLines(benchmark::internal::Benchmark* b)
{
    b->RangeMultiplier(2)->Range(12500, 100000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
}

void BM_ProcessorLaysOutLines(benchmark::State& state)
{
    TAbstractFormatEditor editor;
    const auto p = TEditorProcessor::Create(editor, TRectF{0, 0, 700, 500});
    p->eiBuffers->SetFormatText(Markup(int(state.range(0))));
    for (auto _ : state)
        p->CalculateLines();
    state.counters["lines"] = p->eiLines->Count();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ProcessorLaysOutLines)->Apply(OverLines);

void BM_ViewLaysOutLinesAndBands(benchmark::State& state)
{
    TDocumentView view;
    view.SetScaleFactor(1);
    view.SetSize(700, 500);
    view.SetFormatText(Markup(int(state.range(0))));
    for (auto _ : state)
        view.Refresh();
    state.counters["bands"] = view.BandCount();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ViewLaysOutLinesAndBands)->Apply(OverLines);

}  // namespace
