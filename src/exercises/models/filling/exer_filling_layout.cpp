// Typesetting a fill-in text: words wrapped at the column's width onto
// strips of whole lines, which become the tiles of the picture, and every
// blank's item placed where its blank stands.
#include "canvas/dib_canvas.h"
#include "exercises/models/fields/exercise_common_edit.h"
#include "exercises/models/filling/exer_filling_model.h"
#include "graphics/image/large_image.h"
#include "platform/rounding.h"

#include <QImage>
#include <cmath>

namespace kv {

namespace {

// A closing mark that may stand past the line's end rather than alone on
// the next line.
bool IsPunctuation(QStringView word)
{
    // A word reaches this test with its closing space still on it, so ". " has to count as ".".
    const QStringView w = word.trimmed();
    return w == u"." || w == u"," || w == u"?" || w == u"!" || w == u":" || w == u".\u201D" || w == u".\u2019";
}

enum TFontKind { fkNormal, fkTitle, fkLabel, fkBracket, fkSlanted, fkCurly };

}  // namespace

class TFillingTypesetter {
public:
    explicit TFillingTypesetter(TExerFillingModel& model) : m(model), scale(model.DibCanvas().ScaleFactor()) {}

    void Run()
    {
        const int32_t lh = m.FLineHeight;
        strip =
            QImage(std::max(1, RoundHalfEven<int>(m.FRegion.width() * scale)),
                   std::max(1, RoundHalfEven<int>((1024 / lh) * lh * scale)), QImage::Format_ARGB32_Premultiplied);
        strip.fill(Qt::transparent);
        canvas = TDibCanvas::CreateFromBitmap(&strip);
        canvas->SetScaleFactor(scale);
        canvas->SetUseDibFont(m.FUseDibFont);
        m.MeasureLines(*canvas);
        canvas->BeginScene();
        x0 = float(m.FIndent + 5);
        right = float(m.FRegion.right() - 5);
        column = right - x0;
        x = x0;
        const bool boxes = m.FStyle == TExerciseFillingType::efsCheck ||
            m.FStyle == TExerciseFillingType::efsOption || m.FStyle == TExerciseFillingType::efs3States;
        stripY = lineTop = boxes ? 8 : 0;
        Normal();
        for (QChar c : m.FText)
            Take(c);
        FlushWord();
        NewLine();
        NewLine();
        canvas->EndScene();
        if (stripY > 0)
            AddRows();
        m.FDib->UpdateItemPositions(true);
    }

private:
    void Font(TFontKind kind, TColor color)
    {
        m.SelectFont(*canvas, kind);
        canvas->SetTextColor(color);
        current = kind;
    }
    void Normal() { Font(fkNormal, m.TextColor); }

    void Text(float at, QStringView text)
    {
        // Puts all fonts of a line on one baseline: with FBaseline 20, a font whose own baseline
        // is 15 starts 5 below the line's top.
        canvas->TextOut(at, stripY + m.FBaseline - canvas->BaselineLocal(), text);
    }

    void AddRows()
    {
        const int rows = std::min(strip.height(), int(std::trunc(stripY * scale)));
        if (rows > 0)
            m.FDib->AddBitmap(strip, QRect(0, 0, strip.width(), rows));
    }

    void NewLine()
    {
        const int32_t lh = m.FLineHeight;
        stripY += lh;
        lineTop += lh;
        // Hands the strip over when another line would not fit. At scale 1 and line height 30, a
        // 1020 strip goes on at 990, since 1020 just fits, and is handed over at 1020. The scene
        // is ended before the rows are taken and begun again before clearing.
        if (stripY * scale + lh * scale > strip.height()) {
            canvas->EndScene();
            AddRows();
            canvas->BeginScene();
            canvas->Clear();
            stripY = 0;
        }
    }

    void FlushWord()
    {
        const float w = canvas->TextWidth(word);
        // The width includes the closing space: at x 500 a word of 100 passes a right edge of 595
        // and wraps.
        if (w > 0 && x + w > right) {
            // The mark is drawn on the old line and cleared, so the text after it opens the new
            // line and the mark is not drawn twice.
            if (IsPunctuation(word)) {
                Text(x - 4, word);
                word.clear();
            }
            NewLine();
            x = hanging ? 5 : x0;
        }
        if (!word.isEmpty()) {
            Text(x - 4, word);
            x += canvas->TextWidth(word);
        }
        word.clear();
    }

    void DrawLabel()
    {
        Font(fkLabel, m.LabelColor);
        // Ends 8 before x0, inside the indent: with x0 at 65 a label of 40 starts at 17. The label
        // font must be selected first, since the width is measured with it.
        Text(x0 - canvas->TextWidth(label) - 8, label);
        Normal();
        label.clear();
    }

    void DrawTitle()
    {
        Font(fkTitle, m.TitleColor);
        Text(5, title);
        Normal();
        title.clear();
        inTitle = false;
    }

