/*
 * Defines how a paragraph format is stored and when two formats count as equal. The Fields methods
 * nest: TParaFormat calls those of its indent, border, bullet and tabs, and their call order is
 * the record's layout. When reading, lengths and spacings are also limited once their fields are
 * in. SameParaFormat compares part by part and stops at the first difference; its rule decides
 * whether the settings of absent borders and bullets matter.
 */
#include "documents/paragraphs/para_format.h"

#include "documents/model/document_limits.h"
#include "platform/field_io.h"

#include <algorithm>
#include <cmath>

namespace kv {

namespace {

constexpr double InchTolerance = 0.009;

bool NearInches(double a, double b)
{
    return std::abs(a - b) <= InchTolerance;
}

// Equal when both read the same written with three decimals.
bool SameToThreeDecimals(double a, double b)
{
    // This rounds instead of measuring the distance: 1.0001 and 1.0004 are equal, yet 1.0004 and
    // 1.0006 are not, as they read 1.000 and 1.001.
    return QString::number(a, 'f', 3).toDouble() == QString::number(b, 'f', 3).toDouble();
}

bool SameEdge(const TBorderEdge& a, const TBorderEdge& b, TParaEquality rule)
{
    if (a.beStyle != b.beStyle)
        return false;
    // Under the Visible rule two edges of style 0 are equal whatever their space and colour; under
    // another rule both must match exactly.
    return (a.beStyle == 0 && rule == TParaEquality::Visible) ||
        (a.beSpace == b.beSpace && a.beColor == b.beColor);
}

bool SameBullet(const TBullet& a, const TBullet& b, TParaEquality rule)
{
    if (a.blPresent != b.blPresent)
        return false;
    // Both are known to be absent here, so under the Visible rule their leftover font, size and
    // colour are ignored.
    if (!a.blPresent && rule == TParaEquality::Visible)
        return true;
    return NearInches(a.blIndent, b.blIndent) && a.blSize == b.blSize && a.blColor == b.blColor &&
        a.blHanging == b.blHanging && a.blFaceName.SameAs(b.blFaceName) && a.blChar == b.blChar;
}

bool SameTab(const TTab& a, const TTab& b)
{
    return SameToThreeDecimals(a.tbPosition, b.tbPosition) && a.tbAlign == b.tbAlign && a.tbLeader == b.tbLeader &&
        a.tbDefault == b.tbDefault;
}

// The rule's value: points up to MaxPoints for "at least" and "exactly",
// a multiple up to as many lines as MaxPoints holds of 12-point text.
uint32_t HeldLineSpacing(uint32_t spacing)
{
    enum : uint32_t { lsAtLeast = 3, lsExactly = 4, lsMultiple = 5, MaxTenths = uint32_t(MaxPoints / 12 * 10) };
    // The low 16 bits hold the rule and the high 16 the value: 0x00140004 is "exactly" with 20
    // points. Rules other than the three listed keep their value, as 0xFFFF is the most it can be.
    const uint32_t rule = spacing & 0xFFFF, value = spacing >> 16;
    uint32_t limit = 0xFFFF;
    if (rule == lsAtLeast || rule == lsExactly)
        limit = uint32_t(MaxPoints);
    else if (rule == lsMultiple)
        limit = MaxTenths;
    return (std::min(value, limit) << 16) | rule;
}

}  // namespace

void TIndent::Fields(TFieldIo& io)
{
    io.F64(inFirst);
    io.F64(inLeft);
    io.F64(inRight);
    // Limits apply to values read, not to those written, and come after the fields so that they do
    // not affect what is taken from the stream.
    if (io.Reads()) {
        inFirst = HeldTo(inFirst, MaxInches);
        inLeft = HeldTo(inLeft, MaxInches);
        inRight = HeldTo(inRight, MaxInches);
    }
}

void TBorderEdge::Fields(TFieldIo& io)
{
    io.U8(beStyle);
    io.F64(beSpace);
    io.U32(beColor);
    if (io.Reads())
        beSpace = HeldTo(beSpace, MaxPoints, 0);
}

void TBorder::Fields(TFieldIo& io)
{
    btLeft.Fields(io);
    btTop.Fields(io);
    btRight.Fields(io);
    btBottom.Fields(io);
}

void TBullet::Fields(TFieldIo& io)
{
    io.Flag(blPresent);
    blFaceName.Fields(io);
    io.U8(blChar);
    io.I16(blSize);
    io.U32(blColor);
    io.Flag(blHanging);
    io.F64(blIndent);
    if (io.Reads())
        blIndent = HeldTo(blIndent, MaxInches, 0);
}

void TTab::Fields(TFieldIo& io)
{
    io.F64(tbPosition);
    io.U8(tbAlign);
    io.U8(tbLeader);
    io.Flag(tbDefault);
    if (io.Reads())
        tbPosition = HeldTo(tbPosition, MaxInches, 0);
}

void TParaFormat::Fields(TFieldIo& io)
{
    ptIndent.Fields(io);
    io.U8(ptAlign);
    ptBorder.Fields(io);
    io.U32(ptShading);
    ptBullet.Fields(io);
    // Every tab slot is stored, used or not, which keeps the number of tabs in a record fixed.
    for (TTab& tab : ptTabs)
        tab.Fields(io);
    io.U16(ptBefore);
    io.U16(ptAfter);
    io.U32(ptLineSpacing);
    io.I32(ptReserved);
    if (io.Reads()) {
        // Compared as doubles, so the limit is not narrowed to 16 bits before the comparison; the
        // result cannot exceed the 16-bit value it came from.
        ptBefore = uint16_t(std::min<double>(ptBefore, MaxPoints));
        ptAfter = uint16_t(std::min<double>(ptAfter, MaxPoints));
        ptLineSpacing = HeldLineSpacing(ptLineSpacing);
    }
}

bool TParaFormat::HasBorder() const
{
    return ptBorder.btLeft.beStyle != 0 || ptBorder.btTop.beStyle != 0 || ptBorder.btRight.beStyle != 0 ||
        ptBorder.btBottom.beStyle != 0;
}

// ptAlign is not compared, so formats that differ in it alone are equal and can share a table
// entry. A paragraph's own alignment is kept in the text, in the byte after its id.
bool SameParaFormat(const TParaFormat& a, const TParaFormat& b, TParaEquality rule)
{
    const TIndent &x = a.ptIndent, &y = b.ptIndent;
    if (!NearInches(x.inFirst, y.inFirst) || !NearInches(x.inLeft, y.inLeft) || !NearInches(x.inRight, y.inRight))
        return false;
    const TBorder &p = a.ptBorder, &q = b.ptBorder;
    if (!SameEdge(p.btLeft, q.btLeft, rule) || !SameEdge(p.btTop, q.btTop, rule) ||
        !SameEdge(p.btRight, q.btRight, rule) || !SameEdge(p.btBottom, q.btBottom, rule))
        return false;
    if (a.ptShading != b.ptShading || !SameBullet(a.ptBullet, b.ptBullet, rule))
        return false;
    if (a.ptBefore != b.ptBefore || a.ptAfter != b.ptAfter || a.ptLineSpacing != b.ptLineSpacing ||
        a.ptReserved != b.ptReserved)
        return false;
    // Tabs are compared slot by slot, so the same tabs in another order make the formats differ.
    // The rule has no effect on them.
    for (int i = 0; i < TabCount; ++i)
        if (!SameTab(a.ptTabs[size_t(i)], b.ptTabs[size_t(i)]))
            return false;
    return true;
}

}  // namespace kv
