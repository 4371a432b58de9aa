#include "widgets/controls/selection_control.h"

#include "platform/rounding.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace kv {

namespace {

// The grips in the order a point is tested against them; the edge grips
// come first so that a small selection can still be stretched along one axis.
constexpr TGrabHandle EdgeGrips[] = {TGrabHandle::MiddleLeft, TGrabHandle::MiddleRight, TGrabHandle::MiddleTop,
                                     TGrabHandle::MiddleBottom};
constexpr TGrabHandle CornerGrips[] = {TGrabHandle::LeftTop, TGrabHandle::RightTop, TGrabHandle::RightBottom,
                                       TGrabHandle::LeftBottom};

bool MovesLeft(TGrabHandle h)
{
    return h == TGrabHandle::LeftTop || h == TGrabHandle::LeftBottom || h == TGrabHandle::MiddleLeft;
}

bool MovesTop(TGrabHandle h)
{
    return h == TGrabHandle::LeftTop || h == TGrabHandle::RightTop || h == TGrabHandle::MiddleTop;
}

bool IsCorner(TGrabHandle h)
{
    return std::find(std::begin(CornerGrips), std::end(CornerGrips), h) != std::end(CornerGrips);
}

// Left and top edges belong to a square, right and bottom ones do not.
bool HalfOpenContains(const QRectF& r, QPointF p)
{
    return p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom();
}

}  // namespace

TSelectionControl::TSelectionControl(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    SetBoundsRect(QRectF(0, 0, 50, 50));
}

void TSelectionControl::SetBoundsRect(const QRectF& rect)
{
    FBounds = rect;
    Place();
}

void TSelectionControl::Repaint(bool changed)
{
    if (changed)
        update();
}

void TSelectionControl::SetPicture(TDEXImage* picture)
{
    disconnect(FPictureGone);
    FPicture = picture;
    if (!picture)
        return;
    FPictureGone = connect(picture, &QObject::destroyed, this, [this] { update(); });
    SetBoundsRect(QRectF(FBounds.topLeft(), QSizeF(picture->Width(), picture->Height())));
}

void TSelectionControl::SetBitmap(const QImage& bitmap)
{
    FBitmap = bitmap;
    SetBoundsRect(QRectF(FBounds.topLeft(), bitmap.deviceIndependentSize()));
}

void TSelectionControl::SetFrameIndex(int32_t index)
{
    Repaint(std::exchange(FPictureIndex, index) != index);
}

void TSelectionControl::SetHideSelection(bool value)
{
    Repaint(std::exchange(FHideSelection, value) != value);
}

void TSelectionControl::SetLineColor(TAlphaColor color)
{
    Repaint(std::exchange(FLineColor, color) != color);
}

void TSelectionControl::SetColor(TAlphaColor color)
{
    Repaint(std::exchange(FColor, color) != color);
}

void TSelectionControl::SetCanResize(bool value)
{
    Repaint(std::exchange(FCanResize, value) != value);
}

void TSelectionControl::SetGripSize(float value)
{
    value = std::clamp(value, 1.0f, 20.0f);
    if (value == FGripSize)
        return;
    FGripSize = value;
    Place();
}

void TSelectionControl::SetSkew(bool value)
{
    FSkew = value;
    Place();
}

void TSelectionControl::SetSkewOrientation(TSkewOrientation value)
{
    if (std::exchange(FSkewOrient, value) != value && FSkew)
        Place();
}

void TSelectionControl::SetSkewDistance(float value)
{
    if (std::exchange(FSkewDistance, value) != value && FSkew)
        Place();
}

QTransform TSelectionControl::Shear(double degrees) const
{
    if (!FSkew || FSkewDistance == 0)
        return QTransform();
    const double t = std::tan(degrees * std::numbers::pi / 180);
    if (FSkewOrient == skewHorizontal)
        return QTransform(1, 0, t, 1, -FBounds.height() / 2 * t, 0);
    return QTransform(1, t, 0, 1, 0, -FBounds.width() / 2 * t);
}

QPointF TSelectionControl::Unskewed(QPointF widgetPos) const
{
    return Shear(-FSkewDistance).map(widgetPos - FOrigin);
}

