// A course paragraph of about 300 characters of Vietnamese with "~" codes and
// two inline fractions, word-wrapped into a 300-unit column: measured (as a
// label sizes itself) and drawn, once each per iteration. Laying it out and
// drawing it should stay under 0.3 ms; the first frame of a fresh canvas,
// before its caches hold the words and equations, is shown beside it.

#include "canvas/dib_canvas.h"
#include "support/fraction_text.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kv;
using kv::bench::FractionText;

QString Paragraph()
{
    return QStringLiteral("~BBài 3:~B Mẹ mua một quả dưa hấu, cả nhà ăn hết ~E") + FractionText("3", "4") +
        QStringLiteral("~e quả dưa. Phần còn lại mẹ chia đều cho hai bạn nhỏ, mỗi bạn được ~E") +
        FractionText("1", "8") +
        QStringLiteral("~e quả. Em hãy ~Ctính nhẩm~C000000 rồi viết kết quả vào ô trống, sau đó "
                       "giải thích cho bạn bên cạnh vì sao em làm như vậy nhé!");
}

constexpr float ColumnWidth = 300;

void LayOutAndDraw(TDibCanvas& canvas, const QString& text)
{
    QRectF measured(10, 10, ColumnWidth, 0);
    canvas.DrawFormatText(measured, text, TDibFontDrawTextOptions(dtoWordBreak) | dtoCalculate);
    QRectF drawn(10, 10, ColumnWidth, measured.height());
    canvas.DrawFormatText(drawn, text, dtoWordBreak);
}

void BM_LayOutAndDrawParagraph(benchmark::State& state)
{
    const QString text = Paragraph();
    TDibCanvas canvas;
    canvas.SetCanvasSize(640, 400);
    canvas.BeginScene();
    for (auto _ : state)
        LayOutAndDraw(canvas, text);
    canvas.EndScene();
    state.counters["chars"] = double(text.size());
}
BENCHMARK(BM_LayOutAndDrawParagraph)->Unit(benchmark::kMicrosecond);

// A new canvas each time: every word and equation is met for the first time.
void BM_LayOutAndDrawParagraphOnAFreshCanvas(benchmark::State& state)
{
    const QString text = Paragraph();
    for (auto _ : state) {
        TDibCanvas canvas;
        canvas.SetCanvasSize(640, 400);
        canvas.BeginScene();
        LayOutAndDraw(canvas, text);
        canvas.EndScene();
    }
}
BENCHMARK(BM_LayOutAndDrawParagraphOnAFreshCanvas)->Unit(benchmark::kMicrosecond);

}  // namespace
