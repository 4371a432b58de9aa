/*
 * Turns a dialogue item to and from its text line, copies it, and compiles and runs its two
 * scripts. The script texts are the source: Prepare compiles them into the macros that the Execute
 * methods run, so a text changed later has no effect until Prepare runs again.
 */
#include "objects/interactive/dialog/dialog_item.h"

#include "objects/interactive/parts/object_scripts.h"
#include "scene/object/macro_list.h"
#include "script/macro/custom_script.h"
#include "script/variables/variable_list.h"

#include <QStringList>

namespace kv {

TDialogItem::TDialogItem() = default;
TDialogItem::~TDialogItem() = default;

std::unique_ptr<TDialogItem> TDialogItem::FromLine(QStringView line, int32_t offset)
{
    auto item = std::make_unique<TDialogItem>();
    const QList<QStringView> pieces = line.split(u'\t');
    // With offset 10, "3" becomes 13 while "-1" stays -1, so an item without a sound does not gain
    // one.
    const int32_t sound = pieces.value(0).trimmed().toInt();
    // The number is kept in 16 bits, as the records store it.
    item->SoundID = int16_t(sound >= 0 ? sound + offset : sound);
    if (pieces.size() > 1)
        item->OnPlay = LineToScript(pieces[1]);
    if (pieces.size() > 2)
        item->OnFinish = LineToScript(pieces[2]);
    return item;
}

QString TDialogItem::ToLine() const
{
    return QString::number(SoundID) + u'\t' + ScriptToLine(OnPlay) + u'\t' + ScriptToLine(OnFinish);
}

std::unique_ptr<TDialogItem> TDialogItem::Copy() const
{
    auto item = std::make_unique<TDialogItem>();
    item->SoundID = SoundID;
    item->OnPlay = OnPlay;
    item->OnFinish = OnFinish;
    return item;
}

void TDialogItem::Prepare(TDGObjBase& owner)
{
    macroPlay = CompileScript(owner, OnPlay);
    macroFinish = CompileScript(owner, OnFinish);
}

void TDialogItem::ExecutePlay(TDGObjBase& owner)
{
    // Every run gets a fresh variable list, so nothing a script leaves in it reaches the next run.
    TVariableList vars;
    RunCustomScript(owner, macroPlay.get(), vars, QStringLiteral("OnPlay"));
}

void TDialogItem::ExecuteFinish(TDGObjBase& owner)
{
    TVariableList vars;
    RunCustomScript(owner, macroFinish.get(), vars, QStringLiteral("OnFinish"));
}

}  // namespace kv
