#pragma once

#include <QImage>
#include <QRectF>
#include <cstdint>
#include <memory>

class QPainter;

namespace kv {

class TDocumentView;
class TEditorInfo;

// While a cached picture is drawn, the engine's selection and highlight
// ranges are none, so that no cached picture shows them: they are overlays,
// drawn over the cache on every paint.
class TOverlaysHidden {
public:
    explicit TOverlaysHidden(TEditorInfo& info);
    ~TOverlaysHidden();
    TOverlaysHidden(const TOverlaysHidden&) = delete;
    TOverlaysHidden& operator=(const TOverlaysHidden&) = delete;

private:
    TEditorInfo& Info;
    const uint32_t SelStart, SelEnd;
    const int32_t HighStart, HighEnd;
};

// One band of the scroll view's content: the document from its y down, one
// view height tall, drawn into a picture of its own on first need and from
// then on painted from it.
class TDocContentCachedItem {
public:
    TDocContentCachedItem(TDocumentView& parent, int y) : FParent(parent), FY(y) {}

    int Y() const { return FY; }
    const QImage* Bitmap() const { return FBitmap.get(); }
    // Drops the picture; the band stays.
    void Clear() { FBitmap.reset(); }
    // Draws the picture again from the lines.
    void BuildContent();
    // The picture into rt, drawn first when there is none (then true).
    bool Draw(QPainter& canvas, const QRectF& rt, float opacity);

private:
    TDocumentView& FParent;
    std::unique_ptr<QImage> FBitmap;
    int FY;
    bool FBuilding = false;
};

}  // namespace kv
