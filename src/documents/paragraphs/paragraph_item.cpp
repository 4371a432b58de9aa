/*
 * Holds one entry of the paragraph table: builds the default format, replaces, compares and scales
 * formats, and writes the record. FAttributes is the state all of this works on; the glyph in
 * FBullet is derived from it and must be dropped whenever the bullet's character or size changes.
 */
#include "documents/paragraphs/paragraph_item.h"

#include "canvas/symbols/symbol_object.h"
#include "documents/model/document_limits.h"
#include "documents/model/record_io.h"

namespace kv {

namespace {

constexpr uint8_t Justified = 3;
constexpr double DefaultEdgeSpace = 2.0;
constexpr TColor NoShading = 0xFFFFFF;
constexpr double DefaultTabStep = 0.5;
constexpr uint8_t DefaultBulletChar = 183;
constexpr double DefaultBulletIndent = 0.3;

}  // namespace

TParagraphItem::TParagraphItem(const TParaFormat& format) : FAttributes(format) {}

// Defined here, where TSymbolObject is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete the glyph.
TParagraphItem::~TParagraphItem() = default;

void TParagraphItem::SetFormat(const TParaFormat& value)
{
    FAttributes = value;
    FBullet.reset();
}

TParaFormat TParagraphItem::DefaultFormat()
{
    TParaFormat f;
    f.ptAlign = Justified;
    for (TBorderEdge* edge : {&f.ptBorder.btLeft, &f.ptBorder.btTop, &f.ptBorder.btRight, &f.ptBorder.btBottom})
        edge->beSpace = DefaultEdgeSpace;
    f.ptShading = NoShading;
    // The stops run from 0 to 25 inches. Marked as default, they are passed over by ScaleTabs and
    // by the preview's ruler.
    for (int i = 0; i < TabCount; ++i)
        f.ptTabs[size_t(i)] = {i * DefaultTabStep, 0, 0, true};
    // The bullet fields are filled in although blPresent stays false, so switching the bullet on
    // gives a usable one.
    f.ptBullet.blFaceName.SetText(u"Symbol");
    f.ptBullet.blChar = DefaultBulletChar;
    f.ptBullet.blHanging = true;
    f.ptBullet.blIndent = DefaultBulletIndent;
    return f;
}

bool TParagraphItem::CompareWith(const TParagraphItem& other) const
{
    return SameParaFormat(FAttributes, other.FAttributes, TParaEquality::Stored);
}

bool TParagraphItem::SameAs(const TParaFormat& format) const
{
    return SameParaFormat(FAttributes, format, TParaEquality::Visible);
}

// The glyph may stay: neither its character nor its size is touched here.
void TParagraphItem::Scale(float value)
{
    // Held as a read record is: the factor is the host's to choose.
    FAttributes.ptIndent.inFirst = HeldTo(FAttributes.ptIndent.inFirst * value, MaxInches);
    FAttributes.ptIndent.inLeft = HeldTo(FAttributes.ptIndent.inLeft * value, MaxInches);
    ScaleTabs(value);
}

void TParagraphItem::ScaleTabs(float value)
{
    for (TTab& tab : FAttributes.ptTabs)
        if (!tab.tbDefault)
            tab.tbPosition = HeldTo(tab.tbPosition * value, MaxInches, 0);
}

void TParagraphItem::Write(TByteWriter& out) const
{
    WriteRecord(out, FAttributes);
}

}  // namespace kv