    void Take(QChar c)
    {
        const char16_t u = c.unicode();
        // The same mark opens and closes a blank. In "I #am# here" the first one draws "I ", which
        // moves x to where the blank begins; the second places a blank measured from "am".
        if (u == u'#') {
            if (inBlank)
                PlaceBlank();
            else
                FlushWord();
            inBlank = !inBlank;
            blank.clear();
            return;
        }
        // Ends a line, also within a blank, whose text is then kept. A "\n" falls under the
        // control characters below and is dropped, so "\r\n" breaks only once.
        if (u == u'\r') {
            if (!inBlank) {
                if (inTitle)
                    DrawTitle();
                else
                    FlushWord();
            }
            inTitle = false;
            NewLine();
            x = x0;
            hanging = false;
            return;
        }
        if (u < 32) {
            // A tab moves on by a fixed 48 from the end of the pending word, not to a tab stop.
            if (u == u'\t' && !inBlank) {
                FlushWord();
                x += 48;
            }
            return;
        }
        if (Mark(c))
            return;
        if (inBlank)
            blank += c;
        else if (inLabel && m.EnableIndent)
            label += c;
        else if (inTitle)
            title += c;
        else {
            word += c;
            // The space belongs to the word before it, so its width is part of the step to the
            // next word.
            if (u == u' ')
                FlushWord();
        }
    }

    // The marks that act inside blanks as outside them, and those that act
    // only outside; true when c was one.
    bool Mark(QChar c)
    {
        switch (c.unicode()) {
        case u'~':
            if (!inLabel) {
                FlushWord();
                if (!m.EnableIndent)
                    Font(fkLabel, m.LabelColor);
            } else if (m.EnableIndent) {
                DrawLabel();
                x = x0;
            } else {
                FlushWord();
                Normal();
            }
            inLabel = !inLabel;
            return true;
        case u'`':
            if (inTitle) {
                DrawTitle();
                x = x0;
            } else {
                FlushWord();
                inTitle = true;
            }
            return true;
        case u'[':
            FlushWord();
            Font(fkBracket, m.TitleColor);
            return true;
        case u']':
            FlushWord();
            Normal();
            return true;
        case u'_':
            FlushWord();
            if (current == fkSlanted)
                Normal();
            else
                Font(fkSlanted, canvas->TextColor());
            return true;
        case u'|':
            FlushWord();
            x = 5;
            hanging = true;
            return true;
        default: break;
        }
        if (inBlank || inTitle || (inLabel && m.EnableIndent))
            return false;
        switch (c.unicode()) {
        case u'(':
            FlushWord();
            Font(current, m.BoldColor);
            word = c;
            return true;
        case u')':
            word += c;
            FlushWord();
            Normal();
            return true;
        case u'{':
            FlushWord();
            Font(fkCurly, canvas->TextColor());
            return true;
        case u'}':
            FlushWord();
            Normal();
            return true;
        default: return false;
        }
    }

    void PlaceBlank()
    {
        float w = m.FMaxWidth != 0 ? float(m.FMaxWidth) : float(m.BlankWidth(*canvas, blank));
        if (w > column - 8)
            w = column - 8;
        if (x + w > right) {
            if (w > column / 2 && column / 4 > std::abs(right - (x + w)))
                w = right - x - 8;
            else {
                NewLine();
                x = x0;
            }
        }
        const TExerciseFillingType style = m.FStyle;
        const bool boxes = style == TExerciseFillingType::efsCheck || style == TExerciseFillingType::efsOption ||
            style == TExerciseFillingType::efs3States;
        const double top = boxes ? lineTop : lineTop + m.FBaseline - canvas->BaselineLocal();
        const QSizeF box = m.BoxSize();
        const double lh = m.FLineHeight;
        if (style == TExerciseFillingType::efsBlank)
            w = float(m.FRegion.width() - 20 - x);
        if (style == TExerciseFillingType::efsRepair) {
            Place(index, QRectF(x - 2, top, box.width(), box.height()));
            Place(index + 1, QRectF(x - 2 + box.width() + 4, top - 1, w, lh + 2));
            index += 2;
        } else if (boxes) {
            Place(index, QRectF(x - 2, top + (m.DibCanvas().TextHeight() - box.height()) / 2, w, box.height()));
            ++index;
        } else {
            Place(index, QRectF(x, top - 1, w, lh + 2));
            ++index;
        }
        x += w + 4;
    }

    void Place(int i, const QRectF& rect)
    {
        TExerComplexItem* item = m.GetItem(i);
        // A blank without an item is skipped here, while the caller still advances the index and
        // the space in the line stays reserved.
        if (!item)
            return;
        item->Region = rect;
        if (item->Editor)
            item->Editor->SetRegion(rect);
    }

    TExerFillingModel& m;
    const float scale;
    QImage strip;
    // Declared after strip so that it is destroyed first, since it draws on that image.
    std::unique_ptr<TDibCanvas> canvas;
    float x0 = 0, right = 0, column = 0, x = 0;
    double stripY = 0, lineTop = 0;
    QString word, blank, label, title;
    bool inBlank = false, inLabel = false, inTitle = false, hanging = false;
    TFontKind current = fkNormal;
    int index = 0;
};

void TExerFillingModel::Layout()
{
    // An empty text leaves an earlier picture in place.
    if (FText.isEmpty())
        return;
    // Created before the run, because the typesetter appends its strips to it.
    FDib = std::make_unique<TLargeImage>(1024);
    FDibScale = DibCanvas().ScaleFactor();
    TFillingTypesetter(*this).Run();
}

}  // namespace kv
