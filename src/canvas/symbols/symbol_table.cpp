/*
 * Loads glyph records from a table file and hands them out by number, counted from 1. The first
 * question about the table reads the whole file, and the result is kept even when opening failed,
 * so a missing file is not tried again at each call. Choosing a file name drops what was read, and
 * the next question reads anew. The fallback circle is built from text in the code and needs no
 * file.
 */
#include "canvas/symbols/symbol_table.h"

#include "database/memo/memo_tool.h"
#include "database/table/odf_file.h"
#include "database/table/odf_obj.h"
#include "database/table/struct_item.h"
#include "platform/ui_thread.h"

#include <QCoreApplication>
#include <QDir>
#include <optional>
#include <vector>

namespace kv {

namespace {

constexpr char16_t FallbackCircle[] =
    u"M81.73828125,144.7265625 C81.73828125,154.622406005859 78.2552032470703,163.05339050293 "
    u"71.2890625,170.01953125 C64.3229141235352,176.98567199707 55.9244766235352,180.46875 "
    u"46.09375,180.46875 C36.1979141235352,180.46875 27.7669258117676,176.98567199707 "
    u"20.80078125,170.01953125 C13.8346347808838,163.05339050293 10.3515625,154.622406005859 "
    u"10.3515625,144.7265625 C10.3515625,134.895843505859 13.8346347808838,126.497398376465 "
    u"20.80078125,119.53125 C27.7669258117676,112.56510925293 36.1979141235352,109.08203125 "
    u"46.09375,109.08203125 C55.9244766235352,109.08203125 64.3229141235352,112.56510925293 "
    u"71.2890625,119.53125 C78.2552032470703,126.497398376465 81.73828125,134.895843505859 "
    u"81.73828125,144.7265625 Z ";

struct TSymbolTableData {
    // Tells a table without records from one that could not be opened, as Glyphs is empty in both
    // cases.
    bool Opened = false;
    std::vector<TSymbolGlyph> Glyphs;
};

struct TSymbolCache {
    QString FileName;                       // empty: beside the program
    std::optional<TSymbolTableData> Table;  // read on first use
};

// Read once for the program, without a lock: equations are laid out on the
// user-interface thread only.
TSymbolCache& Cache()
{
    Q_ASSERT(OnUiThread());
    static TSymbolCache cache;
    return cache;
}

double NumberOf(const TODFFile& table, QStringView field)
{
    const TStructItem* item = table.GetStructOfName(field);
    return item ? item->GetDataValue() : 0.0;
}

TSymbolGlyph MakeGlyph(QString data, double height, double baseline)
{
    TSymbolGlyph glyph;
    glyph.Data = std::move(data);
    // Reads glyph.Data because the parameter has been moved from by now.
    glyph.Outline.SetData(glyph.Data);  // bad text leaves an empty outline
    glyph.Height = float(height);
    glyph.Baseline = float(baseline);
    return glyph;
}

TSymbolTableData ReadTable(const QString& fileName)
{
    TSymbolTableData data;
    TODFObj obj;
    obj.SetFilename(fileName);
    obj.SetActive(true);
    TODFFile* table = obj.Active() ? obj.ODF() : nullptr;
    if (!table)
        return data;
    data.Opened = true;
    const int count = int(std::min<uint32_t>(table->Reccount(), INT32_MAX));
    for (int n = 1; n <= count; ++n) {
        // Reading the memo moves the table to the record, whose numbers follow.
        QString text = ReadMemoAnsiText(obj, n, u"Data");
        // A record with bad text still gets its entry, so record n stays at index n - 1, where
        // FindSymbolGlyph looks for it.
        data.Glyphs.push_back(
            MakeGlyph(std::move(text), NumberOf(*table, u"Height"), NumberOf(*table, u"Baseline")));
    }
    return data;
}

const TSymbolTableData& Table()
{
    TSymbolCache& cache = Cache();
    if (!cache.Table)
        cache.Table = ReadTable(SymbolsFileName());
    return *cache.Table;
}

}  // namespace

// The pointer leads into the cached table and holds only until SetSymbolsFileName drops that
// table.
const TSymbolGlyph* FindSymbolGlyph(int index)
{
    const std::vector<TSymbolGlyph>& glyphs = Table().Glyphs;
    // The lower bound matters for 0, which would pass the size test and then give index -1. With
    // 40 records, 1 and 40 are found, while 0 and 41 give null.
    if (index < 1 || size_t(index) > glyphs.size())
        return nullptr;
    return &glyphs[size_t(index - 1)];
}

const TSymbolGlyph& FallbackSymbolGlyph()
{
    // Built once and kept apart from the table, so this reference outlives a change of file.
    static const TSymbolGlyph circle = MakeGlyph(QString::fromUtf16(FallbackCircle), 245, 201);
    return circle;
}

bool SymbolTableOpened()
{
    return Table().Opened;
}

int SymbolRecordCount()
{
    return int(Table().Glyphs.size());
}

QString SymbolsFileName()
{
    const QString& chosen = Cache().FileName;
    if (!chosen.isEmpty())
        return chosen;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Symbols.oda"));
}

void SetSymbolsFileName(const QString& fileName)
{
    TSymbolCache& cache = Cache();
    cache.FileName = fileName;
    // Dropped even when the name is unchanged, so setting the same name again forces a new read.
    cache.Table.reset();
}

}  // namespace kv
