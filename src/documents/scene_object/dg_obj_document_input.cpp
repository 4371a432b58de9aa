// The document object's input and events: hit tests through its turn and
// skew, the pointer passed on to the view, and the custom scripts that the
// view's events run.

#include "documents/scene_object/dg_obj_document.h"

#include "documents/model/link_item.h"
#include "documents/view/document_view.h"
#include "platform/rounding.h"
#include "scene/geometry/object_geometry.h"
#include "scene/object/macro_list.h"
#include "scene/object/mouse_gesture_info.h"
#include "scene/object/scene_services.h"
#include "scene/object/value_kind.h"
#include "script/macro/custom_script.h"
#include "script/variables/variable_list.h"

#include <cstring>

namespace kv {
namespace {

// The event style of the custom events that take no built-in variables.
constexpr uint8_t CustomEventStyle = 100;
// Upper limit for the bytes of link text given to a script; the size of the stored array limits it
// as well, so text without a NUL is not read past its end.
constexpr size_t MaxLinkText = 255;

}  // namespace

// --- hit tests ---

TPointF TDGObjDocument::ObjectPoint(float x, float y) const
{
    return UnskewObjPointCentered(x, y, *this, FAngle, FSkew, FSkewOrient == 1, FSkewDistance);
}

bool TDGObjDocument::Hits(TPointF p) const
{
    // The far edges are outside: with a width of 250, x 249.5 hits and 250 does not.
    return p.X >= 0 && p.Y >= 0 && p.X < float(FWidth) && p.Y < float(FHeight);
}

bool TDGObjDocument::PtInObject(float x, float y)
{
    return Hits(ObjectPoint(x, y));
}

bool TDGObjDocument::IsSolidAt(float x, float y)
{
    // The point comes in relative to the object's position, while PtInObject expects scene
    // coordinates.
    return PtInObject(x + Fx, y + Fy);
}

// --- the pointer ---

bool TDGObjDocument::MouseDown(float x, float y)
{
    const TPointF p = ObjectPoint(x, y);
    if (!FActive || !FEnabled || !Hits(p))
        return false;
    // A press stops a running swipe, even before the view hears of it.
    FSwiping = false;
    CallView([p](TDocumentView& view) { view.ExternalMouseDown(p.X, p.Y); });
    // With the capture held, MouseMove keeps feeding the view when the pointer leaves the object,
    // so a drag can go on outside it.
    if (FParent)
        FParent->SetCaptureMouseObj(this);
    FLeftDown = true;
    // Scripts get the point relative to the object's position but without undoing turn and skew;
    // only the view gets the converted point.
    DoMouseDownEvent(x - Fx, y - Fy);
    return true;
}

bool TDGObjDocument::MouseMove(float x, float y)
{
    if (!FActive || !FEnabled)
        return false;
    const TPointF p = ObjectPoint(x, y);
    if (FParent && FParent->CaptureMouseObj() == this) {
        CallView([p](TDocumentView& view) { view.ExternalMouseMove(p.X, p.Y); });
        return true;
    }
    // Without the capture a move only updates the hover state, and the view is not told.
    const bool in = Hits(p);
    SetMouseIn(in);
    return in;
}

bool TDGObjDocument::MouseUp(float x, float y, TMouseGestureInfo& gesture)
{
    if (!FActive)
        return false;
    // There is no hit test here: a drag that began inside may end outside, and the view still has
    // to learn of the release.
    const TPointF p = ObjectPoint(x, y);
    CallView([&](TDocumentView& view) {
        view.ExternalMouseUp(p.X, p.Y);
        // A tap drops the selection after the view has handled the release. Otherwise a vertical
        // swipe starts the inertia in either layout, a horizontal one only with fixed column
        // widths.
        if (gesture.JustTapped)
            view.Deselect();
        else if ((view.UsingFixColumnWidth() && gesture.SwipingX) || gesture.SwipingY)
            StartSwipe(gesture.VelocityX, gesture.VelocityY);
    });
    // The base clears the pressed flag after it ran the click script.
    return TDGObjBase::MouseUp(x, y, gesture);
}

bool TDGObjDocument::MouseWheel(int32_t delta, float x, float y)
{
    if (!FActive)
        return false;
    // Placed before the hit test, so turning the wheel elsewhere ends the swipe too, if the event
    // reaches this object.
    FSwiping = false;
    if (!PtInObject(x, y))
        return false;
    CallView([delta](TDocumentView& view) { view.ExternalMouseWheel(delta); });
    if (Macro(msMouseWheel))
        DoMouseWheelEvent(x - Fx, y - Fy, delta);
    return true;
}

bool TDGObjDocument::DoubleClick(float x, float y)
{
    const TPointF p = ObjectPoint(x, y);
    if (!FActive || !Hits(p))
        return false;
    CallView([p](TDocumentView& view) { view.ExternalDblClick(p.X, p.Y); });
    // The view has had the double click by now; the result only tells whether a script took it as
    // well.
    if (!Macro(msDblClk))
        return false;
    DoDblClickEvent(x - Fx, y - Fy);
    return true;
}

// --- the view's events ---

void TDGObjDocument::RunPlainEvent(int index)
{
    TMacroList* macro = GetCustomMacroIndex(index);
    if (!macro || !FParent || FParent->Designing())
        return;
    // While this count is above 0, InViewCall holds and reloads asked for by the script have to
    // wait. Nothing is run from the queue here; that is left to the end of CallView.
    ++FScriptRuns;
    macro->Execute(this, CustomEventStyle);
    --FScriptRuns;
}

void TDGObjDocument::RunCreateFont(TCharFormatHelper& format)
{
    if (!macroCreateFont)
        return;
    // The variables work both ways: they start with the font the view asks for, and what the
    // script leaves in them is written back below.
    TVariableList vars;
    vars.AddVar(QStringLiteral("$Name"), vkText, 0, format.ftFaceName);
    vars.AddVar(QStringLiteral("$Size"), vkNumber, format.ftHeight);
    vars.AddVar(QStringLiteral("$Color"), vkNumber, format.ftColor);
    ++FScriptRuns;
    RunCustomScript(*this, macroCreateFont.get(), vars, GetCustomMacroName(3));
    --FScriptRuns;
    if (const TVariableItem* name = vars.GetVar(u"$Name"))
        format.ftFaceName = name->StValue;
    // Script numbers are fractional and the height is whole, so a size of 11.6 becomes 12. A
    // variable that is not found leaves its field as it was.
    if (const TVariableItem* size = vars.GetVar(u"$Size"))
        format.ftHeight = RoundHalfEven<int16_t>(size->Value);
    if (const TVariableItem* color = vars.GetVar(u"$Color"))
        format.ftColor = RoundHalfEven<uint32_t>(color->Value);
}

void TDGObjDocument::RunHyperlink(const THyperTextInfo& info)
{
    if (!macroHyperlink)
        return;
    // The link's text is stored as bytes, one character each, up to a NUL.
    const size_t length = strnlen(info.ikText.data(), std::min(info.ikText.size(), MaxLinkText));
    // These variables go one way only; unlike in RunCreateFont, changes made by the script are not
    // read back into the link.
    TVariableList vars;
    vars.AddVar(QStringLiteral("$Data"), vkNumber, info.ikData);
    vars.AddVar(QStringLiteral("$Text"), vkText, 0, QString::fromLatin1(info.ikText.data(), qsizetype(length)));
    ++FScriptRuns;
    RunCustomScript(*this, macroHyperlink.get(), vars, GetCustomMacroName(4));
    --FScriptRuns;
}

}  // namespace kv
