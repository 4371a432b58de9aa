#include "scene/render/recording_surface.h"

#include <QPaintEngine>
#include <QPixmap>
#include <algorithm>

namespace kv {

namespace {

QPainterPath PathOf(const QRegion& region)
{
    QPainterPath path;
    path.addRegion(region);
    return path;
}

// Pixmaps belong to the UI thread; a pattern brush keeps its picture as an
// image, which the render thread may read.
QBrush Threadable(const QBrush& brush)
{
    if (brush.style() != Qt::TexturePattern)
        return brush;
    QBrush image(brush.textureImage());
    image.setTransform(brush.transform());
    return image;
}

}  // namespace

// Takes every operation as it is: all features claimed, so the painter
// emulates nothing and hands over pictures, transforms and opacity whole.
// Text comes back here as paths, through the base class.
class TRecordingEngine final : public QPaintEngine {
public:
    explicit TRecordingEngine(TRecordingSurface& surface) : QPaintEngine(AllFeatures), FSurface(surface) {}

    bool begin(QPaintDevice*) override;
    bool end() override { return true; }
    Type type() const override { return User; }
    void updateState(const QPaintEngineState& state) override;

    using QPaintEngine::drawEllipse;
    using QPaintEngine::drawLines;
    using QPaintEngine::drawPoints;
    using QPaintEngine::drawPolygon;
    using QPaintEngine::drawRects;
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override;
    void drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr) override;
    void drawPath(const QPainterPath& path) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawLines(const QLineF* lines, int count) override;
    void drawPoints(const QPointF* points, int count) override;
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawEllipse(const QRectF& r) override;
    // See TImageRecorder::RecordImage, RecordShear and RecordStrips.
    bool TakeImage(const QRectF& r, const QImage& image, const QRectF& sr);
    bool TakeShear(const QImage& image, const TShear& shear);
    bool TakeStrips(const QImage& image, const TPictureStrips& strips);
    bool TakeLayerStrips(TDrawList&& layer, const TPictureStrips& strips);

    // The list's last state and picture are no longer what this engine
    // recorded (a fresh list, a part added whole): the next operation
    // records its own.
    void Forget()
    {
        FStateRecorded = false;
        FLastImageKey = 0;
    }

private:
    // The state the next operation is drawn under, recorded first where it
    // changed; the operation counts in the current item.
    int NextOp();
    // A shape or an ellipse, under the transform and opacity the painter
    // last handed on.
    void Add(TDrawKind kind, int shape, const QRectF& target);
    TDrawShape& AddShape(TDrawKind kind);
    void AddImage(const QRectF& r, const QImage& image, const QRectF& sr, const QTransform& transform,
                  qreal opacity);
    // The picture's index in the frame's pictures, added where it is not
    // the last one added.
    int ImageIndex(const QImage& image);
    // Whether the painter's state as it stands, transform, opacity and
    // what else `ignored` names aside, is the one this engine was handed.
    bool HandedOn(DirtyFlags ignored = {});
    // HandedOn, but for hints other than antialiasing, which a picture
    // operation that sets its own sampling does not depend on.
    bool HandedOnButSampling();
    // A picture operation of its own kind with its outline, under the
    // painter's transform as it stands, covering `target`.
    TDrawShape& AddPictureShape(TDrawKind kind, const QImage& image, qreal opacity, const QRectF& target);
    // Whether the strips' sources lie inside a picture of that size.
    static bool Inside(const TPictureStrips& strips, QSize picture);
    void Clip(Qt::ClipOperation operation, const QPainterPath& path);

    TRecordingSurface& FSurface;
    TDrawState FState;
    QTransform FTransform;
    qreal FOpacity = 1;
    bool FStateRecorded = false;
    // The picture last added to the frame's pictures, which the next draw
    // most often draws again.
    qint64 FLastImageKey = 0;
    bool FClipEnabled = false;
    bool FHasClip = false;
    QPainterPath FClip;  // device pixels
};

