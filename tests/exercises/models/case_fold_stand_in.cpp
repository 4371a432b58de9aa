// Stands in for graphics/text/case_fold.cpp until that file reaches this
// branch, with the contract it is made to: simple Unicode case folding, one
// UTF-16 unit to one. It compiles to nothing once the real header is there.
#if !__has_include("graphics/text/case_fold.h")

#include <QChar>
#include <QStringView>

namespace kv {

bool SameTextIgnoringCase(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a[i].toCaseFolded() != b[i].toCaseFolded())
            return false;
    }
    return true;
}

}  // namespace kv

#endif
