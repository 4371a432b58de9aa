/*
 * Keeps each script as its source text and, in place of running it, reports the run to OnRun.
 */
#include "scene/object/raw_macro_list.h"

#include "scene/object/dg_obj_base.h"

namespace kv {

std::unique_ptr<TMacroList> TRawMacroEngine::ParseMacroText(const QString& text)
{
    if (text.trimmed().isEmpty())
        return nullptr;
    return std::make_unique<TRawMacroList>(text, *this);
}

void TRawMacroList::Execute(TDGObjBase* obj, uint8_t style)
{
    TDGSceneServices* scene = obj ? obj->Parent() : nullptr;
    if (!scene || scene->Designing() || !FEngine->OnRun)
        return;
    const TSceneEventValues& e = scene->EventValues();
    // The record holds copies of the numbers and the string, so later events do not change them.
    FEngine->OnRun({obj, style, FText, e.Value1, e.Value2, e.Value3, e.String, e.Object});
}

std::unique_ptr<TMacroList> TRawMacroList::Copy() const
{
    // The copy points to the same engine, which must outlive both lists.
    return std::make_unique<TRawMacroList>(FText, *FEngine);
}

}  // namespace kv
