#pragma once

#include "exercises/models/complex/exer_complex_model.h"
#include "exercises/models/picmatch/pic_button_list.h"

namespace kv {

// The picture-matching exercise: a picture with target regions (its inert
// items) and captioned buttons that the pupil drags onto them. A dropped
// button snaps to the top-left corner of the region it overlaps most; a
// region holds one button, so the one that sat there goes home. Done
// compares each button's caption with its region's text; hints are never
// given. Its data buffer is signed "OLYPM" (older "YOLPM", "HUXPM").
class TExerPicMatchModel : public TExerComplexModel {
public:
    explicit TExerPicMatchModel(const QRectF& region);
    ~TExerPicMatchModel() override;

    // A button was clicked: its caption.
    std::function<void(TExerPicMatchModel& sender, const QString& text)> OnClick;
    // A button was dropped on another region than it sat on.
    std::function<void(TExerPicMatchModel& sender)> OnAttached;

    int ButtonCount() const { return FButtons.Count(); }
    TExerPicMatchButton* GetButton(int index) const { return FButtons.Get(index); }
    // The topmost button at a content point.
    TExerPicMatchButton* FindButtonAt(float x, float y) const { return FButtons.FindAt(x, y); }
    // On a picture the caller keeps, which the buffer does not store.
    TExerPicMatchButton& AddButton(std::shared_ptr<const TDibObject> dib, int x, int y, const QString& text);
    void DeleteButton(int index);
    // Nothing for a button of another model.
    void RemoveButton(const TExerPicMatchButton* button) { DeleteButton(FButtons.IndexOf(button)); }
    TExerPicMatchButton* Selected() const { return FSelected; }
    bool OldVersion() const { return FOldVersion; }

    TColor ButtonColor() const { return FButtonColor; }
    void SetButtonColor(TColor value);
    TColor ButtonOutline() const { return FButtonOutline; }
    void SetButtonOutline(TColor value);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool value);
    void SetWrongBitmap(const TDEXImage* mark) { FButtons.SetWrongBitmap(mark); }

    bool SetDataBuffer(QByteArrayView bytes) override;
    QByteArray GetDataBuffer(int quality) const override;
    void ClearAll() override;
    bool MouseDown(Qt::KeyboardModifiers shift, float x, float y) override;
    // 4 over a button or while dragging one.
    uint8_t MouseMove(Qt::KeyboardModifiers shift, float x, float y) override;
    bool MouseUp(Qt::KeyboardModifiers shift, float x, float y) override;
    void DrawControl(TDibCanvas& canvas) override;
    float Done() override;
    void Answer() override;
    void ReDo() override;

private:
    TExerComplexItem* BestTarget(const TExerPicMatchButton& button) const;
    void Drop(TExerPicMatchButton& button);

    bool FOldVersion = false;
    TPicButtonList FButtons;
    bool FShowText = false;
    TColor FButtonColor = 0x00006CCB;
    TColor FButtonOutline = 0x00FFFFFF;
    QPoint FMargin;
    // Points into FButtons, cleared with it.
    TExerPicMatchButton* FSelected = nullptr;
    // Counts the data loads, which replace the buttons.
    uint32_t FLoads = 0;
    float FDX = 0, FDY = 0;
};

}  // namespace kv