bool TRecordingEngine::begin(QPaintDevice*)
{
    const QPainter* p = painter();
    FState = TDrawState();
    FTransform = p->combinedTransform();
    FOpacity = p->opacity();
    FState.Composition = p->compositionMode();
    FState.Hints = p->renderHints();
    FState.Pen = p->pen();
    FState.Brush = p->brush();
    FState.BrushOrigin = p->brushOrigin();
    FClipEnabled = FHasClip = false;
    FClip = QPainterPath();
    FStateRecorded = false;
    return true;
}

void TRecordingEngine::updateState(const QPaintEngineState& paintState)
{
    const DirtyFlags dirty = paintState.state();
    // The transform first: a clip is set under the transform of its moment.
    if (dirty & DirtyTransform)
        FTransform = paintState.transform();
    if (dirty & DirtyPen) {
        FState.Pen = paintState.pen();
        FState.Pen.setBrush(Threadable(FState.Pen.brush()));
        // A dashed pen fills in its dashes inside itself when first asked,
        // and it is shared with whoever set it: asked here, on the thread
        // that owns it, the render threads only read them.
        FState.Pen.dashPattern();
    }
    if (dirty & DirtyBrush)
        FState.Brush = Threadable(paintState.brush());
    if (dirty & DirtyBrushOrigin)
        FState.BrushOrigin = paintState.brushOrigin();
    if (dirty & DirtyOpacity)
        FOpacity = paintState.opacity();
    if (dirty & DirtyCompositionMode)
        FState.Composition = paintState.compositionMode();
    if (dirty & DirtyHints)
        FState.Hints = paintState.renderHints();
    if (dirty & DirtyClipEnabled)
        FClipEnabled = paintState.isClipEnabled();
    if (dirty & DirtyClipRegion)
        Clip(paintState.clipOperation(), PathOf(paintState.clipRegion()));
    if (dirty & DirtyClipPath)
        Clip(paintState.clipOperation(), paintState.clipPath());
    // Transform and opacity alone, as most draws change them, go with the
    // operations and need no new state.
    if (dirty & ~(DirtyTransform | DirtyOpacity))
        FStateRecorded = false;
}

void TRecordingEngine::Clip(Qt::ClipOperation operation, const QPainterPath& path)
{
    if (operation == Qt::NoClip) {
        FHasClip = false;
        FClip = QPainterPath();
        return;
    }
    const QPainterPath device = FTransform.map(path);
    FClip = operation == Qt::IntersectClip && FHasClip ? FClip.intersected(device) : device;
    FHasClip = true;
}

int TRecordingEngine::NextOp()
{
    TDrawList& frame = FSurface.FFrame;
    if (!FStateRecorded) {
        TDrawState& s = frame.States.emplace_back(FState);
        s.Clipped = FClipEnabled && FHasClip;
        if (s.Clipped)
            s.Clip = FClip;
        FStateRecorded = true;
    }
    ++FSurface.CurrentItem().OpCount;
    return int(frame.States.size()) - 1;
}

void TRecordingEngine::Add(TDrawKind kind, int shape, const QRectF& target)
{
    const int stateIndex = NextOp();
    FSurface.FFrame.Ops.emplace_back(kind, stateIndex, FOpacity, FTransform, -1, shape, QRectF(), target);
}

TDrawShape& TRecordingEngine::AddShape(TDrawKind kind)
{
    std::vector<TDrawShape>& shapes = FSurface.FFrame.Shapes;
    Add(kind, int(shapes.size()), QRectF());
    return shapes.emplace_back();
}

bool TRecordingEngine::HandedOn(DirtyFlags ignored)
{
    // The painter hands its state on only when it draws. Transform and
    // opacity can be read from its current state as they stand; anything
    // else it holds back goes through it. What is read here is not kept:
    // the painter still hands it on later, and a restore relies on this
    // engine having seen only what it was handed.
    return isActive() && state && !testDirty(~DirtyFlags(DirtyTransform | DirtyOpacity | ignored));
}

