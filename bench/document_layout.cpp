// The lesson document of about 50 pages laid out from nothing by the layout
// processor, and again after a one-character edit on page 25. Goals: 50 ms
// for the whole layout, 2 ms for the layout after the edit. A plain QTextLayout pass
// over the same paragraphs in the same font and width is shown beside them.

#include "documents/editor/abstract_format_editor.h"
#include "documents/editor/editor_processor.h"
#include "documents/model/editor_buffer.h"
#include "support/lesson_document.h"

#include <QFont>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace kv;

using bench::PageHeight;
using bench::PageWidth;

struct TDocument {
    TAbstractFormatEditor Editor;
    std::unique_ptr<TEditorProcessor> Processor;
    qsizetype EditAt = 0;  // a character on page 25
};

std::unique_ptr<TDocument> MakeDocument()
{
    auto doc = std::make_unique<TDocument>();
    doc->Processor = TEditorProcessor::Create(doc->Editor, TRectF{0, 0, float(PageWidth), float(PageHeight)});
    doc->EditAt = bench::FillLessonDocument(*doc->Processor);
    return doc;
}

void BM_LayOutTheWholeDocument(benchmark::State& state)
{
    const auto doc = MakeDocument();
    for (auto _ : state)
        doc->Processor->CalculateLines();
    state.counters["pages"] = double(doc->Processor->DocumentHeight()) / PageHeight;
    state.counters["chars"] = double(doc->Processor->eiBuffers->TextLength());
}
BENCHMARK(BM_LayOutTheWholeDocument)->Unit(benchmark::kMillisecond);

// One letter typed on page 25 and taken away again, each followed by the
// layout after an edit, which lays out again the edited paragraph and the
// one on either side of it and completes every line's record.
void BM_LayOutAfterAOneCharacterEdit(benchmark::State& state)
{
    const auto doc = MakeDocument();
    TEditorProcessor& p = *doc->Processor;
    p.CalculateLines();
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            p.eiBuffers->DeleteChar(doc->EditAt, 1);
        else
            p.eiBuffers->InsertChar(u"ă", 0, doc->EditAt);
        typed = !typed;
        p.RelayoutAfterEdit(doc->EditAt, typed ? 1 : -1);
    }
}
BENCHMARK(BM_LayOutAfterAOneCharacterEdit)->Unit(benchmark::kMillisecond);

// The same paragraphs through QTextLayout in the first font, at the width
// of the text region, with no formats and no objects.
void BM_QTextLayoutOfTheSameText(benchmark::State& state)
{
    const auto doc = MakeDocument();
    const QStringList paragraphs = doc->Processor->eiBuffers->Text().toString().split(QStringLiteral("\r\n"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(12 * doc->Processor->eiScale);
    const double width = (PageWidth - 10) * doc->Processor->eiScale;
    int lines = 0;
    for (auto _ : state) {
        lines = 0;
        for (const QString& text : paragraphs) {
            QTextLayout layout(text, font);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
                ++lines;
            }
            layout.endLayout();
        }
    }
    state.counters["lines"] = lines;
}
BENCHMARK(BM_QTextLayoutOfTheSameText)->Unit(benchmark::kMillisecond);

}  // namespace
