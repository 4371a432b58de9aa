#pragma once

#include "database/table/odf_obj.h"
#include "graphics/files/path_alias.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace kv {

class TYolResourceFile;

// The program's data folder and what belongs to it: the folder "Data" beside
// the program, or another course folder named when the program starts. The
// program's own folder is made when missing and cleared of the files older
// versions left there; scenes, tables and "GUI.rsf" are found through it.
class TMainDataObj {
public:
    // An empty `courseFolder` is the "Data" folder beside the program.
    explicit TMainDataObj(const QString& courseFolder = {});
    ~TMainDataObj();
    TMainDataObj(const TMainDataObj&) = delete;
    TMainDataObj& operator=(const TMainDataObj&) = delete;

    // The program's own data folder is "Data" beside it, or in the user's
    // data folder when the program's folder cannot be written.
    // Makes the program's own data folder when it is missing (a link to a
    // folder counts as there); a course folder named at start is played as
    // it is and never made. Files in it with the names older versions used
    // may be a teacher's own: they are kept, logged and returned.
    // Failures are ignored: a missing folder, scene or pack is reported where
    // it is needed.
    QStringList DataModuleCreate();

    // Where scene files, tables and the pack are read and scripts write.
    TPathAlias& DataAlias() { return FDataAlias; }
    TPathAlias& AppAlias() { return FAppAlias; }
    // The course's instructions table "Instructions.oda" beside the scenes,
    // named but left closed: the program itself reads nothing from it.
    TODFObj& odfInfo() { return FInfo; }
    // The folder, ending with "/".
    QString DataFolder() const;
    QString GUIFilename() const;
    // The pack "GUI.rsf" when it exists and is valid; nothing otherwise.
    std::unique_ptr<TYolResourceFile> OpenResourceFile() const;

    // The program runs on a phone: the window sets it as its splash starts;
    // the resources, the layout and the numbers keyboard follow it.
    bool PhoneDevice() const { return FIsPhone; }
    void SetPhoneDevice(bool value) { FIsPhone = value; }

    // A file can be made in the folder.
    static bool CanWriteIn(const QString& folder);

    // The names of the files older versions left in the data folder.
    static const QStringList& OldDataFiles();

private:
    TPathAlias FDataAlias;
    TPathAlias FAppAlias;
    TODFObj FInfo;
    bool FOwnFolder;
    bool FIsPhone = false;
};

}  // namespace kv
