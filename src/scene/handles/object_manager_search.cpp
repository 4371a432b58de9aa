#include "scene/handles/object_manager.h"

#include "platform/date_number.h"

#include <QDir>

namespace kv {

namespace {

// The attribute bits scripts test, as the data's authoring system set them.
enum : int32_t {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faDirectory = 0x10,
    faArchive = 0x20,  // a plain file
    faSymLink = 0x40,
};

int32_t Attributes(const QFileInfo& entry)
{
    int32_t bits = entry.isDir() ? faDirectory : faArchive;
    if (!entry.isWritable())
        bits |= faReadOnly;
    if (entry.isHidden())
        bits |= faHidden;
    if (entry.isSymLink())
        bits |= faSymLink;
    return bits;
}

// The patterns that match what the mask matched where the data was made,
// where a closing ".*" also matches a name without an extension ("*.*" is
// every name).
QStringList NameFilters(const QString& mask)
{
    QStringList filters{mask};
    if (mask.endsWith(u".*"))
        filters.append(mask.chopped(2));
    return filters;
}

}  // namespace

TExSearchRec* TDGObjectManager::Search(int32_t handle) const
{
    TExSearchRec* search = GetObjects<TExSearchRec>(handle);
    return search && search->esrID == TExSearchRec::LiveSearch ? search : nullptr;
}

int32_t TDGObjectManager::FileFindFirst(QStringView pattern)
{
    // The folder goes through the data-name rules; the mask, its last part,
    // comes through them as written since no entry bears its name.
    const QString path = Resolve(pattern);
    const qsizetype cut = path.lastIndexOf(u'/');
    if (path.isEmpty() || cut < 0)
        return 0;
    auto search = std::make_unique<TExSearchRec>();
    search->esrMatches = QDir(path.left(cut))
                             .entryInfoList(NameFilters(path.mid(cut + 1)),
                                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                            QDir::Name | QDir::IgnoreCase);
    return search->esrMatches.isEmpty() ? 0 : Add(std::move(search));
}

int32_t TDGObjectManager::FileFindNext(int32_t handle)
{
    TExSearchRec* search = Search(handle);
    if (!search || search->esrCurrent + 1 >= search->esrMatches.size())
        return 0;
    ++search->esrCurrent;
    return 1;
}

int32_t TDGObjectManager::FileFindClose(int32_t handle)
{
    return Search(handle) && Free<TExSearchRec>(handle) ? 1 : 0;
}

QString TDGObjectManager::FileFindGetName(int32_t handle) const
{
    const TExSearchRec* search = Search(handle);
    return search ? search->esrMatches[search->esrCurrent].fileName() : QString();
}

double TDGObjectManager::FileFindGetInfo(int32_t handle, int32_t id) const
{
    const TExSearchRec* search = Search(handle);
    if (!search)
        return 0;
    const QFileInfo& entry = search->esrMatches[search->esrCurrent];
    switch (id) {
    case 1: return double(entry.size());
    case 2: return DateTimeToNumber(entry.lastModified().toLocalTime());
    case 3: return Attributes(entry);
    default: return 0;
    }
}

}  // namespace kv
