/*
 * Runs an exercise in which fixed, captioned buttons lead to questions held in FQuestions. A
 * button knows its question only by its caption, which is looked up at each click, at marking and
 * at reset, so buttons and questions can be changed separately. The buttons share the picture in
 * FQuesDib, whose frames take precedence over FFrameCount. Answer swaps the solution into the
 * replies; Done and ReDo both take the pupil's replies back before they work on them.
 */
#include "exercises/models/questioner/exer_questioner_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/base/data_text.h"
#include "exercises/models/buffers/questioner_buffer.h"
#include "graphics/image/large_image.h"
#include "platform/rounding.h"

namespace kv {

TExerQuestionerModel::TExerQuestionerModel(const QRectF& region) : TExerComplexModel(region) {}

TExerQuestionerModel::~TExerQuestionerModel() = default;

// The new button shares the current question picture, and OwnPicture is off because the model
// keeps it; SetQuestionDib later replaces it in the buttons already made.
TExerPicMatchButton& TExerQuestionerModel::AddButton(int x, int y, const QString& text)
{
    auto button = std::make_unique<TExerPicMatchButton>(*this, FQuesDib, x, y, text);
    button->OwnPicture = false;
    return FButtons.Add(std::move(button));
}

void TExerQuestionerModel::SetQuestionDib(std::shared_ptr<const TDibObject> dib)
{
    FQuesDib = std::move(dib);
    for (const auto& button : FButtons) {
        button->OwnPicture = false;
        button->SetPicture(FQuesDib);
    }
    DoRefreshEvent();
}

uint16_t TExerQuestionerModel::QuesDibFrameCount() const
{
    return FQuesDib && FQuesDib->FrameCount() > 0 ? uint16_t(FQuesDib->FrameCount()) : FFrameCount;
}

// Ignored while the question picture has frames of its own, since QuesDibFrameCount would go on
// reporting those.
void TExerQuestionerModel::SetQuesDibFrameCount(uint16_t value)
{
    // No frames at all would leave the buttons without a width.
    if (value == 0 || value == FFrameCount || (FQuesDib && FQuesDib->FrameCount() > 0))
        return;
    for (const auto& button : FButtons)
        button->SetFrames(value);
    FFrameCount = value;
}

bool TExerQuestionerModel::SetQuestionBuffer(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return false;
    // A block that is no list leaves the present questions as they were, so there is nothing to
    // update.
    if (!FQuestions.SetBuffer(bytes))
        return false;
    UpdateScrollbar();
    UpdateConnectRegions();
    UpdateControl();
    return true;
}

void TExerQuestionerModel::ClearAll()
{
    FButtons.Clear();
    FQuesDib.reset();
    FQuestions.Clear();
    TExerComplexModel::ClearAll();
}

bool TExerQuestionerModel::SetDataBuffer(QByteArrayView bytes)
{
    // Cleared before reading, so data that fails to read leaves an empty exercise, not the
    // previous one.
    ClearAll();
    TExerQuestionerData data;
    if (!data.Read(bytes, FLastError)) {
        qCWarning(lcExercises).noquote() << QStringLiteral("questioner: %1").arg(FLastError);
        UpdateControl();
        return false;
    }
    FOldVersion = data.Version < 3;
    // Older buffers kept no frame count: their buttons have two frames.
    if (FOldVersion)
        FFrameCount = 2;
    ButtonTextColor = data.ButtonTextColor;
    FDib = std::move(data.Picture);
    FDibScale = data.Scale;
    FQuesDib = std::move(data.QuestionDib);
    LoadItems(data.Items);
    for (TExerPicButtonRecord& record : data.Buttons) {
        // The shared picture is put in the record before the button is built from it, so the
        // buttons point at one picture instead of holding copies.
        record.Dib = FQuesDib;
        auto button = std::make_unique<TExerPicMatchButton>(*this, std::move(record));
        button->OwnPicture = false;
        FButtons.Add(std::move(button));
    }
    FQuestions = std::move(data.Questions);
    Loaded();
    return true;
}

QByteArray TExerQuestionerModel::GetDataBuffer(int quality) const
{
    if (!FDib)
        return {};
    TExerQuestionerData data;
    data.Scale = RoundHalfEven<uint16_t>(FDibScale);
    data.ButtonTextColor = ButtonTextColor;
    data.QuestionDib = FQuesDib;
    data.Items = ItemRecords();
    for (const auto& button : FButtons)
        data.Buttons.push_back(button->Record());
    // The questions are handed over beside the data, not inside it: the list owns its items
    // through unique_ptr and cannot be copied.
    return data.Write(*FDib, FQuestions, quality);
}

void TExerQuestionerModel::DrawControl(TDibCanvas& canvas)
{
    TExerComplexModel::DrawControl(canvas);
    canvas.SetFont(ButtonFont);
    const int32_t orgY = RoundHalfEven<int32_t>(FOrigin.y());
    for (const auto& button : FButtons) {
        button->Draw(canvas, orgY);
        QRectF r(button->Position().x(), button->Position().y() - orgY, button->Width(), button->Height());
        const float w = canvas.TextWidth(button->Text()), h = canvas.LineHeight();
        // Centres the caption by moving the top and left edges alone; the text then starts at the
        // left edge. For a button at x = 20, 100 wide, a caption 40 wide starts at 20 + (100 - 40)
        // / 2 = 50.
        r.setTop(r.top() + (r.height() - h) / 2);
        r.setLeft(r.left() + (r.width() - w) / 2);
        DrawText(canvas, r, button->Text(), ButtonFont.Style, ButtonTextColor, TTextAlign::Leading, false, false);
    }
}

bool TExerQuestionerModel::MouseDown(Qt::KeyboardModifiers shift, float x, float y)
{
    const bool base = TExerComplexModel::MouseDown(shift, x, y);
    const float cy = float(y + FOrigin.y());
    // Backwards, because the button drawn last lies on top and should get the press.
    for (auto it = FButtons.rbegin(); it != FButtons.rend(); ++it) {
        if (!(*it)->MouseDown(x, cy))
            continue;
        if (Doing())
            DoRefreshEvent();
        return true;
    }
    return base;
}

uint8_t TExerQuestionerModel::MouseMove(Qt::KeyboardModifiers shift, float x, float y)
{
    return FindButtonAt(x, float(y + FOrigin.y())) ? 4 : TExerComplexModel::MouseMove(shift, x, y);
}

bool TExerQuestionerModel::MouseUp(Qt::KeyboardModifiers shift, float x, float y)
{
    const float cy = float(y + FOrigin.y());
    for (const auto& button : FButtons) {
        // The release goes to the button before OnClick is tested. A button whose caption names no
        // question raises nothing, and the search goes on.
        if (!button->MouseUp(x, cy) || !OnClick)
            continue;
        if (TExerQuestionItem* question = FQuestions.NamedQuestion(button->Text())) {
            OnClick(*this, *question);
            // Must leave the loop after the call: the handler gets the model and may add or delete
            // buttons, which would invalidate the iteration.
            break;
        }
    }
    if (!Doing())
        DoRefreshEvent();
    return TExerComplexModel::MouseUp(shift, x, y);
}

// One caption a button, in list order; Done relies on this to match score.Wrong[i] with button i.
QStringList TExerQuestionerModel::Captions() const
{
    QStringList captions;
    for (const auto& button : FButtons)
        captions << button->Text();
    return captions;
}

float TExerQuestionerModel::Done()
{
    // Without buttons the score is 0 and the state stays as it was, so the exercise is not marked
    // done.
    if (FButtons.Empty())
        return 0;
    // What is marked is what the pupil replied, not the solution.
    FQuestions.TakeBackReplies();
    const TQuestionerScore score = ScoreCaptions(FQuestions, Captions());
    // Wrong has one entry a caption, those that name no question included, so the indexes agree
    // with the buttons.
    for (int i = 0; i < FButtons.Count() && size_t(i) < score.Wrong.size(); ++i) {
        // A button whose question is right keeps the mark it had.
        if (score.Wrong[size_t(i)])
            FButtons.Get(i)->Wrong = true;
    }
    FState = TExerciseState::esDone;
    DoRefreshEvent();
    return score.Score();
}

void TExerQuestionerModel::Answer()
{
    // A second ShowAnswers would keep the solution as if it were the pupil's reply, and the real
    // reply would be lost.
    if (FState == TExerciseState::esAnswered)
        return;
    FQuestions.ShowAnswers();
    FState = TExerciseState::esAnswered;
    DoRefreshEvent();
}

void TExerQuestionerModel::ReDo()
{
    for (const auto& button : FButtons)
        button->Wrong = false;
    // Must come before ClearReplies. In the other order the kept replies would return over the
    // emptied ones; without it, questions that no button names would go on holding the solution.
    FQuestions.TakeBackReplies();
    FQuestions.ClearReplies(Captions());
    FState = TExerciseState::esDoing;
    DoRefreshEvent();
}

}  // namespace kv
