#include "documents/fonts/face_stretch.h"

#include <QFont>

namespace kv {

namespace {

struct TStretchName {
    QStringView Name;
    int Stretch;
};

const TStretchName StretchNames[] = {
    {u"UltraCondensed", QFont::UltraCondensed},
    {u"ExtraCondensed", QFont::ExtraCondensed},
    {u"Condensed", QFont::Condensed},
    {u"SemiCondensed", QFont::SemiCondensed},
    {u"Narrow", QFont::SemiCondensed},
    {u"SemiExpanded", QFont::SemiExpanded},
    {u"Expanded", QFont::Expanded},
    {u"ExtraExpanded", QFont::ExtraExpanded},
    {u"UltraExpanded", QFont::UltraExpanded},
};

}  // namespace

TFaceStretch SplitFaceStretch(QStringView faceName)
{
    const qsizetype dash = faceName.indexOf(u'-');
    if (dash < 0)
        return {faceName.toString(), QFont::Unstretched};
    // Just the first dash splits: "A-B-Condensed" gives family "A" and the part "B-Condensed",
    // which matches no name and leaves the width normal. A name ending in a dash gives an empty
    // part, with the same result.
    const QStringView width = faceName.sliced(dash + 1);
    int stretch = QFont::Unstretched;
    for (const TStretchName& s : StretchNames)
        if (width.compare(s.Name, Qt::CaseInsensitive) == 0)
            stretch = s.Stretch;
    return {faceName.first(dash).toString(), stretch};
}

}  // namespace kv
