#pragma once

#include "canvas/text_engine.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>

namespace kv {

// The platform's text layout (QFont, QFontMetricsF, QTextLayout) as the
// canvas's second renderer. Fonts are resolved by fontconfig, which gives the
// metric-compatible Liberation faces for "Arial" and "Times New Roman".
class TPlatformTextEngine : public TTextEngine {
public:
    TPlatformTextEngine();

    bool SetFont(const TTextEngineFont& font) override;
    double Ascent() const override;
    double LineHeight() const override;
    double TextWidth(QStringView text) const override;
    std::vector<TTextEngineLine> WrapParagraph(QStringView paragraph, double width) const override;
    void DrawText(QPainter& painter, QPointF topLeft, QStringView text, const QColor& color) const override;

private:
    // Metrics and layouts are made against a 72 dpi device, where a font's
    // point size is its pixel size, so no screen or image resolution can
    // change the sizes the canvas asked for.
    QImage FReference;
    QFont FFont;
    QFontMetricsF FMetrics;
};

}  // namespace kv
