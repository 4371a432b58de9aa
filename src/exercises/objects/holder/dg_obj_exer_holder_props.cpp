// The exercise holder's settings as property text and as the properties
// scripts read and write by number, and its five scripts.
#include "exercises/objects/holder/dg_obj_exer_holder.h"

#include "exercises/objects/base/dg_obj_exercise.h"
#include "platform/rounding.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"

#include <algorithm>
#include <array>

namespace kv {

namespace {

constexpr std::array<uint16_t, 59> OfferedProps{
    102, 125, 271, 213, 272, 240, 311, 310, 269, 270, 322, 323, 324, 98, 92, 93, 94, 96, 137, 280,
    281, 282, 285, 289, 290, 291, 242, 263, 287, 297, 299, 300, 301, 302, 303, 202, 169, 312, 314, 313,
    211, 315, 316, 317, 318, 319, 320, 321, 273, 274, 150, 328, 165, 326, 325, 330, 329, 405, 406,
};

struct TCustomMacro {
    const char16_t* Name;
    const char16_t* Prototype;
};

constexpr std::array<TCustomMacro, 5> CustomMacros{{
    {u"OnChanged", u"OnPageCountChanged"},
    {u"OnButonClicked", u"OnButtonClicked ($Text)"},
    {u"OnButtonAttached", u"OnButtonAttached"},
    {u"OnQuestion", u"OnQuestion($Index, $Question, $CurAnswer, $QuesSoundID, $Picture)"},
    {u"OnCreateFont", u"OnCreateFont($Name, $Size, $Color)"},
}};

}  // namespace

// --- property text ---

void TDGObjExerHolder::HolderPropText(TPropTextIo& io)
{
    io.Bool(u"Multiple", FMultiple);
    io.Text(u"Document", FReqDocName);
    io.Bool(u"UseTemplate", FUseTemplate);
    io.Text(u"Template", FTemplate);
    io.Bool(u"AutoArrange", FAutoArrange);
    io.Int(u"MinHeight", FMinHeight, 40);
    io.Int(u"MaxHeight", FMaxHeight, 300);
    io.Text(u"Scrollbar", FScrollbarName);
    io.Text(u"Fontname", FFontname);
    io.Int(u"Size", FFontSize, 10);
    io.Bool(u"Bold", FFontBold);
    io.Bool(u"Italic", FFontItalic);
    io.Color(u"FontColor", FTextColor);
    io.Bool(u"UseDibFont", FUseDibFont);
    io.Float(u"Angle", FAngle, 0);
    io.Bool(u"Skew", FSkew);
    io.Byte(u"Orient", FSkewOrient, 0);
    io.Float(u"SkewDis", FSkewDistance, 0);
    io.Color(u"NormalColor", FNormalColor);
    io.Color(u"AnswerColor", FAnswerColor);
    io.Color(u"WrongColor", FWrongColor);
    io.Color(u"DotColor", FDotColor);
    io.Color(u"LabelColor", FNumberColor);
    io.Color(u"TitleColor", FRedColor);
    io.Color(u"ExplainColor", FBlueColor);
    io.Color(u"HighColor", FHighlightColor);
    io.Color(u"LineColor", FLineColor);
    io.Bool(u"AutoShuffle", FAutoShuffle);
    io.Int(u"Spacing", FSpace, 80);
    io.Text(u"HFont", FHeaderFontName);
    io.Float(u"HFontsize", FHeaderFontSize, 12);
    io.Bool(u"HFontBold", FHeaderFontBold);
    io.Color(u"HeaderColor", FHeaderColor);
    io.Color(u"HTextColor", FHeaderTextColor);
    io.Text(u"ODF", FODFName);
    io.Text(u"ODFField", FFieldname);
    io.Int(u"RecNo", FRecno, 0);
    io.Text(u"HelpText", FHelpname);
    io.Bool(u"MergeReq", FMergeRequest);
}

QString TDGObjExerHolder::PropsToText()
{
    return TDGObjBase::PropsToText() + PropLines([this](TPropTextIo& io) { HolderPropText(io); });
}

void TDGObjExerHolder::SetPropFromText(QStringView key, QStringView value)
{
    if (!ReadPropLine(key, value, [this](TPropTextIo& io) { HolderPropText(io); }))
        TDGObjBase::SetPropFromText(key, value);
}

// --- settings with their own writers ---

void TDGObjExerHolder::SetSkewDistance(float value)
{
    FSkewDistance = std::clamp(value, -89.0f, 89.0f);
}

void TDGObjExerHolder::SetMinDocHeight(int32_t value)
{
    FMinHeight = std::min(std::max(value, 0), FMaxHeight);
}

void TDGObjExerHolder::SetMaxDocHeight(int32_t value)
{
    FMaxHeight = std::max(value, 0);
}

// --- properties by number ---

void TDGObjExerHolder::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    const bool on = value != 0;
    const auto whole = [value] { return RoundHalfEven(value); };
    const auto colour = [value] { return RoundHalfEven<TColor>(value); };
    TDGObjExercise* questioner = CurrentQuestioner();
    switch (number) {
    case pnFontName: FFontname = text; break;
    case pnBold: FFontBold = on; break;
    case pnItalic: FFontItalic = on; break;
    case pnSize: FFontSize = whole(); break;
    case pnUseDibFont: FUseDibFont = on; break;
    case pnAngle: FAngle = float(value); break;
    case pnFontColor: FTextColor = colour(); break;
    case pnRecno: SetRecno(whole()); break;
    case pnSelData: SetSelText(text); break;
    case pnEnableTracking: SetEnableTracking(on); break;
    case pnOrientation: FSkewOrient = RoundHalfEven<uint8_t>(value); break;
    case pnScrollbar: SetScrollbarName(text); break;
    case pnHighlightColor: FHighlightColor = colour(); break;
    case pnLineColor: FLineColor = colour(); break;
    case pnUseTemplate: FUseTemplate = on; break;
    case pnTemplateFile: FTemplate = text; break;
    case pnSkew: FSkew = on; break;
    case pnSkewDistance: SetSkewDistance(float(value)); break;
    case pnODF: SetODFName(text); break;
    case pnFieldname: FFieldname = text; break;
    case pnNormalColor: FNormalColor = colour(); break;
    case pnAnswerColor: FAnswerColor = colour(); break;
    case pnWrongColor: FWrongColor = colour(); break;
    case pnDotColor: FDotColor = colour(); break;
    case pnAutoShuffle: FAutoShuffle = on; break;
    case pnLabelColor: FNumberColor = colour(); break;
    case pnTitleColor: FRedColor = colour(); break;
    case pnExplainColor: FBlueColor = colour(); break;
    case pnSpacing: FSpace = whole(); break;
    case pnHeaderFontname: FHeaderFontName = text; break;
    case pnHeaderFontSize: FHeaderFontSize = float(value); break;
    case pnHeaderFontBold: FHeaderFontBold = on; break;
    case pnHeaderColor: FHeaderColor = colour(); break;
    case pnHeaderTextColor: FHeaderTextColor = colour(); break;
    case pnDocument: SetRequestDocName(text); break;
    case pnMultiple: FMultiple = on; break;
    case pnStatus: ExecuteCommand(text); break;
    case pnIndex: ShowExerise(whole()); break;
    case pnSoundPos: SetSoundPos(whole()); break;
    case pnAutoArrange: FAutoArrange = on; break;
    case pnMinDocHeight: SetMinDocHeight(whole()); break;
    case pnMaxDocHeight: SetMaxDocHeight(whole()); break;
    case pnItemIndex:
    case pnAnswer:
        if (questioner)
            questioner->SetValue(number, value, text, obj);
        break;
    case pnHelpTextField: FHelpname = text; break;
    case pnAddExercises: AddExercises(text); break;
    case pnMergeRequest: FMergeRequest = on; break;
    case pnScaleParagraph: FScalePara = std::max(float(value), 1.0f); break;
    default: TDGObjBase::SetValue(number, value, text, obj); break;
    }
}

