/*
 * Lays out multiple choice questions and paints each one once into a picture of its own, which
 * DrawControl then copies to the canvas. Relayout runs the two steps for each question in turn:
 * LayoutQuestion sets the rectangles in content coordinates, and PaintQuestion needs them to size
 * and fill the picture. Ticks are left out of the pictures and drawn on each repaint, so a changed
 * selection needs no new layout. A pixel budget is shared by all questions of one Relayout.
 */
#include "exercises/models/choice/qa_exercise_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/base/data_text.h"
#include "platform/rounding.h"
#include "scene/images/dex_image.h"

#include <QPainter>

namespace kv {

namespace {

// All question pictures together hold at most this many pixels (256 MB);
// questions beyond are laid out and take clicks but show no text.
constexpr qint64 MaxCachedPixels = qint64(1) << 26;

// True for an empty text too. A no-break space (U+00A0) counts as content.
bool Blank(QStringView text)
{
    for (QChar c : text) {
        if (c.unicode() > 0x20)
            return false;
    }
    return true;
}

}  // namespace

// Draws nothing: it returns the height and leaves the measured extent in rect, which is why
// callers read the width of rect only after the call.
float TQAExerciseModel::Measure(QRectF& rect, QStringView text)
{
    return DibCanvas().DrawFormatText(rect, text, dtoWordBreak | dtoCalculate);
}

void TQAExerciseModel::Relayout()
{
    TDibCanvas& canvas = DibCanvas();
    canvas.UpdateFont();
    const bool drawing = canvas.BeginScene();
    float y = RequestHeight();
    const int width = RoundHalfEven(FRegion.width());
    qint64 budget = MaxCachedPixels;
    for (size_t i = 0; i < FData.size(); ++i) {
        TQAQuestionItem& question = *FData[i];
        // A script's first number may be the largest there is.
        question.ItemIndex = SaturateCast<int32_t>(double(i) + FStartNumber);
        y += LayoutQuestion(question, y, width);
        canvas.SetFontStyle({});
        canvas.SetTextColor(TextColor);
        PaintQuestion(question, budget);
    }
    if (drawing)
        canvas.EndScene();
    DoRefreshEvent();
    UpdateScrollbar();
}

// Sets the question's region and those of its answers, starting at y, and returns the height used,
// which Relayout adds to y for the next question.
float TQAExerciseModel::LayoutQuestion(TQAQuestionItem& question, float y, int width)
{
    const float number = float(FNumWidth), indent = float(FIndent), step = float(question.FHeight);
    const float tick = float(FCheckBitmap.Get().Height());
    QRectF& region = question.Region;
    region = QRectF(QPointF(number, y), QPointF(width, y));
    QRectF text = region;
    const float textHeight = question.Question.isEmpty() ? 0 : Measure(text, question.Question);
    // A question of blanks only is measured but gets no more than a gap of 4.
    region.setBottom(region.bottom() + (Blank(question.Question) ? 4 : textHeight + 8));
    float a = float(region.bottom());
    // A tick higher than a text line would reach up into the question, so the answers start lower
    // by the difference.
    if (step < tick)
        a += tick - step;
    float widest = 0;
    // A first pass at full width, only to find the widest answer; the regions are set below, once
    // the number of columns is known.
    for (TQAAnswerItem& answer : question.Answers) {
        QRectF r(QPointF(indent, a), QPointF(width, a));
        Measure(r, answer.Content);
        answer.Width = float(r.width());
        widest = std::max(widest, answer.Width);
    }
    const int half = width / 2;
    const auto rowDone = [&](float h) {
        region.setBottom(region.bottom() + h + 8);
        a += std::max(h, step) + 8;
    };
    // At a width of 600 each half is 300, so two columns need every answer to be narrower than
    // 280. The column itself is narrower still by FIndent, so an answer may wrap there and is
    // measured again.
    if (AutoColumns && widest < half - 20) {
        // Two columns: the answers in pairs side by side.
        for (size_t k = 0; k < question.Answers.size(); k += 2) {
            TQAAnswerItem& left = question.Answers[k];
            QRectF r(QPointF(indent, a), QPointF(half - 20, a));
            const float h1 = std::max(Measure(r, left.Content), tick);
            // The region starts left of the indent, so it takes in the tick as well as the text.
            left.Region = QRectF(QPointF(0, a), QPointF(indent + r.width() + 10, a + h1 + 8));
            float h2 = 0;
            // With an odd number of answers the last one stands alone in its row, and h2 stays 0.
            if (k + 1 < question.Answers.size()) {
                TQAAnswerItem& right = question.Answers[k + 1];
                QRectF s(QPointF(half + indent + 20, a), QPointF(width, a));
                h2 = std::max(Measure(s, right.Content), tick);
                right.Region = QRectF(QPointF(half, a), QPointF(half + indent + s.width() + 10, a + h2 + 8));
            }
            rowDone(std::max(h1, h2));
        }
    } else {
        for (TQAAnswerItem& answer : question.Answers) {
            QRectF r(QPointF(indent, a), QPointF(width, a));
            const float h = std::max(Measure(r, answer.Content), tick);
            answer.Region = QRectF(QPointF(0, a), QPointF(indent + r.width() + 8, a + h + 8));
            rowDone(h);
        }
    }
    // Room for the line that PaintQuestion draws 8 above the bottom.
    region.setBottom(region.bottom() + 16);
    return float(region.height());
}

// Fills FCacheBm and also sets each answer's TextHeight, which DrawControl uses to centre the
// ticks.
void TQAExerciseModel::PaintQuestion(TQAQuestionItem& question, qint64& budget)
{
    const QRectF& region = question.Region;
    const float height = float(region.height());
    question.FCacheBm = QImage();
    const QSize size = NewPictureSize(region.right(), height);
    const qint64 pixels = qint64(size.width()) * size.height();
    // The first question over the budget logs the warning and sets the budget to -1. Even a
    // picture of 0 pixels exceeds that, so all later questions are skipped without another line.
    if (pixels > budget) {
        if (budget >= 0)
            qCWarning(lcExercises).noquote()
                << "multiple choice: the questions' pictures would take more than" << MaxCachedPixels
                << "pixels; question" << question.ItemIndex << "and those after it show no text";
        budget = -1;
        return;
    }
    budget -= pixels;
    question.FCacheBm = NewPicture(region.right(), height, "a question's picture");
    // The canvas paints straight into FCacheBm. It starts with settings of its own, so scale and
    // font are copied from the model's canvas for the text to come out as it was measured.
    const std::unique_ptr<TDibCanvas> picture = TDibCanvas::CreateFromBitmap(&question.FCacheBm);
    const TDibCanvas& model = DibCanvas();
    picture->SetScaleFactor(model.ScaleFactor());
    picture->SetUseDibFont(model.UseDibFont());
    picture->SetFont(model.Font());
    picture->SetTextColor(TextColor);
    if (!picture->BeginScene())
        return;
    picture->Clear();
    if (!Blank(question.Question)) {
        QRectF at(region.left(), 0, region.width(), region.height());
        picture->DrawFormatText(at, question.Question, dtoWordBreak);
    }
    const float indent = float(FIndent);
    for (TQAAnswerItem& answer : question.Answers) {
        // The picture begins at the region's top but at content x 0, so only y is shifted.
        QRectF at(answer.Region.left() + indent, answer.Region.top() - region.top(),
                  answer.Region.width() - indent, answer.Region.height());
        answer.TextHeight = picture->DrawFormatText(at, answer.Content, dtoWordBreak);
    }
    // A single question goes without its number unless FAlwaysShowNumber is set.
    if (FData.size() > 1 || FAlwaysShowNumber)
        DrawText(*picture, QRectF(0, 0, region.left() - 4, FLineHeight),
                 QString::number(question.ItemIndex) + u'.', fsBold, FNumberColor, TTextAlign::Trailing, false,
                 true);
    picture->Line(2, height - 8, float(FRegion.width()) - 2, height - 8, FLineColor, 0.5f, 1);
    picture->EndScene();
}

void TQAExerciseModel::DrawControl(TDibCanvas& canvas)
{
    DrawRequest(canvas);
    QPainter* painter = canvas.Canvas();
    if (!painter)
        return;
    const float scale = canvas.ScaleFactor();
    const double top = FOrigin.y();
    const QRectF view = FRegion.translated(0, top);
    const TDEXImage& ticks = FCheckBitmap.Get();
    const float w = float(ticks.Width()), h = float(ticks.Height());
    for (const auto& item : FData) {
        TQAQuestionItem& question = *item;
        // Questions out of view are skipped, and their CheckRegion keeps its earlier value.
        if (!question.Region.intersects(view))
            continue;
        painter->setOpacity(1);
        // QPainter works in device pixels here, hence the scale. A question over the budget has a
        // null image, which draws nothing, while its ticks still appear.
        painter->drawImage(QPointF(0, (question.Region.top() - top) * scale), question.FCacheBm);
        const int32_t shown = ShownSelect(question);
        for (size_t a = 0; a < question.Answers.size(); ++a) {
            TQAAnswerItem& answer = question.Answers[a];
            const float x0 = float(answer.Region.left()) + float(FIndent);
            const float y0 = float(answer.Region.top() - top);
            const bool wrong = question.IsWrong && FState == TExerciseState::esDone;
            // Frame 0 is an unselected answer, 1 a selected one, and 2 the selected one of a wrong
            // question once the exercise is done.
            const int frame = shown != int32_t(a) ? 0 : (wrong ? 2 : 1);
            const QPointF at(x0 - w - 8, y0 + (answer.TextHeight - h) / 2);
            DrawDexBitmap(canvas, float(at.x()), float(at.y()), ticks, frame, 100);
            // Stored with the scroll offset added back, in content coordinates like the other
            // regions.
            answer.CheckRegion = QRectF(at + QPointF(0, top), QSizeF(w, h));
        }
    }
}

}  // namespace kv