bool TRecordingEngine::TakeImage(const QRectF& r, const QImage& image, const QRectF& sr)
{
    if (!HandedOn())
        return false;
    // The painter would cut or stretch these first. A null picture has no
    // source inside it.
    if (sr.isEmpty() || !InsidePicture(sr, image) || r.width() < 0 || r.height() < 0)
        return false;
    AddImage(r, image, sr, state->transform(), state->opacity());
    return true;
}

void TRecordingEngine::drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags)
{
    AddImage(r, image, sr, FTransform, FOpacity);
}

bool TRecordingEngine::HandedOnButSampling()
{
    return HandedOn(DirtyHints) &&
        state->renderHints().testFlag(QPainter::Antialiasing) == FState.Hints.testFlag(QPainter::Antialiasing);
}

TDrawShape& TRecordingEngine::AddPictureShape(TDrawKind kind, const QImage& image, qreal opacity,
                                              const QRectF& target)
{
    const QTransform transform = state->transform();
    const int drawState = NextOp();
    // A layer's picture is made by the replay.
    const int picture = image.isNull() ? -1 : ImageIndex(image);
    std::vector<TDrawShape>& shapes = FSurface.FFrame.Shapes;
    FSurface.FFrame.Ops.emplace_back(kind, drawState, opacity, transform, picture, int(shapes.size()),
                                     QRectF(image.rect()), target);
    return shapes.emplace_back();
}

bool TRecordingEngine::Inside(const TPictureStrips& strips, QSize picture)
{
    const QRectF whole(QPointF(0, 0), QSizeF(picture));
    return std::none_of(strips.begin(), strips.end(), [&](const TPictureStrip& strip) {
        return strip.Source.isEmpty() || !whole.contains(strip.Source);
    });
}

// A sheared picture is replayed by its own loop only under a plain shift;
// under any other transform its strips go one by one, as the painter
// draws them. It samples smoothly whatever the hint, and of the other
// hints only antialiasing shows in it: a change of hints that leaves that
// alone, as the draws of pictures make them, need not be handed on first.
bool TRecordingEngine::TakeShear(const QImage& image, const TShear& shear)
{
    if (image.isNull() || !HandedOnButSampling() || state->transform().type() > QTransform::TxTranslate)
        return false;
    AddPictureShape(TDrawKind::Shear, image, state->opacity(), shear.Bounds(image.size())).Shear = shear;
    return true;
}

// A distortion's strips sample nearest whatever the hint, each at its own
// opacity; under a turn the replay draws them one by one through the
// painter, antialiased as the hint asks.
bool TRecordingEngine::TakeStrips(const QImage& image, const TPictureStrips& strips)
{
    if (image.isNull() || !HandedOnButSampling() || !Inside(strips, image.size()))
        return false;
    AddPictureShape(TDrawKind::Strips, image, 1, StripBounds(strips)).Strips = strips;
    return true;
}

bool TRecordingEngine::TakeLayerStrips(TDrawList&& layer, const TPictureStrips& strips)
{
    if (layer.Size.isEmpty() || !HandedOnButSampling() || !Inside(strips, layer.Size))
        return false;
    const QSize size = layer.Size;
    TDrawShape& shape = AddPictureShape(TDrawKind::Strips, QImage(), 1, StripBounds(strips));
    FSurface.FFrame.Ops.back().Source = QRectF(QPointF(0, 0), QSizeF(size));
    shape.Strips = strips;
    shape.Layer = std::make_shared<const TDrawList>(std::move(layer));
    return true;
}

void TRecordingEngine::AddImage(const QRectF& r, const QImage& image, const QRectF& sr,
                                const QTransform& transform, qreal opacity)
{
    const int stateIndex = NextOp();
    FSurface.FFrame.Ops.emplace_back(TDrawKind::Image, stateIndex, opacity, transform, ImageIndex(image), -1, sr,
                                     r);
}

