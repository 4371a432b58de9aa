#pragma once

#include "graphics/text/narrow_buffer.h"

#include <QStringView>
#include <algorithm>

namespace kv {

// Names of scripts (THIS, functions, keys) compare with only 'a'..'z' folded.
inline bool SameAsciiName(QStringView a, QStringView b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](QChar x, QChar y) {
               return FoldAscii(x.unicode()) == FoldAscii(y.unicode());
           });
}

}  // namespace kv
