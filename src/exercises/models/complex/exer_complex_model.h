#pragma once

#include "exercises/models/base/exercise_model.h"
#include "exercises/models/complex/exer_complex_item.h"
#include "exercises/models/resources/exercise_strips.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QRect>
#include <memory>
#include <vector>

namespace kv {

class TDEXImage;
class TExerciseArrangerModel;
class TLargeImage;
struct TExerItemRecord;

// The tick boxes' kind, and the highlight of every hot region that shares
// the current one's text; one byte of bits 1, 2, 4, 8 in stored data.
enum TExerComplexOption : uint8_t {
    dmNormalCheck = 1,
    dmOptionCheck = 2,
    dmThreeState = 4,
    dmHighlight = 8,
};

// A picture with answer items: the author's whole task as one tall picture
// (scrolled down), with marked rectangles on it that are hot regions,
// typed answers, tick boxes, choice lists, inert regions, words to
// underline, the two ends of pairs to join, or whole put-in-order and
// multiple-choice exercises embedded in the page. The pupil's input goes
// to the item under the pointer; Done checks every item into one score,
// without subtracting hints (a field revealed drops out of the count).
//
// Points that hosts pass are view points; content is the view shifted
// down by the origin, which moves only vertically.
//
// A host sets OnMapFont, the dragger events and the three strips before
// loading, since items take them when they are prepared.
class TExerComplexModel : public TExerciseModel {
public:
    explicit TExerComplexModel(const QRectF& region);
    ~TExerComplexModel() override;

    // --- events ---
    std::function<void(TExerComplexModel& sender, const QRect& region, const QString& id)> OnHottrack;
    std::function<void(TExerciseArrangerModel& sender, float dx, float dy, const QImage& picture)> OnCreateDragger;
    std::function<void(TExerciseArrangerModel& sender)> OnHideDragger;
    std::function<void(TExerComplexModel& sender)> OnDrawContent;
    // A font that data names may be replaced by one the host has. Item is
    // the embedded exercise's item, nullptr for the model's own font, for
    // which raise sets how many units answer fields are drawn higher.
    std::function<void(const TExerComplexItem* item, QString& name, float& size, int32_t& raise)> OnMapFont;

    // --- items ---
    // No answer field is made: CreateEdit makes it.
    TExerComplexItem& AddItem(const QRect& region, const QString& text, TExerComplexItemType style, int32_t data);
    TExerComplexItem& AddItem(std::unique_ptr<TExerComplexItem> item);
    // nullptr, with nothing inserted, outside 0..ItemCount.
    TExerComplexItem* InsertItem(const QRect& region, const QString& text, TExerComplexItemType style,
                                 int32_t data, int atIndex);
    // Every item and answer field goes.
    void ClearItems();
    // The picture too.
    virtual void ClearAll();
    TExerComplexItem* GetItem(int index) const;
    int ItemCount() const { return int(FList.size()); }
    // The first item whose hit rectangle holds the content point.
    TExerComplexItem* FindItemAt(float x, float y) const;
    // Gives the item its answer field or embedded exercise, by its type.
    void CreateEdit(TExerComplexItem& item);
    // Places every connector's knob beside its item.
    void UpdateConnectRegions();
    // Given to every answer field; the fields' current colours stay.
    void SetTextColors(TColor normal, TColor answer, TColor wrong);
    TColor NormalColor() const { return FNormalColor; }
    TColor AnswerColor() const { return FAnswerColor; }
    TColor WrongColor() const { return FWrongColor; }
    TExerComplexItem* CurrentItem() const { return FCurrentItem; }
    TExerComplexItem* CurrentConnect() const { return FCurrentConnect; }

    // --- data ---
    // Replaces picture and items by the buffer's, prepared, back to doing.
    // Bytes that are not a whole buffer leave the model empty, with the
    // reason in LastError() and a log line.
    virtual bool SetDataBuffer(QByteArrayView bytes);
    // Empty without a picture.
    virtual QByteArray GetDataBuffer(int quality) const;
    // The buffer as a file at a path the host resolved ("\" allowed);
    // false without a picture or when the file cannot be written.
    bool SaveToFile(const QString& file) const;
    // False only when the file cannot be opened; bytes that are no buffer
    // leave the model empty (LastError says why) and give true.
    bool LoadFromFile(const QString& file);
    // A picture file at a path the host resolved becomes the picture; one
    // that does not decode leaves the picture as it was, with a log line.
    void LoadImageFromFile(const QString& path);
    const QString& LastError() const { return FLastError; }
    const QString& Fontname() const { return FFontname; }
    const TLargeImage* Picture() const { return FDib.get(); }
    void SetPicture(std::unique_ptr<TLargeImage> picture);
    float PictureScale() const { return FDibScale; }
    void SetPictureScale(float value);
    uint8_t Style = 0;

