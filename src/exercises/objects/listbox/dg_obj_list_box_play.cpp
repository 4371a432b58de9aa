/*
 * Handles the list box during play: taps, keys, the wheel and scroll requests are passed to the
 * list model, which holds the item index and the origin. ItemChanged and ModelOriginChanged go the
 * other way, reading the model to raise the click and to place the scrollbar.
 */
#include "exercises/objects/listbox/dg_obj_list_box.h"

#include "exercises/models/list/yol_list_model.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "platform/rounding.h"
#include "scene/keys/key_map.h"

namespace kv {

namespace {
constexpr int32_t WheelStep = 16;
}  // namespace

void TDGObjListBox::BeforePlay()
{
    TDGObjExercise::BeforePlay();
    LoadIcons();
    RefreshContent();
}

void TDGObjListBox::Tapped(QPointF p)
{
    List().DoTapped(Qt::NoModifier, float(p.x()), float(p.y()));
}

void TDGObjListBox::ItemChanged()
{
    TYolListModel& m = List();
    FSelItem = m.GetListItem(m.ItemIndex());
    if (FSelItem)
        DoClickEvent();
}

void TDGObjListBox::KeyDown(uint16_t key, int32_t shift)
{
    TYolListModel& m = List();
    switch (key) {
    // The page keys shift the origin by one object height; the other keys go through the model's
    // item moves.
    case vkPrior: m.ChangeOrigin(-FHeight); break;
    case vkNext: m.ChangeOrigin(FHeight); break;
    case vkHome: m.MoveHomeItem(); break;
    case vkEnd: m.MoveEndItem(); break;
    case vkUp: m.MoveUpItem(); break;
    case vkDown: m.MoveDownItem(); break;
    default: break;
    }
    TDGObjExercise::KeyDown(key, shift);
}

void TDGObjListBox::KeyPress(QChar key)
{
    TYolListModel& m = List();
    if (key == QChar(vkReturn) && m.GetListItem(m.ItemIndex()))
        DoClickEvent();
    TDGObjExercise::KeyPress(key);
}

bool TDGObjListBox::MouseWheel(int32_t delta, float x, float y)
{
    if (!FEnabled || !PtInObject(x, y))
        return false;
    // Just the sign of delta counts: 120 and 240 both move the origin by -16.
    List().ChangeOrigin(delta > 0 ? -WheelStep : WheelStep);
    return true;
}

void TDGObjListBox::VScroll(float dy)
{
    List().ChangeOrigin(RoundHalfEven(dy));
}

void TDGObjListBox::HScroll(float dx)
{
    List().ChangeOrigin(RoundHalfEven(dx));
}

void TDGObjListBox::ModelOriginChanged()
{
    TDGObjScrollbar* bar = Scrollbar();
    if (!bar)
        return;
    const QPointF origin = List().Origin();
    // With a column width above 0 the bar follows the origin's x, otherwise its y.
    bar->SetPosition(float(RoundHalfEven(List().ColumnWidth() > 0 ? origin.x() : origin.y())));
}

}  // namespace kv
