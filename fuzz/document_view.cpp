// Any document in a view of any size lays out once, paints from its
// caches, scrolls, answers hit tests and the host's pointer, and renders
// whole, in finite time and within its picture's rows; the scroll stays in
// its range. The first byte picks the width, the second the height, the
// third the columns and the view mode; the rest is the markup text.
#include "documents/view/document_view.h"
#include "qt_fuzz_app.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Paint(kv::TDocumentView& view, QImage& picture)
{
    QPainter canvas(&picture);
    view.Paint(canvas);
}

void CheckScroll(const kv::TDocumentView& view)
{
    if (view.Viewport().y() < 0 || view.Viewport().y() > view.MaxScroll() || view.Viewport().x() > 0)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    if (size < 3 || size > 4096)
        return 0;
    kv::TDocumentView view;
    view.SetScaleFactor(1);
    const int width = 20 + data[0] * 2, height = 10 + data[1] * 2;
    view.SetSize(float(width), float(height));
    view.SetColumns(1 + data[2] % 4);
    view.SetFormatText(QString::fromUtf8(reinterpret_cast<const char*>(data) + 3, qsizetype(size - 3)));
    if (data[2] & 0x10)
        view.SetViewByPage(true);
    if (data[2] & 0x20)
        view.SetFixColumnWidth(200 + data[2] * 80);

    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    Paint(view, picture);
    const int length = int(view.GetText(0, 1 << 20).size());
    view.SetSelect(length / 3, length / 3);
    view.SetHighlight(length / 4, length / 2, true);
    view.Marks().SetMarkAt(uint32_t(length / 5), uint32_t(length));
    view.ExternalMouseDown(float(width) / 2, float(height) / 2);
    view.ExternalMouseMove(float(width) / 3, 0);
    view.ExternalMouseUp(float(width) / 3, 0);
    view.ExternalDblClick(float(width) / 4, float(height) / 3);
    view.ExternalMouseWheel(-120);
    CheckScroll(view);
    view.SetOriginY(view.MaxScroll() / 2);
    view.FixColumnWidthScrollTo(view.MaxScroll());
    CheckScroll(view);
    Paint(view, picture);
    int index = 0;
    view.HitTest(width / 2, height / 2, index);
    view.WordAtPos(QPointF(width / 2.0, height / 2.0));
    view.SentenceAtPos(QPointF(width / 3.0, height / 4.0));
    if (view.RenderToBitmap().height() > 16384)
        std::abort();
    return 0;
}
