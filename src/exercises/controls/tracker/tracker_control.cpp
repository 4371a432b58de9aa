/*
 * Fits a tracker model into the widget and turns presses on its regions into reports or answers.
 * UpdateModelBounds sets FViewScale; the mouse overrides divide by it before calling the base, so
 * panning and hit tests work in the model's units. MouseDown stores the pressed item in the model,
 * MouseMove drops it once panning has gone too far, and MouseUp acts on it only if it is still
 * there and was tapped. In edit mode such a tap can open the one edit box, whose Enter key comes
 * back through EditKeyDown.
 */
#include "exercises/controls/tracker/tracker_control.h"

#include "canvas/dib_canvas.h"
#include "exercises/controls/edit/dib_edit.h"
#include "exercises/models/tracker/tracker_model.h"
#include "graphics/input/gesture_recognizer.h"
#include "scene/keys/key_map.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <cmath>

namespace kv {

namespace {

// Past this many units of panning a press is no tap on its region.
constexpr double PanningSlack = 20;
constexpr int WheelStep = 12;

}  // namespace

TTrackerControl::TTrackerControl(QWidget* parent)
    : TExerciseControl(std::make_unique<TTrackerModel>(QRectF(0, 0, 400, 300)), parent)
{
    resize(sizeHint());
    Tracker().OnCreateEdit = [this](TTrackerModel&) { CreateEdit(); };
    Tracker().OnDestroyEdit = [this](TTrackerModel&) { delete FEditBox.data(); };
}

TTrackerControl::~TTrackerControl()
{
    // The base destroys the model only after this class's members are gone, so no edit event may
    // reach FEditBox from then on.
    Tracker().OnCreateEdit = nullptr;
    Tracker().OnDestroyEdit = nullptr;
}

TTrackerModel& TTrackerControl::Tracker() const
{
    return static_cast<TTrackerModel&>(Model());
}

bool TTrackerControl::SetDataBuffer(const QByteArray& buffer)
{
    const bool read = Tracker().SetDataBuffer(buffer);
    ArrangeScrollbar();
    UpdateModelBounds();
    return read;
}

bool TTrackerControl::LoadFromResource(const TYolResourceFile& pack, int id)
{
    const bool read = Tracker().LoadFromResource(pack, id);
    if (read)
        ArrangeScrollbar();
    UpdateModelBounds();
    RefreshContent();
    return read;
}

void TTrackerControl::SetAutoScale(bool value)
{
    FAutoScale = value;
    UpdateModelBounds();
}

void TTrackerControl::SetEnableStretch(bool value)
{
    FEnableStretch = value;
    UpdateModelBounds();
}

void TTrackerControl::ArrangeScrollbar()
{
    // The bounce axis and the bar's direction are set together, so both follow the way the
    // exercise scrolls.
    FVerticalScroll = !Tracker().Horizontal();
    SetScrollbarOrientation(FVerticalScroll ? Qt::Vertical : Qt::Horizontal);
}

void TTrackerControl::UpdateModelBounds()
{
    TTrackerModel& model = Tracker();
    QRectF region(0, 0, width(), height());
    if (FAutoScale && model.ExerciseWidth() > 0 && model.ExerciseHeight() > 0) {
        // Fits the side across the scrolling and leaves the other to scroll: a vertical exercise
        // 800 wide in a control of 400 by 300 gets scale 0.5 and a region of 800 by 600. Without
        // stretching, one 200 wide stays at 1 instead of 2.
        float scale =
            model.Horizontal() ? float(height()) / model.ExerciseHeight() : float(width()) / model.ExerciseWidth();
        if (!FEnableStretch)
            scale = std::min(scale, 1.0f);
        // A control without width or height can give 0, by which the region cannot be divided; the
        // last scale then stays.
        if (scale > 0) {
            FViewScale = scale;
            region = QRectF(0, 0, width() / scale, height() / scale);
        }
    }
    model.SetVisible(isVisible());
    model.Resize(region);
}

void TTrackerControl::HorzScrollChanged(int value)
{
    Tracker().SetOrigin(QPointF(value, 0));
}

void TTrackerControl::VertScrollChanged(int value)
{
    Tracker().SetOrigin(QPointF(0, value));
}

void TTrackerControl::OriginChanged()
{
    // Keeps the bar's valueChanged from coming back as a second SetOrigin.
    FDisableScrollbarEvent = true;
    const QPoint o = Tracker().LocalOrigin();
    Scrollbar().setValue(Tracker().Horizontal() ? o.x() : o.y());
    FDisableScrollbarEvent = false;
}

TTrackerItem* TTrackerControl::RegionAt(float x, float y) const
{
    // Points arrive relative to the visible part: x 30 with the origin at 200 is 230 in the
    // exercise.
    const QPoint o = Tracker().LocalOrigin();
    return Tracker().FindItemAt(x + o.x(), y + o.y());
}

void TTrackerControl::MouseDown(Qt::MouseButton button, TShiftState shift, float x, float y)
{
    x /= FViewScale;
    y /= FViewScale;
    TExerciseControl::MouseDown(button, shift, x, y);
    TTrackerModel& model = Tracker();
    FOrgBeforePanning = model.Origin();
    if (model.EditMode() && FEditBox && FEditBox->isVisible())
        FEditBox->hide();
    if (!model.Dib())
        return;
    // Null counts too: with tracking on, a press beside the regions clears the earlier pressed and
    // selected item.
    TTrackerItem* item = model.EnableTracking && model.ItemCount() > 0 ? RegionAt(x, y) : nullptr;
    model.SetMouseDownItem(item);
    if (model.EnableTracking)
        model.SetSelItem(item);
    if (MouseDownHottrack && item && OnHottrack)
        OnHottrack(*this, item->Region, item->Text());
}

void TTrackerControl::MouseMove(TShiftState shift, float x, float y)
{
    x /= FViewScale;
    y /= FViewScale;
    TExerciseControl::MouseMove(shift, x, y);
    if (Swiping())
        return;
    TTrackerModel& model = Tracker();
    if (shift.Buttons & Qt::LeftButton) {
        if (!model.MouseDownItem())
            return;
        // Measures how far the origin went, not the pointer, so a drag that does not move the
        // exercise leaves the press a possible tap; exactly 20 units still does too.
        const QPointF moved = model.Origin() - FOrgBeforePanning;
        if (std::fabs(model.Horizontal() ? moved.x() : moved.y()) > PanningSlack) {
            model.SetMouseDownItem(nullptr);
            if (model.EnableTracking)
                model.SetSelItem(nullptr);
        }
        return;
    }
    if (!model.EnableTracking) {
        unsetCursor();
        return;
    }
    if (!model.Dib() || model.ItemCount() == 0)
        return;
    TTrackerItem* item = RegionAt(x, y);
    if (item) {
        setCursor(HotCursor);
        if (OnTracking)
            OnTracking(*this, item->Region, item->Text());
    } else {
        setCursor(Qt::ArrowCursor);
    }
    model.SetSelItem(item);
}

void TTrackerControl::MouseUp(Qt::MouseButton button, TShiftState shift, float x, float y)
{
    x /= FViewScale;
    y /= FViewScale;
    TExerciseControl::MouseUp(button, shift, x, y);
    TTrackerModel& model = Tracker();
    if (!model.Dib())
        return;
    TTrackerItem* pressed = model.MouseDownItem();
    // With MouseDownHottrack the press has already been reported, so the release only clears the
    // selection.
    if (model.EnableTracking && model.ItemCount() > 0 && pressed && !MouseDownHottrack &&
        Gestures().JustTapped()) {
        if (RegionAt(x, y) == pressed && OnHottrack) {
            // Outside edit mode a tap reports the region; in edit mode it does so only once the
            // text shows, and before that opens the edit if the item allows it.
            if (!model.EditMode() || pressed->ShowText()) {
                OnHottrack(*this, pressed->Region, pressed->Text());
            } else if (pressed->Editable()) {
                OpenEdit(*pressed);
                model.SetCurrentEditItem(pressed);
            }
        }
        model.SetSelItem(nullptr);
    } else if (model.EnableTracking) {
        model.SetSelItem(nullptr);
    }
}

void TTrackerControl::wheelEvent(QWheelEvent* event)
{
    // Only the sign of the turn counts: a positive one goes back 12 units, however large it is.
    Tracker().ChangeOrigin(event->angleDelta().y() > 0 ? -WheelStep : WheelStep);
    event->accept();
}

void TTrackerControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setClipRect(rect());
    const TTrackerModel& model = Tracker();
    if (model.Fill().style() != Qt::NoBrush)
        painter.fillRect(rect(), model.Fill());
    // The base keeps the bounce in model units: 10 at scale 0.5 shifts the picture by 5 pixels.
    const QPointF bounce = QPointF(BouncingPos()) * FViewScale;
    model.DibCanvas().DrawStretchOn(painter, float(bounce.x()), float(bounce.y()), float(width()), float(height()),
                                    1);
    if (model.Stroke().style() != Qt::NoPen) {
        const double half = model.Stroke().widthF() / 2;
        painter.setPen(model.Stroke());
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(half, half, -half, -half));
    }
}

void TTrackerControl::CreateEdit()
{
    if (FEditBox)
        return;
    FEditBox = new TDibEdit(this);
    FEditBox->SetFont(Font());
    FEditBox->OnKeyDown = [this](TDibEdit&, int key) { EditKeyDown(key); };
    FEditBox->hide();
}

void TTrackerControl::OpenEdit(TTrackerItem& item)
{
    if (!FEditBox)
        return;
    const QRectF bounds = item.GetEditingBounds(Tracker().DibCanvas(), Tracker().LocalOrigin());
    FEditBox->setGeometry(bounds.toRect());
    FEditBox->SetText(QString());
    FEditBox->show();
    FEditBox->setFocus();
}

void TTrackerControl::EditKeyDown(int key)
{
    TTrackerItem* item = Tracker().CurrentEditItem();
    if (key != vkReturn || !item || !FEditBox)
        return;
    // An answer that Check turns down leaves the edit open with its text for another try; blanks
    // around the answer do not count.
    if (!item->Check(FEditBox->Text().trimmed()))
        return;
    FEditBox->hide();
    RefreshContent();
    Tracker().SetCurrentEditItem(nullptr);
    if (OnEditDone)
        OnEditDone(*this, item->Text());
}

}  // namespace kv
