// The document's fonts on the platform's text layout, with the faces that
// fontconfig gives for the names the data uses. Only relations are checked:
// pixels depend on the font files installed. The Vietnamese page is left in
// the build tree (tests/output/documents_vietnamese.png) for a person to
// look at.

#include "documents/document_fixture.h"
#include "documents/fonts/font_item.h"
#include "graphics/draw/dib_context_test_support.h"
#include "platform/rounding.h"

#include "font_faces.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::FaceFormat;
using test::NewDocument;

const QString Paragraph = QStringLiteral(
    "Một số tự nhiên chia hết cho 2 khi chữ số tận cùng là số chẵn. Người ta viết các phân số thập phân dưới "
    "dạng số thập phân: ba phần mười viết là 0,3.");

struct TFonts {
    std::unique_ptr<TEditorInfo> info = NewDocument();
    TFontItem& Item(const TCharFormat& f) { return *info->eiFonts->GetFormatItem(info->eiFonts->SearchFont(f)); }
};

// "Arial" and "Times New Roman" are the metric-compatible Liberation faces.
TEST(DocumentRealFonts, TheDataNamesFindTheLiberationFaces)
{
    ASSERT_TRUE(test::TheFacesOfTheFontTableAreInstalled());
    TFonts fonts;
    const float arial = fonts.Item(FaceFormat(u"Arial")).TextWidth(Paragraph);
    const float times = fonts.Item(FaceFormat(u"Times New Roman")).TextWidth(Paragraph);
    EXPECT_FLOAT_EQ(arial, fonts.Item(FaceFormat(u"Liberation Sans")).TextWidth(Paragraph));
    EXPECT_FLOAT_EQ(times, fonts.Item(FaceFormat(u"Liberation Serif")).TextWidth(Paragraph));
    EXPECT_NE(arial, times);
    // 12 points are 16 document pixels: a line is a bit more, its base line
    // most of it.
    const TFontItem& item = fonts.Item(FaceFormat(u"Arial"));
    EXPECT_GT(item.FontHeight(), 16);
    EXPECT_LT(item.FontHeight(), 22);
    EXPECT_GT(item.Baseline(), item.FontHeight() / 2);
    EXPECT_LT(item.Baseline(), item.FontHeight());
}

