#include "documents/fonts/font_item.h"

#include "documents/model/record_io.h"

namespace kv {

namespace {

constexpr TColor NoShadowColor = 0xC0C0C0;

}  // namespace

TFontItem::TFontItem(const TCharFormat& format)
    : FAttributes(format), FEmSize(format.ftHeight), FEmFontname(format.ftFaceName), FEmColor(format.ftColor)
{
}

void TFontItem::Write(TByteWriter& out) const { WriteRecord(out, FAttributes); }

void TFontItem::ResetFont(const TCharFormat& format)
{
    FAttributes = format;
    if (FAttributes.ftShadow == 0)
        FAttributes.ftShadColor = NoShadowColor;
}

}  // namespace kv
