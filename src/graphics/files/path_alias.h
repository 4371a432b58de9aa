#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

namespace kv {

// A base folder with a sub-path below it, through which the program finds its
// data files by bare names ("User.gmf" in "<program folder>/Data/").
//
// Until SetPath the base is the program's own folder, which is known only
// once the Qt application exists: an alias made before it resolves nothing
// until then, and one asked after it finds the folder. The base is never the
// file-system root: an alias with that base resolves nothing either, so a
// name from data cannot reach every file of the machine.
//
// An alias is a component: an owner (the data module) may hold it, and
// whoever keeps a pointer to it takes a QPointer, which clears when the alias
// goes.
class TPathAlias : public QObject {
public:
    explicit TPathAlias(QObject* AOwner = nullptr);

    // The base folder: "\" becomes "/", and a delimiter ends it unless empty.
    // Empty while it is the program's folder and no application exists.
    QString Path() const;
    void SetPath(const QString& value);
    const QString& SubPath() const { return FSubPath; }
    void SetSubPath(const QString& value) { FSubPath = value; }

    // The base followed by the sub-path.
    QString Folder() const;
    // The full path of a file named by data inside Folder(), matched as
    // ResolveDataFileName does; empty when the name would lead outside it or
    // the base is not known. An empty base set by SetPath is not known
    // either: the working folder is no data folder.
    QString GetFullPath(QStringView filename) const;

    // The program's folder, ending with the delimiter; empty before the
    // application exists.
    static QString GetDefaultPath();

private:
    bool BaseKnown() const;

    QString FPath;
    bool FProgramFolder = true;  // no SetPath yet: the base is the program's folder
    QString FSubPath;
};

}  // namespace kv
