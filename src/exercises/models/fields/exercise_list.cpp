#include "exercises/models/fields/exercise_list.h"

#include "canvas/dib_canvas.h"
#include "scene/images/dex_image.h"
#include "scene/resources/general_resources.h"

#include <QPainter>

namespace kv {

TExerciseList::TExerciseList(const QRectF& region) : TExerciseCommonEdit(region, 5)
{
    // Until an item is marked as the answer, an empty choice therefore compares as wrong.
    FAnswer = QStringLiteral("0");
    FUseFormatText = true;
}

void TExerciseList::SetItemText(QStringView value)
{
    bool answered = false;
    for (QStringView piece : value.split(u'\\', Qt::SkipEmptyParts)) {
        // "red\`blue\green" gives the items red, blue and green and the answer blue. A later piece
        // with the mark keeps it as part of its text.
        if (!answered && piece.startsWith(u'`')) {
            piece = piece.mid(1);
            FAnswer = piece.toString();
            answered = true;
        }
        FItems.append(piece.toString());
    }
}

void TExerciseList::DoAnswer()
{
    if (FAnswer.isEmpty())
        return;
    // Shown whole, without the cut at "\" that the base class makes.
    ShowAnswer(FAnswer);
}

bool TExerciseList::Check()
{
    const bool right = FCurrentText == FAnswer;
    CheckedAs(right);
    return right;
}

void TExerciseList::DrawContent(TDibCanvas& canvas, QPointF origin)
{
    DrawTextContent(canvas, origin);
    QPainter* painter = canvas.Canvas();
    if (FControl || !painter)
        return;
    const TDEXImage& arrow = GeneralResources().dexCombo;
    const float scale = canvas.ScaleFactor();
    const QRectF rect = FRegion.translated(-origin);
    const QRectF at(rect.right() - arrow.Width(), rect.top() + (rect.height() - arrow.Height()) / 2, arrow.Width(),
                    arrow.Height());
    arrow.DrawInRect(*painter, QRectF(at.topLeft() * scale, at.size() * scale), 100, 0, 1, 1);
}

}  // namespace kv
