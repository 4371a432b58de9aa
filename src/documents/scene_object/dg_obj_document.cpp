/*
 * Sets up, stores, reads and clones the document object, and names its custom scripts. KindProps
 * is the single list of stored settings, while the view, the picture, the bound objects and the
 * highlight are run-time state that Create and CopyFrom clear. FDib is the base's plain pointer to
 * the picture that FDocDib owns, so the two have to be cleared together.
 */
#include "documents/scene_object/dg_obj_document.h"

#include "documents/view/document_view.h"
#include "graphics/image/dib_object.h"
#include "objects/interactive/database/dg_obj_odf.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "scene/object/custom_script_slots.h"
#include "scene/object/macro_list.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"

namespace kv {

TDGObjDocument::TDGObjDocument() : TDGObjBase(BlankObject)
{
    TDGObjDocument::Create();
}

// Does not run Create, so the members keep the header's initial values, such as a column width of
// 0 instead of 200.
TDGObjDocument::TDGObjDocument(TBlankObject blank) : TDGObjBase(blank) {}

TDGObjDocument::~TDGObjDocument()
{
    // The base must not hold on to the picture this object frees.
    FDib = nullptr;
}

void TDGObjDocument::Create()
{
    // The base goes first, so that the values set below are the ones that remain.
    TDGObjBase::Create();
    FStyle = Kind;
    FDoc.reset();
    // Cleared before FDocDib frees the picture, so the base's pointer is at no moment left
    // dangling.
    FDib = nullptr;
    FDocDib.reset();
    FWidth = 250;
    FHeight = 300;
    FMaxScroll = 0;
    FUseDibFont = false;
    FUseTemplate = false;
    FTemplateFile.clear();
    FViewMode = 0;
    FFixColWidth = 200;
    FColSpacing = 10;
    FShowLines = true;
    FLineColor = 0;
    FAngle = 0;
    FSkew = false;
    FSkewOrient = 0;
    FSkewDistance = 0;
    FDatabaseName.clear();
    FODF.Reset();
    FFieldname.clear();
    FRecNo = 0;
    // With red in the low byte this is blue A0, green 50 and no red; the highlight colour below is
    // pure red.
    FSelectColor = 0xA05000;
    FHighlightColor = 0x0000FF;
    FHighStart = FHighEnd = 0;
    FScalePara = 1;
    FScrollbarName.clear();
    FScrollbar.Reset();
    FSwipeDistance = 0;
    FSwipeDirection = 0;
    FSwiping = false;
    // Comes last, once the size, the angle and the skew have their new values.
    UpdateLocalRect();
}

// --- the property text: every stored setting once, for writing, reading,
// scripts' numbers and cloning ---

void TDGObjDocument::KindProps(TPropTextIo& io)
{
    // Stored values are taken as they stand, without the script setters' clamps.
    io.Text({u"Scrollbar", pnScrollbar}, FScrollbarName);
    io.Bool({u"UseDibFont", pnUseDibFont}, FUseDibFont);
    io.Bool({u"UseTemplate", pnUseTemplate}, FUseTemplate);
    // The quoted names are the keys of the property text, and some differ from the script names,
    // as SkewDis does from pnSkewDistance. Renaming a key would leave values already stored under
    // the old one unread.
    io.Text({u"TemplateFile", pnTemplateFile}, FTemplateFile);
    io.Byte({u"ViewMode", pnViewMode}, FViewMode, 0);
    io.Int({u"ColWidth", pnColWidth}, FFixColWidth, 200);
    io.Bool({u"ShowLines", pnShowLines}, FShowLines);
    io.Color({u"LineColor", pnLineColor}, FLineColor);
    io.Int({u"ColSpacing", pnColSpacing}, FColSpacing, 2);
    io.Float({u"Angle", pnAngle}, FAngle, 0);
    io.Bool({u"Skew", pnSkew}, FSkew);
    io.Byte({u"Orient", pnOrientation}, FSkewOrient, 0);
    io.Float({u"SkewDis", pnSkewDistance}, FSkewDistance, 0);
    io.Text({u"ODF", pnODF}, FDatabaseName);
    io.Text({u"ODFField", pnFieldname}, FFieldname);
    io.Int({u"RecNo", pnRecno}, FRecNo, 0);
    io.Color({u"SelColor", pnSelectionColor}, FSelectColor);
    io.Color({u"HighColor", pnHighlightColor}, FHighlightColor);
}

void TDGObjDocument::CopyFrom(const TDGObjBase& source)
{
    // Must come before the clearing below, which takes back what a clone may not share with its
    // source: the picture, the bound objects and the scroll bar name that KindProps lists.
    TDGObjBase::CopyFrom(source);
    FStyle = Kind;
    FDoc.reset();
    FDib = nullptr;
    FDocDib.reset();
    FODF.Reset();
    FScrollbar.Reset();
    FHighStart = FHighEnd = 0;
    FMaxScroll = 0;
    FSwiping = false;
    FSwipeDistance = 0;
    // FScalePara is not among the stored settings in KindProps, so it is carried over by hand. A
    // source of another kind leaves it unchanged.
    if (const auto* document = dynamic_cast<const TDGObjDocument*>(&source))
        FScalePara = document->FScalePara;
    // A clone binds no scroll bar: the bar scrolls the object it was made for.
    FScrollbarName.clear();
    UpdateLocalRect();
}

bool TDGObjDocument::ReadFromStream(TByteReader& in, int32_t version)
{
    const bool ok = TDGObjBase::ReadFromStream(in, version);
    // Runs even when the base reports a failed read; the caller still gets that result.
    AfterResize();
    return ok;
}

// --- its own scripts ---

void TDGObjDocument::CustomScripts(TCustomScriptSlots& list)
{
    // The macro lists are unique_ptr members and are passed by reference, so the slots work on
    // this object's own lists. The second text shows the call with the parameters a script
    // receives.
    list.Add(u"OnPageCountChanged", u"OnPageCountChanged", macroPageCountChange);
    list.Add(u"OnPageChanged", u"OnPageChanged", macroPageChange);
    list.Add(u"OnCreateFont", u"OnCreateFont($Name, $Size, $Color)", macroCreateFont);
    list.Add(u"OnHyperlink", u"OnHyperlink($Data, $Text)", macroHyperlink);
}

TDGObjScrollbar* TDGObjDocument::Scrollbar() const
{
    return FScrollbar.Get();
}

TDGObjODF* TDGObjDocument::Database() const
{
    // The stored setting is the name in FDatabaseName. After CopyFrom the name is there but this
    // reference is empty until the database is bound again.
    return FODF.Get();
}

}  // namespace kv
