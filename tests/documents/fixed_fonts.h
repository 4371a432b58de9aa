#pragma once

#include "canvas/fixed_text_engine.h"
#include "documents/document_fixture.h"
#include "documents/fonts/editor_fonts.h"
#include "documents/model/editor_info.h"

#include <QObject>
#include <memory>
#include <vector>

namespace kv::test {

// A document whose font items measure and draw with the fixed-metric
// engine: at 12 points and the document's scale 2 a letter is 8 document
// pixels wide, a space 4, a line 16 high with its base line 12 down.
// Engines keeps each item's engine, in the order the items were given
// their document (entry 0 first).
class TFixedFontsInfo : public TEditorInfo {
public:
    TFixedFontsInfo(TKey key, QObject* editor, const TRectF& boundRect) : TEditorInfo(key, editor, boundRect) {}

    std::unique_ptr<TTextEngine> CreateTextEngine() const override
    {
        auto engine = std::make_unique<TFixedTextEngine>();
        Engines.push_back(engine.get());
        return engine;
    }

    mutable std::vector<TFixedTextEngine*> Engines;
};

// Over a 600 × 400 page; the owner control is `editor`.
inline std::unique_ptr<TFixedFontsInfo> NewFixedDocument(QObject* editor = nullptr)
{
    return TEditorInfo::Create<TFixedFontsInfo>(editor, TRectF{0, 0, 600, 400});
}

}  // namespace kv::test
