#pragma once

#include "canvas/canvas_font.h"
#include "exercises/models/base/hit_test.h"
#include "exercises/models/fields/exercise_common_edit.h"
#include "exercises/models/fields/exercise_edit_list.h"
#include "graphics/draw/colors.h"

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class TDEXImage;
class TDibCanvas;
class TSentenceList;

// The pupil is working; the solution is shown; the answers are marked.
enum class TExerciseState : uint8_t { esDoing, esAnswered, esDone };

// The base of every exercise model: one exercise laid out in a rectangular
// region, painted onto the model's own text canvas, scrolled by an origin,
// answered, checked and scored from 0 to 1. A model is a plain object: its
// host (a scene object or a window control) owns it, forwards input in the
// model's units, and redraws the canvas on every OnRefreshEvent — begin a
// scene, view port (0, 0), clear, DrawControl, end — then shows it.
//
// Coordinates are units; the canvas has region × ScaleFactor pixels.
// Content lies in content coordinates and is drawn shifted by −Origin.
// After a visible change a model raises OnRefreshEvent; after a change of
// the pupil's answers OnRefreshEvent and then OnChanged. Commands change
// the state but raise no OnChanged: hosts report those themselves.
//
// What every descendant keeps to, since hosts call Done, Answer and Hint
// on the pupil's commands without asking CanDone or CanHint: a hint is
// taken only while CanHint (doing, fewer than MaxHint taken); Answer shows
// the solution over the pupil's own answers, which stay (or are put back
// before marking), so that a Done after it marks what the pupil did; where
// the solution takes the place of an answer (a field it fills, lines it
// reorders) that answer scores nothing; a score is within 0 and 1.
class TExerciseModel {
public:
    explicit TExerciseModel(const QRectF& region);
    virtual ~TExerciseModel();
    TExerciseModel(const TExerciseModel&) = delete;
    TExerciseModel& operator=(const TExerciseModel&) = delete;

    // --- the events to the host ---
    std::function<void(TExerciseModel& sender)> OnChanged;
    std::function<void(TExerciseModel& sender)> OnRefreshEvent;
    // Scroll bar range 0..max, at pos, shown or hidden.
    std::function<void(TExerciseModel& sender, int32_t max, int32_t pos, bool visible)> OnScrollbarUpdate;
    std::function<void(TExerciseModel& sender)> OnOriginChanged;
    // A swipe cannot go further.
    std::function<void(TExerciseModel& sender)> OnStopSwiping;

