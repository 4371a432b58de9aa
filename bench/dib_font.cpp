// Drawing text with a bitmap font: what the tint (a multiplied copy of the
// glyph image per colour, cached) costs against drawing the white image as it
// is, what a colour missing from the cache costs, and the recolour mode.

#include "../tests/graphics/font/dib_font_builder.h"

#include <benchmark/benchmark.h>

#include <QPainter>

namespace {

using namespace kv;

// Every glyph 12 pixels wide and 24 high, side by side: a 3072 × 24 sheet.
QByteArray BenchFontFile()
{
    test::TTestFont f;
    f.Height = 24;
    f.Baseline = 18;
    for (int g = 0; g < GlyphCount; ++g)
        f.Glyphs.push_back({g, 12});
    return test::MaskFontFile(f);
}

const QString Line = QStringLiteral("Bài 3: Tính nhẩm rồi viết kết quả vào ô trống cho đúng nhé!");

void Draw(benchmark::State& state, TDibFontColorMode mode, int colours)
{
    const test::TColorModeScope scope(mode);
    TDibFont font;
    if (!test::LoadFont(font, BenchFontFile())) {
        state.SkipWithError("font did not load");
        return;
    }
    QImage surface(800, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&surface);
    int i = 0;
    for (auto _ : state) {
        font.SetFontColor(colours == 0 ? 0xFFFFFF : TColor(0x102030 + 0x10 * (i++ % colours)));
        benchmark::DoNotOptimize(font.WriteText(0, 8, Line, &painter));
    }
    state.SetItemsProcessed(state.iterations() * Line.size());
}

void BM_WhiteUntinted(benchmark::State& state)
{
    Draw(state, fcmTint, 0);
}
void BM_TintOneColour(benchmark::State& state)
{
    Draw(state, fcmTint, 1);
}
void BM_TintThreeColoursAlternating(benchmark::State& state)
{
    Draw(state, fcmTint, 3);
}
// More colours than the cache holds: every draw tints the sheet again.
void BM_TintTwelveColoursCycling(benchmark::State& state)
{
    Draw(state, fcmTint, 12);
}
void BM_RecolorThreeColoursAlternating(benchmark::State& state)
{
    Draw(state, fcmRecolor, 3);
}
void BM_RecolorTwelveColoursCycling(benchmark::State& state)
{
    Draw(state, fcmRecolor, 12);
}

void BM_TextWidth(benchmark::State& state)
{
    TDibFont font;
    test::LoadFont(font, BenchFontFile());
    for (auto _ : state)
        benchmark::DoNotOptimize(font.TextWidth(Line));
    state.SetItemsProcessed(state.iterations() * Line.size());
}

BENCHMARK(BM_WhiteUntinted);
BENCHMARK(BM_TintOneColour);
BENCHMARK(BM_TintThreeColoursAlternating);
BENCHMARK(BM_TintTwelveColoursCycling);
BENCHMARK(BM_RecolorThreeColoursAlternating);
BENCHMARK(BM_RecolorTwelveColoursCycling);
BENCHMARK(BM_TextWidth);

}  // namespace