int TRecordingEngine::ImageIndex(const QImage& image)
{
    std::vector<QImage>& images = FSurface.FFrame.Images;
    // A picture with a painter open on it changes in place without
    // detaching, under the render thread's feet: that one is copied. Any
    // other change of a picture detaches it from the frame's copy and gives
    // it a new cache key, so the same key is the same pixels.
    if (image.paintingActive()) {
        images.push_back(image.copy());
        FLastImageKey = 0;
    } else if (images.empty() || image.cacheKey() != FLastImageKey) {
        images.push_back(image);
        FLastImageKey = image.cacheKey();
    }
    return int(images.size()) - 1;
}

void TRecordingEngine::drawPixmap(const QRectF& r, const QPixmap& pixmap, const QRectF& sr)
{
    drawImage(r, pixmap.toImage(), sr, Qt::AutoColor);
}

void TRecordingEngine::drawPath(const QPainterPath& path)
{
    AddShape(TDrawKind::Path).Path = path;
}

void TRecordingEngine::drawRects(const QRectF* rects, int count)
{
    AddShape(TDrawKind::Rects).Rects.assign(rects, rects + count);
}

void TRecordingEngine::drawLines(const QLineF* lines, int count)
{
    QPolygonF& points = AddShape(TDrawKind::Lines).Points;
    points.reserve(2 * count);
    for (int i = 0; i < count; ++i)
        points << lines[i].p1() << lines[i].p2();
}

void TRecordingEngine::drawPoints(const QPointF* points, int count)
{
    AddShape(TDrawKind::Points).Points = QPolygonF(QList<QPointF>(points, points + count));
}

void TRecordingEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    const TDrawKind kind = mode == PolylineMode ? TDrawKind::Polyline
        : mode == ConvexMode                    ? TDrawKind::ConvexPolygon
        : mode == WindingMode                   ? TDrawKind::WindingPolygon
                                                : TDrawKind::OddEvenPolygon;
    AddShape(kind).Points = QPolygonF(QList<QPointF>(points, points + count));
}

void TRecordingEngine::drawEllipse(const QRectF& r)
{
    Add(TDrawKind::Ellipse, -1, r);
}

TRecordingSurface::TRecordingSurface(int width, int height)
    : QImage(width, height, QImage::Format_ARGB32_Premultiplied),
      FEngine(std::make_unique<TRecordingEngine>(*this))
{
    FFrame.Size = size();
}

TRecordingSurface::~TRecordingSurface() = default;

QPaintEngine* TRecordingSurface::paintEngine() const
{
    return isNull() ? nullptr : FEngine.get();
}

bool TRecordingSurface::RecordImage(const QRectF& target, const QImage& image, const QRectF& source)
{
    return FEngine->TakeImage(target, image, source);
}

bool TRecordingSurface::RecordShear(const QImage& image, const TShear& shear)
{
    return FEngine->TakeShear(image, shear);
}

bool TRecordingSurface::RecordStrips(const QImage& image, const TPictureStrips& strips)
{
    return FEngine->TakeStrips(image, strips);
}

std::unique_ptr<QImage> TRecordingSurface::NewLayer(QSize size)
{
    auto layer = std::make_unique<TRecordingSurface>(size.width(), size.height());
    if (layer->isNull())
        return nullptr;
    return layer;
}

bool TRecordingSurface::RecordLayerStrips(QImage& layer, const TPictureStrips& strips)
{
    auto* surface = dynamic_cast<TRecordingSurface*>(&layer);
    return surface && FEngine->TakeLayerStrips(surface->TakeFrame(), strips);
}

void TRecordingSurface::BeginObject(uint64_t key)
{
    CloseItem();
    FKeys.push_back(key);
}

void TRecordingSurface::EndObject()
{
    Q_ASSERT(!FKeys.empty());
    CloseItem();
    FKeys.pop_back();
}

TDrawItem& TRecordingSurface::CurrentItem()
{
    if (!FItemOpen) {
        const uint64_t key = FKeys.empty() ? 0 : FKeys.back();
        uint32_t& parts = FParts[key];
        FFrame.Items.push_back({{key, parts++}, int(FFrame.Ops.size()), 0});
        FItemOpen = true;
    }
    return FFrame.Items.back();
}