uint8_t TDGObjExerHolder::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    const auto flag = [&value](bool on) { value = on ? 1 : 0; };
    TDGObjExercise* questioner = CurrentQuestioner();
    switch (number) {
    case pnFontName: text = FFontname; return vkText;
    case pnBold: flag(FFontBold); break;
    case pnItalic: flag(FFontItalic); break;
    case pnSize: value = FFontSize; break;
    case pnUseDibFont: flag(FUseDibFont); break;
    case pnAngle: value = FAngle; break;
    case pnFontColor: value = FTextColor; break;
    case pnRecno: value = FRecno; break;
    case pnCount: value = Count(); break;
    case pnSelData: text = SelText(); return vkText;
    case pnEnableTracking: flag(FEnableTracking); break;
    case pnOrientation: value = FSkewOrient; break;
    case pnScrollbar: text = FScrollbarName; return vkText;
    case pnHighlightColor: value = FHighlightColor; break;
    case pnLineColor: value = FLineColor; break;
    case pnUseTemplate: flag(FUseTemplate); break;
    case pnTemplateFile: text = FTemplate; return vkText;
    case pnSkew: flag(FSkew); break;
    case pnSkewDistance: value = FSkewDistance; break;
    case pnODF: text = FODFName; return vkText;
    case pnFieldname: text = FFieldname; return vkText;
    case pnNormalColor: value = FNormalColor; break;
    case pnAnswerColor: value = FAnswerColor; break;
    case pnWrongColor: value = FWrongColor; break;
    case pnDotColor: value = FDotColor; break;
    case pnAutoShuffle: flag(FAutoShuffle); break;
    case pnLabelColor: value = FNumberColor; break;
    case pnTitleColor: value = FRedColor; break;
    case pnExplainColor: value = FBlueColor; break;
    case pnSpacing: value = FSpace; break;
    case pnHeaderFontname: text = FHeaderFontName; return vkText;
    case pnHeaderFontSize: value = FHeaderFontSize; break;
    case pnHeaderFontBold: flag(FHeaderFontBold); break;
    case pnHeaderColor: value = FHeaderColor; break;
    case pnHeaderTextColor: value = FHeaderTextColor; break;
    case pnDocument: text = FReqDocName; return vkText;
    case pnMultiple: flag(FMultiple); break;
    case pnStatus: text.clear(); return vkText;
    case pnIndex: value = FCurrentExerIndex; break;
    case pnResultMark: value = FResultMark; break;
    case pnButtonsNeeded: flag(ButtonsNeeded()); break;
    case pnCanAnswer: flag(CanAnswer()); break;
    case pnCanHint: flag(CanHint()); break;
    case pnCanDone: flag(CanDone()); break;
    case pnDoing: flag(Doing()); break;
    case pnHelpText: text = GetHelpText(); return vkText;
    case pnAutoArrange: flag(FAutoArrange); break;
    case pnMinDocHeight: value = FMinHeight; break;
    case pnMaxDocHeight: value = FMaxHeight; break;
    case pnItemIndex:
        if (!questioner) {
            value = -1;
            break;
        }
        return questioner->GetValue(number, value, text, obj);
    case pnAnswer:
    case pnQuestion:
        if (!questioner) {
            text.clear();
            return vkText;
        }
        return questioner->GetValue(number, value, text, obj);
    case pnHelpTextField: text = FHelpname; return vkText;
    case pnIsEmpty: flag(IsEmpty()); break;
    case pnMergeRequest: flag(FMergeRequest); break;
    case pnScaleParagraph: value = FScalePara; break;
    default: return TDGObjBase::GetValue(number, value, text, obj);
    }
    return vkNumber;
}