void TSelectionControl::Place()
{
    // Room for the grips around the selection, and for the part a skew
    // pushes out of it.
    const QRectF local(0, 0, FBounds.width(), FBounds.height());
    const QRectF drawn = Shear(FSkewDistance).mapRect(local);
    const double grip = FGripSize + 1;
    const QRectF outer = drawn.adjusted(-grip, -grip, grip, grip).translated(FBounds.topLeft());
    const QRect geometry(QPoint(int(std::floor(outer.left())), int(std::floor(outer.top()))),
                         QPoint(int(std::ceil(outer.right())) - 1, int(std::ceil(outer.bottom())) - 1));
    FOrigin = FBounds.topLeft() - QPointF(geometry.topLeft());
    setGeometry(geometry);
    update();
}

QRectF TSelectionControl::GripRect(TGrabHandle handle) const
{
    const double w = FBounds.width(), h = FBounds.height();
    QPointF c;
    switch (handle) {
    case TGrabHandle::LeftTop: c = QPointF(0, 0); break;
    case TGrabHandle::RightTop: c = QPointF(w, 0); break;
    case TGrabHandle::LeftBottom: c = QPointF(0, h); break;
    case TGrabHandle::RightBottom: c = QPointF(w, h); break;
    case TGrabHandle::MiddleLeft: c = QPointF(0, h / 2); break;
    case TGrabHandle::MiddleTop: c = QPointF(w / 2, 0); break;
    case TGrabHandle::MiddleRight: c = QPointF(w, h / 2); break;
    case TGrabHandle::MiddleBottom: c = QPointF(w / 2, h); break;
    case TGrabHandle::None: return QRectF();
    }
    return QRectF(c.x() - FGripSize, c.y() - FGripSize, 2 * FGripSize, 2 * FGripSize);
}

TGrabHandle TSelectionControl::GripAt(QPointF p) const
{
    if (!FCanResize)
        return TGrabHandle::None;
    if (!FProportional)
        for (TGrabHandle h : EdgeGrips)
            if (HalfOpenContains(GripRect(h), p))
                return h;
    for (TGrabHandle h : CornerGrips)
        if (HalfOpenContains(GripRect(h), p))
            return h;
    return TGrabHandle::None;
}

bool TSelectionControl::PointInObjectLocal(float x, float y) const
{
    const QPointF p = Shear(-FSkewDistance).map(QPointF(x, y));
    return QRectF(0, 0, FBounds.width(), FBounds.height()).contains(p) || GripAt(p) != TGrabHandle::None;
}

QRectF TSelectionControl::BoundsArea() const
{
    if (FUseCustomBounds && !FCustomBounds.isEmpty())
        return FCustomBounds;
    if (const QWidget* parent = parentWidget())
        return QRectF(0, 0, parent->width(), parent->height());
    return QRectF();
}

void TSelectionControl::mousePressEvent(QMouseEvent* event)
{
    const QPointF local = event->position() - FOrigin;
    if (!PointInObjectLocal(float(local.x()), float(local.y()))) {
        event->ignore();
        return;
    }
    FDownPos = Unskewed(event->position());
    if (event->button() != Qt::LeftButton)
        return;
    FRatio = float(FBounds.width() / FBounds.height());
    FActiveHandle = GripAt(FDownPos);
    FPressed = true;
    if (FActiveHandle == TGrabHandle::None && OnStartMoving) {
        const QPointF inParent = FBounds.topLeft() + local;
        bool continueMove = true;
        OnStartMoving(*this, float(inParent.x()), float(inParent.y()), continueMove);
        if (!continueMove) {
            FPressed = false;
            FDisableChangeEvent = true;
        }
    }
}

void TSelectionControl::mouseMoveEvent(QMouseEvent* event)
{
    if (FDisableMoving)
        return;
    const QPointF p = Unskewed(event->position());
    if (!FPressed) {
        const TGrabHandle hot = GripAt(p);
        Repaint(std::exchange(FHotHandle, hot) != hot);
        return;
    }
    if (FActiveHandle != TGrabHandle::None)
        ResizeTo(p);
    else
        MoveBy(p - FDownPos);
    if (OnTrack)
        OnTrack(*this);
}

