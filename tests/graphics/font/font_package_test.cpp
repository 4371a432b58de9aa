/*
 * Checks how a font package is read, searched and loaded. One group parses bytes in memory and
 * compares the exact error text; another searches a package object built by hand; the last writes
 * package files and loads single fonts from them. The two ways of choosing a font differ: FindFont
 * settles for a near size and another style, whereas LoadFontFromPackage wants the exact style
 * and, unless the size is 0, the exact size.
 */
#include "graphics/font/dib_font_builder.h"

#include "graphics/font/font_package.h"
#include "platform/byte_reader.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace kv;
using namespace kv::test;

namespace {

// The file closes on return, so its content is complete before a loader opens the path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// A registered package built by hand: its entries as the manager makes them.
struct TPackageFixture {
    // The package is given plain pointers, and Entries owns the objects. Moving a unique_ptr into
    // the vector does not move the entry it points to, so those pointers stay valid as the vector
    // grows.
    explicit TPackageFixture(const std::vector<std::tuple<int, bool, bool>>& styles)
        : Package(QStringLiteral("Arial"))
    {
        for (const auto& [size, bold, italic] : styles) {
            auto entry = std::make_unique<TDibFontAttributes>();
            entry->FontSize = size;
            entry->FontBold = bold;
            entry->FontItalic = italic;
            Package.AddItem(entry.get());
            Entries.push_back(std::move(entry));
        }
        // Runs after the last AddItem, so that the size list covers all entries.
        Package.BuildSizeList();
    }
    // Declared before Package, so it is destroyed after it and the package never outlives the
    // entries it points to.
    std::vector<std::unique_ptr<TDibFontAttributes>> Entries;
    TDibFontPackageFileItem Package;
};

}  // namespace

// The spaces around the name list are trimmed. Font data begins after the 266-byte header and two
// 16-byte entries, at 298, and the second font follows directly on the first.
TEST(FontPackage, HeaderAndEntriesAreRead)
{
    const QByteArray bytes = PackageFile(
        "  Arial;Tahoma  ", {{12, false, false, TaggedFont(12, "A")}, {16, true, true, TaggedFont(16, "B")}});
    TByteReader in(bytes);
    TDibFontPackage package;
    ASSERT_TRUE(ReadFontPackage(in, package));
    EXPECT_EQ(package.Fontnames, u"Arial;Tahoma");
    ASSERT_EQ(package.Entries.size(), 2u);
    EXPECT_EQ(package.Entries[1].Size, 16);
    EXPECT_TRUE(package.Entries[1].Bold);
    EXPECT_TRUE(package.Entries[1].Italic);
    EXPECT_EQ(package.Entries[0].Position, 266u + 32);
    EXPECT_EQ(package.Entries[1].Position, 266u + 32 + package.Entries[0].DataSize);
}