void TRecordingSurface::CloseItem()
{
    FItemOpen = false;
}

TDrawList TRecordingSurface::TakeFrame()
{
    CloseItem();
    TDrawList frame = std::move(FFrame);
    FFrame = TDrawList();
    FFrame.Size = size();
    // Frames follow each other much alike: room for as many again.
    FFrame.States.reserve(frame.States.size());
    FFrame.Ops.reserve(frame.Ops.size());
    FFrame.Images.reserve(frame.Images.size());
    FFrame.Shapes.reserve(frame.Shapes.size());
    FFrame.Items.reserve(frame.Items.size());
    FParts.clear();
    FEngine->Forget();
    return frame;
}

TDrawList TRecordingSurface::Frame() const
{
    return FFrame;
}

TRecordingSurface::TMark TRecordingSurface::Mark()
{
    CloseItem();
    return {FFrame.Ops.size(), FFrame.Items.size()};
}

TDrawList TRecordingSurface::PartSince(const TMark& mark)
{
    CloseItem();
    TDrawList part;
    part.Size = FFrame.Size;
    if (mark.Ops >= FFrame.Ops.size())
        return part;
    // The part's first operation may draw under a state, and its first
    // picture may be one, recorded before the mark; states, pictures and
    // outlines are recorded in the order of the operations, so the part's
    // start from the first of each on.
    const auto ops = FFrame.Ops.cbegin() + qsizetype(mark.Ops);
    const int firstState = ops->State;
    const auto image = std::find_if(ops, FFrame.Ops.cend(), [](const TDrawOp& op) { return op.Image >= 0; });
    const auto shape = std::find_if(ops, FFrame.Ops.cend(), [](const TDrawOp& op) { return op.Shape >= 0; });
    const int firstImage = image == FFrame.Ops.cend() ? int(FFrame.Images.size()) : image->Image;
    const int firstShape = shape == FFrame.Ops.cend() ? int(FFrame.Shapes.size()) : shape->Shape;
    part.States.assign(FFrame.States.cbegin() + firstState, FFrame.States.cend());
    part.Images.assign(FFrame.Images.cbegin() + firstImage, FFrame.Images.cend());
    part.Shapes.assign(FFrame.Shapes.cbegin() + firstShape, FFrame.Shapes.cend());
    part.Ops.assign(ops, FFrame.Ops.cend());
    for (TDrawOp& op : part.Ops) {
        op.State -= firstState;
        if (op.Image >= 0)
            op.Image -= firstImage;
        if (op.Shape >= 0)
            op.Shape -= firstShape;
    }
    part.Items.assign(FFrame.Items.cbegin() + qsizetype(mark.Items), FFrame.Items.cend());
    for (TDrawItem& item : part.Items)
        item.FirstOp -= int(mark.Ops);
    return part;
}

void TRecordingSurface::Repeat(const TDrawList& part)
{
    CloseItem();
    const int states = int(FFrame.States.size()), images = int(FFrame.Images.size());
    const int shapes = int(FFrame.Shapes.size()), ops = int(FFrame.Ops.size());
    FFrame.States.insert(FFrame.States.end(), part.States.cbegin(), part.States.cend());
    FFrame.Images.insert(FFrame.Images.end(), part.Images.cbegin(), part.Images.cend());
    FFrame.Shapes.insert(FFrame.Shapes.end(), part.Shapes.cbegin(), part.Shapes.cend());
    for (const TDrawOp& op : part.Ops) {
        TDrawOp& added = FFrame.Ops.emplace_back(op);
        added.State += states;
        if (added.Image >= 0)
            added.Image += images;
        if (added.Shape >= 0)
            added.Shape += shapes;
    }
    // The items keep their keys and count as runs of this frame.
    for (TDrawItem item : part.Items) {
        item.FirstOp += ops;
        item.Id.Part = FParts[item.Id.Key]++;
        FFrame.Items.push_back(item);
    }
    FEngine->Forget();
}

}  // namespace kv
