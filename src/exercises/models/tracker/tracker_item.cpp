/*
 * Splits a region's text into the parts of an answer box, judges replies and lays out and draws
 * the box. SetText fills the name, the texts around it, the answers and the flags.
 * CalculateDrawingRegion then measures these into FDrawRegion, which GetEditingBounds and
 * DrawEditBox read, so it has to run again after a change of text, font or Region. FShowText links
 * checking to drawing: once set, the name replaces the empty framed field.
 */
#include "exercises/models/tracker/tracker_item.h"

#include "canvas/dib_canvas.h"

namespace kv {

namespace {

// The room an answer box leaves for typing beyond the name.
const QString FieldReserve = QStringLiteral("AA");

}  // namespace

void TTrackerItem::SetText(const QString& value)
{
    // UseExtentText has to be set before the text: a value taken whole is not parsed later, and
    // the other parts keep what they had.
    if (!UseExtentText) {
        FTextData = value;
        return;
    }
    FAlignment = 0;
    FEditable = true;
    const qsizetype bar = value.indexOf(u'|');
    if (bar >= 0 && bar < value.size() - 1) {
        const QChar flag = value.at(bar + 1);
        if (flag == u'2')
            FAlignment = 2;
        else if (flag == u'|')
            FEditable = false;
    }
    FAnswers.clear();
    const qsizetype equals = value.indexOf(u'=');
    if (equals >= 0) {
        // A bar ahead of the equals sign does not end the answers; they then run to the end of the
        // value.
        const qsizetype end = bar > equals ? bar : value.size();
        FAnswers = value.mid(equals + 1, end - equals - 1).trimmed() + u'\\';
    }
    qsizetype headEnd = value.size();
    if (bar >= 0)
        headEnd = bar;
    if (equals >= 0 && equals < headEnd)
        headEnd = equals;
    // "The#cat# sat=cat\kitten|2" has the head "The#cat# sat", which gives the lead "The ", the
    // name "cat" and the extent "sat"; the answers become "cat\kitten\" and the alignment 2.
    const QString head = value.left(headEnd).trimmed();

    FLeadingText.clear();
    FExtentText.clear();
    const qsizetype first = head.indexOf(u'#');
    const qsizetype second = first >= 0 ? head.indexOf(u'#', first + 1) : -1;
    if (second >= 0) {
        FLeadingText = head.left(first) + u' ';
        FTextData = head.mid(first + 1, second - first - 1);
        FExtentText = head.mid(second + 1).trimmed();
    } else if (first >= 0) {
        FTextData = head.left(first);
        FExtentText = head.mid(first + 1);
    } else {
        FTextData = head;
    }
}

bool TTrackerItem::Check(QString st)
{
    // One pass only: four spaces in a row become two, not one.
    st.replace(QStringLiteral("  "), QStringLiteral(" "));
    st = st.toLower();
    if (!st.isEmpty()) {
        bool accepted = st == FTextData.toLower();
        // Each alternative is ended by its backslash; a reply must be one
        // of them whole.
        for (QStringView alternative : QStringView(FAnswers).split(u'\\')) {
            if (!accepted && !alternative.isEmpty())
                accepted = st == alternative.toString().toLower();
        }
        if (accepted)
            FShowText = true;
    }
    return FShowText;
}

float TTrackerItem::FieldWidth(TDibCanvas& canvas) const
{
    return canvas.TextWidth(QString(FTextData + FieldReserve));
}

void TTrackerItem::CalculateDrawingRegion(TDibCanvas& canvas)
{
    float w = FieldWidth(canvas);
    if (!FLeadingText.isEmpty())
        w += canvas.TextWidth(FLeadingText);
    if (!FExtentText.isEmpty())
        w += canvas.TextWidth(FExtentText);
    const float h = canvas.TextHeight();
    // The box is sized by its texts, not by the region's width. With w 100 and a region from 10 to
    // 200 it spans 98 to 200 at the right, else 10 to 112.
    if (FAlignment == 2)
        FDrawRegion =
            QRectF(QPointF(Region.right() - w - 2, Region.top()), QPointF(Region.right(), Region.top() + h + 4));
    else
        FDrawRegion =
            QRectF(QPointF(Region.left(), Region.top()), QPointF(Region.left() + w + 2, Region.top() + h + 4));
}

QRectF TTrackerItem::GetEditingBounds(TDibCanvas& canvas, QPoint offset) const
{
    // The field begins behind the leading text; the 1 added and the 2 taken off the height keep
    // the edit inside the frame.
    const float lead = FLeadingText.isEmpty() ? 0 : canvas.TextWidth(FLeadingText);
    return QRectF(FDrawRegion.left() - offset.x() + lead + 1, FDrawRegion.top() - offset.y() + 1,
                  FieldWidth(canvas), FDrawRegion.height() - 2);
}

void TTrackerItem::DrawEditBox(TDibCanvas& canvas, QPoint offset, uint32_t borderColor) const
{
    if (!FEditable)
        return;
    const QRectF box = FDrawRegion.translated(-offset);
    if (!FShowText)
        canvas.Rectangle(box, borderColor, 1, 0.5f);
    float x = box.left();
    if (!FLeadingText.isEmpty())
        x += canvas.TextOut(x, box.top() + 2, FLeadingText);
    float field;
    // An accepted name needs no typing reserve, so the extent text moves up to one space behind
    // it.
    if (FShowText) {
        canvas.TextOut(x + 1, box.top() + 2, FTextData);
        field = canvas.TextWidth(QString(FTextData + u' '));
    } else {
        field = FieldWidth(canvas);
    }
    if (!FExtentText.isEmpty())
        canvas.TextOut(x + field, box.top() + 2, FExtentText);
}

}  // namespace kv
