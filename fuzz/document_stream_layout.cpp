// Any document stream that a memo field, a scene or a file hands the view
// loads or is refused, and what loads lays out at two widths and draws into
// a small picture, scrolled to its end, in finite time: whatever positions,
// indents, spacings and heights its tables hold. The first byte picks the
// view's two widths and its height, the second the view mode; the rest is
// the stream.
#include "documents/view/document_view.h"
#include "qt_fuzz_app.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

namespace {

constexpr int PictureWidth = 160, PictureHeight = 120;

void Paint(kv::TDocumentView& view, QImage& picture)
{
    QPainter canvas(&picture);
    view.Paint(canvas);
}

void PaintAtWidth(kv::TDocumentView& view, float width, float height, QImage& picture)
{
    view.SetSize(width, height);
    Paint(view, picture);
    if (view.UsingFixColumnWidth())
        view.FixColumnWidthScrollTo(view.MaxScroll());
    else
        view.SetOriginY(view.MaxScroll());
    Paint(view, picture);
}

// At the document object's scale, in the columns and the mode picked.
void SetMode(kv::TDocumentView& view, uint8_t mode)
{
    view.SetScaleFactor(1);
    view.SetColumns(1 + mode % 3);
    if (mode & 0x10)
        view.SetViewByPage(true);
    if (mode & 0x20)
        view.SetFixColumnWidth(200);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    if (size < 2 || size > 65536)
        return 0;
    const float narrow = 100 + float(data[0] & 0x0F) * 10, wide = narrow + 300;
    const float height = 24 + float(data[0] >> 4) * 6;
    kv::TDocumentView view;
    SetMode(view, data[1]);
    if (!view.SetData(QByteArray(reinterpret_cast<const char*>(data) + 2, qsizetype(size - 2))))
        return 0;
    QImage picture(PictureWidth, PictureHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(0);
    PaintAtWidth(view, narrow, height, picture);
    PaintAtWidth(view, wide, height, picture);
    return 0;
}
