/*
 * Turns a name found in data into a path below a base folder. Separators are unified first, then
 * the name is checked and split purely as text, and only what passes is matched against the disk,
 * one component at a time, each in the folder the earlier ones led to.
 */
#include "graphics/files/data_file_name.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace kv {

namespace {

QString WithSlashes(QStringView text)
{
    QString out = text.toString();
    out.replace(u'\\', u'/');
    return out;
}

bool IsAbsoluteName(QStringView name)
{
    // "C:x" counts as absolute even without a slash, while "1:x" stays relative.
    const bool drive = name.size() >= 2 && name[1] == u':' && name[0].isLetter();
    return name.startsWith(u'/') || drive;
}

// The components below the base, with "." dropped and ".." applied; false when
// ".." would climb out of the base.
bool SplitInside(QStringView name, QStringList& parts)
{
    for (QStringView part : name.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".")
            continue;
        if (part == u"..") {
            // "a/../b" leaves just b, but "a/../../b" fails at its second "..", when parts is
            // already empty.
            if (parts.isEmpty())
                return false;
            parts.removeLast();
            continue;
        }
        parts.append(part.toString());
    }
    return !parts.isEmpty();
}

// The first entry of folder, in name order, that equals part without regard
// to case; empty when there is none.
QString CaseBlindEntry(const QString& folder, const QString& part)
{
    // The sorting makes the choice repeatable where several entries differ only in case.
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(part, Qt::CaseInsensitive) == 0)
            return entry;
    return {};
}

}  // namespace

QString ResolveDataFileName(const QString& base, QStringView name)
{
    const QString relative = WithSlashes(name);
    QStringList parts;
    if (base.isEmpty() || IsAbsoluteName(relative) || !SplitInside(relative, parts))
        return {};

    QString path = DataFolderPath(base);
    bool onDisk = true;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        QString part = parts[i];
        // A component that exists as written wins over one in another case. Once one matches
        // nothing, onDisk stays false and the rest is appended unsearched, since its folder does
        // not exist.
        if (onDisk && !QFileInfo::exists(path + part)) {
            const QString entry = CaseBlindEntry(path, part);
            onDisk = !entry.isEmpty();
            if (onDisk)
                part = entry;
        }
        path += part;
        if (i + 1 < parts.size())
            path += u'/';
    }
    return path;
}

QString RefusedDataFileName(const QString& base, QStringView name)
{
    if (base.isEmpty())
        return QStringLiteral("\"%1\" names no file: there is no folder to look in").arg(name);
    return QStringLiteral("\"%1\" names no file inside its folder").arg(name);
}

QString DataFolderPath(const QString& folder)
{
    QString path = WithSlashes(folder);
    if (!path.isEmpty() && !path.endsWith(u'/'))
        path += u'/';
    return path;
}

}  // namespace kv
