#pragma once

#include "canvas/equation/equation_factory.h"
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
class TFieldIo;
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
// Kinds derive from this class, make their child rows in Initialize and list
// their own stored fields in Fields. They are made only through Create (a new
// element with the defaults of the editor) or CreateBlank (what the readers
// make: font size and spacing 0 until the row passes them down). Their
// constructors take the key that only these two can make, so no element ever
// skips Initialize. A kind's type id is the one it is registered under in the
// factory; every element made carries it.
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

    // The kind must be registered in the program's factory.
    template <class T> static std::unique_ptr<T> Create()
    {
        std::unique_ptr<T> item = std::make_unique<T>(TKey());
        item->FSpace = 8.0f;
        item->FFontSize = 12.0f;
        item->Initialize();
        item->FEQStyle = RegisteredTypeId(&CreateBlank<T>);
        return item;
    }
    template <class T> static std::unique_ptr<TEquationItem> CreateBlank(int32_t typeId)
    {
        std::unique_ptr<TEquationItem> item = std::make_unique<T>(TKey());
        item->Initialize();
        item->FEQStyle = typeId;
        return item;
    }

    // --- the operations kinds override, in this order ---
    // Type id 0, no parent, no child list, base point (0, 0), empty Rect.
    // Kinds call it first, then make their fixed rows.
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
    // Text colour and font size onto the canvas, then Paint.
    virtual void Draw(TDibCanvas& canvas);
    // The child rows laid out, then Measure, at the element's font size.
    virtual void Invalidate(TDibCanvas& canvas);

    // --- stored forms, after the type id ---
    // The frame (colours, the version in the binary forms, the child rows),
    // then the kind's Fields. A reader that meets bad data fails the cursor
    // it reads from. Stream form:
    void Read(TByteReader& r);
    void Write(TByteWriter& w) const;
    // Buffer form; writing it marks the element as of the second version.
    void LoadObj(TByteReader& r);
    void SaveObj(TByteWriter& w);
    // Text form.
    void ExportObj(TTextFormWriter& w) const;
    void ImportObj(TTextFormReader& r);
    // Bytes of the buffer form: what it writes and what its texts count.
    qint64 GetObjectSize() const;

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
    // The part of its box past its ink that the kind leaves as a gap before
    // what follows; none unless the kind says.
    virtual float GapAfter() const { return 0; }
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
    // The kind's own stored fields in their stored order, one list for every
    // form (see TFieldIo); none here.
    virtual void Fields(TFieldIo& io);
    // A child list of `rows` new rows whose owner is this element.
    void CreateChildList(int rows);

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
    // The type id of a kind, from the factory it is registered in.
    static int32_t RegisteredTypeId(TEquationItemMaker maker);
    // The frame of each form.
    void ReadHeader(TByteReader& r);
    void WriteHeader(TByteWriter& w) const;
    void LoadHeader(TByteReader& r);
    void SaveHeader(TByteWriter& w);
    void ReadChildren(TByteReader& r);
    void WriteChildren(TByteWriter& w) const;
    void LoadChildren(TByteReader& r);
    void SaveChildren(TByteWriter& w);
    void ImportChildren(TTextFormReader& r);
    void ExportChildren(TTextFormWriter& w) const;
    qint64 ChildrenSize() const;
    // Writers and the size only look at the fields.
    void ListFields(TFieldIo& io) const { const_cast<TEquationItem*>(this)->Fields(io); }

    template <class F> void ForEachRow(F f)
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
