#pragma once

#include "graphics/draw/colors.h"
#include "scene/object/object_ref.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>

namespace kv {

// No background, or the model's text colour, where an item's colour says so.
inline constexpr TColor clListNone = TColor(-1);

// One line of a list: its text and caller data, where the last layout put
// it (content coordinates), how it looks, and its picture, rendered when
// the list is painted and dropped by every layout.
class TYolListItem {
public:
    // Raised when Selected takes a different value.
    std::function<void(TYolListItem& sender)> OnSelectedChanged;

    bool Selected() const { return FSelected; }
    void SetSelected(bool value);

    int32_t Index = 0;
    QString Content;
    int32_t Data = 0;
    // The caller's object, never the list's: it may go while the item stays.
    TDGObjRef ObjectData;
    int32_t x = 0;
    int32_t y = 0;
    int32_t Height = 0;
    int32_t TextHeight = 0;
    // Drawn in the indent when above 0; also the 1-based leading icon.
    int32_t Number = 0;
    int32_t Indent = 0;
    TColor Color = 0;
    TColor TextColor = 0;
    bool Enabled = false;
    int32_t TrailIconIndex = -1;
    // In device pixels; null while not rendered.
    QImage Bitmap;

    void ClearCache() { Bitmap = QImage(); }

private:
    bool FSelected = false;
};

// One laid-out column of a list in columns: its items and its left edge in
// content coordinates, and its picture.
struct TYolListColumnInfo {
    int32_t startIndex = 0;
    // startIndex - 1 when the column is empty.
    int32_t endIndex = 0;
    int32_t position = 0;
    QImage Bitmap;
};

}  // namespace kv
