#pragma once

#include "exercises/controls/base/exercise_control.h"

#include <QByteArray>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>

namespace kv {

class TDibEdit;
class TTrackerItem;
class TTrackerModel;
class TYolResourceFile;

// A hot-region picture in a window: the on-screen keyboards of the main
// window are such controls, every key a region whose name a tap reports.
// It fits the picture to its size when asked, highlights the region under
// the pointer with a hand cursor, reports taps on regions, and in edit mode
// takes typed answers into the regions through a TDibEdit.
//
// Pointer positions are divided by ViewScale() before anything else, so
// the model and the base control work in picture units.
class TTrackerControl : public TExerciseControl {
public:
    explicit TTrackerControl(QWidget* parent = nullptr);
    ~TTrackerControl() override;

    TTrackerModel& Tracker() const;

    // The model's loaders, then the scroll bar along the scroll axis and the
    // model fitted again.
    bool SetDataBuffer(const QByteArray& data);
    bool LoadFromResource(const TYolResourceFile& pack, int id);

    // Fit the picture to the control: its width for vertical scrolling, its
    // height for horizontal; enlarged only with EnableStretch.
    bool AutoScale() const { return FAutoScale; }
    void SetAutoScale(bool value);
    bool EnableStretch() const { return FEnableStretch; }
    void SetEnableStretch(bool value);
    // Control pixels per picture unit.
    float ViewScale() const { return FViewScale; }
    // Report a region on the press instead of on the tap.
    bool MouseDownHottrack = false;
    Qt::CursorShape HotCursor = Qt::PointingHandCursor;
    // The answer edit while edit mode is on, else nullptr.
    TDibEdit* EditBox() const { return FEditBox; }

    // A region was tapped (or pressed, with MouseDownHottrack): its
    // rectangle in picture units and its name.
    std::function<void(TTrackerControl&, const QRect& region, const QString& id)> OnHottrack;
    // The pointer moved over a region without a button held.
    std::function<void(TTrackerControl&, const QRect& region, const QString& id)> OnTracking;
    // A typed answer was accepted.
    std::function<void(TTrackerControl&, const QString& id)> OnEditDone;

protected:
    void MouseDown(Qt::MouseButton button, TShiftState shift, float x, float y) override;
    void MouseMove(TShiftState shift, float x, float y) override;
    void MouseUp(Qt::MouseButton button, TShiftState shift, float x, float y) override;
    void UpdateModelBounds() override;
    void HorzScrollChanged(int value) override;
    void VertScrollChanged(int value) override;
    void OriginChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    QSize sizeHint() const override { return QSize(400, 300); }

private:
    // The region at a point of the view, in picture units.
    TTrackerItem* RegionAt(float x, float y) const;
    void ArrangeScrollbar();
    void CreateEdit();
    void OpenEdit(TTrackerItem& item);
    void EditKeyDown(int key);

    QPointF FOrgBeforePanning;
    bool FAutoScale = false;
    bool FEnableStretch = false;
    float FViewScale = 1.0f;
    QPointer<TDibEdit> FEditBox;
};

}  // namespace kv
