/*
 * Copies table structures and records between tables, matching fields by name. CopyTo creates the
 * new file through CopyStructureTo, opens it and appends one record for each logical position of
 * this table; AppendFrom adds another table's undeleted records to this one. Both build the field
 * pairs once before their loop and hand them to CopyRecordFrom, which sends each pair through
 * CopyFieldFrom. Values go into the current record of the receiving table, so a blank record has
 * to be appended before the fields are copied.
 */
#include "database/table/odf_file.h"
#include "database/table/odf_structure.h"
#include "database/table/struct_item.h"
#include "graphics/text/narrow_buffer.h"

namespace kv {

namespace {

// Applies only where text changes between 8-bit and UTF-16; text that keeps its encoding is handed
// to the setter whole.
constexpr int MaxCopiedText = 255;

bool IsNumber(uint8_t type)
{
    switch (type) {
    case ftByte:
    case ftWord:
    case ftSmallInt:
    case ftLongInt:
    case ftReal:
    case ftFloat: return true;
    default: return false;
    }
}

// The code of the first character of a text or character field.
int FirstCode(const TStructItem& f)
{
    switch (f.FieldType()) {
    case ftAnsiString: {
        const QByteArrayView text = f.FsView();
        // The cast keeps codes above 127 positive where char is signed: byte 0xE9 gives 233, not
        // -23.
        return text.isEmpty() ? 0 : uint8_t(text[0]);
    }
    case ftWideString: {
        const QString text = f.Fu();
        return text.isEmpty() ? 0 : text[0].unicode();
    }
    default: return f.Fc();
    }
}

}  // namespace

bool TODFFile::CopyStructureTo(const QString& AName)
{
    if (!odfStructure)
        return false;
    auto copy = std::make_unique<TODFStructure>();
    for (int i = 0; i < odfStructure->Count(); ++i)
        if (odfStructure->GetItem(i)->UsedField())
            copy->AddItem(TStructItem::CreateFrom(odfStructure->GetItem(i)->FieldInfo()));
    // CreateNew needs assigned positions, and leaving out unused fields changes where the later
    // ones lie.
    copy->UpdatePosition();
    const auto created = CreateNew(AName, std::move(copy));
    // A missing memo file counts as failure too, because odfNoMemo is negative like odfNoTable.
    if (created->State() >= 0)
        return true;
    // The message already begins with the new file's name, so it goes through Report and not
    // ReportError, which would put this table's name in front.
    Report(created->LastError());
    return false;
}

// One field's value from a field of the same name in another table, by the
// pair of types; pairs without a conversion copy nothing. Numbers going into
// integer fields are rounded half to even and keep the field's width.
void TODFFile::CopyFieldFrom(TODFFile& source, const TStructItem& from, TStructItem& to, QByteArray& memo)
{
    const uint8_t s = from.FieldType(), d = to.FieldType();
    const bool textSource = s == ftAnsiString || s == ftWideString;
    if (s == ftMemo && d == ftMemo) {
        // Nothing is saved for a damaged or an empty memo, so the target field then stays as the
        // blank record left it.
        if (source.ReadMemoInto(from, memo) && !from.Fm().IsEmpty())
            SaveMemoOf(to, memo, from.Fm().mfStyle);
    } else if (s == ftAnsiString && d == ftAnsiString) {
        to.SetFs(from.FsView());
    } else if (s == ftAnsiString && d == ftWideString) {
        to.SetFu(PAnsiToStr(from.FsView()).left(MaxCopiedText));
    } else if (s == ftWideString && d == ftWideString) {
        to.SetFu(from.Fu());
    } else if (s == ftWideString && d == ftAnsiString) {
        // The extra byte leaves room for the NUL after 255 characters.
        char text[MaxCopiedText + 1];
        StrToAnsiBuffer(from.Fu(), text, sizeof text, MaxCopiedText);
        to.SetFs(text);
    } else if ((s == ftChar || textSource) && d == ftChar) {
        to.SetFc(uint8_t(FirstCode(from)));
    } else if ((s == ftChar || textSource) && IsNumber(d)) {
        // The number is the character's code, not the value the text spells: "7" gives 55.
        to.SetValue(FirstCode(from));
    } else if (IsNumber(s) && IsNumber(d)) {
        to.SetValue(from.GetDataValue());
    } else if (s == ftLogical && d == ftLogical) {
        to.SetFlog(from.Flog());
    } else if (s == ftDate && d == ftDate) {
        to.SetFd(from.Fd());
    }
}

TODFFile::TFieldPairs TODFFile::FieldPairs(const TODFFile& source) const
{
    TFieldPairs pairs;
    for (int i = 0; i < odfStructure->Count(); ++i) {
        TStructItem* to = odfStructure->GetItem(i);
        // The pairs hold plain pointers into both structures, so both tables must stay open and
        // keep their structures while the pairs are in use.
        if (const TStructItem* from = source.GetStructOfName(to->Fieldname()))
            pairs.emplace_back(from, to);
    }
    return pairs;
}

void TODFFile::CopyRecordFrom(TODFFile& source, const TFieldPairs& pairs, QByteArray& memo)
{
    for (const auto& [from, to] : pairs)
        CopyFieldFrom(source, *from, *to, memo);
}

bool TODFFile::CopyTo(const QString& AFile, const TODFProcessingViewProc& viewProcessing)
{
    if (odfState != odfOk || !CopyStructureTo(AFile))
        return false;
    TODFFile target(AFile, odfOpenReadWrite);
    if (target.State() != odfOk)
        return false;
    const TFieldPairs pairs = target.FieldPairs(*this);
    QByteArray memo;
    const uint32_t count = Reccount();
    for (uint32_t k = 1; k <= count; ++k) {
        // A failure stops the copy but leaves the records appended so far in the new file.
        if (!Go(k) || !target.AppendBlank())
            return false;
        target.CopyRecordFrom(*this, pairs, memo);
        if (viewProcessing)
            viewProcessing(int32_t(k), int32_t(count));
    }
    return true;
}

bool TODFFile::AppendFrom(TODFFile& AODF, const TODFProcessingViewProc& viewProcessing)
{
    if (odfState != odfOk || ReadOnly())
        return false;
    const TFieldPairs pairs = FieldPairs(AODF);
    QByteArray memo;
    const uint32_t count = AODF.Reccount();
    for (uint32_t k = 1; k <= count; ++k) {
        if (!AODF.Go(k))
            return false;
        if (!AODF.Deleted()) {
            if (!AppendBlank())
                return false;
            CopyRecordFrom(AODF, pairs, memo);
        }
        // Deleted records are reported too, so the progress runs up to count even when some are
        // passed over.
        if (viewProcessing)
            viewProcessing(int32_t(k), int32_t(count));
    }
    return true;
}

}  // namespace kv
