/*
 * Builds a temporary fraction from two plain runs, puts it into a row and returns the text that
 * row exports, without needing a canvas. Each object is moved into its parent, so the local row
 * ends up owning the whole tree.
 */
#include "canvas/equation/kinds/fraction_form.h"

#include "canvas/equation/equation.h"
#include "canvas/equation/kinds/fraction_elements.h"
#include "canvas/equation/kinds/text_elements.h"

namespace kv {

QString FractionTextForm(const QString& numerator, const QString& denominator)
{
    const auto run = [](const QString& s) {
        auto item = TEquationItem::Create<TEQSimpleExpression>();
        item->SetExpression(s);
        return item;
    };
    auto fraction = TEquationItem::Create<TEQFraction>();
    fraction->AddNumerator(run(numerator));
    fraction->AddDenomerator(run(denominator));
    TEquation row;
    row.Add(std::move(fraction));
    QString form;
    qsizetype at = 0;
    row.ExportTo(form, at);
    return form;
}

}  // namespace kv
