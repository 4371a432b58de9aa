/*
 * Puts a document's context together and gives its base answers. The constructor creates the parts
 * and rounds the bounds; CreateDefaults then adds the first font and paragraph, once the object is
 * complete, so that a derived context's formats are used. The host hooks do nothing or return
 * empty data, and the line position queries go straight to eiLines.
 */
#include "documents/model/editor_info.h"

#include "canvas/platform_text_engine.h"
#include "documents/fonts/editor_fonts.h"
#include "documents/layout/editor_lines.h"
#include "documents/model/editor_buffer.h"
#include "documents/model/editor_pages.h"
#include "documents/model/hyper_links.h"
#include "documents/objects/editor_objects.h"
#include "documents/paragraphs/editor_paragraphs.h"
#include "documents/paragraphs/paragraph_item.h"
#include "graphics/draw/display_settings.h"
#include "platform/rounding.h"

namespace kv {

namespace {

constexpr int16_t DefaultFontHeight = 14;

// Rounds each edge on its own, so the width may change: edges 0.4 and 1.6 become 0 and 2.
TRect RoundRect(const TRectF& r)
{
    return {RoundHalfEven(r.Left), RoundHalfEven(r.Top), RoundHalfEven(r.Right), RoundHalfEven(r.Bottom)};
}

}  // namespace

// The parts are built in the order the header declares them. Each gets a context whose later
// members are not yet set, so a part's constructor must not use a part declared after its own.
TEditorInfo::TEditorInfo(TKey, QObject* editor, const TRectF& boundRect)
    : eiDocument(editor), eiBuffers(std::make_unique<TEditorBuffer>(*this)),
      eiFonts(std::make_unique<TEditorFonts>(*this)), eiParas(std::make_unique<TEditorParagraphs>(*this)),
      eiObjects(std::make_unique<TEditorObjects>(*this)), eiLines(std::make_unique<TEditorLines>(*this)),
      eiLinks(std::make_unique<THyperLinks>()), eiPages(std::make_unique<TEditorPages>()),
      eiBoundRect(RoundRect(boundRect)), eiScale(ContentScale)
{
}

TEditorInfo::~TEditorInfo() = default;

void TEditorInfo::CreateDefaults()
{
    eiFonts->CreateDefaultFont();
    eiParas->Add(std::make_unique<TParagraphItem>(GetDefaultParaFormat()));
    // Reads entry 0 back, so it has to follow the Add.
    LastBullet = eiParas->GetFormatItem(0)->Format().ptBullet;
}

TCharFormat TEditorInfo::GetDefaultCharFormat() const
{
    TCharFormat f;
    f.ftFaceName.SetText(u"Times New Roman");
    f.ftHeight = DefaultFontHeight;
    return f;
}

TParaFormat TEditorInfo::GetDefaultParaFormat() const
{
    return TParagraphItem::DefaultFormat();
}

std::unique_ptr<TTextEngine> TEditorInfo::CreateTextEngine() const
{
    return std::make_unique<TPlatformTextEngine>();
}

QByteArray TEditorInfo::ObjectGetData(const TObjectInfo&)
{
    return {};
}

void TEditorInfo::ObjectClick(TObjectItem&, int, int) {}

int TEditorInfo::GetLinePos(qsizetype index) const
{
    return eiLines->GetLinePos(index);
}

int TEditorInfo::GetAbsPosition(int line) const
{
    return eiLines->GetAbsPos(line);
}

int TEditorInfo::AbsTopLinePos() const
{
    return eiLines->AbsTopLinePos();
}

}  // namespace kv