    // --- view and input (view points) ---
    void ScrollInView(const QRect& rect);
    QString SelText() const;
    // Makes the last hot region of that text (A-Z without case) current,
    // all of them scrolled into view; none for an empty or unknown text.
    void SetSelText(const QString& value);
    virtual bool MouseDown(Qt::KeyboardModifiers shift, float x, float y);
    // 0 not hot, 1 hot, 2 a list-like item, 3 a text entry.
    virtual uint8_t MouseMove(Qt::KeyboardModifiers shift, float x, float y);
    virtual bool MouseUp(Qt::KeyboardModifiers shift, float x, float y);
    void DoTapped(Qt::KeyboardModifiers shift, float x, float y);

    // --- settings ---
    uint8_t Options = dmNormalCheck | dmHighlight;
    bool EnableTracking = true;
    TColor ConnectLineColor = 0x00C69600;
    TColor HighlightColor = 0x00F2D6B4;
    bool AutoShuffle = true;
    bool DrawDots = false;
    TColor DotColor = 0x00BE8634;
    // The host's strips, which it keeps; without them the program's own.
    const TDEXImage* BitmapCheck() const { return FCheckBitmap; }
    void SetBitmapCheck(const TDEXImage* strip) { FCheckBitmap = strip; }
    const TDEXImage* BitmapQA() const { return FQABitmap; }
    void SetBitmapQA(const TDEXImage* strip) { FQABitmap = strip; }
    const TDEXImage* BitmapConnect() const { return FConnectBitmap.Given(); }
    void SetBitmapConnect(const TDEXImage* strip) { FConnectBitmap.Set(strip); }
    int32_t RaiseEdit() const { return FRaiseEdit; }

    // --- the model ---
    void SetOrigin(QPointF value) override;
    void UpdateScrollbar() override;
    void DrawControl(TDibCanvas& canvas) override;
    int32_t GetExerciseHeight() const override;
    int32_t GetExerciseWidth() const override;
    void UpdateControl() override;
    void Hint() override;
    void ReDo() override;
    float Done() override;
    void Answer() override;
    // Hot regions marked "any:start-end" become read-along spans.
    std::unique_ptr<TSentenceList> GetSentences() override;

protected:
    void FontChanged() override;
    void SetCurrentItem(TExerComplexItem* item);
    // The item's embedded exercise asks to be drawn again.
    void EmbeddedRefresh(TExerComplexItem& item);

    // The items of stored records, prepared, their fields tagged with
    // their index; and the records of the items.
    void LoadItems(const std::vector<TExerItemRecord>& records);
    std::vector<TExerItemRecord> ItemRecords() const;
    // After a buffer is read: scroll range, knobs, doing, the font taken.
    void Loaded();

    std::vector<std::unique_ptr<TExerComplexItem>> FList;
    QString FLastError;
    std::unique_ptr<TLargeImage> FDib;
    // Picture pixels a unit.
    float FDibScale = 1.0f;

private:
    void PrepareEmbedded(TExerComplexItem& item);
    // The items or questions of the embedded exercise.
    static int EmbeddedCount(const TExerComplexItem& item);
    TExerComplexItem* FindRightConnect(const TExerComplexItem& left) const;
    // 1 for a word to underline, 0 for one to leave alone.
    static int32_t ExpectedUnderline(const TExerComplexItem& item);
    // What is drawn: the solution while it is shown, else the pupil's own.
    int32_t ShownUnderline(const TExerComplexItem& item) const;
    const TExerComplexItem* ShownPartner(const TExerComplexItem& connector) const;
    // Drawing (exer_complex_draw.cpp).
    void DrawPicture(TDibCanvas& canvas) const;
    void DrawItems(TDibCanvas& canvas) const;
    void DrawUnderline(TDibCanvas& canvas, const TExerComplexItem& item) const;
    void DrawConnection(TDibCanvas& canvas, const TExerComplexItem& left, const TExerComplexItem& right) const;
    void DrawConnectLine(TDibCanvas& canvas, QPointF from, QPointF to, TColor color) const;
    void FillItem(TDibCanvas& canvas, const TExerComplexItem& item, TColor color, float opacity) const;
    QSizeF KnobSize() const;

    TColor FNormalColor = 0x02945000;
    TColor FAnswerColor = 0x028000A6;
    TColor FWrongColor = 0x020000D0;
    QString FFontname;
    const TDEXImage* FCheckBitmap = nullptr;
    const TDEXImage* FQABitmap = nullptr;
    TStripRef FConnectBitmap{TExerciseStrip::Knobs};
    int32_t FRaiseEdit = 0;
    // The connector line being dragged, content coordinates.
    QPointF FStartPoint, FEndPoint;
    bool FIsLeftDown = false;
    // All three point into FList and are cleared whenever it is.
    TExerComplexItem* FCurrentItem = nullptr;
    TExerComplexItem* FCurrentConnect = nullptr;
    TExerComplexItem* FMouseDownItem = nullptr;
};

}  // namespace kv
