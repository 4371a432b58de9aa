/*
 * Finds a table file, opens it and passes scripts' record and field requests to it. The file names
 * and folders are plain properties that take effect when ChangeActive calls Open, which looks them
 * up with FindFile and keeps the result in FODF. From then on each operation fetches the table
 * through OpenTable and does nothing, or answers an empty value, when that gives null. Field
 * access works by name on the current record, and the field's type picks the conversion. Failures
 * to open and later table errors go to the parent scene, except while it is being designed.
 */
#include "objects/interactive/database/dg_obj_odf.h"

#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/odf_obj.h"
#include "database/table/struct_item.h"
#include "graphics/files/data_file_name.h"
#include "graphics/text/narrow_buffer.h"
#include "objects/interactive/database/memo_readers.h"
#include "objects/interactive/parts/object_scripts.h"
#include "platform/code_page.h"
#include "platform/rounding.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/object/value_kind.h"

#include <QFileInfo>

namespace kv {
namespace {

// The longest text a narrow field takes from a script.
constexpr qsizetype MaxNarrowText = 255;

}  // namespace

TDGObjODF::TDGObjODF() : TDGObjBase(BlankObject)
{
    TDGObjODF::Create();
}

TDGObjODF::TDGObjODF(TBlankObject blank) : TDGObjBase(blank) {}

// Defined here because the header only forward-declares TODFObj, and the unique_ptr needs the
// complete type to delete it.
TDGObjODF::~TDGObjODF() = default;

void TDGObjODF::Create()
{
    TDGObjBase::Create();
    FStyle = Kind;
    FID = -1;
    FActive = false;
    // A table opens for writing only after the ReadOnly property has been turned off.
    FReadOnly = true;
}

void TDGObjODF::CopyFrom(const TDGObjBase& source)
{
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    FID = -1;
    FActive = false;
    // An open table is never shared: the source keeps its own, and the copy must be switched on to
    // open one.
    FODF.reset();
}

bool TDGObjODF::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    // Set after the base read, and also when that read fails, so the kind does not depend on the
    // record.
    FStyle = Kind;
    FID = -1;
    return ok;
}

// --- the property text and scripts ---

void TDGObjODF::KindProps(TPropTextIo& io)
{
    // Open reads these values only when it runs, so a change made while a table is open waits
    // until Active goes off and on.
    io.Text({u"Path", pnODFPath}, FODFPath);
    io.Text({u"Filename", pnFilename}, FFileName);
    io.Text({u"IdxPath", pnIndexPath}, FIndexPath);
    io.Text({u"IdxFile", pnIndexFilename}, FIdxFile);
    io.Bool({u"ReadOnly", pnReadOnly}, FReadOnly);
}

void TDGObjODF::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    // With no open table, writes to Recno and Deleted are dropped without a message, while the
    // other properties still reach the base.
    TODFFile* table = OpenTable();
    switch (number) {
    case pnRecno:
        if (table)
            table->Go(RoundHalfEven<uint32_t>(value));
        break;
    case pnDeleted:
        if (table)
            table->SetDeleted(value != 0);
        break;
    default: TDGObjBase::SetValue(number, value, text, obj);
    }
}

uint8_t TDGObjODF::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    TODFFile* table = OpenTable();
    switch (number) {
    // A closed table answers 0 with the number kind, so a script gets a usable value in either
    // case.
    case pnRecno: value = table ? table->RecNo() : 0; return vkNumber;
    case pnReccount: value = table ? table->Reccount() : 0; return vkNumber;
    case pnDeleted: value = table && table->Deleted() ? 1 : 0; return vkNumber;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
}

void TDGObjODF::OfferKindProps(TDataStringList& list)
{
    // In the order scripts have always been offered them, the record's
    // among them.
    for (const int number :
         {pnRecno, pnReccount, pnODFPath, pnFilename, pnIndexPath, pnIndexFilename, pnDeleted, pnReadOnly})
        AddPropertyName(list, number);
}

// --- opening ---

void TDGObjODF::ChangeActive(bool value)
{
    // Switching on an object that is already on does not reopen its table or lose the current
    // record.
    if (value == FActive)
        return;
    TDGObjBase::ChangeActive(value);
    if (value)
        Open();
    else
        FODF.reset();
}

