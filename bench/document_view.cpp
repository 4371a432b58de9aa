// What each paint call of the document view costs the document object
// that draws it, on the lesson document of about 50 pages in a view of
// 700 × 500 at scale 1 (as the object sets it). Painting from the caches
// is the frame-loop cost: goals 1 ms for a scrolled paint of the scroll
// view, the page view and the fixed columns. Drawing a band, a page or a
// column from the lines happens once after a change; the highlight moved a
// word on (read-along) only rebuilds its rectangles.

#include "documents/view/document_view.h"
#include "documents/editor/editor_processor.h"
#include "support/lesson_document.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace kv;

constexpr int ViewWidth = 700;
constexpr int ViewHeight = 500;

std::unique_ptr<TDocumentView> MakeView()
{
    auto view = std::make_unique<TDocumentView>();
    view->SetScaleFactor(1);
    view->SetSize(ViewWidth, ViewHeight);
    bench::FillLessonDocument(view->Info());
    view->Refresh();
    return view;
}

QImage Picture()
{
    return QImage(ViewWidth, ViewHeight, QImage::Format_ARGB32_Premultiplied);
}

// What the document object does on each repaint notice.
void Paint(TDocumentView& view, QImage& picture)
{
    picture.fill(0);
    QPainter canvas(&picture);
    canvas.setClipRect(1, 1, ViewWidth - 2, ViewHeight - 2);
    view.PaintContent(canvas);
    view.PaintSelection(canvas);
    view.PaintHighlighting(canvas);
}

// Painted once at every view's width or height of the scroll range, so
// that every picture is drawn, then scrolled by 7 pixels a paint.
template <class TScroll>
void PaintWhileScrolling(benchmark::State& state, TDocumentView& view, int viewSize, TScroll scrollTo)
{
    QImage picture = Picture();
    for (int at = 0; at <= view.MaxScroll(); at += viewSize) {
        scrollTo(at);
        Paint(view, picture);
    }
    int at = 0;
    for (auto _ : state) {
        at = (at + 7) % (view.MaxScroll() + 1);
        scrollTo(at);
        Paint(view, picture);
    }
}

void BM_PaintTheScrollViewFromItsBands(benchmark::State& state)
{
    const auto view = MakeView();
    PaintWhileScrolling(state, *view, ViewHeight, [&](int y) { view->SetOriginY(y); });
    state.counters["bands"] = view->BandCount();
}
BENCHMARK(BM_PaintTheScrollViewFromItsBands)->Unit(benchmark::kMicrosecond);

// The paint after the pictures were dropped: two bands drawn from the lines.
void BM_DrawTwoBandsFromTheLines(benchmark::State& state)
{
    const auto view = MakeView();
    QImage picture = Picture();
    view->SetOriginY(ViewHeight * 20 + ViewHeight / 2);
    for (auto _ : state) {
        view->SetVisible(false);
        view->SetVisible(true);
        Paint(*view, picture);
    }
}
BENCHMARK(BM_DrawTwoBandsFromTheLines)->Unit(benchmark::kMillisecond);

void BM_PaintThePageViewFromItsImage(benchmark::State& state)
{
    const auto view = MakeView();
    view->SetColumns(2);
    view->SetViewByPage(true);
    view->SetPageIndex(10);
    QImage picture = Picture();
    for (auto _ : state)
        Paint(*view, picture);
    state.counters["pages"] = view->PageCount();
}
BENCHMARK(BM_PaintThePageViewFromItsImage)->Unit(benchmark::kMicrosecond);

// A page turned: its image drawn from the lines.
void BM_TurnAPage(benchmark::State& state)
{
    const auto view = MakeView();
    view->SetColumns(2);
    view->SetViewByPage(true);
    QImage picture = Picture();
    int page = 10;
    for (auto _ : state) {
        page = page == 10 ? 11 : 10;
        view->SetPageIndex(page);
        Paint(*view, picture);
    }
}
BENCHMARK(BM_TurnAPage)->Unit(benchmark::kMillisecond);

void BM_PaintTheFixedColumnsFromTheirPictures(benchmark::State& state)
{
    const auto view = MakeView();
    view->SetFixColumnWidth(350);
    PaintWhileScrolling(state, *view, ViewWidth, [&](int x) { view->FixColumnWidthScrollTo(x); });
    state.counters["columns"] = view->Columns();
}
BENCHMARK(BM_PaintTheFixedColumnsFromTheirPictures)->Unit(benchmark::kMicrosecond);

// Read-along: the highlight a word further on each paint.
void BM_MoveTheHighlightAndPaint(benchmark::State& state)
{
    const auto view = MakeView();
    QImage picture = Picture();
    Paint(*view, picture);
    int at = 0;
    for (auto _ : state) {
        at = (at + 5) % 400;
        view->SetHighlight(at, at + 4, false);
        Paint(*view, picture);
    }
}
BENCHMARK(BM_MoveTheHighlightAndPaint)->Unit(benchmark::kMicrosecond);

// The whole document in one picture, as the exercise holder takes it (cut
// at the drawing surface's tallest picture).
void BM_RenderTheWholeDocument(benchmark::State& state)
{
    const auto view = MakeView();
    int rows = 0;
    for (auto _ : state)
        rows = view->RenderToBitmap().height();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_RenderTheWholeDocument)->Unit(benchmark::kMillisecond);

}  // namespace
