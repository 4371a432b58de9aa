#pragma once

#include "canvas/element_fields.h"
#include "canvas/equation_item.h"

#include <cstdint>
#include <memory>

namespace kv {

// An operator word such as max, min or lim with limits above and below it,
// at its right or at its left (type id 35). Row 0 is the word, row 1 the
// upper limit, row 2 the lower limit.
class TEQMinMax : public TWithFields<TEquationItem> {
public:
    using TWithFields::TWithFields;

    void Initialize() override;
    void SetBasePoint(QPointF point) override;
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    void Add(std::unique_ptr<TEquationItem> item);
    void AddSuper(std::unique_ptr<TEquationItem> item);
    void AddSub(std::unique_ptr<TEquationItem> item);

    bool HasSuper() const { return FSuper; }
    void SetHasSuper(bool on) { FSuper = on; }
    bool HasSub() const { return FSub; }
    void SetHasSub(bool on) { FSub = on; }
    // 0 limits above and below, 1 at the right, 2 at the left.
    uint8_t Alignment() const { return FAlign; }
    void SetAlignment(uint8_t align) { FAlign = align; }

protected:
    void ReadFields(TByteReader& r) override;
    void WriteFields(TByteWriter& w) const override;
    void ExportFields(TTextFormWriter& w) const override;
    void ImportFields(TTextFormReader& r) override;
    qint64 FieldsSize() const override { return 3; }

private:
    bool FSub = false;
    bool FSuper = false;
    uint8_t FAlign = 0;
};

// The bar after an antiderivative with the bounds beside it (type id 27).
// Row 0 is the evaluated expression, rows 1 and 2 the bounds.
class TEQRightIntegral : public TWithFields<TEquationItem> {
public:
    using TWithFields::TWithFields;

    void Initialize() override;
    void SetBasePoint(QPointF point) override;
    // No trailing gap, and the canvas keeps the size the last row set.
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

    void Add(std::unique_ptr<TEquationItem> item);
    void AddSuper(std::unique_ptr<TEquationItem> item);
    void AddSub(std::unique_ptr<TEquationItem> item);

    bool HasSuper() const { return FSuper; }
    void SetHasSuper(bool on) { FSuper = on; }
    bool HasSub() const { return FSub; }
    void SetHasSub(bool on) { FSub = on; }

protected:
    void ReadFields(TByteReader& r) override;
    void WriteFields(TByteWriter& w) const override;
    void ExportFields(TTextFormWriter& w) const override;
    void ImportFields(TTextFormReader& r) override;
    qint64 FieldsSize() const override { return 2; }

private:
    bool FSuper = false;
    bool FSub = false;
};

}  // namespace kv