void TDGObjExerHolder::GetPropsToList(TDataStringList& list)
{
    TDGObjBase::GetPropsToList(list);
    for (uint16_t number : OfferedProps)
        AddPropertyName(list, number);
}

// --- custom scripts ---

std::array<std::unique_ptr<TMacroList>*, 5> TDGObjExerHolder::MacroSlots()
{
    return {&macroChanged, &macroButtonClick, &macroButtonAttached, &macroOnQuesClick, &macroCreateFont};
}

TMacroList* TDGObjExerHolder::GetCustomMacroIndex(int index) const
{
    if (index < 1 || index > 5)
        return nullptr;
    return const_cast<TDGObjExerHolder*>(this)->MacroSlots()[size_t(index - 1)]->get();
}

QString TDGObjExerHolder::GetCustomMacroName(int index) const
{
    return index >= 1 && index <= 5 ? QString::fromUtf16(CustomMacros[size_t(index - 1)].Name) : QString();
}

QString TDGObjExerHolder::GetCustomMacroPrototype(int index) const
{
    return index >= 1 && index <= 5 ? QString::fromUtf16(CustomMacros[size_t(index - 1)].Prototype) : QString();
}

bool TDGObjExerHolder::SetCustomMacro(int index, std::unique_ptr<TMacroList> macro)
{
    if (index < 1 || index > 5)
        return false;
    *MacroSlots()[size_t(index - 1)] = std::move(macro);
    return true;
}

void TDGObjExerHolder::ClearMacros()
{
    TDGObjBase::ClearMacros();
    for (std::unique_ptr<TMacroList>* slot : MacroSlots())
        slot->reset();
}

}  // namespace kv
