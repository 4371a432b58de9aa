/*
 * Sorts a face name into one of three kinds by the words found in it, then turns that kind into a
 * fallback face and a style hint for Qt. The word lists and the table indexed by kind decide the
 * result; whether a face is installed is not asked here.
 */
#include "graphics/font/face_fallback.h"

#include <QFont>

namespace kv {

namespace {

const QStringView MonoWords[] = {u"mono", u"courier", u"consol", u"fixed", u"typewriter", u"terminal"};
const QStringView SerifWords[] = {u"serif",    u"times",   u"roman",   u"georgia", u"garamond", u"cambria",
                                  u"palatino", u"bookman", u"antiqua", u"century", u"bodoni"};

// By TFaceKind.
const struct {
    QStringView Face;
    QFont::StyleHint Hint;
} KindFaces[] = {
    {u"Liberation Sans", QFont::SansSerif},
    {u"Liberation Serif", QFont::Serif},
    {u"Liberation Mono", QFont::Monospace},
};

bool HasAny(QStringView name, const auto& words)
{
    for (const QStringView word : words)
        if (name.contains(word, Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

TFaceKind FaceKindOf(QStringView family)
{
    // Mono is tested first, so "Serif Mono" is Mono although it also holds a serif word.
    if (HasAny(family, MonoWords))
        return TFaceKind::Mono;
    // "Sans Serif" and "Microsoft Sans Serif" are sans.
    if (!family.contains(u"sans", Qt::CaseInsensitive) && HasAny(family, SerifWords))
        return TFaceKind::Serif;
    return TFaceKind::Sans;
}

QStringView FallbackFace(TFaceKind kind)
{
    // The index is not checked: a new kind needs its row at the same place in the table.
    return KindFaces[int(kind)].Face;
}

QStringList LessonFamilies(QStringView family)
{
    const QStringView fallback = FallbackFace(FaceKindOf(family));
    // No name asks for no face: Qt would take the first family it knows.
    if (family.trimmed().isEmpty() || family.compare(fallback, Qt::CaseInsensitive) == 0)
        return {fallback.toString()};
    // "VNI-Times" gives "VNI-Times", then "Liberation Serif".
    return {family.toString(), fallback.toString()};
}

void SetLessonFamily(QFont& font, QStringView family)
{
    font.setFamilies(LessonFamilies(family));
    font.setStyleHint(KindFaces[int(FaceKindOf(family))].Hint);
}

}  // namespace kv