TEST(DocumentRealFonts, MeasuresHangTogether)
{
    TFonts fonts;
    for (const char16_t* name : {u"Arial", u"Times New Roman"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        const TFontItem& item = fonts.Item(FaceFormat(name));
        const float space = item.CharWidth(u' ');
        EXPECT_GT(space, 0);
        EXPECT_NEAR(item.TextWidth(u"ab  "), item.TextWidth(u"ab") + 2 * space, 1e-3);
        EXPECT_NEAR(item.TextWidth(u"  ab"), item.TextWidth(u"ab") + 2 * space, 1e-3);
        EXPECT_GT(item.TextWidth(u"WWW"), item.TextWidth(u"iii"));
        // Words and spaces add up to the run.
        EXPECT_NEAR(item.TextWidth(u"Tiếng nói"), item.TextWidth(u"Tiếng") + space + item.TextWidth(u"nói"), 1e-3);
    }
}

// Unhinted metrics scale with the size, so a line measured at one scale
// breaks the same at another: only each glyph's advance, a fixed-point
// number of 1/64 device pixel, is rounded, by at most 1/128 document pixel
// at scale 1.
TEST(DocumentRealFonts, MeasuresDoNotChangeWithTheScale)
{
    for (const char16_t* name : {u"Arial", u"Times New Roman"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        TFonts fonts;
        fonts.info->eiScale = 1;
        fonts.info->eiFonts->RecreateFonts();
        TFontItem& item = fonts.Item(FaceFormat(name));
        const float width = item.TextWidth(Paragraph), height = item.FontHeight();
        for (const float scale : {1.5f, 2.0f, 3.0f, 4.0f}) {
            fonts.info->eiScale = scale;
            fonts.info->eiFonts->RecreateFonts();
            EXPECT_NEAR(item.TextWidth(Paragraph), width, Paragraph.size() / 128.0) << scale;
            EXPECT_NEAR(item.FontHeight(), height, height * 1e-3) << scale;
        }
    }
}

TEST(DocumentRealFonts, ScriptsBoldAndStretchChangeTheMeasure)
{
    TFonts fonts;
    const float plain = fonts.Item(FaceFormat(u"Arial")).TextWidth(Paragraph);
    TCharFormat script = FaceFormat(u"Arial"), bold = FaceFormat(u"Arial");
    script.ftScript = -1;
    bold.ftAttr = caBold;
    // Scripts are drawn at 8 points instead of 12.
    EXPECT_NEAR(fonts.Item(script).TextWidth(Paragraph), plain * 8 / 12, plain * 0.02);
    EXPECT_GT(fonts.Item(bold).TextWidth(Paragraph), plain);
    EXPECT_NEAR(fonts.Item(FaceFormat(u"Arial-Condensed")).TextWidth(Paragraph), plain * 0.75, plain * 0.02);
    EXPECT_NEAR(fonts.Item(FaceFormat(u"Arial-Expanded")).TextWidth(Paragraph), plain * 1.25, plain * 0.02);
    EXPECT_NEAR(fonts.Item(FaceFormat(u"Arial", 24)).TextWidth(Paragraph), 2 * plain, plain * 0.02);
}

// Stacked marks typed as base letters and combining marks measure and draw
// as the composed letters do.
TEST(DocumentRealFonts, VietnameseStackedMarks)
{
    const QString composed = QStringLiteral("Tiếng Việt: ẩm ướt, nghệ thuật, Ỗ Ặ Ẫ");
    const QString decomposed = composed.normalized(QString::NormalizationForm_D);
    ASSERT_GT(decomposed.size(), composed.size());
    TFonts fonts;
    for (const char16_t* name : {u"Arial", u"Times New Roman"}) {
        SCOPED_TRACE(QString::fromUtf16(name).toStdString());
        const TFontItem& item = fonts.Item(FaceFormat(name, 24));
        EXPECT_NEAR(item.TextWidth(decomposed), item.TextWidth(composed), 0.5);

        // The marks stand above the letter, within the line.
        const auto ink = [&](const QString& text) {
            test::TSurface surface(400, 160);
            item.TextOut(surface.context, 10, 50, text);
            return test::PaintedBounds(surface.Done(), 64);
        };
        const QRect plain = ink(QStringLiteral("E")), hat = ink(QStringLiteral("Ễ"));
        const QRect stacked = ink(QStringLiteral("Ễ").normalized(QString::NormalizationForm_D));
        EXPECT_LT(hat.top(), plain.top() - 8);
        EXPECT_EQ(hat.bottom(), plain.bottom());
        EXPECT_NEAR(stacked.top(), hat.top(), 2);
        EXPECT_GE(hat.top(), RoundHalfEven((50 - item.Baseline()) * 2) - 2);
    }
}

TEST(DocumentRealFonts, AVietnamesePageForAPerson)
{
    TFonts fonts;
    const float s = fonts.info->eiScale;
    test::TSurface surface(int(600 * s), int(420 * s));
    surface.Canvas().fillRect(QRectF(0, 0, 600 * s, 420 * s), Qt::white);
    float y = 10;
    const QString lines[] = {
        QStringLiteral("Bài 1. Tính nhẩm: 0,3 + 0,7 = 1; ba phần mười."),
        QStringLiteral("Tiếng Việt có dấu chồng: ấ ầ ẩ ẫ ậ · ế ề ể ễ ệ · ố ồ ổ ỗ ộ · ắ ằ ẳ ẵ ặ"),
        QStringLiteral("HOA CÓ DẤU: Ấ Ầ Ẩ Ẫ Ậ Ế Ề Ể Ễ Ệ Ố Ồ Ổ Ỗ Ộ Ắ Ằ Ẳ Ẵ Ặ Ứ Ừ Ử Ữ Ự"),
        QStringLiteral("Tổ hợp: ") + QStringLiteral("ẫ ệ ỗ ặ Ễ Ỗ").normalized(QString::NormalizationForm_D),
    };
    for (const char16_t* name : {u"Times New Roman", u"Arial", u"Arial-Condensed"}) {
        TCharFormat f = FaceFormat(name, 14);
        f.ftColor = 0x402000;
        TFontItem& item = fonts.Item(f);
        for (const QString& line : lines) {
            y += item.FontHeight();
            item.TextOut(surface.context, 10, y, line);
        }
        TCharFormat sub = f;
        sub.ftScript = -1;
        TFontItem& small = fonts.Item(sub);
        y += item.FontHeight();
        const float x = 10 + item.TextOut(surface.context, 10, y, u"Diện tích 12 m");
        small.TextOut(surface.context, x, y, u"2");
        y += 8;
    }
    TFontItem& boxed = fonts.Item(FaceFormat(u"Times New Roman", 12));
    boxed.DrawText(surface.context, QRectF(10, y + 4, 420, 60), Paragraph, 3);
    const QImage& image = surface.Done();
    EXPECT_TRUE(image.save(test::OutputPath(QStringLiteral("documents_vietnamese.png"))));
}

}  // namespace
}  // namespace kv
