/*
 * Builds document contexts through TEditorInfo::Create and looks at the tables they start with:
 * fonts, paragraph formats, text buffer, links and pages. The first test pins the values of a
 * plain context, including how its bounds are rounded. The second makes a derived context whose
 * overrides alter the default formats, then finds those values in the tables and in LastBullet.
 */
#include "documents/document_fixture.h"
#include "documents/fonts/font_item.h"
#include "documents/model/editor_pages.h"
#include "documents/paragraphs/paragraph_item.h"
#include "graphics/draw/display_settings.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(EditorInfo, ANewContextHoldsOneDefaultFontOneParagraphFormatAndNothingElse)
{
    // The fractional edges are picked for the rounding check below: 1.5 goes up to 2 and 600.5
    // goes down to 600, where rounding halves upwards would give 601.
    const auto info = TEditorInfo::Create(nullptr, TRectF{0.4f, 1.5f, 600.5f, 399.6f});
    ASSERT_EQ(info->eiFonts->Count(), 1);
    TCharFormat expected;
    expected.ftFaceName.SetText(u"Times New Roman");
    expected.ftHeight = 14;
    const TCharFormat& font = info->eiFonts->GetFormatItem(0)->Format();
    EXPECT_EQ(font.ftFaceName.Text(), u"Times New Roman");
    EXPECT_EQ(font.ftHeight, 14);
    EXPECT_TRUE(SameCharFormat(font, expected));
    // Joining the fields with OR checks them in one step, since a bit set in one of them makes the
    // result nonzero.
    EXPECT_EQ(font.ftAttr | font.ftColor | font.ftShadow | font.ftShadColor | font.ftScale | font.ftScript |
                  font.ftUnderline | font.ftUnderlineColor | font.ftStrikethrough | font.ftStrikeColor |
                  font.ftReserved,
              0u);
    ASSERT_EQ(info->eiParas->Count(), 1);
    EXPECT_TRUE(info->eiParas->GetFormatItem(0)->CompareWith(TParagraphItem(TParagraphItem::DefaultFormat())));
    EXPECT_EQ(info->eiBuffers->TextLength(), 0);
    EXPECT_EQ(info->eiLinks->Count(), 0);
    EXPECT_EQ(info->eiPages->Count(), 0);
    EXPECT_EQ(info->eiBoundRect, (TRect{0, 2, 600, 400}));  // halves to even
    EXPECT_EQ(info->eiScale, ContentScale);
    EXPECT_EQ(info->eiEditorType, dtNormal);
    EXPECT_EQ(info->eiBackgroundColor, 0xFFFFFFu);
    EXPECT_TRUE(info->eiTransparent);
    EXPECT_TRUE(info->eiFitting);
    EXPECT_EQ(info->eiHighColor, 255u);
    EXPECT_EQ(info->LastBullet.blChar, 183);
    EXPECT_EQ(info->LastBullet.blFaceName.Text(), u"Symbol");
}

// A derived context (the layout's) gives its own defaults, and they reach the
// new tables although the base class makes them.
class TOwnDefaults : public TEditorInfo {
public:
    TOwnDefaults(TKey key, QObject* editor, const TRectF& bounds) : TEditorInfo(key, editor, bounds) {}
    TCharFormat GetDefaultCharFormat() const override
    {
        // Starting from the base format keeps its other fields, so the test depends on the face
        // and height alone.
        TCharFormat f = TEditorInfo::GetDefaultCharFormat();
        f.ftFaceName.SetText(u"Arial");
        f.ftHeight = 20;
        return f;
    }
    TParaFormat GetDefaultParaFormat() const override
    {
        TParaFormat f = TEditorInfo::GetDefaultParaFormat();
        f.ptBullet.blPresent = true;
        f.ptBullet.blChar = 110;
        f.ptIndent.inLeft = 1;
        return f;
    }
};

TEST(EditorInfo, TheDefaultsOfADerivedContextReachItsTables)
{
    // Create must finish the derived object before it fills the tables: a virtual call made inside
    // the base constructor would still reach the base version and give Times New Roman at 14.
    const auto info = TEditorInfo::Create<TOwnDefaults>(nullptr, TRectF{0, 0, 100, 100});
    EXPECT_EQ(info->eiFonts->GetFormatItem(0)->Format().ftFaceName.Text(), u"Arial");
    EXPECT_EQ(info->eiFonts->GetFormatItem(0)->Format().ftHeight, 20);
    EXPECT_EQ(info->eiParas->GetFormatItem(0)->Format().ptIndent.inLeft, 1.0);
    // LastBullet follows the default paragraph format, so the overridden bullet shows up here as
    // well.
    EXPECT_TRUE(info->LastBullet.blPresent);
    EXPECT_EQ(info->LastBullet.blChar, 110);
}

}  // namespace
}  // namespace kv
