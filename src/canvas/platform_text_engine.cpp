#include "canvas/platform_text_engine.h"

#include <QPainter>
#include <QTextLayout>

namespace kv {

namespace {

// 72 dots per inch in dots per metre, as QImage counts resolution.
constexpr int PointDotsPerMeter = 2835;

}  // namespace

TPlatformTextEngine::TPlatformTextEngine()
    : FReference(1, 1, QImage::Format_ARGB32_Premultiplied), FMetrics(FFont)
{
    FReference.setDotsPerMeterX(PointDotsPerMeter);
    FReference.setDotsPerMeterY(PointDotsPerMeter);
    SetFont(TTextEngineFont{QStringLiteral("Arial")});
}

bool TPlatformTextEngine::SetFont(const TTextEngineFont& font)
{
    if (!(font.PixelSize > 0))
        return false;
    QFont f;
    f.setFamilies({font.Family});
    f.setPointSizeF(font.PixelSize);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    // Unhinted advances scale with the size, so text measured at one canvas
    // scale keeps its proportions at another.
    f.setHintingPreference(QFont::PreferNoHinting);
    FFont = f;
    FMetrics = QFontMetricsF(FFont, &FReference);
    return true;
}

double TPlatformTextEngine::Ascent() const
{
    return FMetrics.ascent();
}

double TPlatformTextEngine::LineHeight() const
{
    return FMetrics.ascent() + FMetrics.descent();
}

double TPlatformTextEngine::TextWidth(QStringView text) const
{
    return FMetrics.horizontalAdvance(text.toString());
}

std::vector<TTextEngineLine> TPlatformTextEngine::WrapParagraph(QStringView paragraph, double width) const
{
    std::vector<TTextEngineLine> lines;
    QTextLayout layout(paragraph.toString(), FFont, &FReference);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        lines.push_back({line.textStart(), line.textLength(), line.naturalTextWidth()});
    }
    layout.endLayout();
    if (lines.empty())
        lines.push_back({});
    return lines;
}

void TPlatformTextEngine::DrawText(QPainter& painter, QPointF topLeft, QStringView text, const QColor& color) const
{
    QTextLayout layout(text.toString(), FFont, &FReference);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e7);
    layout.endLayout();
    painter.save();
    painter.setPen(color);
    layout.draw(&painter, topLeft);
    painter.restore();
}

}  // namespace kv
