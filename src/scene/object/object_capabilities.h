#pragma once

#include "graphics/draw/colors.h"

#include <QString>
#include <cstdint>

namespace kv {

class TDGData;
class TDGObjBase;
class TDibCanvas;
class TDibObject;
class TODFFile;

// What the scene's script services hand to an object kind without knowing
// it. A kind that serves one of these derives from it and answers itself
// from the matching TDGObjBase::As… hook; every other object answers
// nullptr, and the service then does what it does for "another kind".

// The scene pen's commands. The default of each is to leave the command to
// the scene: the background draws with a pen of its own, sprites and buttons
// move, a path mover extends its path.
class TObjPen {
public:
    virtual void PenMoveTo(float x, float y) = 0;
    virtual void PenPathTo(float /*x*/, float /*y*/) {}
    // True when the kind drew the line or bar itself, so the scene canvas does not.
    virtual bool PenLineTo(float /*x*/, float /*y*/) { return false; }
    virtual bool PenBarTo(float /*x*/, float /*y*/) { return false; }
    virtual void PenEllipseTo(float /*x*/, float /*y*/) {}
    virtual void DrawObjectOn(TDGObjBase* /*obj*/, bool /*useLocal*/) {}
    virtual void SetGraphAttr(TColor /*color*/, int16_t /*width*/) {}

protected:
    ~TObjPen() = default;
};

// Text drawn and measured with the kind's font (labels, text fields,
// bitmap-font objects).
class TObjTextFont {
public:
    virtual void DrawTextOut(TDibCanvas& canvas, int32_t x, int32_t y, const QString& text) = 0;
    // Rounded, 0 when the kind has no font to measure with.
    virtual int32_t TextWidth(TDibCanvas& canvas, const QString& text) = 0;
    virtual int32_t TextHeight(TDibCanvas& canvas, const QString& text) = 0;
    // The text at (0, 0) in the colour, for a picture made from text.
    virtual void DrawTextForPicture(TDibCanvas& canvas, const QString& text, TColor color) = 0;

protected:
    ~TObjTextFont() = default;
};

// Playing a range of frames or items (sprites, dialogues).
class TObjFrames {
public:
    virtual void PlayFrames(int32_t start, int32_t stop) = 0;
    // Frame numbers counted from the kind's source frame where it has one.
    virtual void PlayFramesEx(int32_t start, int32_t stop) { PlayFrames(start, stop); }

protected:
    ~TObjFrames() = default;
};

// Items with a text and a number (list boxes, string lists, dialogues,
// trackers' named regions). Indexes outside the list answer the neutral
// values and change nothing.
class TObjItemList {
public:
    virtual QString ItemText(int32_t /*index*/) const { return {}; }
    virtual int32_t ItemData(int32_t /*index*/) const { return 0; }
    virtual int32_t ItemIcon(int32_t /*index*/) const { return -1; }
    virtual int32_t ItemTrailIcon(int32_t /*index*/) const { return -1; }
    virtual void DeleteItem(int32_t /*index*/) {}
    virtual void AddItem(const QString& /*text*/, int32_t /*data*/) {}
    virtual void SortItems() {}
    virtual void EnableItem(const QString& /*name*/, bool /*enabled*/) {}

protected:
    ~TObjItemList() = default;
};

// Fields of the current record of a database object.
class TObjTableFields {
public:
    // The value kind: 0 nothing, 2 number in value, 3 text, 5 Boolean in value.
    virtual uint8_t GetField(const QString& name, double& value, QString& text) = 0;
    virtual void SetField(const QString& name, int32_t value, const QString& text) = 0;
    virtual void AppendBlank() = 0;
    virtual void InsertBlank() = 0;
    virtual void Flush() = 0;
    // The open table; null while the object has none.
    virtual TODFFile* OpenTable() { return nullptr; }
    // The text of a memo field of the current record; empty without one.
    virtual QString MemoText(const QString& /*field*/) { return {}; }
    // A new empty table file at path (a full path inside the data folder)
    // with the structure of the open table.
    virtual bool CreateNewODF(const QString& /*path*/) { return false; }

protected:
    ~TObjTableFields() = default;
};

// An in-memory table of cells (data tables); rows and columns from 1.
class TObjDataTable {
public:
    // The column of that name, ASCII case ignored; 0 for none.
    virtual int32_t ColumnOfName(const QString& name) const = 0;
    // The value kind: 2 number in value, 3 text; 0 outside the table.
    virtual uint8_t GetData(int32_t column, int32_t row, double& value, QString& text) const = 0;
    virtual bool SetData(int32_t column, int32_t row, double value, const QString& text) = 0;
    // The new row's number; it becomes the current row.
    virtual int32_t AddNewRow() = 0;
    virtual int32_t InsertNewRowAt(int32_t row) = 0;
    virtual bool DeleteRow(int32_t row) = 0;
    virtual void ClearData() = 0;
    // The first row whose cell equals value (numbers as numbers, texts
    // without case); 0 for none.
    virtual int32_t IndexOf(int32_t column, const QString& value) const = 0;

protected:
    ~TObjDataTable() = default;
};

// Drawing the current frame on a canvas where a script asks (characters).
class TObjFrameDraw {
public:
    virtual void DrawEx(TDibCanvas& canvas, float x, float y, float ox, float oy, float w, float h, float fx,
                        float fy, float opacity) = 0;

protected:
    ~TObjFrameDraw() = default;
};

// The words of a text laid out in the object (labels).
class TObjWords {
public:
    // The word under a point relative to the object; empty for none.
    virtual QString WordAt(int32_t x, int32_t y) = 0;
    // True when the text appended still fits the object.
    virtual bool CanAddText(const QString& text) = 0;

protected:
    ~TObjWords() = default;
};

// A sound loaded into the object (sound players).
class TObjMediaLoad {
public:
    // path is a full path inside the data folder.
    virtual bool OpenFromFile(const QString& path) = 0;
    virtual bool LoadFromODFMemo(TODFFile& table, const QString& field) = 0;
    // Stops what the object plays itself, for the scene's StopSound.
    virtual void StopMedia() {}

protected:
    ~TObjMediaLoad() = default;
};

// Exercises added from data a script holds (exercise holders).
class TObjExercises {
public:
    virtual bool AddExerciseFromID(const TDGData& data, const QString& help) = 0;

protected:
    ~TObjExercises() = default;
};

// A picture that replaces the object's own (trackers); the object copies it.
class TObjImage {
public:
    virtual void SetImage(const TDibObject& picture) = 0;

protected:
    ~TObjImage() = default;
};

}  // namespace kv
