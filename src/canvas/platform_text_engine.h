#pragma once

#include "canvas/text_engine.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <memory>

namespace kv {

// The platform's text layout (QFont, QFontMetricsF, QTextLayout) as the
// canvas's second renderer. Fonts are resolved by fontconfig, which gives the
// metric-compatible Liberation faces for "Arial" and "Times New Roman".
//
// Formatted text switches fonts at every code and measures word by word, so
// the engine keeps each font it was given with its metrics and the widths it
// measured: switching back to a font and measuring a word again cost a look-up,
// not a font match and a text shaping.
class TPlatformTextEngine : public TTextEngine {
public:
    TPlatformTextEngine();
    ~TPlatformTextEngine() override;

    bool SetFont(const TTextEngineFont& font) override;
    double Ascent() const override;
    double LineHeight() const override;
    double TextWidth(QStringView text) const override;
    std::vector<TTextEngineLine> WrapParagraph(QStringView paragraph, double width) const override;
    void DrawText(QPainter& painter, QPointF topLeft, QStringView text, const QColor& color) const override;

private:
    struct TFace;
    struct TFaceKey {
        QString Family;
        double PixelSize;
        int Flags;
        int Stretch;
        bool operator==(const TFaceKey& other) const = default;
        friend size_t qHash(const TFaceKey& key, size_t seed = 0)
        {
            return qHashMulti(seed, key.Family, key.PixelSize, key.Flags, key.Stretch);
        }
    };

    // Metrics and layouts are made against a 72 dpi device, where a font's
    // point size is its pixel size, so no screen or image resolution can
    // change the sizes the canvas asked for.
    QImage FReference;
    QHash<TFaceKey, std::shared_ptr<TFace>> FFaces;
    std::shared_ptr<TFace> FFace;
};

}  // namespace kv
