#include "canvas/equation/equation.h"
#include "canvas/equation/kinds/fraction_elements.h"
#include "canvas/equation/kinds/fraction_form.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The text form reads back as one fraction of the two runs.
TEST(FractionTextForm, ReadsBackAsTheFractionOfItsTwoRuns)
{
    TEquation row;
    qsizetype at = 0;
    ASSERT_TRUE(row.ImportFrom(FractionTextForm(QStringLiteral("3"), QStringLiteral("14")), at));
    ASSERT_EQ(row.Count(), 1);
    auto* fraction = dynamic_cast<TEQFraction*>(row.GetItem(0));
    ASSERT_NE(fraction, nullptr);
    QString again;
    at = 0;
    ASSERT_TRUE(row.ExportTo(again, at));
    EXPECT_EQ(again, FractionTextForm(QStringLiteral("3"), QStringLiteral("14")));
}

}  // namespace
}  // namespace kv
