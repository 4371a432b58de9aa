#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TByteReader;
struct TDFManFontItem;
class TDibFont;

// A font package (".dfp") holds many bitmap fonts, each of one size and
// style, under a list of font names: a 266-byte header ("KPFD"), 16-byte
// entries and the font files they point at.
constexpr int FontPackageHeaderSize = 266;

struct TDibFontPackageEntry {
    uint16_t Size = 0;
    bool Bold = false;
    bool Italic = false;
    uint32_t Position = 0;  // from the start of the package
    uint32_t DataSize = 0;
};

struct TDibFontPackage {
    QString Fontnames;  // the names separated by ";", blanks trimmed at both ends
    std::vector<TDibFontPackageEntry> Entries;
};

// Reads a package from the reader's position to its end. False, with the
// reader failed and its Error() saying why, when the bytes are not a package
// or an entry points outside them.
bool ReadFontPackage(TByteReader& in, TDibFontPackage& package);

// Loads the font file of `size` bytes at `position` of a file; nullptr with
// the reason in `error` when it cannot be read.
std::unique_ptr<TDibFont> LoadFontAt(const QString& path, uint64_t position, uint32_t size, QString* error);

// One font entry of a registered package.
struct TDibFontAttributes {
    QString FontFile;  // the package as registered, relative to the font path, or the container's path
    int32_t FontSize = 0;
    bool FontBold = false;
    bool FontItalic = false;
    TDFManFontItem* FontObj = nullptr;  // the loaded font of this entry; cleared when it is freed
    uint64_t FilePosition = 0;          // 0: FontFile is a font file of its own
    uint32_t FileSize = 0;
};

// One registered package. Items belong to the manager's font list.
class TDibFontPackageFileItem {
public:
    explicit TDibFontPackageFileItem(const QString& AFontnames);

    void AddItem(TDibFontAttributes* AItem) { Items.push_back(AItem); }
    // Orders the items by size, bold and italic and lists each size once.
    void BuildSizeList();
    // The name followed by ";" occurs in the name list, ignoring case.
    bool Matchname(const QString& AName) const;
    // The largest size not above ASize (the smallest size for anything
    // below it), in the style asked for or else in any style.
    TDibFontAttributes* FindFont(int32_t ASize, bool ABold, bool AItalic) const;
    void SetFontListTo(QStringList& AList) const;
    void SetFontSizeListTo(QStringList& AList) const;

    QString Fontnames;  // the package's names with ";" appended
    QString Sizes;      // each size as 4 digits and ",", ascending: "0012,0016,"
    std::vector<TDibFontAttributes*> Items;
};

// A new font of its own for the caller, from the first entry of the package
// with that size (any size for 0) and style; nullptr when there is none or it
// cannot be read. The package is named as data names it inside a folder
// (through ResolveDataFileName).
std::unique_ptr<TDibFont> LoadFontFromPackage(const QString& folder, QStringView AFile, int32_t ASize, bool ABold,
                                              bool AItalic, QString* error = nullptr);
// The same with the size and style as a text: its digits give the size, "B"
// asks for bold and "I" for italic, in either case.
std::unique_ptr<TDibFont> CreateFontFromPackage(const QString& folder, QStringView AFile, const QString& ASpec,
                                                QString* error = nullptr);

}  // namespace kv
