#include "canvas/equation/equation.h"

#include "canvas/canvas_font.h"
#include "canvas/equation/equation_factory.h"
#include "canvas/equation/equation_fields.h"
#include "canvas/font_id.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "platform/commit_file.h"

#include <QFile>
#include <QSaveFile>
#include <cstring>

namespace kv {

namespace {

// Formulas of the course nest a handful of levels; stored data that nests
// far deeper is damaged, and following it would only exhaust the stack.
constexpr int MaxRowNesting = 64;

// Every element of a binary row needs its type id and two colours.
constexpr qint64 MinElementBytes = 12;
// And of a text row its type id and two colours of at least 3 characters.
constexpr qint64 MinElementChars = 9;

constexpr char FileSignature[12] = "JOVEquation";
constexpr qint64 FileHeaderSize = 26;

// Counts the rows being read on the way down the tree.
class TNestingGuard {
public:
    TNestingGuard() { ++Depth(); }
    ~TNestingGuard() { --Depth(); }
    TNestingGuard(const TNestingGuard&) = delete;
    TNestingGuard& operator=(const TNestingGuard&) = delete;
    bool TooDeep() const { return Depth() > MaxRowNesting; }

private:
    static int& Depth()
    {
        thread_local int depth = 0;
        return depth;
    }
};

// The element count of a row, or -1 when the row cannot be read: the data
// nests too deep, or the count claims more elements than the data holds.
template <class Reader, class Count>
int32_t RowCount(Reader& r, const TNestingGuard& guard, Count readCount, qint64 minElementSize)
{
    if (guard.TooDeep()) {
        r.Fail(QStringLiteral("rows nested too deep"));
        return -1;
    }
    const int32_t count = readCount();
    if (count > r.Remaining() / minElementSize) {
        r.Fail(QStringLiteral("%1 elements claimed, more than the data can hold").arg(count));
        return -1;
    }
    return count;
}

// Reads count elements, each behind its type id, until one names no kind.
template <class Reader, class ReadId, class ReadItem>
void ReadElements(Reader& r, int32_t count, ReadId readId, ReadItem readItem,
                  std::vector<std::unique_ptr<TEquationItem>>& list)
{
    for (int32_t i = 0; i < count && r.Ok(); ++i) {
        const auto id = readId();
        std::unique_ptr<TEquationItem> item = EquationFactory().CreateBlank(id);
        if (!item) {
            // The forms carry no element lengths: nothing after an unknown
            // kind can be found again.
            r.Fail(QStringLiteral("unknown element kind %1").arg(id));
            return;
        }
        readItem(*item);
        list.push_back(std::move(item));
    }
}

}  // namespace

template <class Reader> bool TEquation::Finish(const Reader& r)
{
    FLastError = r.Error();
    return r.Ok();
}

qint64 TEquation::GetObjectSize() const
{
    qint64 size = 4;
    for (const auto& item : FList)
        size += 4 + item->GetObjectSize();
    return size;
}

QByteArray TEquation::SaveToBuffer(const TCanvasFont& font)
{
    QByteArray buffer;
    TByteWriter w(buffer);
    TFontID fontID;
    FontToFontID(font, fontID);
    fontID.Write(w);
    SaveRow(w);
    if (buffer.size() < GetSize())
        buffer.append(QByteArray(GetSize() - buffer.size(), '\0'));
    return buffer;
}

bool TEquation::LoadFromBuffer(QByteArrayView data, TCanvasFont* font)
{
    TByteReader r(data.data(), data.size());
    TFontID fontID;
    if (!fontID.Read(r))
        return Finish(r);
    const bool ok = LoadRow(r);
    if (font)
        SetFontIDToFont(fontID, *font);
    return ok;
}

void TEquation::SaveRow(TByteWriter& w)
{
    w.I32(Count());
    for (auto& item : FList) {
        w.I32(item->ItemStyle());
        item->SaveObj(w);
    }
}

bool TEquation::LoadRow(TByteReader& r)
{
    Initialize();
    const TNestingGuard guard;
    const int32_t count = RowCount(
        r, guard, [&] { return r.I32(); }, MinElementBytes);
    ReadElements(
        r, count, [&] { return r.I32(); }, [&](TEquationItem& item) { item.LoadObj(r); }, FList);
    return Finish(r);
}

void TEquation::Write(TByteWriter& w) const
{
    w.I32(Count());
    for (const auto& item : FList) {
        w.I32(item->ItemStyle());
        item->Write(w);
    }
}

bool TEquation::Read(TByteReader& r)
{
    Initialize();
    const TNestingGuard guard;
    const int32_t count = RowCount(
        r, guard, [&] { return r.I32(); }, MinElementBytes);
    ReadElements(
        r, count, [&] { return r.I32(); }, [&](TEquationItem& item) { item.Read(r); }, FList);
    return Finish(r);
}

bool TEquation::ExportRow(TTextFormWriter& w) const
{
    w.WriteTextInt(Count());
    for (const auto& item : FList) {
        w.WriteTextInt(item->ItemStyle());
        item->ExportObj(w);
    }
    return w.Ok();
}

bool TEquation::ImportRow(TTextFormReader& r)
{
    Initialize();
    const TNestingGuard guard;
    const int32_t count = RowCount(
        r, guard, [&] { return r.ReadTextInt(); }, MinElementChars);
    ReadElements(
        r, count, [&] { return r.ReadTextInt(); }, [&](TEquationItem& item) { item.ImportObj(r); }, FList);
    return Finish(r);
}

bool TEquation::ExportTo(QString& text, qsizetype& index) const
{
    TTextFormWriter w;
    if (!ExportRow(w))
        return false;
    index = std::clamp<qsizetype>(index, 0, text.size());
    text.insert(index, w.Text());
    index += w.Text().size();
    return true;
}

bool TEquation::ImportFrom(QStringView text, qsizetype& index)
{
    TTextFormReader r(text, index);
    const bool ok = ImportRow(r);
    index = r.Index();
    return ok;
}

bool TEquation::SaveToFile(const QString& fileName, const TCanvasFont& font) const
{
    QByteArray body;
    TByteWriter b(body);
    TFontID fontID;
    FontToFontID(font, fontID);
    fontID.Write(b);
    Write(b);

    QByteArray data;
    TByteWriter w(data);
    w.Bytes(FileSignature, sizeof(FileSignature));
    w.U32(EquationVersion2);
    w.U16(uint16_t(Count()));
    w.U32(uint32_t(FileHeaderSize + body.size()));
    w.U32(0);
    w.Bytes(body);

    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(data);
    return CommitFile(file);
}

bool TEquation::LoadFromFile(const QString& fileName, TCanvasFont* font)
{
    const auto refuse = [this](const QString& reason) {
        FLastError = reason;
        return false;
    };
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    const qint64 fileSize = file.size();
    if (fileSize <= FileHeaderSize)
        return refuse(QStringLiteral("%1 bytes, too short for an equation file").arg(fileSize));
    TByteReader r(file);
    char signature[sizeof(FileSignature)] = {};
    r.Read(signature, sizeof(signature));
    r.U32();  // version: older files read the same way
    r.U16();  // element count: the row carries its own
    const uint32_t length = r.U32();
    r.U32();
    if (!r.Ok())
        return refuse(r.Error());
    if (std::memcmp(signature, FileSignature, sizeof(signature)) != 0)
        return refuse(QStringLiteral("byte 0: not the signature of an equation file"));
    if (length != fileSize)
        return refuse(
            QStringLiteral("byte 18: length %1 differs from the file's %2 bytes").arg(length).arg(fileSize));
    TFontID fontID;
    if (!fontID.Read(r))
        return Finish(r);
    const bool ok = Read(r);
    if (font)
        SetFontIDToFont(fontID, *font);
    return ok;
}

}  // namespace kv
