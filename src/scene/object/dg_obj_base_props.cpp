// The base's properties by number, for scripts, formulas and animations.
#include "scene/object/dg_obj_base.h"

#include "graphics/text/data_string_list.h"
#include "platform/rounding.h"
#include "scene/object/prop_number_io.h"
#include "scene/object/property_names.h"
#include "scene/object/scene_services.h"
#include "scene/object/value_kind.h"
#include "scene/path/path_object.h"

namespace kv {
namespace {

// A store slot answers the object it last took, as long as its number is
// still that object's number; after a plain number it answers the number.
uint8_t StoreSlot(float store, const TDGObjRef& slot, double& value, TDGObjBase*& obj)
{
    value = store;
    // The number is filled in either way, and obj can be set even when the answer is vkNumber, so
    // a caller has to go by the returned kind. If a store took object number 5 and that object is
    // now number 7, the two differ and the slot reads as the plain number 5.
    obj = slot.Get();
    return obj && double(store) == double(obj->ObjectNumber()) ? vkObject : vkNumber;
}

}  // namespace

// Sets one property by number. KindProps gets the first try, and a number it matches never reaches
// the switch, so the kind's own meaning wins over the base's. StepPathMoving turns an object by
// setting pnAngle; the switch has no case for it, so here it takes effect only if KindProps
// matches it.
void TDGObjBase::SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj)
{
    TPropNumberWriter kind(number, value, text);
    KindProps(kind);
    if (kind.Matched()) {
        // The kind is told only when the writer reports a change, after the new value is in place.
        if (kind.Changed())
            KindPropChanged(number);
        return;
    }
    // Switches take any value but 0 as on: 0.5 and -1 both turn a property on, although 0.5 is not
    // a whole number.
    const bool on = value != 0;
    switch (number) {
    case pnInfo: ChangeInfo(text); break;
    case pnLevel: FLevel = RoundHalfEven<int16_t>(value); break;
    case pnCollision:
        FCollide = on;
        // Cleared whether collision goes on or off, so a collision from before the switch does not
        // count afterwards.
        FHasCollided = false;
        break;
    case pnActive: ChangeActive(on); break;
    // This goes through the setter, while pnFX below writes the same coordinate straight into the
    // field.
    case pnXPos: SetXPos(float(value)); break;
    case pnYPos: SetYPos(float(value)); break;
    case pnWidth: ChangeWidth(RoundHalfEven(value)); break;
    case pnHeight: ChangeHeight(RoundHalfEven(value)); break;
    case pnVisible: ChangeVisible(on); break;
    case pnOriginX: SetOriginX(RoundHalfEven(value)); break;
    case pnOriginY: SetOriginY(RoundHalfEven(value)); break;
    case pnFlipX: ChangeFlipX(RoundHalfEven(value)); break;
    case pnFlipY: ChangeFlipY(RoundHalfEven(value)); break;
    case pnOpacity: ChangeTransparent(RoundHalfEven(value)); break;
    case pnCanFloat:
        FFloatWhenClick = on;
        // An object that floats must receive clicks and cannot be a container too. Turning
        // floating off leaves both settings as they are; pnContainer keeps the other half of the
        // rule by clearing FFloatWhenClick.
        if (on) {
            ChangeIgnoreClick(false);
            FContainer = false;
        }
        if (FParent)
            FParent->ResetCursor();
        break;
    case pnSensitive: ChangeSensitive(on); break;
    case pnTag:
        // The number and the object are kept side by side. Both are assigned each time, so setting
        // a plain number also replaces the object of an earlier call.
        FTag = RoundHalfEven(value);
        FObjTag = obj;
        break;
    case pnEnableClickEvent:
        EnableClickEvent = on;
        if (on)
            ChangeIgnoreClick(false);
        break;
    case pnEnableCollideEvent: EnableCollideEvent = on; break;
    case pnEnableEndEvent: EnableEndEvent = on; break;
    // Stored as they are: no move hook, no events, no collision, the cached
    // rectangle left as it was.
    case pnFX: Fx = float(value); break;
    case pnFY: Fy = float(value); break;
    case pnContainer:
        FContainer = on;
        if (on)
            FFloatWhenClick = false;
        break;
    case pnParent: ChangeParentObjName(text); break;
    case pnName: SetObjName(text); break;
    case pnStore1:
        // Narrowed to float, unlike pnTagFloat, so 0.1 reads back as about 0.10000000149. The
        // object is assigned along with it because StoreSlot compares the two on reading.
        FStore1 = float(value);
        FObjStore1 = obj;
        break;
    case pnStore2:
        FStore2 = float(value);
        FObjStore2 = obj;
        break;
    case pnShowHottrack: FShowHotrack = on; break;
    case pnHotCursor: FHotCursor = RoundHalfEven<int16_t>(value); break;
    // A colour wraps as a 32-bit register would.
    case pnHottrackColor: FHottrackColor = TColor(RoundHalfEven<int64_t>(value)); break;
    case pnIgnoreClick: ChangeIgnoreClick(on); break;
    case pnLocked: FLocked = on; break;
    case pnPathMoving: ChangePathMoving(on); break;
    case pnDragLeft: FDragRegion.Left = float(value); break;
    case pnDragTop: FDragRegion.Top = float(value); break;
    case pnDragRight: FDragRegion.Right = float(value); break;
    case pnDragBottom: FDragRegion.Bottom = float(value); break;
    case pnAutoMoveFront: FAutoToFront = on; break;
    case pnPathIndex: SetPathIndex(RoundHalfEven(value)); break;
    case pnTagFloat: FTagFloat = value; break;
    case pnNegCollide: FNegCollide = on; break;
    case pnCollidedObj: ChangeCollideObjName(text); break;
    case pnOwnTransform: FOwnTransform = on; break;
    case pnAutoDragDrop: FAutoDragDrop = on; break;
    case pnFloatID: FFloatID = RoundHalfEven(value); break;
    case pnDragOrgX: FOrgPos.X = float(value); break;
    case pnDragOrgY: FOrgPos.Y = float(value); break;
    case pnContainerName: ChangeDragDropName(text); break;
    // Writing this property performs a drop through AcceptDrop; it does not just store a name.
    case pnDropName: AcceptDrop(text); break;
    case pnTagString: FTagString = text; break;
    // Numbers that can only be read, such as pnStyle or pnMousePressed, end here too and are
    // ignored without any report.
    default: break;
    }
}

