// A formatted document of about 50 pages (Vietnamese lesson text in four
// character formats, with an inline picture and an equation in every other
// paragraph), laid out from nothing by the layout processor, and again
// after a one-character edit on page 25. Goals: 50 ms for the whole
// layout, 2 ms for the layout after the edit. A plain QTextLayout pass
// over the same paragraphs in the same font and width is shown beside them.

#include "canvas/equation/equation.h"
#include "documents/editor/abstract_format_editor.h"
#include "documents/editor/editor_processor.h"
#include "documents/fonts/editor_fonts.h"
#include "documents/model/editor_buffer.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/equation_obj.h"
#include "documents/objects/image_obj.h"

#include <QFont>
#include <QImage>
#include <QTextLayout>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace kv;

constexpr int PageWidth = 700;
constexpr int PageHeight = 1000;
constexpr int Paragraphs = 356;

const QString Sentence = QStringLiteral(
    "Mẹ mua một quả dưa hấu, cả nhà ăn hết ba phần tư quả dưa; phần còn lại mẹ chia đều cho hai bạn nhỏ. ");

TCharFormat Format(QStringView face, int16_t height, uint8_t attr = 0)
{
    TCharFormat f;
    f.ftFaceName.SetText(face);
    f.ftHeight = height;
    f.ftAttr = attr;
    f.ftScale = 100;
    return f;
}

struct TDocument {
    TAbstractFormatEditor Editor;
    std::unique_ptr<TEditorProcessor> Processor;
    qsizetype EditAt = 0;  // a character on page 25
};

std::unique_ptr<TDocument> MakeDocument()
{
    auto doc = std::make_unique<TDocument>();
    doc->Processor = TEditorProcessor::Create(doc->Editor, TRectF{0, 0, float(PageWidth), float(PageHeight)});
    TEditorProcessor& p = *doc->Processor;
    p.eiFonts->SetDefaultFormat(Format(u"Times New Roman", 12));
    const uint8_t fonts[] = {0, uint8_t(p.eiFonts->SearchFont(Format(u"Times New Roman", 12, caBold))),
                             uint8_t(p.eiFonts->SearchFont(Format(u"Arial", 14))),
                             uint8_t(p.eiFonts->SearchFont(Format(u"Times New Roman", 12, caItalic)))};
    TEditorBuffer& b = *p.eiBuffers;
    QImage picture(60, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::darkCyan);
    for (int i = 0; i < Paragraphs; ++i) {
        for (int s = 0; s < 6; ++s)
            b.InsertChar(Sentence, fonts[(i + s) % 4], b.TextLength());
        if (i % 2 == 0 && p.eiObjects->Count() < 250) {
            const uint8_t picId = p.eiObjects->GetNewID();
            p.eiObjects->AddNewObject(std::make_unique<TImageObj>(p, picId, TObjectInfo{}, picture));
            b.InsertChar(u"\x01", picId, b.TextLength());
            const uint8_t eqId = p.eiObjects->GetNewID();
            p.eiObjects->AddNewObject(std::make_unique<TFEEquationObj>(p, eqId, std::make_unique<TEquation>(), TFontID{}));
            b.InsertChar(u"\x01", eqId, b.TextLength());
        }
        b.InsertChar(u"\r\n", 0, b.TextLength());
        if (i == Paragraphs / 2)
            doc->EditAt = b.TextLength() - 40;
    }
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
