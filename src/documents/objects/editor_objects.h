#pragma once

#include "documents/objects/object_item.h"

#include <QPoint>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TByteReader;
class TByteWriter;
class TEditorInfo;

// The embedded objects of one document. Each stands in the text as an
// anchor character (code 1) whose format byte is the object's id, 1 to 255.
// List order is the z-order: later objects lie above earlier ones, so hit
// tests ask from the last to the first.
class TEditorObjects {
public:
    explicit TEditorObjects(TEditorInfo& info);
    ~TEditorObjects();
    TEditorObjects(const TEditorObjects&) = delete;
    TEditorObjects& operator=(const TEditorObjects&) = delete;

    int Count() const { return int(List.size()); }
    TObjectItem* GetObject(int index) const;
    void Clear() { List.clear(); }
    void Add(std::unique_ptr<TObjectItem> object);
    // Removes and frees the object; nothing when it is not in the list.
    void Delete(TObjectItem* object);
    bool ShowContent() const { return FShowContent; }
    // Pictures show their content or a placeholder; new objects follow.
    void SetShowContent(bool value);

    // --- ids ---
    // The smallest id no object has; 0 when all 255 are taken.
    uint8_t GetNewID() const;
    // The first object of that id, or nullptr.
    TObjectItem* FindObjectByID(uint8_t id) const;
    // The first text position holding the anchor of that id; -1.
    qsizetype IndexOf(uint8_t id) const;
    // The first text position holding the anchor of the object at that list
    // index; -1.
    qsizetype GetObjectIndex(int index) const;
    // The id of the first object of that name, or -1.
    int ObjectOfTextIndex(QStringView name) const;
    void DeleteObject(uint8_t id);

    // --- making objects ---
    // Under a new id; false for nullptr or when no id is free.
    bool AddNewObject(std::unique_ptr<TObjectItem> object);
    // A copy of the object, of its own kind, under a new id; its id, 0 when
    // there is none or no id is free.
    uint8_t NewObjectFrom(const TObjectItem* object);
    // For each anchor in this document's positions index .. index + length,
    // a copy of the object of that id in the other list, under a new id that
    // the anchor takes; an anchor with no object there, or none free here,
    // becomes a space of format 0.
    void AddFrom(const TEditorObjects& objects, qsizetype index, qsizetype length);
    // An object from the text form of its record (the markup's object
    // records), keeping the record's id; an unknown kind adds nothing.
    void NewObjectFromText(QStringView text);
    // A picture from a stored record at the reader's position, under a new
    // id; nullptr when no id is free or the record does not read.
    TObjectItem* InsertImageFromBuffer(TByteReader& in);

    // --- the object block of the document stream ---
    // Reads count records. The kind data of each is bounded by its record's
    // size field (nothing for a linked picture or sound), so that an object
    // never reads into the next, and a record of a kind that no class
    // serves is passed over by that size, so that what follows the block is
    // found; ids are taken as stored. False, with the reader's reason and
    // byte, when a record or its kind data is cut short or does not read;
    // the objects read until then stay.
    bool LoadFrom(TByteReader& in, int count);
    // Reads one record and its kind data: the object, or nullptr with the
    // reader failed, or nullptr with the reader good for a kind passed over.
    std::unique_ptr<TObjectItem> ReadObject(TByteReader& in);
    void SaveTo(TByteWriter& out) const;
    // Bytes SaveTo writes.
    uint32_t GetSize() const;
    bool HasOldImageFormat() const;

    // --- before a layout ---
    void ResetObjects();
    // Each object into the document's bounds less 100 × 80 pixels.
    void FitObjects();
    // Floated objects wrap no text until the layout has placed them again.
    void InvalidPositionObjects();
    // The lowest bottom of the objects (their height below their position).
    int GetObjsHeight() const;
    // The first object that the band from absY wraps around; nullptr.
    TObjectItem* GetWrapObjectAt(int absY, int height) const;
    // Moves a floated object to a point of the document: x, kept inside the
    // bounds, becomes the margin on its side. True when it moved.
    bool SetFloatedAt(TObjectItem& object, int x, int y);
    // After the line of characters index .. index + length is fitted at
    // document y absY: each floated object anchored there (or at the LF of
    // the line's paragraph end, 2 further) takes the line's y and wraps text
    // from now on. Whether any did, so that the line is fitted again beside it.
    bool UpdateFloatedPositionAt(qsizetype index, int length, int absY);
    // Each floated object takes the y of the laid-out line of its anchor.
    void UpdateFloatedPosition();

    // --- floated objects on the canvas, absY the document's y at its top ---
    // Those whose band meets the bounds; with checkHeight only those wholly
    // above the bounds' bottom. Each keeps the view's origin for its hit tests.
    void PrintFloatedObjectAt(TDGDibContext& canvas, int absY, bool checkHeight, int orgX, int orgY);
    // Those whose band meets the bounds, from the window's top line.
    void DrawFloatedObjectAt(TDGDibContext& canvas);
    // Those lying wholly inside the bounds, zoomed.
    void PreviewFloatedObjectAt(TDGDibContext& canvas, int absY, double zoom);

    // --- drawing state and events ---
    void ZeroObjPos();
    void InvalidDrawingStateObjects();
    void ValidDrawingStateObjects();
    void Hide();
    // A tick of the view's object timer for each object shown in the bounds.
    void Action(TDGDibContext& canvas);
    void EnableActivate(bool enable);
    void ScrollObjects(int dx, int dy);
    void FontIncrease(int increase);
    void SetDarkMode(bool value);

    // --- hit tests, topmost first ---
    TObjectItem* ObjectAt(int x, int y) const;
    bool MouseDown(int x, int y, TObjectItem*& onObject);
    bool MouseUp(int x, int y);
    TObjectItem* DblClick(int x, int y) const;

    // --- z-order ---
    void MoveUp(TObjectItem* object);
    void MoveDown(TObjectItem* object);
    void BringToFront(TObjectItem* object);
    void SendToBack(TObjectItem* object);

private:
    // The floated objects whose band meets the bounds, absY at their top;
    // with checkHeight only those wholly above the bottom. Each drawn one
    // keeps origin for its hit tests when one is given.
    void DrawFloated(TDGDibContext& canvas, int absY, bool checkHeight, const QPoint* origin);
    int ListIndex(const TObjectItem* object) const;

    TEditorInfo& EditorInfo;
    std::vector<std::unique_ptr<TObjectItem>> List;
    bool FShowContent = true;
};

}  // namespace kv
