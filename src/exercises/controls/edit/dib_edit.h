#pragma once

#include "canvas/canvas_font.h"
#include "graphics/draw/colors.h"
#include "graphics/draw/dib_canvas_control.h"

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

namespace kv {

class TDibCanvas;

// What typed letters become.
enum class TEditCharCase : uint8_t { Normal, Lower, Upper };

// A one-line text edit that draws itself through the text canvas, so that
// it shows the lesson's bitmap fonts: the answer box of a hot-region
// picture in edit mode. It takes typed characters (filtered, case-mapped,
// bounded by MaxLength), Backspace, and caret moves with Left, Right, Home
// and End; Enter reaches the host through OnKeyDown. The text is drawn from
// the left margin and cut at the right edge; selection, the clipboard and
// input methods are not offered, as the program never switches the answer
// boxes on. The exercise answer fields take its text through
// IDibCanvasControl.
class TDibEdit : public QWidget, public IDibCanvasControl {
public:
    explicit TDibEdit(QWidget* parent = nullptr);
    ~TDibEdit() override;

    const QString& Text() const { return FBuffer; }
    // Filtered, bounded and without control characters; the caret at the end.
    void SetText(const QString& value) override;
    QString GetText() const override { return FBuffer; }
    QImage* GetCanvasBitmap() override;
    const TCanvasFont& Font() const { return FFont; }
    void SetFont(const TCanvasFont& font);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor color);
    TEditCharCase CharCase() const { return FCharCase; }
    void SetCharCase(TEditCharCase value) { FCharCase = value; }
    // The characters allowed; empty allows all.
    QString FilterChar;
    // 0 or less: no limit.
    int32_t MaxLength = 0;
    int32_t Margin = 4;
    // A dotted guide line under the text.
    bool DrawDots() const { return FDrawDots; }
    void SetDrawDots(bool value);
    TColor DotsColor() const { return FDotColor; }
    void SetDotsColor(TColor value);
    // Characters before the caret.
    int32_t CharPos() const { return FCharPos; }

    // One typed character (Backspace 8 and Enter 13 among them).
    void HandleChar(QChar ch);

    std::function<void(TDibEdit&)> OnChange;
    // Each typed character, which the host may change or set to 0 to drop.
    std::function<void(TDibEdit&, QChar& ch)> OnKeyPressed;
    // Every key that reaches the edit, with its Windows key code.
    std::function<void(TDibEdit&, int key)> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The caret shows while the edit has the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString CleanText(const QString& text) const;
    void Redraw();
    void DoChange();

    std::unique_ptr<TDibCanvas> FDibCanvas;
    TCanvasFont FFont;
    TColor FTextColor = 0;
    QString FBuffer;
    TEditCharCase FCharCase = TEditCharCase::Normal;
    int32_t FCharPos = 0;
    bool FDrawDots = false;
    TColor FDotColor = 0xBE8634;
};

}  // namespace kv
