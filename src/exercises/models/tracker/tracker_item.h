#pragma once

#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

class TDibCanvas;

// One named rectangle of a hot-region picture. Its name is what a tap
// reports and what groups regions into one highlighted shape. With extent
// texts on, the text set also carries an answer box: "lead #name# extent
// =answer1\answer2|flags", where "|2" puts the box at the region's right
// edge and "||" makes the region take no answer.
class TTrackerItem {
public:
    const QString& Text() const { return FTextData; }
    // Parses the value when UseExtentText is on; takes it whole otherwise.
    void SetText(const QString& value);
    const QString& LeadingText() const { return FLeadingText; }
    const QString& ExtentText() const { return FExtentText; }
    // Accepted alternatives, each followed by a backslash.
    const QString& Answers() const { return FAnswers; }
    bool Editable() const { return FEditable; }
    // 2: the answer box sits at the region's right edge.
    uint8_t Alignment() const { return FAlignment; }
    // The typed answer was accepted and the name is shown.
    bool ShowText() const { return FShowText; }
    void SetShowText(bool value) { FShowText = value; }
    const QRectF& DrawRegion() const { return FDrawRegion; }

    // Spaces doubled once become single and case is ignored: the answer
    // counts when it is the name or exactly one of the alternatives, never
    // a part of one; an empty answer never counts. An accepted answer stays
    // accepted.
    bool Check(QString st);

    // --- the answer box, on the text canvas in its font ---
    void CalculateDrawingRegion(TDibCanvas& canvas);
    // Where the host's edit goes: the box's answer field, less the offset.
    QRectF GetEditingBounds(TDibCanvas& canvas, QPoint offset) const;
    // The frame while unanswered, the leading text, the name once accepted,
    // the extent text; shifted by the offset.
    void DrawEditBox(TDibCanvas& canvas, QPoint offset, uint32_t borderColor) const;

    bool UseExtentText = false;
    // The stored corners: right() and bottom() are the stored right and
    // bottom edges, which lie outside the region (build it from two points).
    QRect Region;
    bool Contains(float x, float y) const
    {
        return x >= Region.left() && x < Region.right() && y >= Region.top() && y < Region.bottom();
    }
    bool Enabled = true;
    // The number before ":" of a region tied to a span of sound.
    int32_t SoundID = 0;

private:
    float FieldWidth(TDibCanvas& canvas) const;

    QString FTextData;
    QString FLeadingText;
    QString FExtentText;
    bool FShowText = false;
    QString FAnswers;
    bool FEditable = true;
    QRectF FDrawRegion;
    uint8_t FAlignment = 0;
};

}  // namespace kv
