#pragma once

#include "exercises/models/base/exercise_model.h"
#include "exercises/models/tracker/tracker_item.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TByteReader;
class TDibObject;
class TLargeImage;
class TYolResourceFile;

// How the shape of the hot regions is drawn: outlined, as a bar behind the
// picture, or filled over it.
enum class TTrackerRegionType : uint8_t { hrFrame, hrBar, hrFill };
enum class TTrackerOrientation : uint8_t { dtoVertical, dtoHorizontal };

// A large picture, optionally over a background, scrolled along one axis,
// with named rectangular regions on it: the on-screen keyboards (a key a
// region), picture exercises and read-along pictures. The region under the
// pointer and every region of its name are highlighted as one merged shape;
// hosts report the name of a tapped region. In edit mode the regions become
// answer boxes. The whole content travels as one tracker data buffer.
//
// The buffer, little-endian: a 27-byte header (magic 0x00EDCFEC, total
// size, picture bytes, background bytes, orientation byte (1 horizontal),
// region count, record form (0 fixed, else variable), background and
// picture tile counts (0: an encoded bitmap file and a DEX image), picture
// scale), the background, the picture, then the regions: fixed 37-byte
// records (the rectangle as four i32 and 21 bytes of 8-bit text) or
// variable ones (the rectangle, a u16 byte count, UTF-16 text with its
// NUL). The older form has a 14-byte header (magic 0x00EDBEDB, the region
// count at byte 12), one DEX picture and fixed records.
class TTrackerModel : public TExerciseModel {
public:
    static constexpr uint32_t Magic = 0x00EDCFEC;
    static constexpr uint32_t OldMagic = 0x00EDBEDB;
    static constexpr int HeaderSize = 27;
    static constexpr int OldHeaderSize = 14;
    static constexpr int FixedRecordSize = 37;
    static constexpr int TileLimit = 1024;

    explicit TTrackerModel(const QRectF& region);
    ~TTrackerModel() override;

    // --- content ---
    // Reads a buffer of either form; nullptr clears. A buffer that does not
    // read whole leaves the model empty, says why and where in LastError()
    // and a log line, and gives false.
    bool SetDataBuffer(const char* data, qint64 size);
    // An empty buffer clears.
    bool SetDataBuffer(const QByteArray& data)
    {
        return SetDataBuffer(data.isEmpty() ? nullptr : data.constData(), data.size());
    }
    // The current content in the current form, pictures at the quality
    // (100: lossless); empty without a picture.
    QByteArray GetDataBuffer(int quality) const;
    // The size GetDataBuffer(100) has.
    qint64 DataSize() const;
    // Resource `id` of a pack; false, the model as it was, when the pack
    // has no bytes there.
    bool LoadFromResource(const TYolResourceFile& pack, int id);
    const QString& LastError() const { return FLastError; }
    // A tiled copy of the picture given, which stays the caller's.
    void SetImage(const TDibObject& dib);
    // No pictures, no regions, vertical scrolling.
    void Clear();
    // Frees the pictures while the host is hidden; the regions stay.
    void ReleaseImages();
    // The pictures again from the buffer the content was read from; the
    // regions, the current region and the scroll offset stay. A buffer
    // that does not read leaves no pictures, says why in LastError() and a
    // log line, and gives false.
    bool ReloadImagesFrom(const QByteArray& buffer);
    const TLargeImage* Dib() const { return FDib.get(); }
    const TLargeImage* BackgroundImage() const { return FBkImage.get(); }
    float BitmapScale() const { return FDibScale; }
    void SetBitmapScale(float value);
    int32_t DataWidth() const { return FDib ? FImgWidth : 0; }
    int32_t DataHeight() const { return FDib ? FImgHeight : 0; }

    // --- regions ---
    TTrackerItem& AddItem(const QRect& region, const QString& text);
    // nullptr outside the list.
    TTrackerItem* GetItem(int index) const;
    int ItemCount() const { return int(FList.size()); }
    int EditableCount() const;
    // The first region holding the content point (its answer box in edit
    // mode); earlier regions win.
    TTrackerItem* FindItemAt(float x, float y) const;
    // The first region of that name, case ignored.
    TTrackerItem* FindItemName(QStringView name) const;
    void EnableItem(QStringView name, bool enabled);
    TTrackerItem* SelItem() const { return FCurrentSel; }
    void SetSelItem(TTrackerItem* item);
    QString SelText() const { return FCurrentSel ? FCurrentSel->Text() : QString(); }
    // Makes the last region of that name current, the union of all of them
    // scrolled into view; no region for an empty text or an unknown name.
    void SetSelText(const QString& value);
    void ScrollInView(const QRect& rect);
    TTrackerItem* MouseDownItem() const { return FMouseDownItem; }
    void SetMouseDownItem(TTrackerItem* item) { FMouseDownItem = item; }

