#pragma once

#include <QString>
#include <QStringView>

namespace kv {

// A base folder with a sub-path below it, through which the program finds its
// data files by bare names ("User.gmf" in "<program folder>/Data/").
class TPathAlias {
public:
    // The base is the program's own folder.
    TPathAlias();

    // The base folder: "\" becomes "/", and a delimiter ends it unless empty.
    const QString& Path() const { return FPath; }
    void SetPath(const QString& value);
    const QString& SubPath() const { return FSubPath; }
    void SetSubPath(const QString& value) { FSubPath = value; }

    // The base followed by the sub-path.
    QString Folder() const;
    // The full path of a file named by data inside Folder(), matched as
    // ResolveDataFileName does; empty when the name would lead outside it.
    // With an empty base and sub-path, the name is taken in the current folder.
    QString GetFullPath(QStringView filename) const;

    // The program's folder, ending with the delimiter.
    static QString GetDefaultPath();

private:
    QString FPath;
    QString FSubPath;
};

}  // namespace kv
