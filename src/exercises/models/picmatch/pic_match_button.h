#pragma once

#include "exercises/models/buffers/pic_button_record.h"
#include "exercises/models/resources/exercise_strips.h"

#include <QPoint>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>

namespace kv {

class TDEXImage;
class TDibCanvas;
class TExerciseModel;
class TExerComplexItem;

enum class TPicMatchStatus : uint8_t { pmuNormal, pmuPressed };

// A captioned button that the pupil drags onto a target region: a picture
// (a strip of frames, the second shown while pressed) or a coloured box
// with its caption. The caption is the value matched against the region's
// text. Positions are content coordinates of its model, which owns it.
class TExerPicMatchButton {
public:
    // On the picture (null for a box), at (x, y), home there too.
    TExerPicMatchButton(TExerciseModel& parent, std::shared_ptr<const TDibObject> dib, int x, int y,
                        const QString& text);
    // A stored button; old records keep colours 0.
    TExerPicMatchButton(TExerciseModel& parent, TExerPicButtonRecord&& record);

    const QString& Text() const { return FRecord.Text; }
    void SetText(const QString& text);
    void SetPicture(std::shared_ptr<const TDibObject> dib);
    const TDibObject* DibObj() const { return FRecord.Dib.get(); }
    // Stores its picture in a data buffer; a picture the caller keeps does not.
    bool OwnPicture = true;
    uint16_t Frames() const { return FRecord.Info.pbiFrames; }
    void SetFrames(uint16_t value);
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    QPoint Position() const { return QPoint(FRecord.Info.pbiXPos, FRecord.Info.pbiYPos); }
    // Within ±MaxLayoutExtent, stored places too.
    void MoveTo(QPoint at);
    QPoint Home() const { return FOrgPos; }
    QRectF Region() const { return QRectF(Position(), QSizeF(FWidth, FHeight)); }
    TColor TextColor() const { return FRecord.TextColor; }
    TColor& Color() { return FRecord.Color; }
    TColor& OutlineColor() { return FRecord.OutlineColor; }
    bool ShowText = false;
    bool Wrong = false;
    QPoint Margin;
    TPicMatchStatus Status = TPicMatchStatus::pmuNormal;
    // The region it sits on; cleared by its model whenever items go
    // (ForgetRegions).
    TExerComplexItem* BelongTo = nullptr;
    void ForgetRegions();
    // The pupil's place kept and the button home, unmarked, for the
    // solution to move it; and the place put back (a button never kept
    // stays where it is).
    void KeepPlace();
    void TakeBackPlace();
    void SetWrongBitmap(const TDEXImage* mark) { FWrongBitmap.Set(mark); }

    void Draw(TDibCanvas& canvas, int32_t orgY) const;
    // A content point on it, not on a transparent pixel of its picture.
    bool PtInButton(float x, float y) const;
    // It overlaps the item's rectangle by a positive area.
    bool BelongThis(const TExerComplexItem& item) const;
    bool MouseDown(float x, float y);
    // A press that ends on it.
    bool MouseUp(float x, float y);
    // On a region of its caption; wrong when on a region of another text.
    bool Check();
    void ReDo();
    void Offset(float dx, float dy);
    // Its record as the newest buffer stores it.
    TExerPicButtonRecord Record() const;

private:
    void UpdateSize();

    struct TPlace {
        QPoint Position;
        TExerComplexItem* BelongTo = nullptr;
    };

    TExerciseModel& FParent;
    TExerPicButtonRecord FRecord;
    std::optional<TPlace> FKeptPlace;
    QPoint FOrgPos;
    int32_t FWidth = 25;
    int32_t FHeight = 25;
    TStripRef FWrongBitmap{TExerciseStrip::WrongMark};
};

}  // namespace kv
