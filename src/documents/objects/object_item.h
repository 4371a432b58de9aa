#pragma once

#include "documents/model/int_rect.h"
#include "documents/objects/object_info.h"

#include <QByteArray>
#include <QPoint>
#include <QStringView>
#include <cstdint>
#include <memory>

namespace kv {

class TByteReader;
class TByteWriter;
class TDGDibContext;
class TEditorInfo;

// What every embedded object of a document shares: its record, its natural
// size (the reference for keeping the aspect ratio), where it was drawn last
// and the hit tests, sizes and fitting that work on those. The kinds add
// their data, draw themselves and write themselves back.
//
// Sizes: the record keeps data pixels at 96 per inch, the layout works in
// document pixels, also at 96 per inch; margins are points.
class TObjectItem {
public:
    virtual ~TObjectItem();
    TObjectItem(const TObjectItem&) = delete;
    TObjectItem& operator=(const TObjectItem&) = delete;

    // --- the kinds' operations ---
    virtual void SetDarkMode(bool value) { FDarkMode = value; }
    // A copy of the object, of its own kind, under a new id, for another
    // document (or this one); the host's value is not copied.
    virtual std::unique_ptr<TObjectItem> InitFrom(TEditorInfo& info, uint8_t id) const = 0;
    // At (x, y) in document pixels: the base line of an inline object, the
    // top of a floated one. Every kind records the place first (the base
    // step), so that the hit tests know it.
    virtual void DrawObject(TDGDibContext& canvas, int x, int y, bool isPrint);
    // Back to the natural size, then into the free area (document pixels),
    // keeping the aspect ratio; a floated object's side margins shrink to a
    // point where less than half an inch would be left.
    virtual void Fit(int width, int height);
    // Bytes WriteTo writes: the record and the kind data.
    virtual uint32_t GetDataSize() const = 0;
    // The record, its size field set to the kind data that follows, then the
    // kind data.
    virtual void WriteTo(TByteWriter& out) = 0;
    // One tick of the view's object timer.
    virtual void Action(TDGDibContext&) {}
    // Tells the document context.
    virtual void OnClick(int x, int y);
    virtual void Reset();
    virtual bool IsPointIn(QPoint pt) const;
    virtual bool MouseDown(int x, int y);
    virtual bool MouseUp(int x, int y);
    // The cursor to show over the object; 0, the view's own.
    virtual int MouseMove(int, int) { return 0; }
    virtual bool DoubleClick(int x, int y);
    virtual void Hide() {}
    virtual void SetIDText(QStringView text) { Info.SetName(text); }
    virtual void SetActive(bool) {}
    virtual void FontIncrease(int) {}
    virtual void ResetSize(int, int) {}

    // --- the record ---
    const TObjectInfo& ObjectInfo() const { return Info; }
    // Replaces the record, a scale of 0 read as 1; the size becomes the
    // natural size.
    void SetObjectInfo(const TObjectInfo& value);
    TEditorInfo& EditorInfo() const { return *FEditorInfo; }
    void SetEditorInfo(TEditorInfo& info) { FEditorInfo = &info; }
    uint8_t ID() const { return Info.oiID; }
    void SetID(uint8_t id) { Info.oiID = id; }
    uint16_t Kind() const { return Info.oiStyle; }

    bool Showing() const { return FDrawn; }
    void SetShowing(bool value) { FDrawn = value; }
    bool CanResize() const { return FCanResize; }
    bool DarkMode() const { return FDarkMode; }
    bool ShowContent() const { return FShowContent; }
    void SetShowContent(bool value) { FShowContent = value; }
    int32_t OriginX() const { return FOriginX; }
    int32_t OriginY() const { return FOriginY; }
    void SetOrigin(int32_t x, int32_t y) { FOriginX = x, FOriginY = y; }
    int32_t OriginWidth() const { return FOriginWidth; }
    int32_t OriginHeight() const { return FOriginHeight; }
    bool PositionInvalid() const { return FPositionInvalid; }
    void SetPositionInvalid(bool value) { FPositionInvalid = value; }
    bool IsMouseDown() const { return FIsMouseDown; }
    // A floated object's position and margins, as the user places it.
    void SetPlacement(int32_t position, const TObjectMargins& margins)
    {
        Info.oiPosition = position;
        Info.oiMargins = margins;
    }
    // The size the object draws at, its natural size kept (a zoomed preview).
    void SetDrawnSize(uint16_t width, uint16_t height)
    {
        Info.oiWidth = width;
        Info.oiHeight = height;
    }

    // --- sizes in document pixels; a size that rounds to 0 is 5 ---
    int32_t GetDataWidth() const;
    int32_t GetDataHeight() const;
    // With a floated object's side (or top and bottom) margins.
    int32_t GetWidth() const;
    int32_t GetHeight() const;
    int32_t GetBelowHeight() const;
    int32_t GetPosition() const;

    // Where the object was drawn last: for an inline object from the top of
    // its data height above the base line to its below height under it.
    TRect GetObjectRect() const;
    bool VisibleIn(const TRect& rt) const;
    // Whether a floated object that wraps text lies across the band from
    // absY (16 high when height is 0); never before the layout placed it.
    bool IsWrappedAt(int absY, int height) const;
    TRect GetWrappedRect(const TRect& bounds) const;

    int32_t TheX = 0;
    int32_t TheY = 0;

protected:
    // A new object: a fresh record of that id.
    TObjectItem(TEditorInfo& info, uint8_t id, uint16_t kind);
    // The base of a stored object: its record as read.
    TObjectItem(TEditorInfo& info, const TObjectInfo& record);
    // The base of a copy: the source's record under the new id, without the
    // host's value.
    TObjectItem(TEditorInfo& info, const TObjectItem& source, uint8_t id);

    // Size and natural size together.
    void SetSize(uint16_t width, uint16_t height);
    // The record with the size field of the kind data, then the kind data.
    void WriteRecord(TByteWriter& out, uint32_t kindDataSize);

    TObjectInfo Info;
    bool FCanResize = false;

private:
    bool FIsMouseDown = false;
    bool FDrawn = false;
    int32_t FOriginWidth = 0;
    int32_t FOriginHeight = 0;
    int32_t FOriginX = 0;
    int32_t FOriginY = 0;
    bool FDarkMode = false;
    bool FShowContent = true;
    bool FPositionInvalid = false;
    TEditorInfo* FEditorInfo;  // the document that holds the object outlives it
};

}  // namespace kv
