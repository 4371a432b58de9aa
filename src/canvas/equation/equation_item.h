#pragma once

#include "graphics/draw/colors.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kv {

class TByteReader;
class TByteWriter;
class TDibCanvas;
class TEquation;
class TEquationItem;
class TTextFormReader;
class TTextFormWriter;

// Lets an owner draw a placeholder where an empty text element stands.
using TEQDrawRegionEvent = std::function<void(TEquationItem* sender, const QRectF& rect)>;

// Versions of the stored forms an element was read from or written to.
constexpr uint32_t EquationVersion1 = 0x00010000;
constexpr uint32_t EquationVersion2 = 0x00020000;

// One element of an equation row: a text run, or a structure (fraction,
// root, fence ...) that owns child rows of its own. Coordinates are canvas
// units, absolute, y downward; the base point is the left end of the
// element's base line, and Measure leaves the element's whole extent in
// Rect, its left edge at the base point.
//
// Kinds derive from this class, set their type id and child rows in
// Initialize, and are made only through Create (a new element with the
// defaults of the editor) or CreateBlank (what the readers make: font size
// and spacing 0 until the row passes them down). Their constructors take the
// key that only these two can make, so no element ever skips Initialize.
class TEquationItem {
public:
    class TKey {
        friend class TEquationItem;
        TKey() = default;
    };

    explicit TEquationItem(TKey);
    virtual ~TEquationItem();
    TEquationItem(const TEquationItem&) = delete;
    TEquationItem& operator=(const TEquationItem&) = delete;

    template <class T>
    static std::unique_ptr<T> Create()
    {
        std::unique_ptr<T> item = std::make_unique<T>(TKey());
        item->FSpace = 8.0f;
        item->FFontSize = 12.0f;
        item->Initialize();
        return item;
    }
    template <class T>
    static std::unique_ptr<TEquationItem> CreateBlank()
    {
        std::unique_ptr<TEquationItem> item = std::make_unique<T>(TKey());
        item->Initialize();
        return item;
    }

    // --- the operations kinds override, in this order ---
    // Type id 0, no parent, no child list, base point (0, 0), empty Rect.
    // Kinds call it first, then set their id and make their fixed rows.
    virtual void Initialize();
    virtual QString GetExpression() const;
    virtual void SetExpression(const QString& value);
    // Moves the child rows to the same point when the point changes.
    virtual void SetBasePoint(QPointF point);
    virtual void ArrangeChildren(TDibCanvas& canvas);
    // Passes a changed size to the child rows.
    virtual void SetFontSize(float size);
    virtual void Measure(TDibCanvas& canvas) = 0;
    virtual void Paint(TDibCanvas& canvas) = 0;
    // Stream form: colours and version; then the child rows.
    virtual void ReadHeader(TByteReader& r);
    virtual void ReadChildren(TByteReader& r);
    virtual void WriteHeader(TByteWriter& w) const;
    virtual void WriteChildren(TByteWriter& w) const;
    // Buffer form: colours and, from the second version on, a marker.
    virtual void LoadHeader(TByteReader& r);
    virtual void LoadChildren(TByteReader& r);
    virtual void SaveHeader(TByteWriter& w);
    virtual void SaveChildren(TByteWriter& w);
    // Bytes of the buffer form.
    virtual qint64 HeaderSize() const;
    virtual qint64 ChildrenSize() const;
    virtual qint64 GetObjectSize() const;
    // Text colour and font size onto the canvas, then Paint.
    virtual void Draw(TDibCanvas& canvas);
    // The child rows laid out, then Measure, at the element's font size.
    virtual void Invalidate(TDibCanvas& canvas);
    // Whole stored forms after the type id: header, child rows, and what a
    // kind adds. A reader that meets bad data fails the cursor it reads from.
    virtual void Read(TByteReader& r);
    virtual void Write(TByteWriter& w) const;
    virtual void LoadObj(TByteReader& r);
    virtual void SaveObj(TByteWriter& w);
    virtual void ExportObj(TTextFormWriter& w) const;
    virtual void ImportObj(TTextFormReader& r);

    // --- child rows ---
    // Takes the row when the element has a child list; otherwise gives it back.
    std::unique_ptr<TEquation> AddItem(std::unique_ptr<TEquation> row);
    std::unique_ptr<TEquation> InsertItem(int index, std::unique_ptr<TEquation> row);
    TEquation* GetItem(int index) const;
    TEquation* Items(int index) const { return GetItem(index); }
    int IndexOf(const TEquation* row) const;
    void Delete(int index);
    int Count() const { return FEQList ? int(FEQList->size()) : 0; }

    TEquation* ParentObj() const { return FParentObj; }
    void SetParentObj(TEquation* row);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TColor TextColor() const { return FTextColor; }
    void SetTextColor(TColor color);
    void UpdateSpacing(float w);
    void SetDrawRegionEvent(const TEQDrawRegionEvent& e);

    float Spacing() const { return FSpace; }
    int32_t ItemStyle() const { return FEQStyle; }
    float FontSize() const { return FFontSize; }
    const QRectF& Rect() const { return FRect; }
    QPointF BasePoint() const { return FBasePoint; }
    int32_t SpacingFirst() const { return FSpacingFirst; }
    uint32_t Version() const { return FVersion; }
    QString Expression() const { return GetExpression(); }
    float Width() const;
    float Height() const;
    float AboveHeight() const;
    float BelowHeight() const;
    // A twelfth of the font size in pixels at 96 per inch.
    float DefaultCharSpace() const;
    // Stroke thickness of bars and radicals: size / 20, at least 1.
    float DefaultLineWidth() const;
    bool PtInRegion(QPointF pt) const;
    // The plain text element under the point, searched through the child rows.
    TEquationItem* PtInExpression(QPointF pt);

protected:
    // A child list of `rows` new rows whose owner is this element.
    void CreateChildList(int rows);
    void ImportChildren(TTextFormReader& r);
    void ExportChildren(TTextFormWriter& w) const;

    float FSpace = 0;
    int32_t FEQStyle = 0;
    TEquation* FParentObj = nullptr;
    std::optional<std::vector<std::unique_ptr<TEquation>>> FEQList;
    float FFontSize = 0;
    TColor FColor = 0;
    TColor FTextColor = 0;
    QRectF FRect;
    QPointF FBasePoint;
    int32_t FSpacingFirst = 0;
    uint32_t FVersion = 0;
    TEQDrawRegionEvent FOnDrawRegion;

private:
    template <class F>
    void ForEachRow(F f)
    {
        if (FEQList)
            for (auto& row : *FEQList)
                f(*row);
    }
    // Makes rows up to count: a stored element may hold more rows than its
    // kind starts with.
    void EnsureChildRows(int count);
    // Reads count stored child rows. Every stored row needs at least its
    // count (4 bytes, or 3 characters of the text form): more rows than the
    // data can hold fail the reader before any is made.
    template <class Reader, class ReadRow>
    void ReadRows(Reader& r, int32_t count, qint64 minRowSize, ReadRow readRow);
};

}  // namespace kv
