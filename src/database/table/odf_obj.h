#pragma once

#include "database/search/search_state.h"
#include "graphics/files/path_alias.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

namespace kv {

class TODFFile;

enum TODFOpenMode { omRead, omReadWrite };
enum TODFShareMode { osCompat, osExclusive, osDenyWrite, osDenyRead, osDenyNone };

// The component through which the program opens a table: a file name in
// the folder of a path alias, an open and share mode, and the open table
// while it is active. A missing file, a file that is not a table and a table
// whose memo file is missing all leave it inactive.
class TODFObj : public QObject {
public:
    explicit TODFObj(QObject* AOwner = nullptr);
    ~TODFObj() override;

    // The alias is a reference to a component of another owner; when the
    // alias goes, the reference clears (nullptr) and an open table stays open.
    const TPathAlias* Alias() const { return FAlias; }
    void SetAlias(const TPathAlias* alias);
    // With an alias set, only the file name part of a name is kept.
    const QString& Filename() const { return FFilename; }
    void SetFilename(const QString& name);
    const QString& IndexFilename() const { return FIdxFile; }
    void SetIndexFilename(const QString& name);
    bool Active() const { return FActive; }
    void SetActive(bool on);
    TODFOpenMode OpenMode() const { return FMode; }
    void SetOpenMode(TODFOpenMode mode);
    TODFShareMode ShareMode() const { return FShare; }
    void SetShareMode(TODFShareMode share);
    bool IndexInMemory() const { return FIndexInMemory; }
    void SetIndexInMemory(bool on) { FIndexInMemory = on; }

    // Passed on to the table whenever one is held.
    const TStringIndexEvent& OnStringIndex() const { return FOnStringIndex; }
    void SetOnStringIndex(TStringIndexEvent event);
    const TNumberIndexEvent& OnNumberIndex() const { return FOnNumberIndex; }
    void SetOnNumberIndex(TNumberIndexEvent event);
    const TStrCompEvent& OnStrComp() const { return FOnStrComp; }
    void SetOnStrComp(TStrCompEvent event);
    const TStrNearCompEvent& OnStrNearComp() const { return FOnStrNearComp; }
    void SetOnStrNearComp(TStrNearCompEvent event);

    TODFFile* ODF() const { return FODF.get(); }
    // Takes over a table; the component is active when it is usable.
    void SetODF(std::unique_ptr<TODFFile> table);
    const QString& LastError() const { return FLastError; }

private:
    void OpenTable();
    void Close();
    QString NameForAlias(const QString& name) const;
    void ApplyIndex();
    void UpdateEvents();

    QPointer<const TPathAlias> FAlias;
    std::unique_ptr<TODFFile> FODF;
    TODFOpenMode FMode = omRead;
    TODFShareMode FShare = osCompat;
    QString FFilename;
    QString FIdxFile;
    bool FActive = false;
    bool FIndexInMemory = false;
    TStringIndexEvent FOnStringIndex;
    TNumberIndexEvent FOnNumberIndex;
    TStrCompEvent FOnStrComp;
    TStrNearCompEvent FOnStrNearComp;
    QString FLastError;
};

}  // namespace kv
