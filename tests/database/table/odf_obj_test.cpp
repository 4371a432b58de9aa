/*
 * Checks the component that opens and closes a table according to its file name, alias, open mode
 * and share mode. SetActive(true) tries to open, and Active tells whether it worked. Changing a
 * mode on an open table reopens it, and an alias that is destroyed is forgotten by the component.
 * The last test reads memo texts by record number through such a component, which must leave its
 * position alone.
 */
#include "database/memo/memo_tool.h"
#include "database/table/odf_obj.h"
#include "graphics/files/path_alias.h"

#include "database/table/table_fixture.h"

#include <QDir>

namespace kv {
namespace {

class TableComponent : public test::TableDir {
protected:
    void SetUp() override
    {
        // The alias leads to this folder, while the tests without an alias keep their tables in
        // the folder above it.
        QDir(dir.path()).mkdir("Data");
        alias.SetPath(dir.path());
        alias.SetSubPath(QStringLiteral("Data"));
    }
    QString DataPath(const QString& name) const { return Path("Data/" + name); }

    TPathAlias alias;
};

TEST_F(TableComponent, WithAnAliasOnlyTheFileNameCountsAndIsLookedForInItsFolder)
{
    MakeNumbered("Data/t.odf", 2);
    TODFObj obj;
    obj.SetAlias(&alias);
    // Both kinds of slash end a folder, so T.ODF is left. The file on disk is t.odf, so the search
    // in the alias folder must ignore case.
    obj.SetFilename(QStringLiteral("some/where\\else/T.ODF"));
    EXPECT_EQ(obj.Filename(), u"T.ODF");
    obj.SetActive(true);
    ASSERT_TRUE(obj.Active());
    EXPECT_EQ(obj.ODF()->FullReccount(), 2u);
}

TEST_F(TableComponent, SettingAnAliasDropsTheFolderOfTheName)
{
    MakeNumbered("Data/t.odf", 1);
    TODFObj obj;
    obj.SetFilename(Path("elsewhere/t.odf"));
    obj.SetAlias(&alias);
    EXPECT_EQ(obj.Filename(), u"t.odf");
    obj.SetActive(true);
    EXPECT_TRUE(obj.Active());
}

TEST_F(TableComponent, AnAliasThatGoesIsForgottenAndTheOpenTableStays)
{
    MakeNumbered("Data/t.odf", 2);
    TODFObj obj;
    auto owned = std::make_unique<TPathAlias>();
    owned->SetPath(dir.path());
    owned->SetSubPath(QStringLiteral("Data"));
    obj.SetAlias(owned.get());
    obj.SetFilename(QStringLiteral("t.odf"));
    obj.SetActive(true);
    ASSERT_TRUE(obj.Active());

    owned.reset();
    EXPECT_EQ(obj.Alias(), nullptr) << "told when the alias went";
    EXPECT_TRUE(obj.Active());
    EXPECT_EQ(obj.ODF()->FullReccount(), 2u);
    // Reopening looks for the bare name as a path, never through the freed alias.
    obj.SetOpenMode(omReadWrite);
    EXPECT_FALSE(obj.Active());

    {
        TPathAlias owner;
        auto* child = new TPathAlias(&owner);  // an alias of a data module goes with its owner
        obj.SetAlias(child);
        EXPECT_EQ(obj.Alias(), child);
    }
    EXPECT_EQ(obj.Alias(), nullptr);
}

TEST_F(TableComponent, WithoutAnAliasTheNameIsAPath)
{
    MakeNumbered("t.odf", 1);
    TODFObj obj;
    obj.SetFilename(Path("t.odf"));
    obj.SetActive(true);
    EXPECT_TRUE(obj.Active());
    obj.SetFilename(QString());
    EXPECT_FALSE(obj.Active());
    EXPECT_EQ(obj.ODF(), nullptr);
}

TEST_F(TableComponent, WhatCannotBeOpenedLeavesItInactive)
{
    MakeNumbered("Data/m.odf", 1, true);
    QFile::remove(DataPath("m.odm"));
    test::WriteAll(DataPath("junk.odf"), "not a table at all");
    TODFObj obj;
    obj.SetActive(true);  // no file name yet
    EXPECT_FALSE(obj.Active());
    obj.SetAlias(&alias);
    // Four ways to fail: no file, a file without a table header, a memo field whose memo file was
    // removed, and a path that shrinks to passwd, which the alias folder lacks.
    for (const char* name : {"missing.odf", "junk.odf", "m.odf", "..\\..\\etc\\passwd"}) {
        obj.SetFilename(QString::fromLatin1(name));
        obj.SetActive(true);
        EXPECT_FALSE(obj.Active()) << name;
        EXPECT_EQ(obj.ODF(), nullptr) << name;
        EXPECT_TRUE(obj.LastError().isEmpty());
    }
}

TEST_F(TableComponent, AnArchiveOpensForReading)
{
    MakeNumbered("src.odf", 2);
    // The unnamed table closes its file at the end of this statement, before the archive is
    // opened.
    TODFFile(Path("src.odf"), odfOpenRead).CreateArchive(DataPath("a.oda"));
    TODFObj obj;
    obj.SetAlias(&alias);
    obj.SetFilename(QStringLiteral("a.oda"));
    obj.SetOpenMode(omReadWrite);
    obj.SetActive(true);
    ASSERT_TRUE(obj.Active());
    // The component lowers its own mode to reading, though omReadWrite was asked for.
    EXPECT_EQ(obj.OpenMode(), omRead);
    EXPECT_TRUE(obj.ODF()->ReadOnly());
}

TEST_F(TableComponent, ChangingModesReopens)
{
    MakeNumbered("Data/t.odf", 2);
    TODFObj obj;
    obj.SetAlias(&alias);
    obj.SetFilename(QStringLiteral("t.odf"));
    obj.SetActive(true);
    // No open mode was set, so this checks the default.
    EXPECT_TRUE(obj.ODF()->ReadOnly());
    obj.SetOpenMode(omReadWrite);
    EXPECT_FALSE(obj.ODF()->ReadOnly());
    obj.SetShareMode(osDenyRead);
    // osDenyRead adds no share bits to the mode, whereas osExclusive below does.
    EXPECT_EQ(obj.ODF()->Mode(), odfOpenReadWrite);
    obj.SetShareMode(osExclusive);
    EXPECT_EQ(obj.ODF()->Mode(), odfOpenReadWrite | odfShareExclusive);
    TODFObj second;
    second.SetAlias(&alias);
    second.SetFilename(QStringLiteral("t.odf"));
    second.SetShareMode(osExclusive);
    second.SetActive(true);
    EXPECT_TRUE(second.Active());  // tables are shared whatever the mode asks
}

TEST_F(TableComponent, TakingOverATable)
{
    MakeNumbered("t.odf", 1);
    TODFObj obj;
    obj.SetODF(std::make_unique<TODFFile>(Path("t.odf"), odfOpenRead));
    EXPECT_TRUE(obj.Active());
    // Handing over a table that did not open makes the component inactive, even though the one
    // before it was active.
    obj.SetODF(std::make_unique<TODFFile>(Path("none.odf"), odfOpenRead));
    EXPECT_FALSE(obj.Active());
    obj.SetODF(nullptr);
    EXPECT_FALSE(obj.Active());
}

TEST_F(TableComponent, MemoTexts)
{
    {
        auto t = TODFFile::CreateNew(DataPath("t.odf"), test::NameNumberMemo());
        t->AppendBlank();
        const char16_t wide[] = u"Xin ch\u00e0o";
        // Ten bytes are five UTF-16 units, so only "Xin c" of the eight-character text is stored.
        t->SaveToMemo(u"M", QByteArray(reinterpret_cast<const char*>(wide), 2 * 5), mkUnicode);
        t->AppendBlank();
        // The length is given because of the zero byte inside; the text read back stops there, at
        // "ab".
        t->SaveToMemo(u"M", QByteArray("ab\0cd", 5), mkText);
        t->AppendBlank();
        t->SaveToMemo(u"M", QByteArray("caf\xe9", 4), mkText);
    }
    TODFObj obj;
    obj.SetAlias(&alias);
    obj.SetFilename(QStringLiteral("t.odf"));
    obj.SetActive(true);
    ASSERT_TRUE(obj.Active());
    EXPECT_EQ(ReadMemoText(obj, 1, u"M"), u"Xin c");
    EXPECT_EQ(ReadMemoAnsiText(obj, 2, u"M"), u"ab");
    EXPECT_EQ(ReadMemoAnsiText(obj, 3, u"M"), u"caf\u00e9");
    EXPECT_EQ(ReadMemoText(obj, 2, u"NAME"), u"");
    obj.ODF()->Go(2);
    // Records run from 1 to 3. Numbers outside that range give an empty text and leave the table
    // at record 2.
    for (int32_t recNo : {0, -1, 4})
        EXPECT_EQ(ReadMemoText(obj, recNo, u"M"), u"") << recNo;
    EXPECT_EQ(obj.ODF()->RecNo(), 2u);
    obj.SetActive(false);
    EXPECT_EQ(ReadMemoAnsiText(obj, 1, u"M"), u"");
}

}  // namespace
}  // namespace kv
