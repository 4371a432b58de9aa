#pragma once

#include <QString>
#include <QStringView>

namespace kv {

// The full path of a file that scene or table data names relative to a base
// folder. The data was authored on a case-blind file system with "\" between
// folders, so "\" counts as a separator and, where a component does not exist
// as written, an entry of the same name in another case is taken. The name
// never leads out of the base: an absolute name (also "C:\..."), or one whose
// ".." would climb above the base, gives an empty string, as does a name that
// names the base itself. Components that match nothing are kept as written, so
// a file about to be created gets its path too. An empty base gives an empty
// string for every name: the program's working folder is no data folder.
QString ResolveDataFileName(const QString& base, QStringView name);

// What a loader says when ResolveDataFileName(base, name) gave no path.
QString RefusedDataFileName(const QString& base, QStringView name);

// A folder as the program or its settings give it, which were written where
// "\" separates folders: "\" becomes "/", and "/" ends it unless it is empty.
QString DataFolderPath(const QString& folder);

}  // namespace kv
