/*
 * Parses font packages, picks the entry that suits a size and style, and loads its font from the
 * bytes the entry points at. There are two ways in: registered packages keep sorted entries and
 * serve the nearest size, while the folder functions read a package afresh on each call and want
 * an exact match. Both end in the same loader, which needs a position counted from the start of
 * the file.
 */
#include "graphics/font/font_package.h"

#include "graphics/files/data_file_name.h"
#include "graphics/font/dib_font.h"
#include "graphics/text/narrow_buffer.h"
#include "graphics/text/number_text.h"
#include "platform/byte_reader.h"
#include "platform/code_page.h"

#include <QFile>
#include <algorithm>
#include <tuple>

namespace kv {

namespace {

// With the header size (2), the signature (4) and the entry count (2) this makes up the 266 bytes
// of the header. Only the first 255 bytes of the field are read as names.
constexpr int NamesBytes = 258;
constexpr int NamesChars = 255;

// Four digits are the least, not the most: 12 gives "0012," and 12000 gives "12000,". Readers
// split at the comma, so the width does not matter to them.
QString SizeKey(int32_t size)
{
    return QStringLiteral("%1,").arg(size, 4, 10, QLatin1Char('0'));
}

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

}  // namespace

// On failure the package may already hold the entries read so far, so callers use it only after
// true.
bool ReadFontPackage(TByteReader& in, TDibFontPackage& package)
{
    package = {};
    const qint64 start = in.Pos();
    // Taken before the header is read, because entry positions count from the start of the
    // package.
    const uint64_t size = uint64_t(in.Remaining());
    if (!in.Require(FontPackageHeaderSize, u"font package header"))
        return false;
    const uint16_t headerSize = in.U16();
    const QByteArray magic = in.Bytes(4);
    const QByteArray names = in.Bytes(NamesBytes);
    const uint16_t count = in.U16();
    if (headerSize != FontPackageHeaderSize)
        return in.FailAt(start, QStringLiteral("header size %1, not 266").arg(headerSize));
    if (magic != "KPFD")
        return in.FailAt(start + 2,
                         QStringLiteral("signature \"%1\" is no font package's").arg(NarrowToString(magic)));
    // An entry is 2 + 1 + 1 + 4 + 4 + 4 = 16 bytes, and the table must be there in full before the
    // loop reads it.
    if (!in.Require(uint64_t(count) * 16, QStringLiteral("%1 font entries").arg(count)))
        return false;
    for (int i = 0; i < count; ++i) {
        const qint64 at = in.Pos();
        TDibFontPackageEntry e;
        e.Size = in.U16();
        e.Bold = in.U8() != 0;
        e.Italic = in.U8() != 0;
        in.Skip(4);
        e.Position = in.U32();
        e.DataSize = in.U32();
        // Added in 64 bits: in 32 bits, 4294967000 + 1000 would wrap to 704 and pass.
        if (uint64_t(e.Position) + e.DataSize > size)
            return in.FailAt(at,
                             QStringLiteral("font %1: %2 bytes at %3 run past the %4 bytes of the package")
                                 .arg(i)
                                 .arg(e.DataSize)
                                 .arg(e.Position)
                                 .arg(size));
        package.Entries.push_back(e);
    }
    package.Fontnames = ArrayToStr(QByteArrayView(names).first(NamesChars)).trimmed();
    return in.Ok();
}

std::unique_ptr<TDibFont> LoadFontAt(const QString& path, uint64_t position, uint32_t size, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("cannot open %1").arg(path));
        return nullptr;
    }
    if (position + size > uint64_t(file.size()) || !file.seek(qint64(position))) {
        SetError(error, QStringLiteral("%1: font data past the end of the file").arg(path));
        return nullptr;
    }
    auto font = std::make_unique<TDibFont>();
    if (!font->LoadFromStream(file, size)) {
        SetError(error, QStringLiteral("%1: %2").arg(path, font->LastError()));
        return nullptr;
    }
    return font;
}

// The added ";" lets Matchname find the last name too, as it looks for a name together with its
// separator.
TDibFontPackageFileItem::TDibFontPackageFileItem(const QString& AFontnames) : Fontnames(AFontnames + u';') {}