    TExerciseEditList& Children() { return *FChildren; }
    TDibCanvas& DibCanvas() const { return *FDibCanvas; }
    const TCanvasFont& Font() const { return FFont; }
    void SetFont(const TCanvasFont& font);
    TExerciseState Status() const { return FState; }
    bool Doing() const { return FState == TExerciseState::esDoing; }
    int32_t ExerciseHeight() const { return GetExerciseHeight(); }
    int32_t ExerciseWidth() const { return GetExerciseWidth(); }
    QPointF Origin() const { return FOrigin; }
    // A move of less than half a unit on both axes is none.
    virtual void SetOrigin(QPointF value);
    // Scrolls by delta units down (up when negative).
    virtual void ChangeOrigin(int32_t delta) { SetOrigin(QPointF(0, FOrigin.y() + delta)); }
    bool UseDibFont() const { return FUseDibFont; }
    void SetUseDibFont(bool value);
    TColor TextColor = 0;
    // While off, setters skip their relayout; switching it on lays out once.
    bool EnableUpdate() const { return FUpdated; }
    void SetEnableUpdate(bool value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    float Width() const { return float(FRegion.width()); }
    float Height() const { return float(FRegion.height()); }
    // The model takes typed answers.
    bool Editable() const { return FEditable; }
    // What a host that paints the model puts behind it and around it; no
    // brush and no pen by default.
    const QBrush& Fill() const { return FFill; }
    void SetFill(const QBrush& fill);
    const QPen& Stroke() const { return FStroke; }
    void SetStroke(const QPen& stroke);
    // The request (the task, usually a rendered text) shown above the
    // exercise; its device pixel ratio is its scale. A null image is none.
    const QImage& RequestBitmap() const { return FRequestBitmap; }
    void SetRequestBitmap(const QImage& bitmap);
    // Where content starts below the request: its height in units and 16.
    int32_t RequestHeight() const;
    int32_t MaxHint() const { return FMaxHint; }
    int32_t HintCount() const { return FHintCount; }

    // The region becomes (0, 0, width, height); a hidden model lays out when
    // it is shown.
    void Resize(const QRectF& region);
    // UpdateControl, then UpdateScrollbar.
    void Refresh();

    // --- what descendants give ---
    virtual void UpdateScrollbar() {}
    // Paints the whole exercise.
    virtual void DrawControl(TDibCanvas&) {}
    // Content size in units.
    virtual int32_t GetExerciseHeight() const { return 0; }
    virtual int32_t GetExerciseWidth() const { return 0; }
    // Lays the whole content out.
    virtual void UpdateControl() {}
    // Reveals one piece of the answer and counts a hint.
    virtual void Hint() {}
    // Clears the answers, back to doing.
    virtual void ReDo() {}
    // Marks the answers and returns the score; the base scores nothing.
    virtual float Done() { return 0; }
    // Shows the solution: descendants draw the expected answers while the
    // state is answered, over the pupil's own, which stay as they are.
    virtual void Answer();
    virtual bool CanHint() const;
    virtual bool CanDone() const { return Doing(); }
    // Sentence timings of models that read text aloud, a new list the
    // caller owns; none for the others. It may rename items tied to spans.
    virtual std::unique_ptr<TSentenceList> GetSentences();

    // --- drawing routines for descendants, on the canvas given ---
    // Text in the style and colour, aligned, "~" markup when special; the
    // height drawn.
    static float DrawText(TDibCanvas& canvas, const QRectF& rect, QStringView text, TFontStyles style,
                          TColor color, TTextAlign align, bool special, bool wordWrap);
    // The height the text takes in the rectangle's width.
    static float MeasureText(TDibCanvas& canvas, const QRectF& rect, QStringView text, TFontStyles style,
                             bool special);
    static float TextOut(TDibCanvas& canvas, float x, float y, QStringView text, TFontStyles style, TColor color);
    // Frame `index` of the strip at (x, y) in its frame size; opacity in
    // percent.
    static void DrawDexBitmap(TDibCanvas& canvas, float x, float y, const TDEXImage& strip, int index,
                              uint16_t opacity);
    // Frame `index` fitted into the rectangle.
    static void DrawDexBitmap(TDibCanvas& canvas, const QRectF& rect, const TDEXImage& strip, int index,
                              uint16_t opacity);
    // The request at the top of the content, not moved sideways.
    void DrawRequest(TDibCanvas& canvas) const;

protected:
    // Passes the font and the bitmap-font setting to the canvas.
    virtual void FontChanged();
    virtual void RequestChanged() {}
    // The canvas takes the region's size in pixels.
    void PrepareContext();

    void DoRefreshEvent();
    void DoOriginChanged();
    void DoStopSwiping();
    void Changed();

    // A changed value stored, then the model drawn again or (while updates
    // are on) laid out again.
    template <typename T> void StoreAndRepaint(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        DoRefreshEvent();
    }
    template <typename T> void StoreAndLayOut(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        if (FUpdated)
            UpdateControl();
    }

    // The answers marked: the state done, the model drawn again, and the
    // score of `right` items of `count`, the hints taken subtracted, within
    // 0 and 1.
    float Marked(int right, int count);
    // For models that scroll down their content: the scroll range reported
    // (when a host listens) and the content back at its top.
    void ReportVerticalRange();
    // The content scrolled to y, kept within its range; false when that
    // moves nothing (or the content fits).
    bool ScrollVertically(double y);
    // Room for the numbers in front of the items: "999." in the canvas's
    // font and 8.
    int32_t NumberColumnWidth() const;
    // A transparent picture of w × h units at the canvas's scale, at most
    // 4096 pixels a side: what is beyond is cut, with a log line naming it.
    QImage NewPicture(double w, double h, const char* what) const;
    // Its size in pixels.
    QSize NewPictureSize(double w, double h) const;
    // A point of the region in content coordinates.
    QPointF ContentPoint(float x, float y) const { return QPointF(x, y) + FOrigin; }

    QRectF FRegion;
    QPointF FOrigin;
    TCanvasFont FFont;
    bool FUseDibFont = false;
    bool FEditable = true;
    bool FUpdated = true;
    int32_t FMaxHint = 2;
    int32_t FHintCount = 0;
    TExerciseState FState = TExerciseState::esDoing;

    // Hidden: the canvas shrinks; shown: laid out again after a resize
    // while hidden, and drawn.
    virtual void VisibleChanged();

private:
    QImage FRequestBitmap;
    bool FVisible = true;
    bool FSizeChanged = false;
    std::unique_ptr<TExerciseEditList> FChildren;
    std::unique_ptr<TDibCanvas> FDibCanvas;
    QBrush FFill{QColor::fromRgba(0xFFFFFFFF), Qt::NoBrush};
    QPen FStroke{Qt::NoPen};
};

}  // namespace kv
