// The exercise holder's named objects (scroll bar, request document object,
// database object), its records from a table's memo field and its template
// document's place.
#include "exercises/objects/holder/dg_obj_exer_holder.h"

#include "database/table/odf_field.h"
#include "database/table/odf_file.h"
#include "database/table/struct_item.h"
#include "graphics/files/data_file_name.h"
#include "graphics/text/number_text.h"
#include "objects/interactive/database/dg_obj_odf.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "scene/object/scene_services.h"

#include <QFileInfo>

namespace kv {

namespace {

// The kind code of the document object that shows request documents.
constexpr uint8_t DocumentKind = 46;

// The object of that name and kind code; nullptr for none, for another kind
// and while the scene is being designed.
TDGObjBase* NamedOfKind(TDGSceneServices* scene, const QString& name, uint8_t kind)
{
    if (!scene || scene->Designing())
        return nullptr;
    TDGObjBase* obj = scene->GetObjectName(name);
    return obj && obj->Style() == kind ? obj : nullptr;
}

}  // namespace

void TDGObjExerHolder::SetScrollbarName(const QString& name)
{
    if (name == FScrollbarName)
        return;
    FScrollbarName = name;
    if (name.isEmpty())
        return;
    FScrollbar = BindScrollbarNamed(*this, name);
}

void TDGObjExerHolder::SetRequestDocName(const QString& name)
{
    if (name == FReqDocName)
        return;
    FReqDocName = name;
    if (!name.isEmpty())
        FReqDoc = NamedOfKind(FParent, name, DocumentKind);
}

void TDGObjExerHolder::SetODFName(const QString& name)
{
    if (name == FODFName)
        return;
    FODFName = name;
    if (!name.isEmpty())
        FODF = dynamic_cast<TDGObjODF*>(NamedOfKind(FParent, name, TDGObjODF::Kind));
}

void TDGObjExerHolder::ResolveNames()
{
    const QString bar = std::exchange(FScrollbarName, QString());
    const QString doc = std::exchange(FReqDocName, QString());
    const QString odf = std::exchange(FODFName, QString());
    SetScrollbarName(bar);
    SetRequestDocName(doc);
    SetODFName(odf);
}

bool TDGObjExerHolder::TableBound() const
{
    return FODF.Get() && !FFieldname.isEmpty();
}

void TDGObjExerHolder::SetRecno(int32_t n)
{
    if (n == FRecno)
        return;
    Clear();
    FRecno = n;
    FNeedLoading = true;
}

void TDGObjExerHolder::AddExercises(QStringView list)
{
    if (!FMultiple || !TableBound())
        return;
    Clear();
    for (QStringView part : list.split(u',')) {
        if (const int32_t n = StrValueToInt(part); n > 0)
            LoadRecord(n);
    }
}

void TDGObjExerHolder::LoadRecord(int32_t n)
{
    TDGObjODF* odf = FODF.Get();
    if (!odf)
        return;
    odf->ChangeActive(true);
    TODFFile* table = odf->OpenTable();
    if (!table || n < 1 || uint32_t(n) > table->Reccount() || !table->Go(uint32_t(n)))
        return;
    const QByteArray bytes = table->ReadFromMemo(FFieldname);
    if (!bytes.isEmpty())
        AddExerciseEx(bytes, ReadHelpText());
}

QString TDGObjExerHolder::ReadHelpText()
{
    TDGObjODF* odf = FODF.Get();
    TODFFile* table = odf ? odf->OpenTable() : nullptr;
    const TStructItem* field = table && !FHelpname.isEmpty() ? table->GetStructOfName(FHelpname) : nullptr;
    if (!field)
        return {};
    switch (field->FieldType()) {
    case ftAnsiString:
    case ftChar:
    case ftWideString: return field->GetDataStr();
    case ftMemo: return odf->MemoText(FHelpname);
    default: return {};
    }
}

QString TDGObjExerHolder::TemplatePath() const
{
    if (!FParent || FTemplate.isEmpty())
        return {};
    // A folder the scene lacks is no base: an empty one would be the
    // program's current folder.
    for (const QString& base : {FParent->ScenePath(), FParent->DataFolder()}) {
        if (base.isEmpty())
            continue;
        const QString path = ResolveDataFileName(base, FTemplate);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

}  // namespace kv
