// The exercise holder's settings, listed once for the property text and
// the properties scripts read and write by number, and its five scripts.
#include "exercises/objects/holder/dg_obj_exer_holder.h"

#include "exercises/objects/base/dg_obj_exercise.h"
#include "platform/rounding.h"
#include "scene/object/custom_script_slots.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <algorithm>
#include <array>

namespace kv {

namespace {

// Numbers appear in the order they are offered. The declared size has to follow the list: a longer
// list does not compile, and a shorter one is padded with zeros, which OfferKindProps would then
// offer as property 0.
constexpr std::array<uint16_t, 59> OfferedProps{
    102, 125, 271, 213, 272, 240, 311, 310, 269, 270, 322, 323, 324, 98,  92,  93,  94,  96,  137, 280,
    281, 282, 285, 289, 290, 291, 242, 263, 287, 297, 299, 300, 301, 302, 303, 202, 169, 312, 314, 313,
    211, 315, 316, 317, 318, 319, 320, 321, 273, 274, 150, 328, 165, 326, 325, 330, 329, 405, 406,
};

}  // namespace

// --- property text ---

void TDGObjExerHolder::KindProps(TPropTextIo& io)
{
    // The fields are handed over directly, so the setters further down do not run for values that
    // pass through here. FEnableTracking and FScalePara are not listed, so this method does not
    // carry them.
    io.Bool({u"Multiple", pnMultiple}, FMultiple);
    io.Text({u"Document", pnDocument}, FReqDocName);
    io.Bool({u"UseTemplate", pnUseTemplate}, FUseTemplate);
    io.Text({u"Template", pnTemplateFile}, FTemplate);
    io.Bool({u"AutoArrange", pnAutoArrange}, FAutoArrange);
    io.Int({u"MinHeight", pnMinDocHeight}, FMinHeight, 40);
    io.Int({u"MaxHeight", pnMaxDocHeight}, FMaxHeight, 300);
    // Just the name is kept here, as with Document and ODF; BeforePlay calls ResolveNames to find
    // the objects.
    io.Text({u"Scrollbar", pnScrollbar}, FScrollbarName);
    io.Text({u"Fontname", pnFontName}, FFontname);
    io.Int({u"Size", pnSize}, FFontSize, 10);
    io.Bool({u"Bold", pnBold}, FFontBold);
    io.Bool({u"Italic", pnItalic}, FFontItalic);
    io.Color({u"FontColor", pnFontColor}, FTextColor);
    io.Bool({u"UseDibFont", pnUseDibFont}, FUseDibFont);
    io.Float({u"Angle", pnAngle}, FAngle, 0);
    io.Bool({u"Skew", pnSkew}, FSkew);
    io.Byte({u"Orient", pnOrientation}, FSkewOrient, 0);
    io.Float({u"SkewDis", pnSkewDistance}, FSkewDistance, 0);
    io.Color({u"NormalColor", pnNormalColor}, FNormalColor);
    io.Color({u"AnswerColor", pnAnswerColor}, FAnswerColor);
    io.Color({u"WrongColor", pnWrongColor}, FWrongColor);
    io.Color({u"DotColor", pnDotColor}, FDotColor);
    // The text names of this and the next two colours differ from their fields. Look passes the
    // fields on under the matching meaning: FNumberColor as NumberColor, FRedColor as TitleColor
    // and FBlueColor as ExplainColor.
    io.Color({u"LabelColor", pnLabelColor}, FNumberColor);
    io.Color({u"TitleColor", pnTitleColor}, FRedColor);
    io.Color({u"ExplainColor", pnExplainColor}, FBlueColor);
    io.Color({u"HighColor", pnHighlightColor}, FHighlightColor);
    io.Color({u"LineColor", pnLineColor}, FLineColor);
    io.Bool({u"AutoShuffle", pnAutoShuffle}, FAutoShuffle);
    io.Int({u"Spacing", pnSpacing}, FSpace, 80);
    io.Text({u"HFont", pnHeaderFontname}, FHeaderFontName);
    io.Float({u"HFontsize", pnHeaderFontSize}, FHeaderFontSize, 12);
    io.Bool({u"HFontBold", pnHeaderFontBold}, FHeaderFontBold);
    io.Color({u"HeaderColor", pnHeaderColor}, FHeaderColor);
    io.Color({u"HTextColor", pnHeaderTextColor}, FHeaderTextColor);
    io.Text({u"ODF", pnODF}, FODFName);
    io.Text({u"ODFField", pnFieldname}, FFieldname);
    io.Int({u"RecNo", pnRecno}, FRecno, 0);
    io.Text({u"HelpText", pnHelpTextField}, FHelpname);
    io.Bool({u"MergeReq", pnMergeRequest}, FMergeRequest);
}

// --- settings with their own writers ---

void TDGObjExerHolder::SetSkewDistance(float value)
{
    // Values outside the range are pulled to its ends: 120 becomes 89 and -100 becomes -89.
    FSkewDistance = std::clamp(value, -89.0f, 89.0f);
}

void TDGObjExerHolder::SetMinDocHeight(int32_t value)
{
    // Held between 0 and the current maximum: with a maximum of 300, 400 becomes 300 and -5
    // becomes 0. Set the maximum first, because while it is 0 any minimum becomes 0.
    FMinHeight = std::min(std::max(value, 0), FMaxHeight);
}

void TDGObjExerHolder::SetMaxDocHeight(int32_t value)
{
    // A negative height counts as 0.
    FMaxHeight = std::max(value, 0);
}

// --- properties by number ---

void TDGObjExerHolder::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    const bool on = value != 0;
    // Script numbers arrive as doubles, and a tie goes to the even neighbour: 2.5 gives 2 and 3.5
    // gives 4. Being a lambda, it converts only in the cases that call it, so a value meant as a
    // fraction is left alone.
    const auto whole = [value] { return RoundHalfEven(value); };
    TDGObjExercise* questioner = CurrentQuestioner();
    switch (number) {
    case pnRecno: SetRecno(whole()); break;
    case pnSelData: SetSelText(text); break;
    case pnEnableTracking: SetEnableTracking(on); break;
    case pnScrollbar: SetScrollbarName(text); break;
    case pnSkewDistance: SetSkewDistance(float(value)); break;
    case pnODF: SetODFName(text); break;
    case pnDocument: SetRequestDocName(text); break;
    // Writing the status runs a command given as text; nothing is stored, and GetValue reads the
    // status back as empty text.
    case pnStatus: ExecuteCommand(text); break;
    case pnIndex: ShowExerise(whole()); break;
    case pnSoundPos: SetSoundPos(whole()); break;
    case pnMinDocHeight: SetMinDocHeight(whole()); break;
    case pnMaxDocHeight: SetMaxDocHeight(whole()); break;
    case pnItemIndex:
    case pnAnswer:
        // Both properties belong to the questioner exercise. When the current exercise is not one,
        // the write is dropped here and does not reach the base class.
        if (questioner)
            questioner->SetValue(number, value, text, obj);
        break;
    case pnAddExercises: AddExercises(text); break;
    // Never below 1: writing 0.25 stores 1.
    case pnScaleParagraph: FScalePara = std::max(float(value), 1.0f); break;
    // Settings without a case above, such as pnMultiple and the colours, go to the base class.
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjExerHolder::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    // The return value tells the caller which output was filled: vkText for text, vkNumber for
    // value. Cases that leave the switch by break have set value and share the return at the end.
    const auto flag = [&value](bool on) { value = on ? 1 : 0; };
    TDGObjExercise* questioner = CurrentQuestioner();
    switch (number) {
    case pnCount: value = Count(); break;
    case pnSelData: text = SelText(); return vkText;
    case pnEnableTracking: flag(FEnableTracking); break;
    case pnStatus: text.clear(); return vkText;
    // Starts at -1, before any exercise has become current.
    case pnIndex: value = FCurrentExerIndex; break;
    case pnResultMark: value = FResultMark; break;
    case pnButtonsNeeded: flag(ButtonsNeeded()); break;
    case pnCanAnswer: flag(CanAnswer()); break;
    case pnCanHint: flag(CanHint()); break;
    case pnCanDone: flag(CanDone()); break;
    case pnDoing: flag(Doing()); break;
    case pnHelpText: text = GetHelpText(); return vkText;
    case pnItemIndex:
        // Without a questioner the index reads as -1, which no real item has. Otherwise the
        // questioner fills the outputs and its own return value names the kind.
        if (!questioner) {
            value = -1;
            break;
        }
        return questioner->GetValue(number, value, text, obj);
    case pnAnswer:
    case pnQuestion:
        // The question can be read here but has no case in SetValue, where a write to it goes to
        // the base class.
        if (!questioner) {
            text.clear();
            return vkText;
        }
        return questioner->GetValue(number, value, text, obj);
    case pnIsEmpty: flag(IsEmpty()); break;
    case pnScaleParagraph: value = FScalePara; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjExerHolder::OfferKindProps(TDataStringList& list)
{
    for (uint16_t number : OfferedProps)
        AddPropertyName(list, number);
}

// --- custom scripts ---

void TDGObjExerHolder::CustomScripts(TCustomScriptSlots& list)
{
    // Names and call forms as stored scenes and their authors know them,
    // the misspelt one and the first one's borrowed call form included.
    list.Add(u"OnChanged", u"OnPageCountChanged", macroChanged);
    // The first text is the slot's name and the second the form shown for calling it.
    // ButtonClicked supplies $Text under exactly this name, so the two have to change together.
    list.Add(u"OnButonClicked", u"OnButtonClicked ($Text)", macroButtonClick);
    list.Add(u"OnButtonAttached", u"OnButtonAttached", macroButtonAttached);
    // QuestionAsked fills these five variables, with $Picture as 0.
    list.Add(u"OnQuestion", u"OnQuestion($Index, $Question, $CurAnswer, $QuesSoundID, $Picture)",
             macroOnQuesClick);
    list.Add(u"OnCreateFont", u"OnCreateFont($Name, $Size, $Color)", macroCreateFont);
}

}  // namespace kv
