// The resources of a pack made of fuzzed bytes taken as the program takes
// them from "GUI.rsf": each of the first resources as an on-screen keyboard
// (a hot-region picture) drawn at its size with its keys framed, and as a
// document template whose tables a view lays out a text with and paints.
// Whatever a resource holds, it loads and draws or is refused.
#include "canvas/dib_canvas.h"
#include "documents/view/document_view.h"
#include "exercises/models/tracker/tracker_model.h"
#include "graphics/image/resource_pack.h"
#include "qt_fuzz_app.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The pack's keyboards are its first three resources; a few more reach
// what a longer table holds.
constexpr int Resources = 6;
// Keyboards are drawn at their own size, up to what a screen shows.
constexpr int MaxSide = 2048;

void DrawKeyboard(const kv::TYolResourceFile& pack, int id)
{
    kv::TTrackerModel keyboard(QRectF(0, 0, 100, 100));
    if (!keyboard.LoadFromResource(pack, id))
        return;
    keyboard.ShowHotRegion = true;
    keyboard.Resize(
        QRectF(0, 0, std::clamp(keyboard.DataWidth(), 1, MaxSide), std::clamp(keyboard.DataHeight(), 1, MaxSide)));
    kv::TDibCanvas& canvas = keyboard.DibCanvas();
    if (!canvas.BeginScene())
        return;
    canvas.SetViewPort(0, 0);
    canvas.Clear();
    keyboard.DrawControl(canvas);
    canvas.EndScene();
}

void DrawWithTemplate(const kv::TYolResourceFile& pack, int id)
{
    QString name;
    const QByteArray data = pack.GetResourceData(id, name);
    if (data.isEmpty())
        return;
    kv::TDocumentView view;
    view.SetScaleFactor(1);
    view.SetSize(240, 160);
    if (!view.LoadTemplateFromBuffer(data))
        return;
    view.SetFormatText(u"Phân số ba phần tư\nMột nửa cộng một phần tư");
    QImage picture(240, 160, QImage::Format_ARGB32_Premultiplied);
    QPainter canvas(&picture);
    view.Paint(canvas);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnsureQtApplication();
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(reinterpret_cast<const char*>(data), qsizetype(size));
    buffer->open(QIODevice::ReadOnly);
    const kv::TYolResourceFile pack(std::move(buffer));
    if (!pack.IsValid())
        return 0;
    for (int id = 1; id <= std::min(pack.Count(), Resources); ++id) {
        DrawKeyboard(pack, id);
        DrawWithTemplate(pack, id);
    }
    return 0;
}
