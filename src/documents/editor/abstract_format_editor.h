#pragma once

#include "documents/fonts/char_format.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

namespace kv {

class TObjectItem;

// The font description a host's font event gets before a document makes a
// font, and may change: the face, size, style and colours flow back, the
// index and the em size and face are for reading only.
struct TCharFormatHelper {
    QString ftFaceName;
    int16_t ftHeight = 0;  // points
    bool ftBold = false;
    bool ftItalic = false;
    uint32_t ftColor = 0;
    int16_t ftShadow = 0;
    uint32_t ftShadColor = 0;
    int16_t ftScale = 0;  // percent
    int16_t ftScript = 0;
    uint16_t ftUnderline = 0;
    uint32_t ftUnderlineColor = 0;
    uint16_t ftStrikethrough = 0;
    uint32_t ftStrikeColor = 0;
    int32_t ftIndex = 0;  // the font-table entry
    int32_t ftEmSize = 0;
    QString ftEmFontname;
};

using TDocumentCreateFontEvent = std::function<void(QObject* sender, TCharFormatHelper& format)>;

// The owner of a formatted document's layout processor: the control that
// shows it. The processor tells it through these hooks about selection,
// highlight, scrolling, layout and object clicks; each does nothing here,
// so that a processor over a bare editor lays out without effects on
// screen. The document view derives it.
class TAbstractFormatEditor : public QObject {
public:
    using QObject::QObject;

    // Asked whenever the document's font table makes a font.
    TDocumentCreateFontEvent OnCreateFont;

    // What a cleared document's first font becomes: "Times New Roman" at
    // 12 points, scale 100, all else zero.
    static TCharFormat DefaultFontFormat()
    {
        TCharFormat f;
        f.ftFaceName.SetText(u"Times New Roman");
        f.ftHeight = 12;
        f.ftScale = 100;
        return f;
    }

    virtual void SelectionChanged() {}
    virtual void HighlightChanged() {}
    virtual void SelectionStarted() {}
    virtual void SelectionEnded() {}
    // The current character index is set (after a layout, after a find
    // that found nothing) or moved.
    virtual void SetCurrentIndex(int) {}
    virtual void CurrentIndexChanged() {}
    virtual void UpdateScrollbar() {}
    virtual void ScrollToLine(int) {}
    virtual void RefreshContent() {}
    // Brings the characters start .. end into view.
    virtual void ScrollInView(int, int) {}
    // After a layout: the page list again.
    virtual void UpdatePages() {}
    virtual void DoObjectClick(TObjectItem&, int, int) {}
};

}  // namespace kv
