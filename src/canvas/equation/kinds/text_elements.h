#pragma once

#include "canvas/equation/equation_item.h"

#include <QRectF>
#include <QString>
#include <cstdint>

namespace kv {

class TEquationFactory;

// A run of plain text: the leaves of every equation.
class TEQSimpleExpression : public TEquationItem {
public:
    using TEquationItem::TEquationItem;

    void Initialize() override;
    QString GetExpression() const override { return FExpr; }
    // Stores the text with typographic apostrophes and dashes.
    void SetExpression(const QString& value) override;
    // The text's width (twice the spacing when it is blank), one line of the
    // font high, its base line on the base point; no trailing gap.
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

protected:
    void Fields(TFieldIo& io) override;
    bool IsBlank() const;
    // The text into its rectangle, or the placeholder event for a blank one.
    void PaintText(TDibCanvas& canvas, const QRectF& rect);

    QString FExpr;
};

// Text with an over-line along the top of its rectangle.
class TEQSimpleValue : public TEQSimpleExpression {
public:
    using TEQSimpleExpression::TEQSimpleExpression;

    void Initialize() override;
    void Paint(TDibCanvas& canvas) override;

    const QRectF& TextRect() const { return FTextRect; }
    void SetTextRect(const QRectF& rect) { FTextRect = rect; }
    // Stored and read back; it changes nothing on screen.
    int32_t Style() const { return FStyle; }
    void SetStyle(int32_t style) { FStyle = style; }

protected:
    void Fields(TFieldIo& io) override;

private:
    QRectF FTextRect;
    int32_t FStyle = 1;
};

// Text under a wide hat, the mark of an angle's name. Its
// stored fields are those of the plain text run.
class TEQSimpleAngle : public TEQSimpleExpression {
public:
    using TEQSimpleExpression::TEQSimpleExpression;

    // The text rectangle raised by 0.65 of the hat's height, with the
    // trailing gap on the right.
    void Measure(TDibCanvas& canvas) override;
    void Paint(TDibCanvas& canvas) override;

private:
    float HatRaise(TDibCanvas& canvas, const QRectF& rect) const;
};

// Registers the three text kinds under their type ids; false when an id
// was taken already.
bool RegisterTextElements(TEquationFactory& factory);

}  // namespace kv