// Answers the property's kind and fills in the argument that goes with it. value and text are
// reset first, but obj is not: only the tag and the two stores write it, so it means something
// only when the answer is vkObject.
uint8_t TDGObjBase::GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj)
{
    value = 0;
    text.clear();
    TPropNumberReader kind(number);
    KindProps(kind);
    // As in SetValue, the kind's own properties come first and hide a base property of the same
    // number.
    if (kind.Matched()) {
        value = kind.AnswerValue();
        text = kind.AnswerText();
        return kind.Kind();
    }
    switch (number) {
    case pnInfo: text = FTextID; return vkText;
    case pnLevel: value = FLevel; break;
    case pnCollision: value = FCollide; break;
    case pnActive: value = FActive; break;
    // Both numbers read the same field; they differ only in how SetValue writes it.
    case pnXPos:
    case pnFX: value = Fx; break;
    case pnYPos:
    case pnFY: value = Fy; break;
    case pnWidth: value = FWidth; break;
    case pnHeight: value = FHeight; break;
    case pnVisible: value = FEnabled; break;
    case pnOriginX: value = FOriginX; break;
    case pnOriginY: value = FOriginY; break;
    case pnFlipX: value = FFlipX; break;
    case pnFlipY: value = FFlipY; break;
    case pnOpacity: value = FTrans; break;
    case pnCanFloat: value = FFloatWhenClick; break;
    case pnSensitive: value = FSensitive; break;
    case pnTag:
        value = FTag;
        // An object wins over the number for as long as the reference still finds it. Unlike the
        // stores, the tag does not compare its number with the object's; value still carries the
        // number.
        if (TDGObjBase* tagged = FObjTag.Get()) {
            obj = tagged;
            return vkObject;
        }
        break;
    case pnMousePressed: value = FLeftDown; break;
    case pnMouseIn: value = FMouseIn; break;
    case pnDibID: value = FID; break;
    case pnContainer: value = FContainer; break;
    case pnParent: text = FParentName; return vkText;
    case pnName: text = FName; return vkText;
    case pnStore1: return StoreSlot(FStore1, FObjStore1, value, obj);
    case pnStore2: return StoreSlot(FStore2, FObjStore2, value, obj);
    case pnSounding: value = FSounding; break;
    // Worked out at the time of asking, as pnAbsVisible is, while pnVisible only reads the
    // object's own flag.
    case pnIsInView: value = IsInView(); break;
    case pnShowHottrack: value = FShowHotrack; break;
    case pnHotCursor: value = FHotCursor; break;
    case pnStyle: value = FStyle; break;
    case pnHottrackColor: value = FHottrackColor; break;
    case pnIgnoreClick: value = FIgnoreClick; break;
    case pnLocked: value = FLocked; break;
    case pnPathMoving: value = FPathMoving; break;
    case pnDragLeft: value = FDragRegion.Left; break;
    case pnDragTop: value = FDragRegion.Top; break;
    case pnDragRight: value = FDragRegion.Right; break;
    case pnDragBottom: value = FDragRegion.Bottom; break;
    case pnAutoMoveFront: value = FAutoToFront; break;
    case pnPathPointCount: value = FPathObj->MaxPoint(); break;
    case pnPathIndex: value = FPathObj->Index(); break;
    case pnTagFloat: value = FTagFloat; break;
    // Taken from the cached rectangle, so a write to pnFX, which leaves that cache alone, does not
    // show here until the rectangle is updated.
    case pnAbsX: value = FLocalRect.Left; break;
    case pnAbsY: value = FLocalRect.Top; break;
    case pnNegCollide: value = FNegCollide; break;
    case pnCollidedObj: text = FWillCollideObjName; return vkText;
    case pnAbsVisible: value = GetObjectVisible(); break;
    case pnOwnTransform: value = FOwnTransform; break;
    case pnAutoDragDrop: value = FAutoDragDrop; break;
    case pnFloatID: value = FFloatID; break;
    case pnDragOrgX: value = FOrgPos.X; break;
    case pnDragOrgY: value = FOrgPos.Y; break;
    // The partner's name is the container's for a dragged object and the
    // dropped object's for a container; each reads only as its own.
    case pnContainerName:
        // The side that does not apply reads as empty text, still of kind vkText, so a script sees
        // no error.
        if (!FContainer)
            text = FDragDropName;
        return vkText;
    case pnDropName:
        if (FContainer)
            text = FDragDropName;
        return vkText;
    case pnTagString: text = FTagString; return vkText;
    default: break;
    }
    // The numeric cases break to here. An unknown number arrives with value still 0 and cannot be
    // told from a property that is really 0.
    return vkNumber;
}

