/*
 * Reads lines with their 1-based targets, shuffles them, lets taps move them, marks the order and
 * shows the solution. A line carries its target along in Data, so it stands right when Data equals
 * its index plus 1; marking, hints, the solution and DataText all build on that. FCurrentDrag
 * carries the picked line from one tap to the next, while FArranging turns the other lines'
 * numbers into arrows. Answer leaves the state at esAnswered, in which Done gives 0, and ReDo sets
 * it back to esDoing.
 */
#include "exercises/models/arranger/exercise_arranger_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/base/data_text.h"
#include "platform/rounding.h"
#include "scene/resources/general_resources.h"

#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <numeric>
#include <tuple>

namespace kv {

namespace {

constexpr const char* Model = "put-in-order";

// The lines of the text, cut at the first backslash; the targets after it
// (a line break right after the backslash skipped), empty for none.
struct TArrangerText {
    // Both views point into the text that was split and are valid only as long as it lives.
    QStringView lines;
    QStringView targets;
    bool hasTargets = false;
};

TArrangerText SplitArrangerText(QStringView text)
{
    TArrangerText parts{text, {}, false};
    const qsizetype slash = text.indexOf(u'\\');
    if (slash < 0)
        return parts;
    parts.lines = text.left(slash);
    parts.targets = text.mid(slash + 1);
    // Without this skip, targets 2,1 on a line of their own would read as an empty field, 2 and 1:
    // the first line would get no target and the second the first one's.
    if (parts.targets.startsWith(u"\r\n"))
        parts.targets = parts.targets.mid(2);
    parts.hasTargets = true;
    return parts;
}

}  // namespace

TExerciseArrangerModel::TExerciseArrangerModel(const QRectF& region) : TYolListModel(region) {}

void TExerciseArrangerModel::SetDataBuffer(QStringView text)
{
    text = BoundedDataText(text, Model);
    // A text of nothing but spaces and line breaks ends up empty here and leaves the list as it
    // was.
    while (!text.isEmpty() && (text.back() == u' ' || text.back() == u'\r' || text.back() == u'\n'))
        text.chop(1);
    if (text.isEmpty())
        return;
    const TArrangerText parts = SplitArrangerText(text);
    SetEnableUpdated(false);
    for (QStringView line : DataLines(parts.lines)) {
        if (line.isEmpty())
            continue;
        if (!RoomForDataItem(Count(), Model, "lines"))
            break;
        AddItem(DataItemText(line, Model));
    }
    if (parts.hasTargets) {
        // Commas and line breaks alike end a target.
        QString targets = parts.targets.toString();
        targets.replace(u',', u'\n');
        const QList<QStringView> fields = DataLines(targets);
        // Count() is the upper limit of a target, so the targets are read only after the lines are
        // in. An empty field still uses up its line: with three lines, "2,,1" gives 2 to the first
        // and 1 to the third, and the second keeps its Data, as does a line beyond the last field.
        for (int k = 0; k < Count() && k < int(fields.size()); ++k) {
            TYolListItem& item = *GetListItem(k);
            item.Data = DataNumber(fields[k], item.Data, 1, Count(), Model, "a target");
        }
    } else {
        for (int p = 0; p < Count(); ++p)
            GetListItem(p)->Data = p + 1;
    }
    // Updates are still off at this point, so Shuffle does not call UpdateControl itself.
    if (AutoShuffle)
        Shuffle();
    SetEnableUpdated(true);
}

// Targets A 1, B 3, C 2 sort to A, C, B with 1, 2, 3, so the lines alone are enough. A 1, B 1, C 2
// sort to 1, 1, 2, which line order cannot express, so the targets are written too.
QString TExerciseArrangerModel::DataText() const
{
    std::vector<const TYolListItem*> items;
    for (int p = 0; p < Count(); ++p)
        items.push_back(GetListItem(p));
    // Lines that share a target, or have none, go by their text: the order
    // they are shown in must not matter.
    const auto target = [this](const TYolListItem* item) { return HasTarget(*item) ? item->Data : 0; };
    // False sorts before true, so the first member of the tuple puts the lines without a target
    // last.
    std::sort(items.begin(), items.end(), [&target](const TYolListItem* a, const TYolListItem* b) {
        return std::tuple(target(a) == 0, target(a), a->Content) <
            std::tuple(target(b) == 0, target(b), b->Content);
    });
    QStringList lines, targets;
    bool inOrder = true;
    for (size_t p = 0; p < items.size(); ++p) {
        lines << items[p]->Content;
        targets << QString::number(target(items[p]));
        inOrder = inOrder && target(items[p]) == int32_t(p) + 1;
    }
    QString text = lines.join(QStringLiteral("\r\n"));
    if (!inOrder)
        text += u'\\' + targets.join(u',');
    return text;
}

void TExerciseArrangerModel::Shuffle()
{
    const int n = Count();
    if (n >= 2) {
        std::vector<int> order(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        // A Fisher-Yates shuffle: each step swaps position i with one drawn from 0 to i. If three
        // lines come back as 0, 1, 2, the first two are swapped to 1, 0, 2; two lines therefore
        // change places every time.
        QRandomGenerator& random = Random ? *Random : *QRandomGenerator::global();
        for (int i = n - 1; i > 0; --i)
            std::swap(order[size_t(i)], order[random.bounded(quint32(i + 1))]);
        // A shuffle that gave the order back would leave nothing to do.
        if (std::is_sorted(order.begin(), order.end()))
            std::swap(order[0], order[1]);
        Reorder(order);
    }
    if (EnableUpdated())
        UpdateControl();
}

void TExerciseArrangerModel::SetTextColors(TColor normal, TColor answer, TColor wrong)
{
    FNormalColor = normal;
    FAnswerColor = answer;
    FWrongColor = wrong;
}

// Numbers follow the position, from StartNumber up; the target in Data is not touched, so
// renumbering cannot change what counts as right.
void TExerciseArrangerModel::Renumbering()
{
    for (int i = 0; i < Count(); ++i)
        GetListItem(i)->Number = i + StartNumber;
}

// --- picking and dropping ---

void TExerciseArrangerModel::DoTapped(Qt::KeyboardModifiers shift, float x, float y)
{
    if (!Doing()) {
        TYolListModel::DoTapped(shift, x, y);
        return;
    }
    const int t = GetItemAt(float(RoundHalfEven(x)), float(RoundHalfEven(y)));
    if (FCurrentDrag < 0) {
        // With no current line and a tap that misses the list, both sides are -1; Pick returns at
        // once for a negative index.
        if (t == ItemIndex())
            Pick(t);
        else
            TYolListModel::DoTapped(shift, x, y);
        return;
    }
    // The line dropped becomes current where it lands (none when the tap
    // missed every line), not the one it pushed aside.
    const bool moved = t >= 0 && t != FCurrentDrag && MoveItem(FCurrentDrag, t);
    FCurrentDrag = -1;
    EndPick();
    // Another line now stands at the same index. Clearing the index first makes the call below a
    // real change even though the number is equal.
    if (moved && t == ItemIndex())
        SetItemIndex(-1);
    SetItemIndex(t);
}

// Nothing is picked up unless the host can float a picture and one could be made; both are checked
// before any state changes, so a failed pick leaves the next tap an ordinary one.
void TExerciseArrangerModel::Pick(int index)
{
    if (index < 0 || !OnCreateDragger)
        return;
    const QImage picture = CreateItemBitmap(index);
    if (picture.isNull())
        return;
    FCurrentDrag = index;
    OnCreateDragger(*this, Width() - Width() / 4, Height() / 2, picture);
    FArranging = true;
    // The numbers turn into arrows.
    ClearCaches();
    DoRefreshEvent();
}

// Leaves FCurrentDrag alone: the caller resets it.
void TExerciseArrangerModel::EndPick()
{
    if (OnHideDragger)
        OnHideDragger(*this);
    FArranging = false;
    ClearCaches();
    DoRefreshEvent();
}

QImage TExerciseArrangerModel::CreateItemBitmap(int itemIndex)
{
    TYolListItem* item = GetListItem(itemIndex);
    if (!item || item->Height < 1)
        return {};
    QImage picture = NewPicture(Width(), item->Height, "a moved line");
    const std::unique_ptr<TDibCanvas> canvas = NewItemCanvas(picture);
    if (!canvas->BeginScene())
        return {};
    // Makes DrawNumber draw nothing, which leaves the number's place to the arrow. It must be
    // switched off again before returning, or the list would go on without its numbers.
    SetSpecialDrawing(true);
    if (QPainter* painter = canvas->Canvas()) {
        // The arrow that points where the line goes.
        const float s = canvas->ScaleFactor();
        const double h = item->Height * s;
        const QPointF arrow[] = {{0, h / 2}, {25 * s, 0}, {25 * s, h}};
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor::fromRgba(ColorToAlphaColor(NumberColor())));
        painter->drawPolygon(arrow, 3);
    }
    // Shifts the line from its place in the list to the top of the picture.
    canvas->SetViewPort(0, -item->y);
    DrawItem(*canvas, itemIndex, *item, true);
    SetSpecialDrawing(false);
    canvas->EndScene();
    picture.setDevicePixelRatio(canvas->ScaleFactor());
    return picture;
}

void TExerciseArrangerModel::DrawNumber(TDibCanvas& canvas, TYolListItem& item)
{
    if (SpecialDrawing())
        return;
    if (!FArranging) {
        TYolListModel::DrawNumber(canvas, item);
        return;
    }
    if (item.Index == FCurrentDrag)
        return;
    // Every other line is a place to drop on.
    const TDEXImage& arrow = GeneralResources().dexRedArrow;
    const float aw = float(arrow.Width()), ah = float(arrow.Height());
    // The arrow is only ever made smaller: 40 high in a line of 20 gives k = 0.5, while 10 high in
    // a line of 30 keeps its size and is centred 10 below the top.
    const float k = ah > item.Height ? item.Height / ah : 1;
    DrawDexBitmap(canvas, QRectF(item.x, item.y + (item.Height - ah * k) / 2, aw * k, ah * k), arrow, 0, 100);
}

// --- the exercise ---

void TExerciseArrangerModel::ColourLines(TColor color)
{
    for (int p = 0; p < Count(); ++p)
        GetListItem(p)->TextColor = color;
}

// A line whose Data is 0 matches no position, and of lines sharing a target only the one standing
// there counts: targets 1, 1, 2 give at most 2 right of 3.
float TExerciseArrangerModel::Done()
{
    if (Count() == 0 || FState == TExerciseState::esAnswered)
        return 0;
    int right = 0;
    for (int p = 0; p < Count(); ++p) {
        TYolListItem& item = *GetListItem(p);
        const bool placed = item.Data == p + 1;
        right += placed ? 1 : 0;
        item.TextColor = placed ? FNormalColor : FWrongColor;
    }
    ClearCaches();
    return Marked(right, Count());
}

void TExerciseArrangerModel::Answer()
{
    if (Count() == 0)
        return;
    // The lines in the order of their targets; lines without one keep
    // their order after them, and lines that share one stand together.
    std::vector<int> order(static_cast<size_t>(Count()));
    std::iota(order.begin(), order.end(), 0);
    // Count() + 1 lies past every valid target. Data of 3, 0, 1, 1 gives the keys 3, 5, 1, 1 and
    // the order 2, 3, 0, 1; the stable sort keeps equal keys as they stood.
    const auto key = [this](int p) {
        const TYolListItem& item = *GetListItem(p);
        return HasTarget(item) ? item.Data : Count() + 1;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
    Reorder(order);
    ColourLines(FAnswerColor);
    FState = TExerciseState::esAnswered;
    UpdateControl();
}

// Works on the current line only: with Data 3 at index 0 it goes to index 2. The hint is counted
// even when the line is already in place or has no target, but not when no line is current.
void TExerciseArrangerModel::Hint()
{
    if (!CanHint())
        return;
    if (TYolListItem* item = GetListItem(ItemIndex())) {
        if (HasTarget(*item) && item->Data - 1 != ItemIndex()) {
            const int to = item->Data - 1;
            TakeAndPut(ItemIndex(), to);
            // The moved line current at its place.
            SetItemIndex(to);
        }
        ++FHintCount;
    }
    UpdateControl();
}

// Shuffles whatever AutoShuffle says; that flag only governs the loading of a text.
void TExerciseArrangerModel::ReDo()
{
    FState = TExerciseState::esDoing;
    ColourLines(clListNone);
    Shuffle();
    UpdateControl();
}

}  // namespace kv
