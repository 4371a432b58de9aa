// The object record (scripts and property text), cloning, and the way an
// object leaves its scene.
#include "scene/object/dg_obj_base.h"

#include "graphics/text/char_refs.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/object/custom_script_slots.h"
#include "scene/object/macro_list.h"
#include "scene/object/narrow_text_block.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/scene_services.h"

#include <typeinfo>

namespace kv {
namespace {

// The order stored records keep their scripts in: the procedure first.
constexpr uint8_t MacroWriteOrder[] = {
    msProc,       msClick,      msMove,   msEnd,   msMouseDown, msMouseUp,      msCollide,    msAction,
    msDrop,       msSoundEnd,   msUser,   msShow,  msHide,      msDraw,         msBeforeDraw, msMouseOver,
    msMouseLeave, msMouseWheel, msDblClk, msSwipe, msTransform, msAnimationEnd,
};
// Each script entry takes at least its tag byte and its 16-bit length.
constexpr uint64_t MinMacroEntry = 3;

}  // namespace

// --- reading ---

bool TDGObjBase::Read(TDGSceneServices& scene, TDibObject* picture, TByteReader& in, int32_t version)
{
    // Create puts back a new object's defaults, the kind code of a kind
    // among them; the factory sets the code of what it reads anyway.
    Create();
    ChangeParent(&scene);
    FDib = picture;
    const bool ok = ReadFromStream(in, version);
    DesignVisible = FEnabled;
    return ok;
}

bool TDGObjBase::ReadFromStream(TByteReader& in, int32_t /*version*/)
{
    const std::vector<std::pair<uint8_t, int>> failed = ReadMacros(in);
    // Lines are split before the escapes are decoded: an escaped line break
    // belongs to its value.
    const QString text = ReadNarrowBlock(in, u"property text");
    ForEachTextLine(text, [this](QStringView line) {
        SplitPropLine(DecodeCharRefs(line),
                      [this](QStringView key, QStringView value) { SetPropFromText(key, value); });
    });
    UpdateLocalRect();
    // Told once the name is read, which the record keeps after the scripts.
    for (const auto& [tag, line] : failed)
        FParent->Log(MacroCompileFailure(MacroOwner(this, tag), line));
    return in.Ok();
}

std::vector<std::pair<uint8_t, int>> TDGObjBase::ReadMacros(TByteReader& in)
{
    Q_ASSERT(FParent);
    std::vector<std::pair<uint8_t, int>> failed;
    const uint16_t n = in.U16();
    if (in.Ok() && !in.CanTake(n * MinMacroEntry)) {
        in.Fail(QStringLiteral("%1 scripts do not fit in the data").arg(n));
        return failed;
    }
    TMacroEngine& engine = FParent->MacroEngine();
    for (int i = 0; i < n && in.Ok(); ++i) {
        const uint8_t tag = in.U8();
        std::unique_ptr<TMacroList> macro = ReadMacroList(in, engine);
        if (!macro && in.Ok() && engine.MacroErrorLine() > 0)
            failed.emplace_back(tag, engine.MacroErrorLine());
        if (IsBaseMacroStyle(tag))
            FMacros[tag] = std::move(macro);
        else
            SetCustomMacro(tag - msCustom, std::move(macro));
    }
    return failed;
}

QString TDGObjBase::ReadFailure(const TByteReader& in) const
{
    return QStringLiteral("object '%1': %2").arg(FName, in.Error());
}

// --- writing ---

bool TDGObjBase::Write(TByteWriter& out)
{
    out.I16(FID);
    out.U8(FStyle);
    const bool scripts = WriteMacros(out);
    const bool text = WriteNarrowBlock(out, PropsToText(), "\r");
    return scripts && text && out.Ok();
}

int TDGObjBase::CountMacros() const
{
    int count = 0;
    for (const auto& macro : FMacros)
        count += macro != nullptr;
    for (int i = 1; i <= GetCustomMacroCount(); ++i)
        count += GetCustomMacroIndex(i) != nullptr;
    return count;
}

bool TDGObjBase::WriteMacros(TByteWriter& out)
{
    out.U16(uint16_t(CountMacros()));
    bool whole = true;
    for (const uint8_t style : MacroWriteOrder) {
        if (FMacros[style])
            whole = FMacros[style]->Write(out, style) && whole;
    }
    for (int i = 1; i <= GetCustomMacroCount(); ++i) {
        if (TMacroList* macro = GetCustomMacroIndex(i))
            whole = macro->Write(out, uint8_t(msCustom + i)) && whole;
    }
    return whole;
}

// --- scripts ---

void TDGObjBase::AttachMacros()
{
    if (!FParent)
        return;
    for (const auto& macro : FMacros) {
        if (macro)
            macro->Attach(*FParent, this);
    }
    for (int i = 1; i <= GetCustomMacroCount(); ++i) {
        if (TMacroList* macro = GetCustomMacroIndex(i))
            macro->Attach(*FParent, this);
    }
}

void TDGObjBase::ClearMacros()
{
    for (auto& macro : FMacros)
        macro.reset();
    ListCustomScripts().Clear();
}

// --- cloning ---

void TDGObjBase::CopyFrom(const TDGObjBase& source)
{
    // What the property text keeps of an object, a clone takes as it is;
    // the kind's own settings too when the source is of the same kind.
    TPropTextCopier copier;
    const_cast<TDGObjBase&>(source).BasePropText(copier);
    copier.Assign();
    BasePropText(copier);
    if (!CopiesKindPropsLate())
        CopyKindProps(source);

    DesignVisible = true;
    FEnabled = true;
    FParent = source.FParent;
    SetObjName(FName + QStringLiteral("_copy"));
    FID = source.FID;
    // A picture given directly, without an id, stays with its object.
    if (FID >= 0)
        FDib = source.FDib;
    FStyle = source.FStyle;
    FDibStyle = source.FDibStyle;
    FWillCollideObj = source.FWillCollideObj;
    EnableClickEvent = source.EnableClickEvent;
    EnableCollideEvent = source.EnableCollideEvent;
    EnableEndEvent = source.EnableEndEvent;
    FHotOpacity = source.FHotOpacity;
    FHotDelta = source.FHotDelta;
    FObjTag = source.FObjTag;
    macroUserName = source.macroUserName;

    CopyMacrosFrom(source);
    CopyAnimationsFrom(source);
    UpdateLocalRect();
}

void TDGObjBase::CopyKindProps(const TDGObjBase& source)
{
    if (typeid(source) != typeid(*this))
        return;
    TPropTextCopier copier;
    const_cast<TDGObjBase&>(source).KindProps(copier);
    copier.Assign();
    KindProps(copier);
}

void TDGObjBase::CopyMacrosFrom(const TDGObjBase& source)
{
    for (size_t style = 0; style < FMacros.size(); ++style)
        FMacros[style] = source.FMacros[style] ? source.FMacros[style]->Copy() : nullptr;
    for (int i = 1; i <= GetCustomMacroCount(); ++i) {
        if (TMacroList* macro = source.GetCustomMacroIndex(i))
            SetCustomMacro(i, macro->Copy());
    }
    AttachMacros();
}

// --- leaving the scene ---

bool TDGObjBase::MarkForDeletion()
{
    if (FWillDeleted)
        return false;
    FWillDeleted = true;
    TNameStamp::Bump();
    return true;
}

void TDGObjBase::BeforeFree()
{
    if (FParent && !FParentName.isEmpty()) {
        if (TDGObjBase* parent = FParent->GetObjectName(FParentName))
            parent->RemoveChildObject(this);
    }
    FObjTag.Reset();
    FObjStore1.Reset();
    FObjStore2.Reset();
    Clean();
    if (OnDeleted)
        OnDeleted(this);
}

void TDGObjBase::Die()
{
    ChangeVisible(false);
    Clean();
}

}  // namespace kv
