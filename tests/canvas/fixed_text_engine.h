#pragma once

// A text engine with metrics that can be worked out by hand, so that layout
// tests check geometry to the pixel: at pixel size p every character
// advances p / 2 (bold p × 0.6), a blank p / 4, both times the stretch in
// percent / 100; the ascent is 3/4 p and a line is p high. At 12 points and
// scale 2 (p = 32) a letter is 8 canvas units wide, a blank 4, a line 16
// high with its base line 12 below its top.
// Each drawn character is a filled box from its cell's left to one pixel
// short of its advance, from a quarter of p below the line top to the base
// line, so pictures show where text landed.

#include "canvas/dib_canvas.h"
#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/text_elements.h"
#include "canvas/text_engine.h"

#include <QPainter>
#include <memory>
#include <vector>

namespace kv::test {

struct TDrawnRun {
    QPointF TopLeft;
    QString Text;
    QColor Color;
    TTextEngineFont Font;
};

class TFixedTextEngine : public TTextEngine {
public:
    bool SetFont(const TTextEngineFont& font) override
    {
        if (!(font.PixelSize > 0))
            return false;
        FFont = font;
        return true;
    }
    double Ascent() const override { return FFont.PixelSize * 0.75; }
    double LineHeight() const override { return FFont.PixelSize; }
    double Advance(QChar c) const
    {
        const double stretch = FFont.Stretch / 100.0;
        if (c == u' ')
            return FFont.PixelSize / 4 * stretch;
        return FFont.PixelSize * (FFont.Bold ? 0.6 : 0.5) * stretch;
    }
    double TextWidth(QStringView text) const override
    {
        double w = 0;
        for (QChar c : text)
            w += Advance(c);
        return w;
    }
    std::vector<TTextEngineLine> WrapParagraph(QStringView paragraph, double width) const override
    {
        std::vector<TTextEngineLine> lines;
        qsizetype start = 0;
        while (start < paragraph.size()) {
            qsizetype end = start;
            qsizetype lastBreak = -1;
            double x = 0;
            while (end < paragraph.size()) {
                if (paragraph[end] == u' ')
                    lastBreak = end;
                else if (x + Advance(paragraph[end]) > width && end > start)
                    break;
                x += Advance(paragraph[end]);
                ++end;
            }
            if (end < paragraph.size() && lastBreak >= start)
                end = lastBreak + 1;
            QStringView line = paragraph.mid(start, end - start);
            while (line.endsWith(u' '))
                line.chop(1);
            lines.push_back({start, end - start, TextWidth(line)});
            start = end;
        }
        if (lines.empty())
            lines.push_back({});
        return lines;
    }
    void DrawText(QPainter& painter, QPointF topLeft, QStringView text, const QColor& color) const override
    {
        Runs.push_back({topLeft, text.toString(), color, FFont});
        double x = topLeft.x();
        for (QChar c : text) {
            const double advance = Advance(c);
            if (c != u' ')
                painter.fillRect(QRectF(x, topLeft.y() + FFont.PixelSize / 4, advance - 1, FFont.PixelSize / 2),
                                 color);
            x += advance;
        }
    }

    const TTextEngineFont& Font() const { return FFont; }
    mutable std::vector<TDrawnRun> Runs;

private:
    TTextEngineFont FFont{QStringLiteral("Arial"), 32};
};

// A canvas on the fixed font with a surface of w × h device pixels and an
// open scene; Engine() is the canvas's engine.
struct TFixedCanvas {
    TFixedTextEngine* engine;
    std::unique_ptr<TDibCanvas> canvas;

    explicit TFixedCanvas(int w = 400, int h = 200)
    {
        auto e = std::make_unique<TFixedTextEngine>();
        engine = e.get();
        canvas = std::make_unique<TDibCanvas>(TCanvasQuality::HighQuality, std::move(e));
        canvas->SetCanvasSize(w, h);
        canvas->BeginScene();
    }
    ~TFixedCanvas() { canvas->EndScene(); }
    TDibCanvas& operator*() { return *canvas; }
    TDibCanvas* operator->() { return canvas.get(); }
    // Ends the scene so every draw has landed; the pixels.
    const QImage& Pixels()
    {
        canvas->EndScene();
        return *canvas->Bitmap();
    }
};

}  // namespace kv::test
