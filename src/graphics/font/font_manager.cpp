/*
 * Registers the entries of font packages and hands out shared, use-counted fonts that are loaded
 * on first request. A request goes from name to package to entry, and from there to a loaded font,
 * which is reused where one exists. Raw pointers tie the three lists together: packages point at
 * entries and entries at loaded fonts, while each list owns its own elements. An entry must
 * therefore be unlinked before its loaded font leaves the list.
 */
#include "graphics/font/font_manager.h"

#include "graphics/files/data_file_name.h"
#include "graphics/font/dib_font.h"
#include "platform/byte_reader.h"
#include "platform/ui_thread.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace kv {

namespace {

constexpr int MaxInfoName = 255;

}  // namespace

// One manager for the whole program, without a lock: fonts are loaded and
// shared on the user-interface thread only.
TDibFontManager& FontManager()
{
    Q_ASSERT(OnUiThread());
    static TDibFontManager manager;
    return manager;
}

TDibFontManager::~TDibFontManager() = default;

void TDibFontManager::Empty()
{
    // Users keep the fonts they hold; the manager only forgets them.
    FPackageList.clear();
    // The lists are cleared together, users before what they point at; dropping the entries or the
    // loaded fonts alone would leave dangling pointers in the others.
    FFontList.clear();
    FObjList.clear();
}

void TDibFontManager::RegisterPackage(const TDibFontPackage& package, const QString& fontFile, uint64_t base)
{
    auto item = std::make_unique<TDibFontPackageFileItem>(package.Fontnames);
    for (const TDibFontPackageEntry& e : package.Entries) {
        auto entry = std::make_unique<TDibFontAttributes>();
        entry->FontFile = fontFile;
        entry->FontSize = e.Size;
        entry->FontBold = e.Bold;
        entry->FontItalic = e.Italic;
        // Made absolute within the file: an entry at 300 in a package that starts at 30 in its
        // container is found at 330. A package file of its own has base 0.
        entry->FilePosition = base + e.Position;
        entry->FileSize = e.DataSize;
        // The package keeps a plain pointer. It stays good when the list grows, because the entry
        // itself does not move.
        item->AddItem(entry.get());
        FFontList.push_back(std::move(entry));
    }
    // Has to follow the last AddItem, since FindFont chooses from the size list built here.
    item->BuildSizeList();
    FPackageList.push_back(std::move(item));
}

void TDibFontManager::RegisterFontPackage(const QString& AFilename)
{
    const QString path = ResolveDataFileName(FFontPath, AFilename);
    if (path.isEmpty()) {
        FLastError = RefusedDataFileName(FFontPath, AFilename);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        FLastError = QStringLiteral("cannot open %1").arg(file.fileName());
        return;
    }
    TByteReader in(file);
    TDibFontPackage package;
    // The name is stored as given, and FullPath resolves it against the font folder when a font is
    // loaded.
    if (ReadFontPackage(in, package))
        RegisterPackage(package, AFilename, 0);
    else
        FLastError = QStringLiteral("%1: %2").arg(file.fileName(), in.Error());
}

void TDibFontManager::AutoRegisterPackages(const QString& APath)
{
    FFontPath = APath;
    if (APath.isEmpty())
        return;
    Empty();
    FFontPath = DataFolderPath(FFontPath);
    // Sorting by name fixes the registration order, and with it which package answers when two
    // list the same name.
    const QStringList names =
        QDir(FFontPath).entryList({QStringLiteral("*.dfp")}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QString& name : names)
        RegisterFontPackage(name);
}

void TDibFontManager::GetFontList(QStringList& List) const
{
    // Names are appended without a check, so one listed by two packages appears twice.
    for (const auto& package : FPackageList)
        package->SetFontListTo(List);
}

void TDibFontManager::GetSizeListOfFont(const QString& AFontname, QStringList& List) const
{
    for (const auto& package : FPackageList)
        if (package->Matchname(AFontname))
            package->SetFontSizeListTo(List);
}

TDibFontAttributes* TDibFontManager::FindEntry(const QString& AName, int32_t ASize, bool ABold, bool AItalic) const
{
    const auto ask = [&](const QString& name) -> TDibFontAttributes* {
        const auto package = std::find_if(FPackageList.begin(), FPackageList.end(),
                                          [&](const auto& p) { return p->Matchname(name); });
        return package == FPackageList.end() ? nullptr : (*package)->FindFont(ASize, ABold, AItalic);
    };
    // The second question is asked when no package lists the name, or when the first that does has
    // no entries. A missing size or style does not lead here, as FindFont settles for the nearest
    // it has.
    TDibFontAttributes* entry = ask(AName);
    return entry ? entry : ask(QStringLiteral("Arial"));
}

