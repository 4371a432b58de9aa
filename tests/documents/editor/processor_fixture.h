#pragma once

#include "canvas/fixed_text_engine.h"
#include "documents/document_fixture.h"
#include "documents/editor/abstract_format_editor.h"
#include "documents/editor/editor_processor.h"
#include "documents/fonts/editor_fonts.h"
#include "documents/model/editor_buffer.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <memory>

namespace kv::test {

// An owner that writes down each hook the processor calls, with its
// numbers, in order.
class TRecordingEditor : public TAbstractFormatEditor {
public:
    QStringList Calls;

    void SelectionChanged() override { Calls << "SelectionChanged"; }
    void HighlightChanged() override { Calls << "HighlightChanged"; }
    void SelectionStarted() override { Calls << "SelectionStarted"; }
    void SelectionEnded() override { Calls << "SelectionEnded"; }
    void SetCurrentIndex(int value) override { Calls << QStringLiteral("SetCurrentIndex %1").arg(value); }
    void CurrentIndexChanged() override { Calls << "CurrentIndexChanged"; }
    void UpdateScrollbar() override { Calls << "UpdateScrollbar"; }
    void ScrollToLine(int line) override { Calls << QStringLiteral("ScrollToLine %1").arg(line); }
    void RefreshContent() override { Calls << "RefreshContent"; }
    void ScrollInView(int start, int end) override
    {
        Calls << QStringLiteral("ScrollInView %1 %2").arg(start).arg(end);
    }
    void UpdatePages() override { Calls << "UpdatePages"; }
};

// A processor whose fonts measure with the fixed-metric engine.
class TFixedProcessor : public TEditorProcessor {
public:
    TFixedProcessor(TKey key, QObject* document, const TRectF& boundRect, TAbstractFormatEditor& editor)
        : TEditorProcessor(key, document, boundRect, editor)
    {
    }
    std::unique_ptr<TTextEngine> CreateTextEngine() const override { return std::make_unique<TFixedTextEngine>(); }
};

// A processor over `editor` whose font 0 is 12 points (a letter 8 pixels,
// a space 4, a line 16 high), its bounds `width` wide (the text region of
// an unindented line 10 less) and its text from markup, not yet laid out.
inline std::unique_ptr<TFixedProcessor> NewProcessor(TAbstractFormatEditor& editor, QStringView markup,
                                                     int width = 600)
{
    auto p = TEditorInfo::Create<TFixedProcessor>(&editor, TRectF{0, 0, float(width), 400}, editor);
    p->eiFonts->SetDefaultFormat(FaceFormat(u"Times New Roman", 12));
    p->eiBuffers->SetFormatText(markup);
    return p;
}

}  // namespace kv::test
