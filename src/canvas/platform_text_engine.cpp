/*
 * Measures, wraps and draws text with Qt fonts. SetFont makes one face current, and the metric,
 * width, wrapping and drawing calls use that face until another SetFont succeeds. They follow
 * FFace unchecked, so a face must be set before them. The map and FFace share ownership of a face,
 * so emptying the map leaves the current one alive.
 */
#include "canvas/platform_text_engine.h"

#include "graphics/font/face_fallback.h"

#include <QPainter>
#include <QTextLayout>

namespace kv {

namespace {

// 72 dots per inch in dots per metre, as QImage counts resolution.
constexpr int PointDotsPerMeter = 2835;

// Bounds of the caches: a course page uses a handful of fonts and a few
// hundred words; past these the cache starts again rather than grow.
constexpr qsizetype MaxFaces = 32;
// The bound holds for each face, so 32 faces keep at most 32 × 4096 = 131072 widths between them.
constexpr qsizetype MaxWidthsPerFace = 4096;

}  // namespace

struct TPlatformTextEngine::TFace {
    QFont Font;
    // Must stay declared before Ascent and LineHeight: members are initialised in order of
    // declaration, and both are worked out from it.
    QFontMetricsF Metrics;
    double Ascent;
    double LineHeight;
    mutable QHash<QString, double> Widths;

    TFace(const QFont& font, const QImage& reference)
        : Font(font), Metrics(font, &reference), Ascent(Metrics.ascent()),
          LineHeight(Metrics.ascent() + Metrics.descent())
    {
    }
};

TPlatformTextEngine::TPlatformTextEngine() : FReference(1, 1, QImage::Format_ARGB32_Premultiplied)
{
    // Set before the first SetFont, since a face takes its metrics from this image's resolution
    // when it is built: 2835 × 0.0254 is 72.009, which Qt rounds to 72 dots per inch.
    FReference.setDotsPerMeterX(PointDotsPerMeter);
    FReference.setDotsPerMeterY(PointDotsPerMeter);
    SetFont(TTextEngineFont{QStringLiteral("Arial")});
}

TPlatformTextEngine::~TPlatformTextEngine() = default;

bool TPlatformTextEngine::SetFont(const TTextEngineFont& font)
{
    // Written as a negation so that NaN is refused along with zero and negative sizes; the current
    // face then stays.
    if (!(font.PixelSize > 0))
        return false;
    // Each style has its own bit, so bold with underline gives 1 | 4 = 5 and no two combinations
    // share a key.
    const TFaceKey key{font.Family, font.PixelSize,
                       (font.Bold ? 1 : 0) | (font.Italic ? 2 : 0) | (font.Underline ? 4 : 0) |
                           (font.StrikeOut ? 8 : 0),
                       font.Stretch};
    if (std::shared_ptr<TFace> known = FFaces.value(key)) {
        FFace = std::move(known);
        return true;
    }
    QFont f;
    SetLessonFamily(f, font.Family);
    f.setPointSizeF(font.PixelSize);
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    // A family without a face of that width is drawn scaled to it.
    f.setStretch(font.Stretch);
    // Unhinted advances scale with the size, so text measured at one canvas
    // scale keeps its proportions at another.
    f.setHintingPreference(QFont::PreferNoHinting);
    if (FFaces.size() >= MaxFaces)
        FFaces.clear();
    FFace = std::make_shared<TFace>(f, FReference);
    FFaces.insert(key, FFace);
    return true;
}

double TPlatformTextEngine::Ascent() const
{
    return FFace->Ascent;
}

double TPlatformTextEngine::LineHeight() const
{
    return FFace->LineHeight;
}

double TPlatformTextEngine::TextWidth(QStringView text) const
{
    QHash<QString, double>& widths = FFace->Widths;
    const QString key = text.toString();
    if (const auto it = widths.constFind(key); it != widths.cend())
        return *it;
    if (widths.size() >= MaxWidthsPerFace)
        widths.clear();
    const double width = FFace->Metrics.horizontalAdvance(key);
    widths.insert(key, width);
    return width;
}

std::vector<TTextEngineLine> TPlatformTextEngine::WrapParagraph(QStringView paragraph, double width) const
{
    std::vector<TTextEngineLine> lines;
    QTextLayout layout(paragraph.toString(), FFace->Font, &FReference);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width fills the line with text, so it comes before the reads below and
        // before the next createLine, which goes on where this line ends.
        line.setLineWidth(width);
        lines.push_back({line.textStart(), line.textLength(), line.naturalTextWidth()});
    }
    layout.endLayout();
    // The result has at least one line, even when the layout gives none.
    if (lines.empty())
        lines.push_back({});
    return lines;
}

void TPlatformTextEngine::DrawText(QPainter& painter, QPointF topLeft, QStringView text, const QColor& color) const
{
    QTextLayout layout(text.toString(), FFace->Font, &FReference);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e7);
    layout.endLayout();
    painter.save();
    painter.setPen(color);
    // The layout is drawn from its top left corner, so no ascent is added to y.
    layout.draw(&painter, topLeft);
    painter.restore();
}

}  // namespace kv
