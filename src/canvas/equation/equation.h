#pragma once

#include "canvas/equation/equation_item.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

namespace kv {

class TByteReader;
class TByteWriter;
class TDibCanvas;
class TTextFormReader;
class TTextFormWriter;
struct TCanvasFont;
struct TFontID;

// An equation row: elements side by side on one base line. A row owns its
// elements; an element owns its child rows, so freeing a row frees its
// whole tree. Parent links are plain back references.
//
// Every user lays a row out in this order: load or build it, SetFontSize,
// UpdateSpacing with the canvas SpaceWidth, SetBasePoint (before or after
// those two), Invalidate on the canvas that will draw it; then read Width,
// Height and AboveHeight and Draw on that canvas.
class TEquation {
public:
    TEquation();
    ~TEquation();
    TEquation(const TEquation&) = delete;
    TEquation& operator=(const TEquation&) = delete;

    // No parent, black, no elements, base point (0, 0), empty region; the
    // font size stays.
    void Initialize();
    void Clear();

    // Appends with a provisional base point after the last element; layout
    // replaces it. Nothing happens for nullptr.
    void Add(std::unique_ptr<TEquationItem> item);
    // At max(index, 0); at or past the end, or into an empty row, the same as Add.
    void Insert(int index, std::unique_ptr<TEquationItem> item);
    void Delete(int index);
    int IndexOf(const TEquationItem* item) const;
    TEquationItem* GetItem(int index) const;
    TEquationItem* Items(int index) const { return GetItem(index); }
    int Count() const { return int(FList.size()); }

    TEquationItem* ParentObj() const { return FParentObj; }
    void SetParentObj(TEquationItem* item);
    // Makes the row the parent of each of its elements.
    void UpdateParents();
    QPointF BasePoint() const { return FBasePoint; }
    // Elements move at the next Invalidate.
    void SetBasePoint(QPointF point);
    float FontSize() const { return FFontSize; }
    void SetFontSize(float size);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor color);
    void UpdateSpacing(float w);
    void SetDrawRegionEvent(const TEQDrawRegionEvent& e);

    // Layout: the elements follow each other from the base point, each
    // invalidated on the canvas, and the region covers them all. An empty
    // row is 16 units wide and one text line high.
    void Invalidate(TDibCanvas& canvas);
    void Draw(TDibCanvas& canvas);
    const QRectF& Region() const { return FRegion; }
    // What an owning element assigned, else the region.
    QRectF BoundsRect() const { return FBoundsRect.isEmpty() ? FRegion : FBoundsRect; }
    void SetBoundsRect(const QRectF& rect) { FBoundsRect = rect; }
    // The canvas Baseline (device pixels) at the last layout.
    float Baseline() const { return FBaseline; }
    float Width() const;
    float Height() const;
    float AboveHeight() const;
    float BelowHeight() const;
    TEquationItem* PtInExpression(QPointF pt);

    // --- stored forms (equation_forms.cpp) ---
    // Readers free the elements first and keep what they could read. They
    // return false for data that is cut short, names an element kind that
    // does not exist, or nests rows deeper than any formula does.
    //
    // Buffer form: the font record, then the row of 32-bit fields.
    qint64 GetObjectSize() const;
    qint64 GetSize() const { return GetObjectSize() + 136; }
    qint64 DataSize() const { return GetSize(); }
    // GetSize bytes: the kinds may count a few bytes they do not write.
    QByteArray SaveToBuffer(const TCanvasFont& font);
    bool LoadFromBuffer(QByteArrayView data, TCanvasFont* font = nullptr);
    void SaveRow(TByteWriter& w);
    bool LoadRow(TByteReader& r);
    // Stream form.
    void Write(TByteWriter& w) const;
    bool Read(TByteReader& r);
    // Text form, inserted at or read from a 0-based index that both move
    // past the fields. A row with a text too long for its field is refused:
    // the text stays as it was and the result is false.
    bool ExportTo(QString& text, qsizetype& index) const;
    bool ImportFrom(QStringView text, qsizetype& index);
    bool ExportRow(TTextFormWriter& w) const;
    bool ImportRow(TTextFormReader& r);
    // The equation file: "JOVEquation" header, font record, stream form. The
    // file is replaced as a whole; false when it cannot be written.
    bool SaveToFile(const QString& fileName, const TCanvasFont& font) const;
    // False, with the row unchanged, for a file that is too short, has
    // another signature or a length field other than its length.
    bool LoadFromFile(const QString& fileName, TCanvasFont* font = nullptr);
    static void FontToFontID(const TCanvasFont& font, TFontID& fontID);
    static void SetFontIDToFont(const TFontID& fontID, TCanvasFont& font);
    // Why the last read failed and where, as "byte 212: unknown element kind
    // 5" or "character 40: ..."; empty after a read that succeeded.
    const QString& LastError() const { return FLastError; }

private:
    // Keeps the reader's failure, if any, and gives its result.
    template <class Reader> bool Finish(const Reader& r);

    TEquationItem* FParentObj = nullptr;
    std::vector<std::unique_ptr<TEquationItem>> FList;
    QRectF FRegion;
    QRectF FBoundsRect;
    QPointF FBasePoint;
    float FBaseline = 0;
    TColor FColor = 0;
    TColor FTextColor = 0;
    float FFontSize = 12.0f;
    QString FLastError;
};

}  // namespace kv
