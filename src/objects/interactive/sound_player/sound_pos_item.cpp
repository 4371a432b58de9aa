/*
 * Turns a position script into one line of property text and back, copies it, and compiles it for
 * its owner before it is run.
 */
#include "objects/interactive/sound_player/sound_pos_item.h"

#include "objects/interactive/parts/object_scripts.h"
#include "scene/object/macro_list.h"
#include "script/macro/custom_script.h"
#include "script/variables/variable_list.h"

#include <QList>

namespace kv {

TDGSoundPosItem::TDGSoundPosItem() = default;
TDGSoundPosItem::~TDGSoundPosItem() = default;

std::unique_ptr<TDGSoundPosItem> TDGSoundPosItem::FromLine(QStringView line)
{
    auto item = std::make_unique<TDGSoundPosItem>();
    const QList<QStringView> pieces = line.split(u'\t');
    // value(0) gives an empty piece rather than failing, so a blank line yields position 0 with no
    // script.
    item->Position = pieces.value(0).trimmed().toInt();
    if (pieces.size() > 1)
        item->OnPosition = LineToScript(pieces[1]);
    return item;
}

QString TDGSoundPosItem::ToLine() const
{
    return QString::number(Position) + u'\t' + ScriptToLine(OnPosition);
}

std::unique_ptr<TDGSoundPosItem> TDGSoundPosItem::Copy() const
{
    auto item = std::make_unique<TDGSoundPosItem>();
    item->Position = Position;
    item->OnPosition = OnPosition;
    return item;
}

void TDGSoundPosItem::PrepareMacro(TDGObjBase& owner)
{
    // Execute runs this compiled form, not the text, so a change to OnPosition takes effect only
    // after another call.
    macroPosition = CompileScript(owner, OnPosition);
}

void TDGSoundPosItem::Execute(TDGObjBase& owner)
{
    TVariableList vars;
    RunCustomScript(owner, macroPosition.get(), vars, QStringLiteral("OnPosition"));
}

}  // namespace kv
