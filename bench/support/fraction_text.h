#pragma once

#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/fraction_form.h"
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
    return FractionTextForm(numerator, denominator);
}

}  // namespace kv::bench
