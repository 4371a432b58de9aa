/*
 * Parses the data text into questions, takes clicks, hints and marking, and decides when the
 * exercise is laid out again. SetDataText fills FData, and MouseDown and Hint then write
 * CurrentSelect, which Done compares with the correct answer. A change that can move text goes
 * through UpdateControl, which only starts FWaitUpdate; Relayout runs when that timer fires. A
 * change of choice asks for a repaint alone. Scrolling relies on FMaxHeight, so UpdateScrollbar
 * has to run after the question regions change and before SetOrigin can clamp correctly.
 */
#include "exercises/models/choice/qa_exercise_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/base/data_text.h"
#include "exercises/models/base/layout_length.h"
#include "platform/rounding.h"
#include "scene/images/dex_image.h"

namespace kv {

namespace {

constexpr const char* Model = "multiple choice";

// Strips line breaks only, so blanks at the ends and breaks inside the text stay: "\r\nQ 1\r\n"
// becomes "Q 1". Text made of breaks alone ends up empty, which stops both loops. The result is a
// view into the caller's text.
QStringView WithoutOuterLineBreaks(QStringView text)
{
    while (text.startsWith(u'\r') || text.startsWith(u'\n'))
        text = text.mid(1);
    while (text.endsWith(u'\r') || text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

}  // namespace

TQAExerciseModel::TQAExerciseModel(const QRectF& region) : TExerciseModel(region)
{
    PrepareContext();
    // The base version is named so that the override below, which would also schedule a layout,
    // does not run. The font has to be in place before SetLineHeight measures it.
    TExerciseModel::FontChanged();
    SetLineHeight();
    const TDEXImage& tick = FCheckBitmap.Get();
    // The answers start at least 16 past the tick's width: a tick 40 wide raises the default 50 to
    // 56, one 30 wide leaves it.
    FIndent = std::max(FIndent, tick.Width() + 16);
    FWaitUpdate.setSingleShot(true);
    FWaitUpdate.setInterval(25);
    QObject::connect(&FWaitUpdate, &QTimer::timeout, &FWaitUpdate, [this] { Relayout(); });
}

TQAExerciseModel::~TQAExerciseModel()
{
    FWaitUpdate.stop();
}

void TQAExerciseModel::SetLineHeight()
{
    // The tick must fit a line too; the font alone may make lines lower.
    FLineHeight = std::max(DibCanvas().TextHeight(), float(FCheckBitmap.Get().Height() + 2));
}

void TQAExerciseModel::FontChanged()
{
    TExerciseModel::FontChanged();
    SetLineHeight();
    UpdateControl();
    DoRefreshEvent();
}

void TQAExerciseModel::SetDataText(QStringView text)
{
    FData.clear();
    const QStringView data = BoundedDataText(text, Model);
    // The field's place in its group of three: 0 question, 1 number, 2 answers. For
    // "Q\2\A<break>B\" the question is stored first, the 2 waits in correct, and the third field
    // hands both to SetAnswers. Data that ends after the question leaves it with no answers and
    // Correct 0.
    int role = 0;
    uint16_t correct = 0;
    TQAQuestionItem* question = nullptr;
    qsizetype start = 0;
    for (qsizetype i = 0; i < data.size(); ++i) {
        if (data[i] != u'\\')
            continue;
        const QStringView field = data.mid(start, i - start);
        start = i + 1;
        if (role == 0) {
            if (!RoomForDataItem(Count(), Model, "questions"))
                break;
            auto item = std::make_unique<TQAQuestionItem>();
            item->FHeight = RoundHalfEven(FLineHeight);
            item->Question = DataItemText(WithoutOuterLineBreaks(field), Model);
            question = item.get();
            FData.push_back(std::move(item));
        } else if (role == 1) {
            correct = uint16_t(DataNumber(field, 0, 0, 0xFFFF, Model, "the number of the correct answer"));
        } else if (question) {
            SetAnswers(*question, field, correct);
        }
        role = (role + 1) % 3;
    }
    UpdateControl();
    FHasChoosen = false;
    FState = TExerciseState::esDoing;
}

void TQAExerciseModel::SetAnswers(TQAQuestionItem& question, QStringView field, uint16_t correct)
{
    question.Answers.clear();
    question.Correct = correct;
    for (QStringView line : DataLines(WithoutOuterLineBreaks(field))) {
        // Empty lines are not counted, so for the lines "A", "", "B" the correct number 2 means
        // "B".
        if (line.isEmpty())
            continue;
        if (!RoomForDataItem(qsizetype(question.Answers.size()), Model, "answers of a question"))
            break;
        question.Answers.emplace_back().Content = DataItemText(line, Model);
    }
    if (correct > question.Answers.size())
        qCWarning(lcExercises).noquote()
            << QStringLiteral("%1: question \"%2\" names answer %3 of %4 as correct; it cannot be answered right")
                   .arg(QLatin1String(Model), question.Question.left(40))
                   .arg(correct)
                   .arg(question.Answers.size());
}

const TQAQuestionItem* TQAExerciseModel::GetItem(int index) const
{
    return index >= 0 && index < Count() ? FData[size_t(index)].get() : nullptr;
}

bool TQAExerciseModel::MouseDown(float x, float y)
{
    if (!Doing())
        return false;
    // Tick rectangles are in content coordinates, so the scroll offset is added to the view's y.
    const QPointF point(x, y + FOrigin.y());
    for (size_t q = 0; q < FData.size(); ++q) {
        TQAQuestionItem& question = *FData[q];
        for (size_t a = 0; a < question.Answers.size(); ++a) {
            if (!HitsRect(question.Answers[a].CheckRegion, point))
                continue;
            question.CurrentSelect = int32_t(a);
            FCurrentItem = int32_t(q);
            FHasChoosen = true;
            DoRefreshEvent();
            Changed();
            return true;
        }
    }
    return false;
}

void TQAExerciseModel::SetOrigin(QPointF value)
{
    const int32_t limit = FMaxHeight - RoundHalfEven(FRegion.height());
    // Content shorter than the view stays at the top. Leaving here also keeps std::clamp from
    // getting an upper bound below its lower one. With content 900 high in a view of 600 the limit
    // is 300, and a request for 450 ends at 300.
    if (limit < 0) {
        FOrigin.setY(0);
        return;
    }
    const double y = std::clamp(value.y(), 0.0, double(limit));
    if (y == FOrigin.y()) {
        // A swipe that reaches an end stops there.
        DoStopSwiping();
        return;
    }
    FOrigin = QPointF(0, y);
    DoRefreshEvent();
    DoOriginChanged();
}

void TQAExerciseModel::UpdateScrollbar()
{
    // Stored even without a handler, because SetOrigin takes its limit from it. With a handler the
    // view also goes back to the top.
    FMaxHeight = GetExerciseHeight();
    if (!OnScrollbarUpdate)
        return;
    FOrigin.setY(0);
    OnScrollbarUpdate(*this, FMaxHeight - RoundHalfEven(FRegion.height()), 0, FMaxHeight > FRegion.height());
}

int32_t TQAExerciseModel::GetExerciseHeight() const
{
    int32_t height = RequestHeight() + 64;
    // Each region is rounded by itself: three questions 100.4 high add 300, not 301.
    for (const auto& question : FData)
        height += RoundHalfEven(question->Region.height());
    return height;
}

int32_t TQAExerciseModel::GetExerciseWidth() const
{
    return RoundHalfEven(FRegion.width());
}

void TQAExerciseModel::UpdateControl()
{
    DoStopSwiping();
    DoRefreshEvent();
    // A running timer is not restarted, so a steady stream of requests cannot put the layout off
    // beyond the first one's 25 ms.
    if (!FWaitUpdate.isActive())
        FWaitUpdate.start();
}

void TQAExerciseModel::WaitUpdateTick()
{
    if (!FWaitUpdate.isActive())
        return;
    // Stopped first, so that the timeout does not lay out a second time.
    FWaitUpdate.stop();
    Relayout();
}

int32_t TQAExerciseModel::ShownSelect(const TQAQuestionItem& question) const
{
    // Turns the 1-based number into a 0-based index; Correct 0 gives -1, which ticks nothing.
    return FState == TExerciseState::esAnswered ? question.Correct - 1 : question.CurrentSelect;
}

void TQAExerciseModel::Hint()
{
    // The hint goes to the question last clicked. Before any click FCurrentItem is -1, GetItem
    // returns nullptr and no hint is counted.
    if (!CanHint() || !GetItem(FCurrentItem))
        return;
    TQAQuestionItem& question = *FData[size_t(FCurrentItem)];
    question.CurrentSelect = question.Correct - 1;
    ++FHintCount;
    DoRefreshEvent();
}

float TQAExerciseModel::Done()
{
    if (FData.empty())
        return 0;
    int right = 0;
    for (const auto& question : FData) {
        // Set both ways, so marking again clears an earlier wrong mark. A question with Correct 0
        // is right when it has no choice, as both sides are then -1.
        question->IsWrong = !question->Right();
        right += question->Right() ? 1 : 0;
    }
    return Marked(right, Count());
}

void TQAExerciseModel::ReDo()
{
    for (const auto& question : FData) {
        question->CurrentSelect = -1;
        question->IsWrong = false;
    }
    FState = TExerciseState::esDoing;
    DoRefreshEvent();
}

bool TQAExerciseModel::CanDone() const
{
    if (!Doing())
        return false;
    // One answered question is enough; the others may still be open.
    for (const auto& question : FData) {
        if (question->CurrentSelect >= 0)
            return true;
    }
    return false;
}

void TQAExerciseModel::SetNumberWidth(int32_t width)
{
    width = LayoutLength(width);
    if (width == FNumWidth)
        return;
    FNumWidth = width;
    // The indent moves only when the numbers would no longer fit: with an indent of 50, width 40
    // leaves it and width 60 makes it 85.
    if (FIndent < width)
        FIndent = width + 25;
    UpdateControl();
    DoRefreshEvent();
}

void TQAExerciseModel::SetIndent(int32_t indent)
{
    indent = LayoutLength(indent);
    if (indent == FIndent)
        return;
    FIndent = indent;
    UpdateControl();
    DoRefreshEvent();
}

void TQAExerciseModel::SetCheckBitmap(const TDEXImage* strip)
{
    if (!FCheckBitmap.Set(strip))
        return;
    const TDEXImage& tick = FCheckBitmap.Get();
    // The line height and indent depend on the new tick and must be set before the layout that
    // uses them. The indent only grows here, so a narrower strip leaves it alone.
    SetLineHeight();
    FIndent = std::max(FIndent, tick.Width() + 16);
    UpdateControl();
    DoRefreshEvent();
}

}  // namespace kv