void TSelectionControl::MoveBy(QPointF offset)
{
    QPointF pos = FBounds.topLeft() + offset;
    const QRectF area = BoundsArea();
    if (FParentBounds && !area.isEmpty()) {
        pos.setX(std::max(pos.x(), area.left()));
        pos.setY(std::max(pos.y(), area.top()));
        pos.setX(std::min(pos.x() + FBounds.width(), area.right()) - FBounds.width());
        pos.setY(std::min(pos.y() + FBounds.height(), area.bottom()) - FBounds.height());
    }
    if (FConstraint == TSelectionConstrain::Vertical)
        pos.setX(FBounds.left());
    else if (FConstraint == TSelectionConstrain::Horizontal)
        pos.setY(FBounds.top());
    SetBoundsRect(QRectF(pos, FBounds.size()));
}

void TSelectionControl::ResizeTo(QPointF p)
{
    const double W = FBounds.width(), H = FBounds.height(), x = p.x(), y = p.y();
    const TGrabHandle h = FActiveHandle;
    const bool horizontal = h != TGrabHandle::MiddleTop && h != TGrabHandle::MiddleBottom;
    const bool vertical = h != TGrabHandle::MiddleLeft && h != TGrabHandle::MiddleRight;
    double w = !horizontal ? W : MovesLeft(h) ? W - x : x;
    double ht = !vertical ? H : MovesTop(h) ? H - y : y;
    const double minSize = FMinSize;
    w = std::max(w, minSize);
    ht = std::max(ht, minSize);
    if (FProportional && IsCorner(h)) {
        const double ratio = FRatio;
        if (ratio * ht > w) {
            ht = w / ratio;
            if (ht < minSize) {
                w = minSize * ratio;
                ht = minSize;
            }
        } else {
            w = ht * ratio;
            if (w < minSize) {
                w = minSize;
                ht = minSize / ratio;
            }
        }
    }
    // The edges opposite the grip stay where they are.
    QRectF rect(FBounds.left() + (MovesLeft(h) ? W - w : 0), FBounds.top() + (MovesTop(h) ? H - ht : 0), w, ht);
    if (FParentBounds && parentWidget())
        rect = rect.intersected(QRectF(0, 0, parentWidget()->width(), parentWidget()->height()));
    SetBoundsRect(rect);
}

void TSelectionControl::mouseReleaseEvent(QMouseEvent*)
{
    if (!FDisableChangeEvent && OnChange)
        OnChange(*this);
    FActiveHandle = TGrabHandle::None;
    FDisableChangeEvent = false;
    FPressed = false;
}

void TSelectionControl::leaveEvent(QEvent*)
{
    FHotHandle = TGrabHandle::None;
    update();
}

void TSelectionControl::paintEvent(QPaintEvent*)
{
    if (FHideSelection)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(FOrigin);
    painter.setTransform(Shear(FSkewDistance), true);
    const QRectF local(0, 0, FBounds.width(), FBounds.height());
    if (FPicture) {
        FPicture->DrawInRect(painter, local, 100, FPictureIndex, 1, 1);
    } else if (!FBitmap.isNull()) {
        painter.drawImage(local, FBitmap);
    } else {
        QPen dash(QColor::fromRgba(FLineColor), 1, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin);
        painter.setPen(dash);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(local.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (!FCanResize)
        return;
    painter.setPen(QPen(QColor::fromRgba(FLineColor), 1));
    const auto grip = [&](TGrabHandle h) {
        const TAlphaColor fill = h == FHotHandle ? FSelColor : isEnabled() ? FColor : 0xFF808080;
        painter.setBrush(QColor::fromRgba(fill));
        painter.drawRect(GripRect(h));
    };
    for (TGrabHandle h :
         {TGrabHandle::LeftTop, TGrabHandle::RightTop, TGrabHandle::LeftBottom, TGrabHandle::RightBottom})
        grip(h);
    if (!FProportional)
        for (TGrabHandle h : EdgeGrips)
            grip(h);
}

}  // namespace kv
