// Preparing the items of a picture with items: answer fields and embedded
// exercises made from each item's type, data and text.
#include "exercises/models/complex/exer_complex_model.h"

#include "canvas/dib_canvas.h"
#include "exercises/models/arranger/exercise_arranger_model.h"
#include "exercises/models/choice/qa_exercise_model.h"
#include "exercises/models/complex/embedded_header.h"
#include "exercises/models/fields/exercise_check.h"
#include "exercises/models/fields/exercise_edit.h"
#include "exercises/models/fields/exercise_list.h"
#include "graphics/text/number_text.h"
#include "scene/images/dex_image.h"

namespace kv {

namespace {

// The answer code of a tick box from the value its item text holds.
QString CheckAnswer(QStringView value, TExerciseCheckMode mode)
{
    // The same value gets a different code by mode: "0" gives "0" in three-state mode and "2"
    // otherwise, while "-1" gives "2" and "0". In option mode Done counts only fields whose answer
    // is "1", so these codes also decide what is scored.
    const bool three = mode == TExerciseCheckMode::cmThreeState;
    if (value.isEmpty() || value == u"0")
        return three ? QStringLiteral("0") : QStringLiteral("2");
    if (value == u"1")
        return QStringLiteral("1");
    if (value == u"2")
        return QStringLiteral("2");
    if (value == u"-1")
        return three ? QStringLiteral("2") : QStringLiteral("0");
    // Any other text counts as ticked: "x" gives "1", or "2" in three-state mode.
    return three ? QStringLiteral("2") : QStringLiteral("1");
}

TTextAlign EditAlign(int code, TTextAlign fallback)
{
    switch (code) {
    case 0: return TTextAlign::Leading;
    case 1: return TTextAlign::Center;
    case 2: return TTextAlign::Trailing;
    default: return fallback;
    }
}

}  // namespace

int TExerComplexModel::EmbeddedCount(const TExerComplexItem& item)
{
    // dynamic_cast of a null pointer gives null, so an item without an embedded exercise counts 0.
    if (const auto* arranger = dynamic_cast<const TExerciseArrangerModel*>(item.Model.get()))
        return arranger->Count();
    if (const auto* qa = dynamic_cast<const TQAExerciseModel*>(item.Model.get()))
        return qa->Count();
    return 0;
}

void TExerComplexModel::CreateEdit(TExerComplexItem& item)
{
    // A second call changes nothing, so text or data altered after the first does not reach the
    // field through here.
    if (item.Editor || item.Model)
        return;
    // Data packs two halves: 0x00180002 has 2 in the low one and 24 in the high one. The low half
    // is read as signed, so 0xFFFF is -1 and selects no alignment.
    const int low = int(int16_t(item.Data & 0xFFFF));
    const auto colour = [this](TExerciseCommonEdit& field) {
        field.NormalColor = FNormalColor;
        field.AnswerColor = FAnswerColor;
        field.WrongColor = FWrongColor;
        field.SetStatus(TExerciseStatus::exNormal);
        field.SetColor(FNormalColor);
    };
    switch (item.Style) {
    case TExerComplexItemType::diEdit: {
        auto field = std::make_unique<TExerciseEdit>(item.Region);
        // Here 0 keeps the field's own alignment, whereas a multiline field is set to leading by
        // it. 3 is no alignment but limits the field to one character.
        if (low == 1 || low == 2)
            field->SetAlignment(EditAlign(low, field->Alignment()));
        field->OneChar = low == 3;
        field->SetAnswer(item.Text());
        field->DrawDots = DrawDots;
        field->DotColor = DotColor;
        colour(*field);
        item.Editor = &Children().Add(std::move(field));
        break;
    }
    case TExerComplexItemType::diMulti: {
        auto field = std::make_unique<TExerciseMultilineEdit>(item.Region);
        field->SetAlignment(EditAlign(low, field->Alignment()));
        // Shifted as unsigned so that a set top bit is not carried down: 0xFFFF0000 gives 65535,
        // not -1.
        field->LineHeightPts = int32_t(uint32_t(item.Data) >> 16);
        field->SetAnswer(item.Text());
        colour(*field);
        item.Editor = &Children().Add(std::move(field));
        break;
    }
    case TExerComplexItemType::diCheck: {
        auto field = std::make_unique<TExerciseCheck>(item.Region);
        // If both bits are set, the option mode wins.
        const TExerciseCheckMode mode = (Options & dmOptionCheck) ? TExerciseCheckMode::cmOption
            : (Options & dmThreeState)                            ? TExerciseCheckMode::cmThreeState
                                                                  : TExerciseCheckMode::cmNormal;
        field->SetMode(mode);
        const QStringView text(item.Text());
        // The part after '#' is the group and the part before it the value: "1#3" is value 1 in
        // group 3. Without '#' the whole text is the value and the field's group stays as it was.
        const qsizetype hash = text.indexOf(u'#');
        if (hash >= 0)
            field->GroupID = StrValueToInt(text.mid(hash + 1));
        field->SetAnswer(CheckAnswer(hash >= 0 ? text.left(hash) : text, mode));
        const TDEXImage* strip = mode == TExerciseCheckMode::cmOption ? FQABitmap : FCheckBitmap;
        field->SetCheckBitmap(strip);
        // The item takes the strip's size and keeps its top left corner, so hit testing and
        // ItemRecords use the new size.
        if (strip && !strip->IsEmpty())
            item.Region.setSize(QSizeF(strip->Width(), strip->Height()));
        field->SetStatus(TExerciseStatus::exNormal);
        item.Editor = &Children().Add(std::move(field));
        break;
    }
    case TExerComplexItemType::diList: {
        auto field = std::make_unique<TExerciseList>(item.Region);
        field->SetItemText(item.Text());
        colour(*field);
        item.Editor = &Children().Add(std::move(field));
        break;
    }
    // Data becomes the pupil's mark from here on, so a stored value is dropped and the word starts
    // without a line.
    case TExerComplexItemType::diUnderline: item.Data = 0; break;
    case TExerComplexItemType::diArranger:
    case TExerComplexItemType::diQA: PrepareEmbedded(item); break;
    default: break;
    }
}

// The new exercise's own settings are put into the header as starting values, ReadEmbeddedHeader
// returns it filled from the item's text, the result is applied, and the content left in
// header.Rest is handed over last. With an empty text the exercise is still made, but without
// content.
void TExerComplexModel::PrepareEmbedded(TExerComplexItem& item)
{
    const bool arranger = item.Style == TExerComplexItemType::diArranger;
    TEmbeddedHeader header;
    std::unique_ptr<TExerciseModel> model;
    // Reads header by reference, so it must run after ReadEmbeddedHeader. A size that is not above
    // 0 keeps the exercise's own size, and the raise from OnMapFont is dropped here.
    const auto mapped = [&](TExerciseModel& embedded) {
        QString name = header.FontName.isEmpty() ? Font().Family : header.FontName;
        float size = float(header.FontSize);
        int32_t raise = 0;
        if (OnMapFont)
            OnMapFont(&item, name, size, raise);
        TCanvasFont font = embedded.Font();
        font.Family = name;
        font.Size = size > 0 ? size : font.Size;
        font.Style.setFlag(TFontStyle::fsBold, header.Bold);
        embedded.SetFont(font);
        embedded.TextColor = header.TextColor;
    };
    if (arranger) {
        auto list = std::make_unique<TExerciseArrangerModel>(item.Region);
        list->UseSpecText = true;
        list->SetUseDibFont(FUseDibFont);
        list->AutoShuffle = AutoShuffle;
        // The desktop's height: rows as low as their text.
        list->SetMinimumHeight(0);
        // The host's handler is looked up at each call, not copied, so one set or replaced later
        // still takes effect.
        list->OnCreateDragger = [this](TExerciseArrangerModel& sender, float dx, float dy, const QImage& picture) {
            if (OnCreateDragger)
                OnCreateDragger(sender, dx, dy, picture);
        };
        list->OnHideDragger = [this](TExerciseArrangerModel& sender) {
            if (OnHideDragger)
                OnHideDragger(sender);
        };
        if (!item.Text().isEmpty()) {
            // Updates are held while the settings go in one by one and are on again before the
            // content is loaded.
            list->SetEnableUpdate(false);
            header.TextColor = list->TextColor;
            header.ShowNumber = list->ShowNumber();
            header.FirstNumber = list->StartNumber;
            header.NumberColor = list->NumberColor();
            header.ShowLines = list->ShowLines();
            header.LineColor = list->LineColor();
            header.BarColor = list->HighlightBarColor;
            header = ReadEmbeddedHeader(item.Text(), TEmbeddedKind::Arranger, header);
            list->SetShowNumber(header.ShowNumber);
            list->StartNumber = header.FirstNumber;
            list->SetNumberColor(header.NumberColor);
            list->SetShowLines(header.ShowLines);
            list->SetLineColor(header.LineColor);
            list->HighlightBarColor = header.BarColor;
            mapped(*list);
            list->SetEnableUpdate(true);
            list->SetDataBuffer(header.Rest);
        }
        model = std::move(list);
    } else {
        auto qa = std::make_unique<TQAExerciseModel>(item.Region);
        qa->SetUseFormatText(true);
        qa->SetUseDibFont(FUseDibFont);
        // Also the starting value for the header, which reads NumberColor() back below.
        qa->SetNumberColor(ConnectLineColor);
        qa->SetCheckBitmap(FQABitmap);
        if (!item.Text().isEmpty()) {
            header.TextColor = qa->TextColor;
            header.ShowNumber = qa->AlwaysShowNumber();
            header.NumberColor = qa->NumberColor();
            header = ReadEmbeddedHeader(item.Text(), TEmbeddedKind::QA, header);
            qa->SetAlwaysShowNumber(header.ShowNumber);
            qa->SetStartNumber(header.FirstNumber);
            qa->SetNumberColor(header.NumberColor);
            qa->SetNumberWidth(header.NumberWidth);
            mapped(*qa);
            qa->SetDataText(header.Rest);
        }
        model = std::move(qa);
    }
    // Connected only after the content is in: EmbeddedRefresh uses item.Model, which is not set
    // until the next line. The handler keeps a reference to the item, so the item must not change
    // its address.
    model->OnRefreshEvent = [this, &item](TExerciseModel&) { EmbeddedRefresh(item); };
    item.Model = std::move(model);
}

void TExerComplexModel::EmbeddedRefresh(TExerComplexItem& item)
{
    TDibCanvas& canvas = item.Model->DibCanvas();
    // The embedded exercise is drawn from 0, 0 on a canvas of its own, then the page is asked to
    // redraw. If the scene cannot begin, that canvas is left as it was and the page is still
    // refreshed.
    if (canvas.BeginScene()) {
        canvas.SetViewPort(0, 0);
        canvas.Clear();
        item.Model->DrawControl(canvas);
        canvas.EndScene();
    }
    DoRefreshEvent();
}

}  // namespace kv