QString TDGObjODF::FindFile(const QString& folder, const QString& name) const
{
    if (!FParent || name.isEmpty())
        return {};
    // Only the last part of the name is kept. Backslashes are turned first because QFileInfo
    // splits on them only on Windows. Folder "tables" with name "old\words.dat" tries
    // tables/words.dat under the scene, then under the data folder, then words.dat in the scene,
    // then in the data folder.
    QString bare = name;
    bare.replace(u'\\', u'/');
    bare = QFileInfo(bare).fileName();
    QStringList candidates;
    const QString scene = FParent->ScenePath(), data = FParent->DataFolder();
    // A folder from the data is taken inside the scene's and the data
    // folder: one that names a place elsewhere gives no candidate.
    for (const QString& base : {scene, data}) {
        if (!base.isEmpty() && !folder.isEmpty())
            candidates << ResolveDataFileName(base, folder + u'/' + bare);
    }
    for (const QString& base : {scene, data}) {
        if (!base.isEmpty())
            candidates << ResolveDataFileName(base, bare);
    }
    for (const QString& path : candidates) {
        // An empty path is a candidate that ResolveDataFileName gave no place for. A directory of
        // the same name does not count as found.
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void TDGObjODF::Open()
{
    // The old table goes first, so a failed lookup cannot leave it in use under the new name.
    FODF.reset();
    const QString path = FindFile(FODFPath, FFileName);
    if (!path.isEmpty()) {
        FODF = std::make_unique<TODFObj>();
        // Mode, file name and index are all set before SetActive, which does the opening.
        FODF->SetOpenMode(FReadOnly ? omRead : omReadWrite);
        FODF->SetFilename(path);
        if (!FIdxFile.isEmpty())
            FODF->SetIndexFilename(FindFile(FIndexPath, FIdxFile));
        FODF->SetActive(true);
        // An object that did not open is dropped, so the null test on FODF below tells success
        // from failure.
        if (!FODF->Active())
            FODF.reset();
    }
    // The flag follows the outcome: after a failed open it is false, so the next switch-on passes
    // the test in ChangeActive and tries again.
    FActive = FODF != nullptr;
    // A lesson's table or memo that does not read would leave its page empty
    // without a word: the pupil is told, and the lesson goes on.
    if (!FParent || FParent->Designing() || FFileName.isEmpty())
        return;
    if (!FODF) {
        FParent->DataFileError(FFileName +
                               (path.isEmpty() ? QStringLiteral(": not found in the table's folders")
                                               : QStringLiteral(": no table can be read from it")));
        return;
    }
    // Each open makes a new TODFObj, so the handler is set each time. It is set after opening, so
    // a failure during SetActive shows only through Active. The parent is tested again because the
    // handler runs later.
    FODF->ODF()->OnError = [this](TODFFile*, const QString& why) {
        if (FParent)
            FParent->DataFileError(why);
    };
}

// The pointer lasts only until FODF is reset by closing, reopening or CopyFrom, so ask for it anew
// instead of keeping it.
TODFFile* TDGObjODF::OpenTable()
{
    return FODF && FODF->Active() ? FODF->ODF() : nullptr;
}

// --- fields ---

void TDGObjODF::LogMissingField(const QString& name)
{
    ScriptLog(*this, QStringLiteral("Field not found: ") + name);
}

uint8_t TDGObjODF::GetField(const QString& name, double& value, QString& text)
{
    // Cleared first, so that a result of vkNone never leaves the caller's earlier values behind.
    value = 0;
    text.clear();
    TODFFile* table = OpenTable();
    if (!table)
        return vkNone;
    const TStructItem* field = table->GetStructOfName(name);
    if (!field) {
        LogMissingField(name);
        return vkNone;
    }
    switch (field->FieldType()) {
    case ftAnsiString: text = PAnsiToStr(field->FsView()); return vkText;
    case ftChar: text = QChar(char16_t(field->Fc())); return vkText;
    case ftByte: value = field->Fb(); return vkNumber;
    case ftWord: value = field->Fw(); return vkNumber;
    case ftSmallInt: value = field->Fi(); return vkNumber;
    case ftLongInt: value = field->Fl(); return vkNumber;
    case ftReal: value = field->Fr(); return vkNumber;
    case ftLogical: value = field->Flog() ? 1 : 0; return vkBoolean;
    // A memo answers with its stored size; its text comes through MemoText.
    case ftMemo: value = field->Fm().mfSize; return vkNumber;
    case ftFloat: value = field->Fe(); return vkNumber;
    case ftWideString: text = field->Fu(); return vkText;
    default: return vkNone;
    }
}

void TDGObjODF::SetField(const QString& name, int32_t value, const QString& text)
{
    TODFFile* table = OpenTable();
    if (!table)
        return;
    TStructItem* field = table->GetStructOfName(name);
    if (!field) {
        LogMissingField(name);
        return;
    }
    switch (field->FieldType()) {
    // Cut before the conversion: of 300 characters the first 255 are kept.
    case ftAnsiString: field->SetFs(StringToNarrow(QStringView(text).left(MaxNarrowText))); break;
    case ftChar: field->SetFc(text.isEmpty() ? 0 : uint8_t(text[0].unicode() & 0xFF)); break;
    // Whole numbers wrap to the field's width: 300 in a byte field becomes 44, and -1 in a word
    // field becomes 65535.
    case ftByte: field->SetFb(uint8_t(value)); break;
    case ftWord: field->SetFw(uint16_t(value)); break;
    case ftSmallInt: field->SetFi(int16_t(value)); break;
    case ftLongInt: field->SetFl(value); break;
    case ftReal: field->SetFr(value); break;
    case ftLogical: field->SetFlog(value != 0); break;
    case ftFloat: field->SetFe(value); break;
    case ftWideString: field->SetFu(text); break;
    default: break;  // dates and memos are not written from scripts
    }
}

void TDGObjODF::AppendBlank()
{
    if (TODFFile* table = OpenTable())
        table->AppendBlank();
}

void TDGObjODF::InsertBlank()
{
    if (TODFFile* table = OpenTable())
        table->InsertBlank();
}

void TDGObjODF::Flush()
{
    if (TODFFile* table = OpenTable())
        table->Flush();
}

// A missing field, a field that is no memo and a picture memo all give the empty text, and unlike
// GetField nothing is logged.
QString TDGObjODF::MemoText(const QString& field)
{
    TODFFile* table = OpenTable();
    return table ? ReadODFMemoText(*table, field) : QString();
}

bool TDGObjODF::CreateNewODF(const QString& path)
{
    // The open table supplies the structure for the new file, so a closed object cannot create
    // one.
    TODFFile* table = OpenTable();
    if (!table || path.isEmpty() || QFileInfo::exists(path))
        return false;
    return table->CopyStructureTo(path);
}

}  // namespace kv