TEST(FontPackage, OnlyWholePackagesAreRead)
{
    // Each variant damages one thing in an otherwise good package, so that the message can be tied
    // to a single check.
    const QByteArray good = PackageFile("Arial", {{12, false, false, TaggedFont(12, "A")}});
    QByteArray headerSize = good;
    // The size is a little-endian 16-bit value, 266 = 0x010A. Clearing its high byte leaves 0x0A.
    headerSize[1] = 0;  // 10 instead of 266
    QByteArray magic = good;
    magic[5] = 'E';
    // Keeps the header and one entry, then sets the count at byte 264 to 2. That asks for 32 bytes
    // of entries where 16 remain.
    QByteArray countPastEnd = good.left(266 + 16);
    countPastEnd[264] = char(2);
    // With one entry the data starts at 266 + 16 = 282, and dropping the last byte of the file
    // makes it run one byte over the end.
    QByteArray dataPastEnd = good;
    dataPastEnd.chop(1);
    struct Case {
        const char* name;
        QByteArray bytes;
        std::string error;
    };
    const Case cases[] = {
        {"265 bytes", good.left(265), "byte 0: font package header: 266 bytes wanted, 265 left"},
        {"header size not 266", headerSize, "byte 0: header size 10, not 266"},
        {"magic not KPFD", magic, "byte 2: signature \"KPFE\" is no font package's"},
        {"more entries than bytes", countPastEnd, "byte 266: 2 font entries: 32 bytes wanted, 16 left"},
        {"font data past the end", dataPastEnd,
         "byte 266: font 0: " + std::to_string(good.size() - 282) + " bytes at 282 run past the " +
             std::to_string(dataPastEnd.size()) + " bytes of the package"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TByteReader in(c.bytes);
        TDibFontPackage package;
        EXPECT_FALSE(ReadFontPackage(in, package));
        EXPECT_EQ(in.Error().toStdString(), c.error);
    }
    // A name list that is too long is cut to 255 characters and is no error. The package has no
    // entries, which is accepted as well.
    const QByteArray names259 = PackageFile(QByteArray(300, 'n'), {});
    TByteReader in(names259);
    TDibFontPackage package;
    ASSERT_TRUE(ReadFontPackage(in, package));
    EXPECT_EQ(package.Fontnames.size(), 255);
}

TEST(FontPackage, SizesAreServedByTheLargestSizeNotAboveThem)
{
    // The entries are added in descending order, but the list comes out ascending, with four
    // digits and a comma for each size.
    const TPackageFixture f({{16, false, false}, {12, false, false}});
    EXPECT_EQ(f.Package.Sizes, u"0012,0016,");
    struct Case {
        int asked;
        int served;
    };
    // A size below the smallest one gets the smallest, even when it is negative. A request as
    // large as INT32_MAX simply gets the largest.
    const Case cases[] = {{14, 12}, {8, 12}, {20, 16}, {12, 12}, {16, 16}, {-5, 12}, {INT32_MAX, 16}};
    for (const Case& c : cases) {
        const TDibFontAttributes* entry = f.Package.FindFont(c.asked, false, false);
        ASSERT_NE(entry, nullptr) << c.asked;
        EXPECT_EQ(entry->FontSize, c.served) << c.asked;
    }
}

TEST(FontPackage, AStyleMissingFallsBackToAnyStyleOfThatSize)
{
    const TPackageFixture regularOnly({{12, false, false}});
    // The returned entry keeps its own flags, so a caller that asked for bold has to look at
    // FontBold to learn that it got a regular font.
    const TDibFontAttributes* bold = regularOnly.Package.FindFont(12, true, false);
    ASSERT_NE(bold, nullptr);
    EXPECT_FALSE(bold->FontBold);

    // An exact style wins over an entry added earlier. With no italic-only entry the regular one
    // is returned, although it was added last, so the fallback does not go by the order of adding.
    const TPackageFixture styles({{12, true, true}, {12, true, false}, {12, false, false}});
    EXPECT_EQ(styles.Package.FindFont(12, true, false), styles.Entries[1].get());
    EXPECT_EQ(styles.Package.FindFont(12, false, true), styles.Entries[2].get());  // first in order

    // Null comes back only because there are no entries at all; with a single entry, any size and
    // style would get an answer.
    const TPackageFixture none({});
    EXPECT_EQ(none.Package.FindFont(12, false, false), nullptr);
}

TEST(FontPackage, NamesMatchFollowedByTheSeparator)
{
    struct Case {
        const char* names;
        const char* asked;
        bool match;
    };
    // A match has to end at a semicolon or at the end of the list, but it may start anywhere. In
    // "Arial Black" the name is followed by a space, so it fails; in "MyArial" it reaches the end,
    // so it passes.
    const Case cases[] = {
        {"Times;Arial", "Arial", true},
        {"MyArial", "Arial", true},  // a plain substring test, as the lists were
                                     // made for
        {"Arial Black", "Arial", false},
        {"ARIAL", "arial", true},
        {"Arial;Times", "Times New", false},
    };
    for (const Case& c : cases) {
        const TDibFontPackageFileItem package(QString::fromUtf8(c.names));
        EXPECT_EQ(package.Matchname(QString::fromUtf8(c.asked)), c.match) << c.names << " / " << c.asked;
    }
}

TEST(FontPackage, ListsGiveNamesAndSizes)
{
    TPackageFixture f({{16, false, false}, {9, true, false}, {16, true, false}});
    // Blank names between separators are dropped and the others are trimmed. Size 16 occurs in two
    // entries and is listed once, and 9 comes before 16, which plain text sorting would reverse.
    f.Package.Fontnames = QStringLiteral(" Arial ; ;Tahoma;");
    QStringList names, sizes;
    f.Package.SetFontListTo(names);
    f.Package.SetFontSizeListTo(sizes);
    EXPECT_EQ(names, QStringList({"Arial", "Tahoma"}));
    EXPECT_EQ(sizes, QStringList({"9", "16"}));
}

TEST(FontPackage, LoadFontFromPackagePicksTheFirstEntryOfThatSizeAndStyle)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "fonts.dfp",
                                   PackageFile("Arial",
                                               {{12, false, false, TaggedFont(12, "regular 12")},
                                                {16, true, false, TaggedFont(16, "bold 16")},
                                                {12, true, false, TaggedFont(12, "bold 12")},
                                                {20, true, true, TaggedFont(20, "bold italic 20")}}));
    struct Case {
        const char* name;
        int size;
        bool bold;
        bool italic;
        const char* font;  // nullptr: none
    };
    // Size 0 takes the first entry in file order with the wanted style, so bold gives 16 and not
    // the smaller 12 that comes later. There is no fallback here: 14 does not settle for 12, and
    // italic alone does not settle for bold italic.
    const Case cases[] = {
        {"exact", 12, true, false, "bold 12"},       {"any size for 0", 0, true, false, "bold 16"},
        {"no such size", 14, false, false, nullptr}, {"negative size matches none", -1, false, false, nullptr},
        {"no such style", 12, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<TDibFont> font =
            LoadFontFromPackage(dir.path(), u"fonts.dfp", c.size, c.bold, c.italic);
        if (!c.font) {
            EXPECT_EQ(font, nullptr);
            continue;
        }
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->Header().Name(), QString::fromUtf8(c.font));
    }
    EXPECT_EQ(LoadFontFromPackage(dir.path(), u"missing.dfp", 12, false, false), nullptr);
    QString error;
    // Resolved as a path, this would lead to the fonts.dfp written above, but the name is refused
    // because it leaves the given folder. The earlier call shows that the error argument may be
    // omitted.
    EXPECT_EQ(LoadFontFromPackage(dir.filePath("sub"), u"..\\fonts.dfp", 12, false, false, &error), nullptr);
    EXPECT_EQ(error, u"\"..\\fonts.dfp\" names no file inside its folder");
}

