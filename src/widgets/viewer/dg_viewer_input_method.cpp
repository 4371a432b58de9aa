#include "graphics/draw/dib_canvas_control.h"
#include "scene/caret/dib_caret.h"
#include "widgets/viewer/dg_viewer.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QPainter>

namespace kv {

// A desktop's input method (Vietnamese through Telex or VNI) sends composed
// text, not keys: what it commits reaches the focused field as typed
// characters, what it is still composing is drawn at the caret.

bool TDGViewer::TypingFocused() const
{
    const TDGObjBase* focused = FocusedObject();
    return focused && focused->NeedsKeys();
}

QString TDGViewer::FieldText() const
{
    const auto* field = dynamic_cast<const IDibCanvasControl*>(FocusedObject());
    return field ? field->GetText() : QString();
}

QRectF TDGViewer::CaretRect() const
{
    TDGObjBase* focused = FocusedObject();
    if (!focused)
        return {};
    const TPointF scale = FPlayer->SceneScale();
    const TRectF r = focused->ObjRect();
    QRectF scene(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
    for (TDGScene* s : {&FPlayer->MainScene(), &FPlayer->SubScene()}) {
        const TDibCaret& caret = s->Caret();
        if (caret.Owner() == focused && caret.Shown())
            scene = QRectF(r.Left + caret.X(), r.Top + caret.Y(), 1, caret.Height());
    }
    return QRectF(scene.x() * scale.X, scene.y() * scale.Y + FVKScroll, scene.width() * scale.X,
                  scene.height() * scale.Y);
}

void TDGViewer::InputMethodChanged()
{
    if (QGuiApplication::focusObject() == this)
        QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImCursorRectangle | Qt::ImSurroundingText);
}

void TDGViewer::inputMethodEvent(QInputMethodEvent* event)
{
    // Text before the caret that the method composes anew goes as
    // Backspaces, as the field's own editing keys take it.
    if (event->replacementStart() < 0 && event->replacementLength() == -event->replacementStart()) {
        for (int i = 0; i < event->replacementLength(); ++i)
            FPlayer->KeyPress(QChar(8));
    }
    for (const QChar c : event->commitString())
        FPlayer->KeyPress(c);
    if (FPreedit != event->preeditString()) {
        FPreedit = event->preeditString();
        update();
    }
    event->accept();
    InputMethodChanged();
}

QVariant TDGViewer::inputMethodQuery(Qt::InputMethodQuery query) const
{
    switch (query) {
    case Qt::ImEnabled: return TypingFocused();
    case Qt::ImCursorRectangle: return CaretRect().toAlignedRect();
    case Qt::ImHints: return int(Qt::ImhNoPredictiveText);
    case Qt::ImSurroundingText: return FieldText();
    // The field types at its own caret, which it keeps to itself: the end
    // of its text, where a pupil's typing goes on.
    case Qt::ImCursorPosition:
    case Qt::ImAnchorPosition: return int(FieldText().size());
    case Qt::ImCurrentSelection: return QString();
    default: return QWidget::inputMethodQuery(query);
    }
}

void TDGViewer::DrawPreedit(QPainter& painter) const
{
    if (FPreedit.isEmpty())
        return;
    // On a white plate from the caret on, underlined, as desktops show
    // text still being composed.
    const QRectF caret = CaretRect();
    QFont font = painter.font();
    font.setPixelSize(std::max(8, int(caret.height() * 0.8)));
    font.setUnderline(true);
    painter.setFont(font);
    const QRectF plate(caret.x(), caret.y(), painter.fontMetrics().horizontalAdvance(FPreedit) + 4,
                       caret.height());
    painter.setClipping(false);
    painter.fillRect(plate, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(plate, Qt::AlignLeft | Qt::AlignVCenter, FPreedit);
}

}  // namespace kv
