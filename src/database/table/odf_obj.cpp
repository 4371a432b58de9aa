/*
 * Keeps the settings of a table and turns them into an open TODFFile. Whatever asks for an open
 * table goes through OpenTable, which drops the held table and builds a new one from the stored
 * settings, so the setters for name, alias, mode and share only store their value and rerun it
 * while active. The index name and the search callbacks are stored here as well and put on a table
 * once it has opened.
 */
#include "database/table/odf_obj.h"

#include "database/index/table_index_ops.h"
#include "database/table/odf_file.h"
#include "graphics/files/path_alias.h"

#include <QFileInfo>

namespace kv {

TODFObj::TODFObj(QObject* AOwner) : QObject(AOwner) {}

TODFObj::~TODFObj() = default;

QString TODFObj::NameForAlias(const QString& name) const
{
    if (!FAlias || name.isEmpty())
        return name;
    // Either separator counts, whichever comes last: "data/a.odf" has cut 4 and keeps "a.odf".
    // With no separator cut is -1, and slicing from 0 keeps the whole name.
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return name.sliced(cut + 1);
}

void TODFObj::Close()
{
    FODF.reset();
    FActive = false;
}

void TODFObj::OpenTable()
{
    // The old table goes first, so its hold on the file cannot clash with the new open, and each
    // early return below leaves the component inactive.
    Close();
    uint16_t mode = FMode == omReadWrite ? odfOpenReadWrite : odfOpenRead;
    if (FShare == osExclusive)
        mode |= odfShareExclusive;
    else if (FShare == osDenyWrite)
        mode |= odfShareDenyWrite;
    else if (FShare == osDenyNone)
        mode |= odfShareDenyNone;
    const QString path = FAlias ? FAlias->GetFullPath(FFilename) : FFilename;
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    FODF = std::make_unique<TODFFile>(path, mode);
    if (FODF->State() != odfOk) {
        FODF.reset();
        return;
    }
    // The mode stays at omRead for later opens too, until SetOpenMode changes it.
    if (FODF->Archived())
        FMode = omRead;
    ApplyIndex();
    UpdateEvents();
    FActive = true;
}

// The index file lies where the table does: in the alias's folder when one is set.
void TODFObj::ApplyIndex()
{
    if (FODF && !FIdxFile.isEmpty())
        SetIndex(*FODF, FAlias ? FAlias->GetFullPath(FIdxFile) : FIdxFile, FIndexInMemory);
}

void TODFObj::UpdateEvents()
{
    // Callbacks set before a table is open wait in the fields until OpenTable calls this.
    if (!FODF)
        return;
    TODFSearchState& state = FODF->SearchState();
    state.OnStringIndex = FOnStringIndex;
    state.OnNumberIndex = FOnNumberIndex;
    state.OnStrComp = FOnStrComp;
    state.OnStrNearComp = FOnStrNearComp;
}

void TODFObj::SetOnStringIndex(TStringIndexEvent event)
{
    FOnStringIndex = std::move(event);
    UpdateEvents();
}

void TODFObj::SetOnNumberIndex(TNumberIndexEvent event)
{
    FOnNumberIndex = std::move(event);
    UpdateEvents();
}

void TODFObj::SetOnStrComp(TStrCompEvent event)
{
    FOnStrComp = std::move(event);
    UpdateEvents();
}

void TODFObj::SetOnStrNearComp(TStrNearCompEvent event)
{
    FOnStrNearComp = std::move(event);
    UpdateEvents();
}

void TODFObj::SetAlias(const TPathAlias* alias)
{
    if (alias == FAlias)
        return;
    FAlias = alias;
    if (!FAlias)
        return;
    FFilename = NameForAlias(FFilename);
    if (FActive)
        OpenTable();
}

void TODFObj::SetFilename(const QString& name)
{
    if (name == FFilename)
        return;
    FFilename = NameForAlias(name);
    if (FFilename.isEmpty())
        Close();
    else if (FActive)
        OpenTable();
}

void TODFObj::SetIndexFilename(const QString& name)
{
    if (name == FIdxFile)
        return;
    FIdxFile = NameForAlias(name);
    // An empty name leaves the index in use in place.
    ApplyIndex();
}

void TODFObj::SetActive(bool on)
{
    if (on == FActive)
        return;
    // Switching on without a file name ends in Close, so the component stays inactive.
    if (on && !FFilename.isEmpty())
        OpenTable();
    else
        Close();
}

void TODFObj::SetOpenMode(TODFOpenMode mode)
{
    if (mode == FMode)
        return;
    FMode = mode;
    if (FActive)
        OpenTable();
}

void TODFObj::SetShareMode(TODFShareMode share)
{
    if (share == FShare)
        return;
    FShare = share;
    if (FActive)
        OpenTable();
}

void TODFObj::SetODF(std::unique_ptr<TODFFile> table)
{
    if (table.get() == FODF.get())
        return;
    FODF = std::move(table);
    // A table in another state is still held, so ODF() can be non-null while Active() is false.
    FActive = FODF && FODF->State() == odfOk;
}

}  // namespace kv
