#include "scene/object/animator.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Animator, DataStringsKeepTheFieldsTheyDoNotName)
{
    TDGAnimator made(nullptr);
    EXPECT_EQ(made.GetDataString(), QStringLiteral("Nonamed;;0;0.00;0.00;0;10;0;0;0;0;"));

    struct Case { const char* name; const char16_t* data; const char16_t* stored; };
    const Case cases[] = {
        {"all eleven", u"Nonamed;XPos;0;0.00;100.00;0;10;0;0;0;0;", u"Nonamed;XPos;0;0.00;100.00;0;10;0;0;0;0;"},
        {"fewer fields", u"Spin;Angle;1;", u"Spin;Angle;1;0.00;0.00;0;10;0;0;0;0;"},
        {"the last without its separator", u"Spin;Angle", u"Spin;Angle;0;0.00;0.00;0;10;0;0;0;0;"},
        {"more fields", u"a;b;1;2;3;1;7;1;1;2;4;extra;more;", u"a;b;1;2;3;1;7;1;1;2;4;"},
        {"a separator in a name shifts the rest", u"a;b;XPos;1;", u"a;b;XPos;1;0.00;0;10;0;0;0;0;"},
        {"empty", u"", u";;0;0.00;0.00;0;10;0;0;0;0;"},
    };
    for (const Case& c : cases) {
        const auto animator = TDGAnimator::CreateFromDataText(nullptr, QStringView(c.data));
        EXPECT_EQ(animator->GetDataString(), QString::fromUtf16(c.stored)) << c.name;
    }
    made.SetDataString(u"Fade;Opacity;");
    EXPECT_EQ(made.AnimationName(), QStringLiteral("Fade"));
    EXPECT_EQ(made.GetDataString(), QStringLiteral("Fade;Opacity;0;0.00;0.00;0;10;0;0;0;0;"));
}

}  // namespace
}  // namespace kv
