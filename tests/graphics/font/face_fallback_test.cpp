/*
 * Checks which face a lesson's text is drawn on when the face it names is not installed.
 * FaceKindOf reads a kind from the name, SetLessonFamily falls back on a face of that kind, and
 * the last test looks up the letters of the case table in the fallback faces. The tests that
 * resolve real fonts need the font table's faces on the machine and stop at once without them.
 */
#include "graphics/font/face_fallback.h"
#include "graphics/text/vietnamese_text.h"

#include "font_faces.h"
#include "test_support.h"

#include <QFont>
#include <QFontInfo>
#include <QRawFont>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

TEST(FaceFallback, AFaceNameTellsItsKind)
{
    // Names without a telling word count as Sans, even the empty one. One word alone does not
    // decide: "Microsoft Sans Serif" is Sans and "DejaVu Sans Mono" is Mono.
    const struct {
        const char16_t* name;
        TFaceKind kind;
    } cases[] = {
        {u"Arial", TFaceKind::Sans},
        {u"Tahoma", TFaceKind::Sans},
        {u"Microsoft Sans Serif", TFaceKind::Sans},
        {u"DejaVu Sans", TFaceKind::Sans},
        {u"", TFaceKind::Sans},
        {u"Times New Roman", TFaceKind::Serif},
        {u"VNI-Times", TFaceKind::Serif},
        {u"Georgia", TFaceKind::Serif},
        {u"DejaVu Serif", TFaceKind::Serif},
        {u"Courier New", TFaceKind::Mono},
        {u"Consolas", TFaceKind::Mono},
        {u"DejaVu Sans Mono", TFaceKind::Mono},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FaceKindOf(c.name), c.kind) << QString::fromUtf16(c.name).toStdString();
}

// A lesson authored with a face this machine lacks is drawn on the
// fallback of its kind, not on whatever face fontconfig ranks first.
TEST(FaceFallback, AFaceThatIsNotInstalledFallsOnItsKindsFace)
{
    ASSERT_TRUE(TheFacesOfTheFontTableAreInstalled());
    const struct {
        const char16_t* name;
        const char16_t* drawnOn;
    } cases[] = {
        {u"Kavoti Absent Sans", u"Liberation Sans"},
        {u"Kavoti Absent Times", u"Liberation Serif"},
        {u"Kavoti Absent Courier", u"Liberation Mono"},
        {u"", u"Liberation Sans"},
        {u"Arial", u"Liberation Sans"},
        {u"Times New Roman", u"Liberation Serif"},
        {u"DejaVu Sans", u"DejaVu Sans"},
    };
    for (const auto& c : cases) {
        QFont font;
        SetLessonFamily(font, c.name);
        // QFontInfo reports the family that was matched, while QFont itself would return the one
        // asked for.
        EXPECT_EQ(QFontInfo(font).family(), QString::fromUtf16(c.drawnOn))
            << QString::fromUtf16(c.name).toStdString();
    }
}

TEST(FaceFallback, EachKindsFaceCarriesEveryVietnameseLetter)
{
    ASSERT_TRUE(TheFacesOfTheFontTableAreInstalled());
    QString letters;
    // Collects the characters that have another case. The bound stays below 0xFFFF because a
    // char16_t wraps to 0 after it, and with <= the loop would not end.
    for (char16_t c = 1; c < 0xFFFF; ++c)
        if (TCaseList::Uppercase(c) != c || TCaseList::Lowercase(c) != c)
            letters += QChar(c);
    // 26 + 67 = 93 letters in two cases make 186. With a smaller table the loop below could pass
    // without having looked at them.
    ASSERT_GE(letters.size(), 2 * (26 + 67)) << "the case table holds every Vietnamese letter";
    for (const TFaceKind kind : {TFaceKind::Sans, TFaceKind::Serif, TFaceKind::Mono}) {
        QFont font(FallbackFace(kind).toString());
        font.setStyleStrategy(QFont::NoFontMerging);
        const QRawFont face = QRawFont::fromFont(font);
        // Stops if Qt matched another family, whose letters would say nothing about this fallback.
        ASSERT_EQ(face.familyName(), FallbackFace(kind).toString());
        for (const QChar letter : letters)
            EXPECT_TRUE(face.supportsCharacter(letter))
                << face.familyName().toStdString() << " lacks " << QString(letter).toStdString();
    }
}

}  // namespace
}  // namespace kv::test
