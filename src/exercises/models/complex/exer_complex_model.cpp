/*
 * Keeps the picture and the item list of the exercise, converts both to and from a data buffer,
 * and marks, reveals or resets the items. SetDataBuffer empties the model, takes over picture,
 * scale and font, then LoadItems builds the items and Loaded sets the state to doing. Done, Answer
 * and ReDo walk FList, switch on the item's style and end by setting FState, which also decides
 * whether the pupil's marks or the solution are shown. Answer fields belong to Children() and are
 * only pointed to by the items, so the two are emptied together in ClearItems.
 */
#include "exercises/models/complex/exer_complex_model.h"

#include "exercises/models/base/data_text.h"
#include "exercises/models/buffers/complex_buffer.h"
#include "exercises/models/fields/exercise_common_edit.h"
#include "exercises/models/sentences/read_along_marks.h"
#include "exercises/models/sentences/sentence_list.h"
#include "graphics/image/large_image.h"
#include "graphics/text/case_fold.h"
#include "platform/rounding.h"

#include <algorithm>

namespace kv {

TExerComplexModel::TExerComplexModel(const QRectF& region) : TExerciseModel(region)
{
    FEditable = true;
    PrepareContext();
}

TExerComplexModel::~TExerComplexModel()
{
    FCurrentItem = nullptr;
    // A virtual call from a destructor runs this class's ClearAll, not an override, since the
    // derived part is already gone.
    ClearAll();
}

TExerComplexItem& TExerComplexModel::AddItem(const QRect& region, const QString& text, TExerComplexItemType style,
                                             int32_t data)
{
    // ItemCount() is an index InsertItem accepts, so the result is not nullptr and may be
    // dereferenced.
    return *InsertItem(region, text, style, data, ItemCount());
}

// Takes ownership; the item must not be null. The list holds pointers, so the returned reference
// survives later growth of the list and ends when the item is removed.
TExerComplexItem& TExerComplexModel::AddItem(std::unique_ptr<TExerComplexItem> item)
{
    FList.push_back(std::move(item));
    return *FList.back();
}

TExerComplexItem* TExerComplexModel::InsertItem(const QRect& region, const QString& text,
                                                TExerComplexItemType style, int32_t data, int atIndex)
{
    // With 3 items, 0 to 3 are accepted and 3 appends.
    if (atIndex < 0 || atIndex > ItemCount())
        return nullptr;
    auto item = std::make_unique<TExerComplexItem>();
    item->Region = QRectF(region);
    item->SetText(text);
    item->Style = style;
    item->Data = data;
    return FList.insert(FList.begin() + atIndex, std::move(item))->get();
}

void TExerComplexModel::ClearItems()
{
    // These go first, so that nothing running while fields and items are destroyed can reach a
    // dead item through them.
    FCurrentItem = FCurrentConnect = FMouseDownItem = nullptr;
    FIsLeftDown = false;
    Children().Clear();
    FList.clear();
}

void TExerComplexModel::ClearAll()
{
    FDib.reset();
    ClearItems();
}

TExerComplexItem* TExerComplexModel::GetItem(int index) const
{
    return index >= 0 && index < ItemCount() ? FList[size_t(index)].get() : nullptr;
}

TExerComplexItem* TExerComplexModel::FindItemAt(float x, float y) const
{
    // Where items overlap, the one earlier in the list wins, so the list order matters for input.
    for (const auto& item : FList) {
        if (item->Contains(QPointF(x, y)))
            return item.get();
    }
    return nullptr;
}

void TExerComplexModel::SetTextColors(TColor normal, TColor answer, TColor wrong)
{
    FNormalColor = normal;
    FAnswerColor = answer;
    FWrongColor = wrong;
    // Only fields that exist by now are updated here; later ones take the three colours in
    // CreateEdit.
    for (const auto& item : FList) {
        if (!item->Editor)
            continue;
        item->Editor->NormalColor = normal;
        item->Editor->AnswerColor = answer;
        item->Editor->WrongColor = wrong;
    }
}

QSizeF TExerComplexModel::KnobSize() const
{
    const TDEXImage& knob = FConnectBitmap.Get();
    return knob.IsEmpty() ? QSizeF(16, 16) : QSizeF(knob.Width(), knob.Height());
}

// The knob sits 8 units outside the item, centred on its height. With a 16 by 16 knob, a left
// connector spanning x 10 to 110 and y 20 to 60 gets its knob at (118, 32); a right connector
// starting at x 300 gets it at x 276. AddItem and InsertItem do not do this, so it has to be
// called after connectors are added or moved.
void TExerComplexModel::UpdateConnectRegions()
{
    const QSizeF knob = KnobSize();
    for (const auto& item : FList) {
        const QRectF& r = item->Region;
        const double y = r.top() + (r.height() - knob.height()) / 2;
        if (item->Style == TExerComplexItemType::diLeftConnect)
            item->ConnectRegion = QRectF(QPointF(r.right() + 8, y), knob);
        else if (item->Style == TExerComplexItemType::diRightConnect)
            item->ConnectRegion = QRectF(QPointF(r.left() - 8 - knob.width(), y), knob);
    }
}

// --- data ---

bool TExerComplexModel::SetDataBuffer(QByteArrayView bytes)
{
    ClearAll();
    TExerComplexData data;
    // A failed read returns before scale, font and state are touched. Scrollbar and view are still
    // updated, because the old picture is already gone.
    if (!data.Read(bytes, FLastError)) {
        qCWarning(lcExercises).noquote() << QStringLiteral("complex exercise: %1").arg(FLastError);
        UpdateScrollbar();
        DoRefreshEvent();
        return false;
    }
    FDib = std::move(data.Picture);
    FDibScale = data.Scale;
    TCanvasFont font = Font();
    float size = data.FontSize;
    FFontname = data.FontName;
    // Without a name in the data the present family stays and OnMapFont is not asked, but the size
    // is taken either way. OnMapFont may change both name and size, so they are copied into the
    // font after the call.
    if (!FFontname.isEmpty()) {
        if (OnMapFont)
            OnMapFont(nullptr, FFontname, size, FRaiseEdit);
        font.Family = FFontname;
    }
    font.Size = size;
    // The fields and embedded exercises measure in the data's font.
    FFont = font;
    LoadItems(data.Items);
    Loaded();
    return true;
}

void TExerComplexModel::LoadItems(const std::vector<TExerItemRecord>& records)
{
    for (size_t i = 0; i < records.size(); ++i) {
        const TExerItemRecord& record = records[i];
        auto item = std::make_unique<TExerComplexItem>();
        // A type this program does not know marks nothing a pupil can do.
        item->Style = TExerComplexItemType::diSpace;
        // The number is cast straight to the enum, so this check relies on diQA being the highest
        // value; a type added behind it would load as diSpace.
        if (record.Type <= uint8_t(TExerComplexItemType::diQA))
            item->Style = TExerComplexItemType(record.Type);
        else
            qCWarning(lcExercises).noquote()
                << QStringLiteral("complex exercise: item %1 of unknown type %2 is an inert region")
                       .arg(i + 1)
                       .arg(record.Type);
        item->Region = QRectF(QPointF(record.Left, record.Top), QPointF(record.Right, record.Bottom));
        item->Data = record.Data;
        item->SetText(record.Text);
        // The embedded exercise's refresh handler keeps a reference to the item. Moving the
        // unique_ptr into the list afterwards leaves the item's address unchanged.
        CreateEdit(*item);
        // The tag counts from 0, unlike the number in the log line. It equals the list index
        // because SetDataBuffer emptied the list first; InsertItem does not renumber it.
        if (item->Editor)
            item->Editor->Tag = int32_t(i);
        FList.push_back(std::move(item));
    }
}

void TExerComplexModel::Loaded()
{
    UpdateScrollbar();
    UpdateConnectRegions();
    FState = TExerciseState::esDoing;
    // SetDataBuffer assigned FFont directly, so this call is what announces the new font; it also
    // asks for the redraw.
    FontChanged();
}

// Takes the item's own Text and Data, not what its Editor holds. Edges are rounded half to even,
// so 10.5 becomes 10 and 11.5 becomes 12.
std::vector<TExerItemRecord> TExerComplexModel::ItemRecords() const
{
    std::vector<TExerItemRecord> records;
    records.reserve(FList.size());
    for (const auto& item : FList) {
        const QRectF& r = item->Region;
        records.push_back({uint8_t(item->Style), RoundHalfEven<int32_t>(r.left()), RoundHalfEven<int32_t>(r.top()),
                           RoundHalfEven<int32_t>(r.right()), RoundHalfEven<int32_t>(r.bottom()), item->Data,
                           item->Text()});
    }
    return records;
}

QByteArray TExerComplexModel::GetDataBuffer(int quality) const
{
    if (!FDib)
        return {};
    TExerComplexData data;
    data.Style = Style;
    data.FontSize = TruncSat<uint16_t>(Font().Size);
    data.FontName = Font().Family;
    // The scale is stored as a whole number: 1.5 is written as 2.
    data.Scale = RoundHalfEven<uint8_t>(FDibScale);
    data.Items = ItemRecords();
    return data.Write(*FDib, quality);
}

void TExerComplexModel::SetPicture(std::unique_ptr<TLargeImage> picture)
{
    FDib = std::move(picture);
    UpdateScrollbar();
    DoRefreshEvent();
}

void TExerComplexModel::SetPictureScale(float value)
{
    // Written as a negated comparison so that NaN is refused along with zero and negative values;
    // the picture's size is divided by the scale.
    if (value == FDibScale || !(value > 0))
        return;
    FDibScale = value;
    UpdateScrollbar();
    DoRefreshEvent();
}

// --- scrolling ---

int32_t TExerComplexModel::GetExerciseHeight() const
{
    // A picture 3000 pixels high at scale 2 makes a page of 1500 units.
    return FDib ? RoundHalfEven<int32_t>(FDib->Height() / FDibScale) : 0;
}

int32_t TExerComplexModel::GetExerciseWidth() const
{
    return FDib ? RoundHalfEven<int32_t>(FDib->Width() / FDibScale) : 0;
}

// The x part of the value is ignored. The current control is taken down even when the page then
// turns out not to scroll.
void TExerComplexModel::SetOrigin(QPointF value)
{
    Children().DestroyCurrentControl();
    // A page shorter than the view does not scroll, and no swipe stops.
    if (GetExerciseHeight() < RoundHalfEven<int32_t>(FRegion.height()))
        return;
    if (!ScrollVertically(RoundHalfEven<int32_t>(value.y())))
        DoStopSwiping();
}

void TExerComplexModel::UpdateScrollbar()
{
    if (!OnScrollbarUpdate)
        return;
    int32_t max = 0;
    bool visible = false;
    if (FDib) {
        // A page of 1500 units in a view of 600 gives a range of 900. For a page shorter than the
        // view the value is negative and visible stays false.
        max = GetExerciseHeight() - RoundHalfEven<int32_t>(FRegion.height());
        visible = GetExerciseHeight() > FRegion.height();
        FOrigin = QPointF();
    }
    OnScrollbarUpdate(*this, max, 0, visible);
}

void TExerComplexModel::UpdateControl()
{
    FOrigin = QPointF();
    DoRefreshEvent();
}

void TExerComplexModel::FontChanged()
{
    TExerciseModel::FontChanged();
    DoRefreshEvent();
}

void TExerComplexModel::ScrollInView(const QRect& rect)
{
    // Right and bottom outside, as the items count them.
    double y = FOrigin.y();
    if (y > rect.top())
        y = rect.top();
    // QRect::bottom() is the last row inside, hence the 1. With origin 0, a view of 600 and a
    // rectangle from 700 to 749, bottom is 750 and the new origin 750 - 600 + 8 = 158, leaving 8
    // units below it. This test uses the old origin and comes last, so when both tests hold, the
    // bottom edge wins over the top.
    const double bottom = double(rect.bottom()) + 1;
    if (bottom - FOrigin.y() > FRegion.height())
        y = bottom - FRegion.height() + 8;
    SetOrigin(QPointF(0, y));
}

// --- current item ---

void TExerComplexModel::SetCurrentItem(TExerComplexItem* item)
{
    if (item == FCurrentItem)
        return;
    // Worked out before the assignment, since it needs the old item too. Only gaining or losing a
    // hot region causes a redraw; moving between other items does not.
    const bool track = (FCurrentItem && FCurrentItem->Style == TExerComplexItemType::diTrack) ||
        (item && item->Style == TExerComplexItemType::diTrack);
    FCurrentItem = item;
    if (track)
        DoRefreshEvent();
}

QString TExerComplexModel::SelText() const
{
    return FCurrentItem ? FCurrentItem->Text() : QString();
}

void TExerComplexModel::SetSelText(const QString& value)
{
    if (FCurrentItem && SameAsciiCaseBlind(FCurrentItem->Text(), value))
        return;
    if (value.isEmpty()) {
        SetCurrentItem(nullptr);
        return;
    }
    // Serves both as the item to make current and as the sign that a first match has been found,
    // which starts the united rectangle.
    TExerComplexItem* last = nullptr;
    QRectF united;
    for (const auto& item : FList) {
        if (item->Style != TExerComplexItemType::diTrack || !SameAsciiCaseBlind(item->Text(), value))
            continue;
        united = last ? united.united(item->Region) : item->Region;
        last = item.get();
    }
    // toAlignedRect rounds outwards, so fractions of an edge are not cut off.
    if (last)
        ScrollInView(united.toAlignedRect());
    SetCurrentItem(last);
}

// --- checking ---

float TExerComplexModel::Done()
{
    // An empty list returns before the state changes, so the exercise does not become done.
    if (FList.empty())
        return 0;
    int counted = 0, correct = 0;
    const auto count = [&](bool right) {
        ++counted;
        correct += right ? 1 : 0;
    };
    for (const auto& item : FList) {
        TExerciseCommonEdit* field = item->Editor;
        switch (item->Style) {
        case TExerComplexItemType::diEdit:
        case TExerComplexItemType::diList:
        case TExerComplexItemType::diMulti:
            if (field && field->Mark() > 0)
                count(field->Check());
            break;
        case TExerComplexItemType::diCheck:
            // Of options, only the one to choose counts: the others of
            // its group follow from it.
            if (field && field->Mark() > 0 && (!(Options & dmOptionCheck) || field->Answer() == u"1"))
                count(field->Check());
            break;
        // A word rightly left alone scores as well: with one word to underline and one not, a
        // pupil who marks nothing gets 1 of 2.
        case TExerComplexItemType::diUnderline: count(item->Data == ExpectedUnderline(*item)); break;
        // Only the left end is counted, so a pair counts once. Texts are compared, not items, so
        // any right connector with the same text is correct; a left one without a join counts as
        // wrong.
        case TExerComplexItemType::diLeftConnect:
            count(item->CurrentConnect && item->CurrentConnect->Text() == item->Text());
            break;
        case TExerComplexItemType::diArranger:
        case TExerComplexItemType::diQA:
            if (item->Model) {
                // An embedded exercise weighs as much as it has items: a score of 0.75 over 4
                // items adds 3 correct and 4 counted.
                const int n = EmbeddedCount(*item);
                const float s = item->Model->Done();
                correct += RoundHalfEven<int>(double(s) * n);
                counted += n;
            }
            break;
        default: break;
        }
    }
    FState = TExerciseState::esDone;
    DoRefreshEvent();
    return counted > 0 ? float(correct) / float(counted) : 0.0f;
}

void TExerComplexModel::Answer()
{
    // Underlines and joins stay the pupil's: the solution is drawn over
    // them while it is shown, so that a Done after it marks what the pupil
    // did.
    for (const auto& item : FList) {
        switch (item->Style) {
        case TExerComplexItemType::diEdit:
        case TExerComplexItemType::diCheck:
        case TExerComplexItemType::diList:
        case TExerComplexItemType::diMulti:
            if (item->Editor)
                item->Editor->DoAnswer();
            break;
        case TExerComplexItemType::diArranger:
        case TExerComplexItemType::diQA:
            if (item->Model)
                item->Model->Answer();
            break;
        default: break;
        }
    }
    FHintCount = FMaxHint;
    // Set before the redraw, because ShownUnderline and ShownPartner switch to the solution on
    // this state.
    FState = TExerciseState::esAnswered;
    DoRefreshEvent();
}

void TExerComplexModel::ReDo()
{
    for (const auto& item : FList) {
        if (item->Editor)
            item->Editor->Reset();
        // Only for underlined words is Data the pupil's mark. For typed fields it carries settings
        // such as alignment, so it must not be zeroed there.
        if (item->Style == TExerComplexItemType::diUnderline)
            item->Data = 0;
        if (item->IsConnector())
            item->CurrentConnect = nullptr;
        if (item->Model)
            item->Model->ReDo();
    }
    FState = TExerciseState::esDoing;
    DoRefreshEvent();
}

void TExerComplexModel::Hint()
{
    // Hosts give hints without asking: once marked or shown, none.
    if (!CanHint())
        return;
    // The answer fields get the first chance to give the hint; only when they give none is the
    // current item's field revealed.
    if (Children().DoHint()) {
        ++FHintCount;
        FCurrentItem = nullptr;
        return;
    }
    if (!FCurrentItem)
        return;
    if (FCurrentItem->Editor)
        FCurrentItem->Editor->DoAnswer();
    ++FHintCount;
}

int32_t TExerComplexModel::ExpectedUnderline(const TExerComplexItem& item)
{
    // The text itself is the key: a word with text is to be underlined, one without is to be left
    // alone. Data cannot say so, as it holds the pupil's mark.
    return item.Text().isEmpty() ? 0 : 1;
}

int32_t TExerComplexModel::ShownUnderline(const TExerComplexItem& item) const
{
    return FState == TExerciseState::esAnswered ? ExpectedUnderline(item) : item.Data;
}

const TExerComplexItem* TExerComplexModel::ShownPartner(const TExerComplexItem& connector) const
{
    // Only left connectors get the solution's partner; a right one returns its own join even while
    // the solution is shown.
    if (FState == TExerciseState::esAnswered && connector.Style == TExerComplexItemType::diLeftConnect)
        return FindRightConnect(connector);
    return connector.CurrentConnect;
}

TExerComplexItem* TExerComplexModel::FindRightConnect(const TExerComplexItem& left) const
{
    for (const auto& item : FList) {
        // The comparison is case-sensitive and the first match in list order is taken; nullptr if
        // no right connector has the text.
        if (item->Style == TExerComplexItemType::diRightConnect && item->Text() == left.Text())
            return item.get();
    }
    return nullptr;
}

std::unique_ptr<TSentenceList> TExerComplexModel::GetSentences()
{
    std::vector<TReadAlongMark> marks;
    for (size_t i = 0; i < FList.size(); ++i) {
        TExerComplexItem& item = *FList[i];
        // The setter refers to the item itself, so it is valid only as long as the item stays in
        // the list. It writes through SetText, which keeps the stored size in step.
        if (item.Style == TExerComplexItemType::diTrack)
            marks.push_back({item.Text(), int(i) + 1, [&item](const QString& text) { item.SetText(text); }});
    }
    return SentencesFromMarks(marks, u"complex exercise item");
}

}  // namespace kv
