#pragma once

#include "scene/object/dg_obj_base.h"
#include "scene/object/object_capabilities.h"

#include <QString>
#include <QStringView>
#include <cstdint>
#include <memory>

namespace kv {

class TODFObj;
class TPropTextIo;

// The database object: binds one table file, with an optional index, to a
// scene, so that scripts move through its records and read and write its
// fields by name, and other objects take memos from it. It draws nothing and
// takes no input. Switching Active on opens the table, off closes it.
//
// The table is looked for by its file name alone: in ODFPath, taken inside
// the data folder, then in the scene's folder, then in the data folder; the
// index the same way. A name never leads out of those folders.
//
// A record read as active keeps its flag without opening anything, as the
// stored lessons expect: Active reads 1 but no table is open until Active
// goes off and on again. So every operation asks for the open table, never
// for the flag.
class TDGObjODF : public TDGObjBase, public TObjTableFields {
public:
    static constexpr uint8_t Kind = 38;

    TDGObjODF();
    explicit TDGObjODF(TBlankObject blank);
    ~TDGObjODF() override;

    void Create() override;
    // The base copy with the paths, names and ReadOnly; closed and inactive.
    void CopyFrom(const TDGObjBase& source) override;
    bool ReadFromStream(TByteReader& in, int32_t version) override;

    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;

    void ChangeActive(bool value) override;
    void Draw(TDGDibContext&) override {}
    bool MouseMove(float, float) override { return false; }
    bool MouseDown(float, float) override { return false; }
    bool MouseUp(float, float, TMouseGestureInfo&) override { return false; }

    TObjTableFields* AsTableFields() override { return this; }
    // A field of the current record: 2 number, 3 text, 5 Boolean; 0 for a
    // closed table, a date, or a name the table lacks (which is logged).
    uint8_t GetField(const QString& name, double& value, QString& text) override;
    // Dates and memos are not written; nothing is flushed.
    void SetField(const QString& name, int32_t value, const QString& text) override;
    void AppendBlank() override;
    void InsertBlank() override;
    void Flush() override;
    TODFFile* OpenTable() override;
    QString MemoText(const QString& field) override;
    // Refuses to replace a file that exists: a script names the file, and an
    // existing table of the course must not be emptied by it.
    bool CreateNewODF(const QString& path) override;

    TODFObj* ODF() const { return FODF.get(); }
    const QString& ODFPath() const { return FODFPath; }
    const QString& Filename() const { return FFileName; }
    const QString& IndexPath() const { return FIndexPath; }
    const QString& IndexFilename() const { return FIdxFile; }
    bool ReadOnly() const { return FReadOnly; }

protected:
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    void Open();
    // The first existing file of the lookup chain for a name from data;
    // empty when none exists.
    QString FindFile(const QString& folder, const QString& name) const;
    void LogMissingField(const QString& name);

    QString FODFPath;
    QString FIndexPath;
    std::unique_ptr<TODFObj> FODF;
    bool FReadOnly = true;
    QString FFileName;
    QString FIdxFile;
};

}  // namespace kv