TEST(FontPackage, DamagedFontDataGivesNoFontAndSaysWhy)
{
    QTemporaryDir dir;
    // The package itself is sound; its two entries carry data that cannot be used, one with a
    // foreign signature and one in the old font form. Both fail only when that entry is asked for.
    const QString path =
        WriteFile(dir, "bad.dfp",
                  PackageFile("Arial",
                              {{12, false, false, QByteArray(5000, 'x')},
                               {14, false, false, OldFontFile(StandardFont(), TOldForm::DibFont)}}));
    QString error;
    EXPECT_EQ(LoadFontFromPackage(dir.path(), u"bad.dfp", 12, false, false, &error), nullptr);
    // The offset counts from the start of the font data, so it is 0 although the data lies further
    // into the file. Each failure below replaces the text of the one before.
    EXPECT_EQ(error.toStdString(),
              path.toStdString() + std::string(": byte 0: signature \"xxxxxxxx\" is no bitmap font's"));
    EXPECT_EQ(LoadFontFromPackage(dir.path(), u"bad.dfp", 14, false, false, &error), nullptr);
    EXPECT_EQ(error.toStdString(), path.toStdString() + std::string(": Old version of DibFont not supported"));
    // 300 bytes are enough for a header, so the failure concerns its content: the size field holds
    // two letters j, 0x6A6A = 27242.
    const QString notAPackage = WriteFile(dir, "junk.dfp", QByteArray(300, 'j'));
    EXPECT_EQ(LoadFontFromPackage(dir.path(), u"junk.dfp", 12, false, false, &error), nullptr);
    EXPECT_EQ(error.toStdString(),
              notAPackage.toStdString() + std::string(": byte 0: header size 27242, not 266"));
    EXPECT_EQ(LoadFontFromPackage(dir.path(), u"missing.dfp", 12, false, false, &error), nullptr);
    EXPECT_EQ(error.toStdString(), std::string("cannot open ") + dir.filePath("missing.dfp").toStdString());
}

TEST(FontPackage, SpecsGiveSizeAndStyle)
{
    QTemporaryDir dir;
    const QString path = WriteFile(dir, "fonts.dfp",
                                   PackageFile("Arial",
                                               {{12, false, false, TaggedFont(12, "regular 12")},
                                                {16, true, false, TaggedFont(16, "bold 16")},
                                                {12, true, false, TaggedFont(12, "bold 12")},
                                                {16, true, true, TaggedFont(16, "bold italic 16")},
                                                {9, false, true, TaggedFont(9, "italic 9")}}));
    struct Case {
        const char* spec;
        const char* font;
    };
    // A spec is an optional size followed by style letters in either case, with spaces around it
    // ignored. Without a size, the first entry of that style is taken, so "B" gives bold 16 and
    // not bold 12. The stray letter in "1x2" does not make the call fail, whereas a number too big
    // for 32 bits gets no font instead of counting as any size.
    const Case cases[] = {
        {"  12 b  ", "bold 12"}, {"B", "bold 16"},      {"16BI", "bold italic 16"}, {"i", "italic 9"},
        {"", "regular 12"},      {"1x2", "regular 12"}, {"99999999999", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spec);
        const std::unique_ptr<TDibFont> font =
            CreateFontFromPackage(dir.path(), u"fonts.dfp", QString::fromUtf8(c.spec));
        if (!c.font) {
            EXPECT_EQ(font, nullptr);
            continue;
        }
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->Header().Name(), QString::fromUtf8(c.font));
    }
}