void TDGObjBase::GetPropsToList(TDataStringList& list)
{
    // Kept by hand, apart from the two switches: a new property has to be added here as well to be
    // offered. Some that both switches handle are not in it, such as pnLocked, pnAutoMoveFront and
    // pnOwnTransform.
    static constexpr uint16_t Offered[] = {
        pnStyle,
        pnDibID,
        pnName,
        pnParent,
        pnInfo,
        pnLevel,
        pnCollision,
        pnNegCollide,
        pnCollidedObj,
        pnActive,
        pnHotCursor,
        pnXPos,
        pnYPos,
        pnFX,
        pnFY,
        pnAbsX,
        pnAbsY,
        pnWidth,
        pnHeight,
        pnVisible,
        pnAbsVisible,
        pnOriginX,
        pnOriginY,
        pnFlipX,
        pnFlipY,
        pnOpacity,
        pnCanFloat,
        pnSensitive,
        pnTag,
        pnTagFloat,
        pnTagString,
        pnMousePressed,
        pnContainer,
        pnStore1,
        pnStore2,
        pnEnableClickEvent,
        pnEnableCollideEvent,
        pnEnableEndEvent,
        pnSounding,
        pnIsInView,
        pnMouseIn,
        pnShowHottrack,
        pnHottrackColor,
        pnIgnoreClick,
        pnPathMoving,
        pnPathPointCount,
        pnPathIndex,
        pnDragLeft,
        pnDragTop,
        pnDragRight,
        pnDragBottom,
        pnAutoDragDrop,
        pnFloatID,
        pnDragOrgX,
        pnDragOrgY,
        pnContainerName,
        pnDropName,
    };
    for (const uint16_t number : Offered)
        AddPropertyName(list, number);
    // The kind's names follow the base's in the list.
    OfferKindProps(list);
}

// KindProps is the single description of a kind's properties: the writer, the reader and this
// lister each walk through it, so a property added there is set, read and offered without further
// code here.
void TDGObjBase::OfferKindProps(TDataStringList& list)
{
    TPropNumberLister lister(list);
    KindProps(lister);
}

}  // namespace kv
