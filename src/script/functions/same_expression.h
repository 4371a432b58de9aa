#pragma once

#include <QStringView>

namespace kv {

// Whether a pupil's typed arithmetic answer matches one of the accepted
// answers (separated by ";"). Spaces and the marks "^", "~", "[", "]" do not
// count; when the answer and the first accepted one both sum or both
// multiply on the left of "=", their terms may come in any order and
// brackets do not count: with "2+3=5;5=2+3", "3+2=5" and "5=2+3" match and
// "3-2=5" does not.
bool IsSameExpress(QStringView answer, QStringView accepted);

}  // namespace kv
