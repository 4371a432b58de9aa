#pragma once

#include "canvas/equation/equation.h"
#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/fraction_elements.h"
#include "canvas/equation/kinds/structured_elements.h"
#include "canvas/equation/kinds/text_elements.h"

#include <QString>

namespace kv::bench {

// The text form of an inline fraction, as course texts carry it between
// "~E" and "~e"; the kinds it needs are registered on first use.
inline QString FractionText(const QString& numerator, const QString& denominator)
{
    static const bool registered =
        RegisterTextElements(EquationFactory()) && RegisterStructuredEquationItems(EquationFactory());
    (void)registered;
    const auto text = [](const QString& s) {
        auto item = TEquationItem::Create<TEQSimpleExpression>();
        item->SetExpression(s);
        return item;
    };
    auto fraction = TEquationItem::Create<TEQFraction>();
    fraction->AddNumerator(text(numerator));
    fraction->AddDenomerator(text(denominator));
    TEquation row;
    row.Add(std::move(fraction));
    QString form;
    qsizetype at = 0;
    row.ExportTo(form, at);
    return form;
}

}  // namespace kv::bench
