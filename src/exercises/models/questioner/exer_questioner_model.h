#pragma once

#include "exercises/models/complex/exer_complex_model.h"
#include "exercises/models/picmatch/pic_button_list.h"
#include "exercises/models/questioner/question_list.h"

namespace kv {

// Questions over a picture: buttons that stay where they are, all showing
// one question picture, each captioned with the number of a question of
// the exercise's list. A press and release on a button asks its question
// (OnClick); the host stores the pupil's reply in it. Done counts every
// button that names a question, right when the reply is accepted. No
// hints. Its data buffer is signed "OLYQE" (older "HUXQE", "WUE").
class TExerQuestionerModel : public TExerComplexModel {
public:
    explicit TExerQuestionerModel(const QRectF& region);
    ~TExerQuestionerModel() override;

    std::function<void(TExerQuestionerModel& sender, TExerQuestionItem& question)> OnClick;

    TExerQuestionList& Questions() { return FQuestions; }
    int QuestionCount() const { return FQuestions.Count(); }
    int ButtonCount() const { return FButtons.Count(); }
    TExerPicMatchButton* GetButton(int index) const { return FButtons.Get(index); }
    // The topmost button at a content point.
    TExerPicMatchButton* FindButtonAt(float x, float y) const { return FButtons.FindAt(x, y); }
    TExerPicMatchButton& AddButton(int x, int y, const QString& text);
    void DeleteButton(int index) { FButtons.Delete(index); }
    // Nothing for a button of another model.
    void RemoveButton(const TExerPicMatchButton* button) { DeleteButton(FButtons.IndexOf(button)); }
    const TDibObject* QuestionDib() const { return FQuesDib.get(); }
    // Every button shows it from now on.
    void SetQuestionDib(std::shared_ptr<const TDibObject> dib);
    void SetWrongBitmap(const TDEXImage* mark) { FButtons.SetWrongBitmap(mark); }
    bool OldVersion() const { return FOldVersion; }
    // The question picture's own frame count when it has frames, else the
    // count every button is given.
    uint16_t QuesDibFrameCount() const;
    void SetQuesDibFrameCount(uint16_t value);
    // The question list alone; an empty block changes nothing.
    QByteArray GetQuestionBuffer() const { return FQuestions.GetBuffer(); }
    bool SetQuestionBuffer(QByteArrayView bytes);
    TCanvasFont ButtonFont;
    TColor ButtonTextColor = 0x00FFFFFF;

    bool SetDataBuffer(QByteArrayView bytes) override;
    QByteArray GetDataBuffer(int quality) const override;
    void ClearAll() override;
    bool MouseDown(Qt::KeyboardModifiers shift, float x, float y) override;
    // 4 over a button.
    uint8_t MouseMove(Qt::KeyboardModifiers shift, float x, float y) override;
    bool MouseUp(Qt::KeyboardModifiers shift, float x, float y) override;
    void DrawControl(TDibCanvas& canvas) override;
    void Hint() override {}
    float Done() override;
    void Answer() override;
    void ReDo() override;

private:
    QStringList Captions() const;

    bool FOldVersion = false;
    uint16_t FFrameCount = 1;
    TExerQuestionList FQuestions;
    std::shared_ptr<const TDibObject> FQuesDib;
    TPicButtonList FButtons;
};

}  // namespace kv