void TDibFontPackageFileItem::BuildSizeList()
{
    // Within a size the order is regular, italic, bold, bold italic, as false sorts before true.
    // Equal entries keep their order in the package, so the earlier one is found first.
    std::stable_sort(Items.begin(), Items.end(), [](const TDibFontAttributes* a, const TDibFontAttributes* b) {
        return std::tuple(a->FontSize, a->FontBold, a->FontItalic) <
            std::tuple(b->FontSize, b->FontBold, b->FontItalic);
    });
    Sizes.clear();
    // Sorting has put equal sizes side by side, so comparing with the item before is enough: 12,
    // 12, 16 gives "0012,0016,".
    for (size_t i = 0; i < Items.size(); ++i)
        if (i == 0 || Items[i]->FontSize != Items[i - 1]->FontSize)
            Sizes += SizeKey(Items[i]->FontSize);
}

bool TDibFontPackageFileItem::Matchname(const QString& AName) const
{
    // The ";" keeps "Arial" from matching "Arial Narrow;".
    return Fontnames.toLower().contains(AName.toLower() + u';');
}

TDibFontAttributes* TDibFontPackageFileItem::FindFont(int32_t ASize, bool ABold, bool AItalic) const
{
    const QStringList listed = Sizes.split(u',', Qt::SkipEmptyParts);
    if (listed.isEmpty())
        return nullptr;
    // The list is ascending: the last size not above ASize serves it, and the
    // smallest serves anything below.
    int32_t size = listed.front().toInt();
    // With 12, 16 and 24 listed, 20 is served by 16, 30 by 24 and 8 by 12.
    for (const QString& s : listed)
        if (s.toInt() <= ASize)
            size = s.toInt();
    const auto first = [&](bool anyStyle) -> TDibFontAttributes* {
        for (TDibFontAttributes* item : Items)
            if (item->FontSize == size && (anyStyle || (item->FontBold == ABold && item->FontItalic == AItalic)))
                return item;
        return nullptr;
    };
    TDibFontAttributes* styled = first(false);
    // The size wins over the style: if the size chosen has no such style, its first item is taken,
    // which is the regular one where there is one.
    return styled ? styled : first(true);
}

void TDibFontPackageFileItem::SetFontListTo(QStringList& AList) const
{
    for (const QString& name : Fontnames.split(u';')) {
        const QString trimmed = name.trimmed();
        // The ";" added at the end always yields an empty last part, which must not be listed as a
        // name.
        if (!trimmed.isEmpty())
            AList.append(trimmed);
    }
}

void TDibFontPackageFileItem::SetFontSizeListTo(QStringList& AList) const
{
    // Going through a number drops the leading zeros, so "0012" is listed as "12".
    for (const QString& s : Sizes.split(u',', Qt::SkipEmptyParts))
        AList.append(QString::number(StrValueToInt(s)));
}

std::unique_ptr<TDibFont> LoadFontFromPackage(const QString& folder, QStringView AFile, int32_t ASize, bool ABold,
                                              bool AItalic, QString* error)
{
    const QString path = ResolveDataFileName(folder, AFile);
    if (path.isEmpty()) {
        SetError(error, RefusedDataFileName(folder, AFile));
        return nullptr;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("cannot open %1").arg(path));
        return nullptr;
    }
    TByteReader in(file);
    TDibFontPackage package;
    if (!ReadFontPackage(in, package)) {
        SetError(error, QStringLiteral("%1: %2").arg(path, in.Error()));
        return nullptr;
    }
    // Entries are tried in the order of the file and without a nearest size: 13 does not find a
    // 12. A negative size matches nothing, and if the matching entry cannot be loaded, no other is
    // tried.
    for (const TDibFontPackageEntry& e : package.Entries)
        if (e.Bold == ABold && e.Italic == AItalic && (ASize == 0 || (ASize > 0 && e.Size == ASize)))
            return LoadFontAt(path, e.Position, e.DataSize, error);
    SetError(error, QStringLiteral("%1 holds no font of that size and style").arg(path));
    return nullptr;
}

std::unique_ptr<TDibFont> CreateFontFromPackage(const QString& folder, QStringView AFile, const QString& ASpec,
                                                QString* error)
{
    const QString spec = ASpec.trimmed().toUpper();
    int64_t size = 0;
    // All digits join into one number wherever they stand, so "12B" is 12 in bold, and "B" alone
    // leaves 0, any size in bold. The cap at each step keeps a long run of digits from overflowing
    // and lets the result fit the cast below.
    for (QChar c : spec)
        if (c >= u'0' && c <= u'9')
            size = std::min<int64_t>(size * 10 + (c.unicode() - u'0'), INT32_MAX);
    return LoadFontFromPackage(folder, AFile, int32_t(size), spec.contains(u'B'), spec.contains(u'I'), error);
}

}  // namespace kv