    // --- scrolling ---
    // The offset along the scroll axis as a point.
    QPoint LocalOrigin() const;
    // Scrolls along the scroll axis (the base's moves down only).
    void ChangeOrigin(int32_t delta) override;
    TTrackerOrientation ScrollOrient() const { return FScrollOrient; }
    void SetScrollOrient(TTrackerOrientation value) { FScrollOrient = value; }
    bool Horizontal() const { return FScrollOrient == TTrackerOrientation::dtoHorizontal; }

    // --- the hot shape ---
    bool ShowHotRegion = false;
    static constexpr TColor DefaultHotColor = 0x000000FF;
    TColor HotColor = DefaultHotColor;
    float HotLineWidth = 1.0f;
    TTrackerRegionType HotType = TTrackerRegionType::hrFrame;
    TColor EditBorderColor = 0x00800000;
    // Regions made by the readers parse their texts (answer boxes).
    bool UseExtentText = false;
    // Hot tracking and region hits are on.
    bool EnableTracking = true;

    // --- edit mode: answer boxes in place of the picture ---
    bool EditMode() const { return FEditMode; }
    void SetEditMode(bool value);
    // Lays every region's answer box out.
    void CalculateItems();
    TTrackerItem* CurrentEditItem() const { return FCurrentEditItem; }
    void SetCurrentEditItem(TTrackerItem* item) { FCurrentEditItem = item; }
    std::function<void(TTrackerModel&)> OnCreateEdit;
    std::function<void(TTrackerModel&)> OnDestroyEdit;
    std::function<void(TTrackerModel&)> OnDrawContent;

    // --- the model ---
    void SetOrigin(QPointF value) override;
    void UpdateScrollbar() override;
    void DrawControl(TDibCanvas& canvas) override;
    int32_t GetExerciseHeight() const override { return DataHeight(); }
    int32_t GetExerciseWidth() const override { return DataWidth(); }
    void UpdateControl() override;
    // Regions whose text is "sound:start-end" (milliseconds) become spans
    // named "0:" and the two times in seven digits; their texts are renamed
    // so, and SelText of a span highlights its regions. A region whose
    // times are no whole numbers gives no span, keeps its text, and is
    // logged with the owner's name.
    std::unique_ptr<TSentenceList> GetSentences() override;
    // Who owns the model, for the log lines of its data.
    QString LogName;

private:
    // Reading (tracker_model_buffer.cpp); each leaves the reader failed
    // with the reason when the bytes do not read.
    void LogReadFailure() const;
    // `regions` off reads the pictures only.
    bool ReadBuffer(const char* data, qint64 size, bool regions);
    bool ReadCurrentForm(TByteReader& in, bool regions);
    bool ReadOldForm(TByteReader& in, bool regions);
    bool ReadDexPicture(TByteReader& in, TLargeImage& picture);
    bool ReadRegions(TByteReader& in, int count, bool variable);
    // After every picture change: content size, offset back to 0.
    void PictureChanged();
    void CalculateSizes();
    int32_t ScrollRange() const;
    void SetOffset(int32_t offset);
    void DrawHotShape(TDibCanvas& canvas) const;
    void DrawPicture(TDibCanvas& canvas) const;
    void DrawBackground(TDibCanvas& canvas) const;

    std::unique_ptr<TLargeImage> FBkImage;
    std::unique_ptr<TLargeImage> FDib;
    float FDibScale = 1.0f;
    int32_t FImgWidth = 0;
    int32_t FImgHeight = 0;
    TTrackerOrientation FScrollOrient = TTrackerOrientation::dtoVertical;
    std::vector<std::unique_ptr<TTrackerItem>> FList;
    int32_t FOrg = 0;
    // Both point into FList and are cleared whenever it is.
    TTrackerItem* FCurrentSel = nullptr;
    TTrackerItem* FMouseDownItem = nullptr;
    bool FEditMode = false;
    TTrackerItem* FCurrentEditItem = nullptr;
    QString FLastError;
};

}  // namespace kv
