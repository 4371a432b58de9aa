/*
 * Holds the text in FBuffer and the caret in FCharPos, which stays between 0 and the buffer's
 * length. Typed keys pass from keyPressEvent to HandleChar, which filters and maps them, edits the
 * buffer at the caret, redraws and reports OnChange; SetText replaces the whole text through
 * CleanText instead. Redraw renders everything into the off-screen canvas, so a change to what is
 * shown has to end there; paintEvent merely stretches the finished canvas over the widget.
 */
#include "exercises/controls/edit/dib_edit.h"

#include "canvas/dib_canvas.h"
#include "canvas/guide_line.h"
#include "scene/keys/key_map.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

namespace kv {

TDibEdit::TDibEdit(QWidget* parent)
    : QWidget(parent), FDibCanvas(std::make_unique<TDibCanvas>(TCanvasQuality::HighQuality))
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::IBeamCursor);
    resize(100, 25);
    FDibCanvas->SetFont(FFont);
}

TDibEdit::~TDibEdit() = default;

void TDibEdit::SetFont(const TCanvasFont& font)
{
    FFont = font;
    FDibCanvas->SetFont(font);
    Redraw();
}

void TDibEdit::SetTextColor(TColor color)
{
    FTextColor = color;
    Redraw();
}

void TDibEdit::SetDrawDots(bool value)
{
    FDrawDots = value;
    Redraw();
}

void TDibEdit::SetDotsColor(TColor value)
{
    FDotColor = value;
    Redraw();
}

QImage* TDibEdit::GetCanvasBitmap()
{
    return FDibCanvas->Bitmap();
}

QString TDibEdit::CleanText(const QString& text) const
{
    QString clean;
    for (QChar ch : text) {
        if (ch.unicode() >= 32 && (FilterChar.isEmpty() || FilterChar.contains(ch)))
            clean.append(ch);
    }
    // Cut after filtering, so rejected characters use up none of the limit: with digits allowed
    // and MaxLength 3, "1a2b34" becomes "123".
    if (MaxLength > 0)
        clean.truncate(MaxLength);
    return clean;
}

void TDibEdit::SetText(const QString& value)
{
    // Compared before cleaning: a value that cleans to the present text still redraws and reports
    // a change.
    if (value == FBuffer)
        return;
    FBuffer = CleanText(value);
    FCharPos = int32_t(FBuffer.size());
    Redraw();
    DoChange();
}

void TDibEdit::HandleChar(QChar ch)
{
    // The host may replace ch, so the key as typed is kept: Backspace and Enter pass the filter by
    // what was pressed, other characters by what the host made of them.
    const QChar typed = ch;
    if (OnKeyPressed)
        OnKeyPressed(*this, ch);
    if (ch.isNull())
        return;
    if (typed != QChar(vkBack) && typed != QChar(vkReturn) && !FilterChar.isEmpty() && !FilterChar.contains(ch))
        return;
    // Mapped after the filter, which therefore sees the letter as typed: with Upper and a filter
    // of "abc", "a" goes in as "A" but a typed "A" is refused.
    if (FCharCase == TEditCharCase::Lower)
        ch = ch.toLower();
    else if (FCharCase == TEditCharCase::Upper)
        ch = ch.toUpper();
    if (ch == QChar(vkBack)) {
        if (FCharPos == 0)
            return;
        // The caret steps back first, then the character there goes: "abc" with the caret at 2
        // loses "b".
        FBuffer.remove(--FCharPos, 1);
    } else if (ch.unicode() < 32 || (MaxLength > 0 && FBuffer.size() >= MaxLength)) {
        // Enter and other control characters insert nothing.
        return;
    } else {
        FBuffer.insert(FCharPos++, ch);
    }
    Redraw();
    DoChange();
}

void TDibEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier)
        return QWidget::keyPressEvent(event);
    const uint16_t key = VirtualKeyOf(event->key(), event->modifiers());
    const QString typed = event->text();
    if (key == vkBack || key == vkReturn) {
        HandleChar(QChar(key));
    } else if (!typed.isEmpty() && typed.at(0).unicode() >= 32) {
        if (OnKeyDown)
            OnKeyDown(*this, key);
        for (QChar ch : typed)
            HandleChar(ch);
        return;
    } else {
        const int32_t from = FCharPos;
        if (event->key() == Qt::Key_Left)
            FCharPos = std::max(0, FCharPos - 1);
        else if (event->key() == Qt::Key_Right)
            FCharPos = std::min(int32_t(FBuffer.size()), FCharPos + 1);
        else if (event->key() == Qt::Key_Home)
            FCharPos = 0;
        else if (event->key() == Qt::Key_End)
            FCharPos = int32_t(FBuffer.size());
        if (FCharPos != from)
            Redraw();
    }
    // The host's key-down sees Enter after the edit has taken it.
    if (OnKeyDown)
        OnKeyDown(*this, key);
}

void TDibEdit::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Redraw();
}

void TDibEdit::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    Redraw();
}

void TDibEdit::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    Redraw();
}

void TDibEdit::Redraw()
{
    const float scale = FDibCanvas->ScaleFactor();
    // Sized here each time, so a resize needs no more than a redraw; at least one pixel each way,
    // for an empty widget.
    FDibCanvas->SetCanvasSize(std::max(1, int(width() * scale)), std::max(1, int(height() * scale)));
    if (!FDibCanvas->BeginScene())
        return;
    FDibCanvas->SetViewPort(0, 0);
    FDibCanvas->Clear();
    FDibCanvas->SetTextColor(FTextColor);
    const float h = FDibCanvas->TextHeight();
    const float y = (height() - h) / 2;
    FDibCanvas->TextOut(float(Margin), y, FBuffer);
    if (FDrawDots) {
        DrawGuideLine(*FDibCanvas, float(FDibCanvas->Baseline()) + 3 * scale, float(width()) * scale, FDotColor);
    }
    if (hasFocus()) {
        // Measured over the characters left of the caret, so at position 0 it stands on the
        // margin.
        const float x = Margin + FDibCanvas->TextWidth(QStringView(FBuffer).left(FCharPos));
        FDibCanvas->Line(x, y, x, y + h, FTextColor, 1, 1);
    }
    FDibCanvas->EndScene();
    update();
}

void TDibEdit::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    FDibCanvas->DrawStretchOn(painter, 0, 0, float(width()), float(height()), 1);
}

void TDibEdit::DoChange()
{
    if (OnChange)
        OnChange(*this);
}

}  // namespace kv
