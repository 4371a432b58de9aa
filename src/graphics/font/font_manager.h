#pragma once

#include "graphics/font/font_package.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TDibFont;

// One loaded, shared font. The manager keeps one reference; every user that
// asked for it holds another, so giving a font back never frees it under a
// user that still draws with it.
struct TDFManFontItem {
    QString FontFile;  // the package file, or the font file's name without folder
    std::shared_ptr<TDibFont> FontObj;
    uint64_t Position = 0;  // of the data in the package; 0 for a font file
    uint32_t Size = 0;      // of the data; 0 for a font file
    int32_t UsedCount = 1;
};

// Keeps font packages and shares their fonts by name, size and style with use
// counts. Nothing in the player registers a package, so its requests answer
// none and callers draw with the platform's text layout instead.
class TDibFontManager {
public:
    TDibFontManager() = default;
    TDibFontManager(const TDibFontManager&) = delete;
    TDibFontManager& operator=(const TDibFontManager&) = delete;
    ~TDibFontManager();

    // The best entry of the first package listing the name, else of the first
    // package listing "Arial"; the same font again for the same entry.
    std::shared_ptr<TDibFont> CreateFont(const QString& AName, int32_t ASize, bool ABold, bool AItalic);
    // Gives back one use of a shared font; a font the manager does not hold
    // changes nothing.
    void DeleteFont(const TDibFont* AFont);

    // Registers the package FontPath() + AFilename; anything that is not a
    // whole package registers nothing.
    void RegisterFontPackage(const QString& AFilename);
    // Makes APath the package folder and registers every ".dfp" in it, after
    // forgetting every package registered before.
    void AutoRegisterPackages(const QString& APath);
    // Registers every package of a container file (font_container.cpp).
    void RegisterFromContainer(const QString& AFilename);
    static bool CreateContainer(const QString& AFilename, const QStringList& AFileList);
    static bool CreateContainerFromPath(const QString& APath, const QString& AFilename);

    void GetFontList(QStringList& List) const;
    void GetSizeListOfFont(const QString& AFontname, QStringList& List) const;

    const QString& FontPath() const { return FFontPath; }
    const std::vector<std::unique_ptr<TDibFontPackageFileItem>>& PackageList() const { return FPackageList; }
    const std::vector<std::unique_ptr<TDibFontAttributes>>& FontList() const { return FFontList; }
    const std::vector<std::unique_ptr<TDFManFontItem>>& ObjList() const { return FObjList; }
    // Why the last CreateFont answered none although an entry was found, or
    // why a package was left out since: "<file>: byte N: reason".
    const QString& LastError() const { return FLastError; }

private:
    void Empty();
    void RegisterPackage(const TDibFontPackage& package, const QString& fontFile, uint64_t base);
    TDibFontAttributes* FindEntry(const QString& AName, int32_t ASize, bool ABold, bool AItalic) const;
    QString FullPath(const QString& fontFile) const;
    std::unique_ptr<TDFManFontItem> LoadItem(const TDibFontAttributes& entry);

    std::vector<std::unique_ptr<TDibFontPackageFileItem>> FPackageList;
    std::vector<std::unique_ptr<TDibFontAttributes>> FFontList;
    std::vector<std::unique_ptr<TDFManFontItem>> FObjList;
    QString FFontPath;
    QString FLastError;
};

// The one manager of the process.
TDibFontManager& FontManager();

}  // namespace kv