// Container entries carry the container's full path; package entries are
// relative to the package folder.
QString TDibFontManager::FullPath(const QString& fontFile) const
{
    return QFileInfo(fontFile).isAbsolute() ? fontFile : ResolveDataFileName(FFontPath, fontFile);
}

std::unique_ptr<TDFManFontItem> TDibFontManager::LoadItem(const TDibFontAttributes& entry)
{
    const QString path = FullPath(entry.FontFile);
    auto item = std::make_unique<TDFManFontItem>();
    // A position other than 0 means a piece of a package or container; 0 means that the file as a
    // whole is one font.
    if (entry.FilePosition != 0) {
        item->FontObj = LoadFontAt(path, entry.FilePosition, entry.FileSize, &FLastError);
        item->FontFile = entry.FontFile;
        item->Position = entry.FilePosition;
        item->Size = entry.FileSize;
    } else if (QFileInfo::exists(path)) {
        auto font = std::make_shared<TDibFont>();
        if (font->LoadFromFile(FFontPath, entry.FontFile))
            item->FontObj = std::move(font);
        else
            FLastError = QStringLiteral("%1: %2").arg(path, font->LastError());
        item->FontFile = QFileInfo(path).fileName();
    } else {
        FLastError = path.isEmpty() ? RefusedDataFileName(FFontPath, entry.FontFile)
                                    : QStringLiteral("%1 does not exist").arg(path);
    }
    // Whichever branch failed, no item without a font gets into FObjList.
    return item->FontObj ? std::move(item) : nullptr;
}

std::shared_ptr<TDibFont> TDibFontManager::CreateFont(const QString& AName, int32_t ASize, bool ABold,
                                                      bool AItalic)
{
    // Cleared first, so that nullptr with an empty LastError means no entry was found.
    FLastError.clear();
    TDibFontAttributes* entry = FindEntry(AName, ASize, ABold, AItalic);
    if (!entry)
        return nullptr;
    if (!entry->FontObj) {
        // Another entry may have loaded the same data already, for instance when a package was
        // registered twice. File and position together identify it.
        const auto loaded = std::find_if(FObjList.begin(), FObjList.end(), [&](const auto& item) {
            return item->FontFile.compare(entry->FontFile, Qt::CaseInsensitive) == 0 &&
                item->Position == entry->FilePosition;
        });
        if (loaded != FObjList.end()) {
            entry->FontObj = loaded->get();
            ++entry->FontObj->UsedCount;
        } else {
            auto item = LoadItem(*entry);
            if (!item)
                return nullptr;
            // A new item starts with a use count of 1, which stands for this request, so it is not
            // raised here.
            entry->FontObj = item.get();
            FObjList.push_back(std::move(item));
        }
    } else {
        ++entry->FontObj->UsedCount;
    }
    // The font is shared, so these fields describe the latest request to all its holders. They
    // take the values asked for, not the entry's: 13 served by a 12 entry is recorded as 13.
    TDibFont& font = *entry->FontObj->FontObj;
    font.FontInfo.dfiName = AName.left(MaxInfoName);
    font.FontInfo.dfiSize = ASize;
    font.FontInfo.dfiBold = ABold;
    font.FontInfo.dfiItalic = AItalic;
    font.FontInfo.dfiInfoIsValid = true;
    return entry->FontObj->FontObj;
}

void TDibFontManager::DeleteFont(const TDibFont* AFont)
{
    if (!AFont)
        return;
    const auto found = std::find_if(FObjList.begin(), FObjList.end(),
                                    [AFont](const auto& item) { return item->FontObj.get() == AFont; });
    if (found == FObjList.end())
        return;
    TDFManFontItem* item = found->get();
    if (--item->UsedCount > 0) {
        item->FontObj->Clean();
        return;
    }
    // Several entries can share the item; one left pointing at it would make the next CreateFont
    // use freed memory.
    for (const auto& entry : FFontList)
        if (entry->FontObj == item)
            entry->FontObj = nullptr;
    FObjList.erase(found);
}

}  // namespace kv
