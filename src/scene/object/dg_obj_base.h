#pragma once

#include "graphics/draw/colors.h"
#include "graphics/geometry/collide_edges.h"
#include "graphics/text/case_fold.h"
#include "scene/geometry/rect_f.h"
#include "scene/object/name_stamp.h"
#include "scene/object/object_ref.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace kv {

class TByteReader;
class TByteWriter;
class TCustomScriptSlots;
class TDataStringList;
class TDGAnimator;
class TDGDibContext;
class TDGObjBase;
class TDGPathObject;
class TDGSceneServices;
struct TMouseGestureInfo;
struct TSceneEventValues;
class TDibObject;
class TLookStamp;
class TMacroList;
class TObjDataTable;
class TObjExercises;
class TObjFrameDraw;
class TObjImage;
class TObjMediaLoad;
class TObjWords;
class TObjFrames;
class TObjItemList;
class TObjPen;
class TObjTableFields;
class TObjTextFont;
class TPathItemList;
class TPropTextIo;

// Picks the blank construction of clones: every field zero, empty, nil or
// false instead of the defaults of a new object, so that a kind's clone
// holds only what its copy sets.
struct TBlankObject {
    explicit TBlankObject() = default;
};
inline constexpr TBlankObject BlankObject{};

using TObjNotifyEvent = std::function<void(TDGObjBase* sender)>;

// The base of every scene object. The scene holds its objects in one list,
// back to front, and knows them only through this class; scripts, formulas
// and animations reach their settings by property number (SetValue,
// GetValue) and stored records keep them as property text.
//
// Coordinates are scene pixels in single precision; the scene scrolls by
// moving its objects, so a position includes the scroll offset. The cached
// rectangle LocalRect is what drawing culls and collisions test; the writers
// of position, size and outline refresh it, except ChangeWidth and
// ChangeHeight (left to the kind's AfterResize or the next move), the direct
// position properties and the property-text reader (which refreshes it once
// after the whole text).
//
// An object may follow a parent object named in ParentObjName: the parent
// carries its children along when it moves, hides, flips or transforms.
class TDGObjBase : public TRefTarget {
public:
    // A new object: blank, then Create.
    TDGObjBase();
    // Every field blank, with an empty motion path: what the object factory
    // makes, for Read or CopyFrom to fill.
    explicit TDGObjBase(TBlankObject);
    virtual ~TDGObjBase();

    // --- the object record ---
    // The defaults of a new object, set over a blank one. A kind sets the
    // base's first, then its own.
    virtual void Create();
    // Reads the record after its head (picture id and kind code, which the
    // factory has read): Create, the scene as parent, kind code 0, the
    // picture (the factory's, nullptr for kinds that draw none), then
    // ReadFromStream, and DesignVisible from Visible. The factory then sets
    // the picture id, the scene and the kind code. False when the record
    // runs past the data; the reader then holds the reason and the byte.
    virtual bool Read(TDGSceneServices& scene, TDibObject* picture, TByteReader& in, int32_t version);
    // The scripts, the property text and UpdateLocalRect; a kind reads the
    // base first, then its own data (version is the scene file's).
    virtual bool ReadFromStream(TByteReader& in, int32_t version);
    // The whole record: picture id, kind code, the scripts, the property
    // text; a kind writes the base first, then its own data. False when a
    // script or the property text had to be cut at a whole line to fit its
    // 16-bit length, or the output failed; what was written still reads.
    virtual bool Write(TByteWriter& out);
    // "object 'Name': byte N: reason" of a failed read.
    QString ReadFailure(const TByteReader& in) const;

    // --- the kind's own scripts, numbered from 1, stored with tag msCustom + i ---
    // All answered from the kind's CustomScripts.
    int GetCustomMacroCount() const;
    TMacroList* GetCustomMacroIndex(int index) const;
    QString GetCustomMacroName(int index) const;
    // The event's call form with its built-in variables, shown to authors.
    QString GetCustomMacroPrototype(int index) const;
    // True when the kind takes the script; a refused one is freed.
    bool SetCustomMacro(int index, std::unique_ptr<TMacroList> macro);
    // Binds every script to the scene, for this object.
    void AttachMacros();
    virtual void ClearMacros();

    // --- cloning and leaving the scene ---
    // Makes this blank object a clone of source: the source's settings, the
    // name with "_copy", visible, copies of its scripts and animations; no
    // drag-and-drop partner, children, group, store slots or pressed state.
    // A kind copies the base first, then its own settings.
    virtual void CopyFrom(const TDGObjBase& source);
    // Marks the object for deletion; false when it was marked already, so
    // the scene queues it once.
    bool MarkForDeletion();
    // The last call before the scene frees the object: it leaves its
    // parent's children, its object slots are cleared, Clean, OnDeleted.
    virtual void BeforeFree();
    // Hidden, then cleaned (the script command that lets an object die).
    void Die();

    // --- identity ---
    uint8_t Style() const { return FStyle; }
    // The factory sets it after a read: the record's own reader leaves it 0.
    void SetStyle(uint8_t kind) { FStyle = kind; }
    const QString& ObjName() const { return FName; }
    void SetObjName(const QString& name)
    {
        FName = name;
        TNameStamp::Bump();
    }
    const QString& Info() const { return FTextID; }
    virtual void ChangeInfo(const QString& text) { FTextID = text; }
    TDGSceneServices* Parent() const { return FParent; }
    virtual void ChangeParent(TDGSceneServices* scene) { FParent = scene; }
    // Its 1-based place in its list, numbered when playing starts.
    int32_t ObjIndex() const { return FIndex; }
    void SetObjIndex(int32_t index) { FIndex = index; }
    // Index into the scene's picture table, -1 for none.
    int16_t ID() const { return FID; }
    void SetID(int16_t id) { FID = id; }
    uint8_t DibStyle() const { return FDibStyle; }
    void SetDibStyle(uint8_t style) { FDibStyle = style; }
    int32_t InternalData() const { return FInternalData; }
    void SetInternalData(int32_t value) { FInternalData = value; }
    int32_t Tag() const { return FTag; }
    void SetTag(int32_t tag) { FTag = tag; }
    bool WillDeleted() const { return FWillDeleted; }

    // Object names are equal without regard to case, of every letter:
    // authors name objects in Vietnamese too. Here, as binding a scene's
    // scripts compares every name they give with the objects' names.
    static bool SameName(QStringView a, QStringView b) { return SameTextIgnoringCase(a, b); }
    // Not marked for deletion and named name.
    bool AnswersName(QStringView name) const { return !FWillDeleted && SameName(FName, name); }
    // Itself when it answers name, else the first of a container's members,
    // theirs asked in turn, that does.
    TDGObjBase* ObjOfName(QStringView name);
    // Adds its name, with its kind code, when one lower-cased name holds the other.
    virtual void GetObjNamesToList(QStringView name, TDataStringList& list);
    // The kinds that draw a picture of the scene's table.
    static bool IsDrawingObject(uint8_t kind);
    // Visible, and so is the group that holds it.
    bool GetObjectVisible() const;
    // The members of a container kind; nullptr for others.
    virtual TDGObjectList* ProvideObjectList() { return nullptr; }

    // --- state writers ---
    bool Active() const { return FActive; }
    // Switched off, it is no longer pressed and gives up the focus.
    virtual void ChangeActive(bool value);
    bool Visible() const { return FEnabled; }
    bool Enabled() const { return FEnabled; }
    // Children follow. Shown runs OnShow; hidden cleans, runs OnHide, is no
    // longer pressed and gives up the focus. Then the cursor is chosen again.
    virtual void ChangeVisible(bool value);
    bool Sensitive() const { return FSensitive; }
    // Switched on, mouse input no longer passes through it.
    virtual void ChangeSensitive(bool value);
    bool IgnoreClick() const { return FIgnoreClick; }
    virtual void ChangeIgnoreClick(bool value) { FIgnoreClick = value; }
    int16_t Level() const { return FLevel; }
    void SetLevel(int16_t level) { FLevel = level; }
    bool Collision() const { return FCollide; }
    void SetCollision(bool value) { FCollide = value; }
    bool Locked() const { return FLocked; }
    void SetLocked(bool value) { FLocked = value; }
    bool Container() const { return FContainer; }
    void SetContainer(bool value) { FContainer = value; }
    bool FloatWhenClick() const { return FFloatWhenClick; }
    void SetFloatWhenClick(bool value) { FFloatWhenClick = value; }
    TRectF DragRegion() const { return FDragRegion; }
    void SetDragRegion(const TRectF& region) { FDragRegion = region; }
    int16_t HotCursor() const { return FHotCursor; }
    void SetHotCursor(int16_t cursor) { FHotCursor = cursor; }
    bool OwnTransform() const { return FOwnTransform; }
    void SetOwnTransform(bool value) { FOwnTransform = value; }
    TPointF ParentDistance() const { return FParentDistance; }
    void SetParentDistance(TPointF distance) { FParentDistance = distance; }
    bool LeftDown() const { return FLeftDown; }
    bool MouseIn() const { return FMouseIn; }
    bool Sounding() const { return FSounding; }
    void SetSounding(bool value) { FSounding = value; }
    TPointF OrgPos() const { return FOrgPos; }

    // --- picture ---
    TDibObject* DibObject() const { return FDib; }
    // Ignored without a picture id or for the picture held; a picture gives
    // the object its size.
    virtual void ChangeDibObject(TDibObject* picture);
    // The same for a picture of the object's own, whatever its id.
    void SetExternalDib(TDibObject* picture);
    // Holding a picture: lets the scene release it, gives up the focus and
    // is no longer pressed. Without one, nothing changes.
    virtual void Clean();

    // --- position and size ---
    float XPos() const { return Fx; }
    float YPos() const { return Fy; }
    // Each runs the move hook when the position changed.
    virtual void SetXPos(float x);
    virtual void SetYPos(float y);
    virtual void SetPosition(float x, float y);
    // Scrolling: shifts the position, cached rectangle and drag region
    // without hook or events; nothing when Locked.
    virtual void ChangePosition(TPointF delta);
    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    // Negative sizes become 0; a change calls AfterResize.
    virtual void ChangeWidth(int32_t value);
    virtual void ChangeHeight(int32_t value);
    // Both, then AfterResize and UpdateLocalRect once when either changed.
    virtual void SetSize(int32_t width, int32_t height);
    virtual void AfterResize() {}
    int32_t OriginX() const { return FOriginX; }
    int32_t OriginY() const { return FOriginY; }
    // 0 .. Width - 1 (Height - 1), the upper limit last, so a zero size gives -1.
    void SetOriginX(int32_t value);
    void SetOriginY(int32_t value);
    int16_t FlipX() const { return FFlipX; }
    int16_t FlipY() const { return FFlipY; }
    // The low 16 bits below 1 give -1, else 1.
    void ChangeFlipX(int32_t value);
    void ChangeFlipY(int32_t value);
    // Opacity 0 .. 100 of the low 16 bits taken as signed.
    int16_t Transparent() const { return FTrans; }
    void ChangeTransparent(int32_t value);
    // The pivot as a fraction of the size, the scale and the angle (degrees)
    // of the kind's own transform.
    virtual TPointF GetCenterPos() const { return {0.5f, 0.5f}; }
    virtual TPointF GetScale() const { return {1, 1}; }
    virtual float GetAngle() const { return 0; }
    virtual void VScroll(float /*dy*/) {}
    virtual void HScroll(float /*dx*/) {}
    // In scene pixels; transforming kinds answer the bounds of their outline.
    virtual TRectF ObjRect() const;
    // (0, 0, Width, Height), object coordinates.
    TRectF BoundsRect() const { return {0, 0, float(FWidth), float(FHeight)}; }
    virtual void UpdateLocalRect() { FLocalRect = ObjRect(); }
    virtual TRectF LocalRect() const { return FLocalRect; }
    virtual TRectF CollidedRect() const { return FLocalRect; }
    // ObjRect meets the scene's visible bounds.
    bool IsInView() const;

    // --- hit tests ---
    // A scene point on a pixel of the picture that is not fully transparent.
    virtual bool PtInObject(float x, float y);
    // The same for a point in object coordinates inside BoundsRect.
    virtual bool IsSolidAt(float x, float y);
    // The part of the object, in object coordinates, outside which IsSolidAt
    // never answers true; empty when no point can be solid. The pixel scans
    // of collisions and drops ask only inside it, so a kind that overrides
    // IsSolidAt overrides this too (Unbounded leaves every point to it).
    virtual TRectF SolidArea() const;
    // The local rectangle in object coordinates: the solid area of a kind
    // whose turn, scale or shear may draw beyond its plain box.
    TRectF DrawnArea() const { return FLocalRect.Moved(-Fx, -Fy); }
    static constexpr TRectF Unbounded{-std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                      std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // The picture's opacity 0 .. 255 under a point in object coordinates.
    uint8_t AlphaAt(float x, float y) const;

    // --- parent object and children ---
    const QString& ParentObjName() const { return FParentName; }
    // Leaves the old parent's children and joins the new one's; its own name
    // or the current one, in any case of letters, changes nothing.
    void ChangeParentObjName(const QString& name);
    // Joins the children of the object ParentObjName names, when not yet there.
    virtual void UpdateParent();
    // False, and nothing added, for the object itself or one that it follows
    // already: a cycle would carry its members around without end.
    bool AddChildObject(TDGObjBase* obj);
    void RemoveChildObject(TDGObjBase* obj);
    void ClearChildren() { FChildren.clear(); }
    // The children that still live, in order.
    std::vector<TDGObjBase*> Children() const;
    void ChangeFlipChildren();
    virtual void UpdateParentDistance();
    virtual void UpdateParentDistanceForOwnTransform(TDGObjBase* child);
    virtual void UpdateChildCenters();
    virtual void TransformChildren();

    // --- properties by number and as text ---
    // Writes property `number` (the position of its name in the
    // property-name table); numbers the object does not know are ignored.
    virtual void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj);
    // The value kind of the answer (number, text or object); value and text
    // start as 0 and "", obj changes only for the slots that hold objects.
    // Numbers the object does not know answer the number 0.
    virtual uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj);
    // The numbers offered to scripts; kinds add theirs after the base's.
    virtual void GetPropsToList(TDataStringList& list);
    // "Key:value" lines each ended by CR; kinds append theirs.
    virtual QString PropsToText();
    // One line; kinds read their own keys and pass the rest on.
    virtual void SetPropFromText(QStringView key, QStringView value);
    // Every line of a property text, then UpdateLocalRect once.
    void SetPropsFromText(QStringView text);

    // --- keys and focus ---
    virtual bool NeedsKeys() const { return FKeysNeeded; }
    // Takes the arrow and Enter keys instead of the scene's key scripts.
    virtual bool NeedsControlKeys() const { return false; }
    // Wants the number keyboard.
    virtual bool UsesKeyNumbers() const { return false; }
    // Asks the scene to focus it.
    virtual void SetFocus();

    // --- motion path ---
    TDGPathObject& PathObject() const { return *FPathObj; }
    bool PathMoving() const { return FPathMoving; }
    void ChangePathMoving(bool value);
    // Jumps to a point of the path, limited to it; nothing on an empty path.
    virtual void SetPathIndex(int32_t index);

    // --- collision partner and drag-and-drop partner ---
    const QString& CollideObjName() const { return FWillCollideObjName; }
    TDGObjBase* CollideObj() const { return FWillCollideObj.Get(); }
    // Another name (not only in case) is stored and looked up; an empty one
    // leaves no collide object.
    void ChangeCollideObjName(const QString& name);
    void ResolveCollideObj();
    const QString& DragDropName() const { return FDragDropName; }
    // The old partner forgets this object, then the partner is name.
    void ChangeDragDropName(const QString& name);
    // A container takes the object of that name when the float ids match,
    // sending the one it held home; "" only sends it home.
    void AcceptDrop(const QString& name);
    void ReturnDroppedObject();

    // --- scripts ---
    // The script of an event style, nullptr when none.
    TMacroList* Macro(uint8_t style) const;
    // Only the base's event styles; the object owns the script.
    void SetMacro(uint8_t style, std::unique_ptr<TMacroList> macro);
    static bool IsBaseMacroStyle(uint8_t style);

    // --- event scripts ---
    // Each runner sets the scene's event values its style gives (those it
    // does not name keep theirs), then runs the script; nothing without a
    // script. Positions are object-relative unless said otherwise.
    void DoClickEvent();  // only when EnableClickEvent
    // The script of the style with Value1 and Value2 0, whatever the event
    // switches say: for kinds that run their scripts by rules of their own.
    void RunWithoutValues(uint8_t style);
    void DoMoveEvent(float dx, float dy, bool ended);
    void DoEndEvent();  // only when EnableEndEvent
    // OnEnd with its event values, whether end events are enabled or not.
    void RunEndEvent();
    void DoMouseDownEvent(float x, float y);  // only while pressed
    void DoMouseUpEvent(float x, float y);
    // The other object and the edge code; only when EnableCollideEvent.
    void DoCollideEvent(TDGObjBase* other, TCollideEdges edges);
    // The object dropped on, nullptr for none.
    void DoDropEvent(TDGObjBase* target);
    // A kind whose look follows its sound changes back before the script.
    virtual void DoSoundEndEvent(int32_t id);
    void DoShowEvent();
    void DoHideEvent();
    void DoMouseOverEvent();
    void DoMouseLeaveEvent();
    // The delta as decimal text.
    void DoMouseWheelEvent(float x, float y, int32_t delta);
    void DoDblClickEvent(float x, float y);
    // Scene coordinates; a swipe the script marks handled (a non-zero
    // Value1 afterwards) is no longer a swipe for the host.
    void DoSwipeEvent(float x, float y, TMouseGestureInfo& gesture);
    void DoTransformEvent();
    // The animation's name as the event text.
    void AnimationFinished(const TDGAnimator& animator);
    // 1 left + 2 right + 4 top + 8 bottom; the object edge adds nothing.
    static int32_t EdgeCode(TCollideEdges edges);

    // --- mouse input, in scene coordinates ---
    // Each answers whether the object took the call; an object that
    // ignores clicks takes no move, press or release.
    virtual bool MouseMove(float x, float y);
    virtual void SetMouseIn(bool value);
    virtual bool MouseDown(float x, float y);
    // The point of a press at the scene point (x, y) that the mouse-down
    // script is told: relative to the object; a kind that turns or shears
    // what it draws tells it in its own coordinates.
    virtual TPointF PressedPoint(float x, float y) const { return {x - Fx, y - Fy}; }
    // The answer is true only when the click script ran.
    virtual bool MouseUp(float x, float y, TMouseGestureInfo& gesture);
    // Inside ObjRect (right and bottom edges excluded) and with the script.
    virtual bool MouseWheel(int32_t delta, float x, float y);
    virtual bool DoubleClick(float x, float y);
    // Typed keys for the focused object; text and key kinds take them.
    virtual void KeyDown(uint16_t /*key*/, int32_t /*shift*/) {}
    virtual void KeyPress(QChar /*key*/) {}
    // The scene's caret for this object, or for none; nothing without a scene.
    void ShowCaret(int32_t height);
    void HideCaret();

    // --- dragging and dropping ---
    // Starts a drag without a press: grabbed at its middle, pressed, and
    // the scene's mouse-capture object. Only for an object that floats.
    void Float();
    // To (x, y), held inside a DragRegion that is not empty, with the move hook.
    void DragTo(float x, float y);
    // The end of a drag: the host is told, then the container below takes
    // the object or not, then OnDrop.
    void DropOnObjectBelow();
    // This visible container where the dragged obj (at rect, its ObjRect;
    // both taken to whole pixels) covers half its width or height and a
    // pixel is solid in both; nullptr else. A group answers for its members.
    virtual TDGObjBase* IntersectWith(TDGObjBase* obj, const TRectF& rect);

    // --- collision ---
    // Where both stand: a pixel solid in both, whatever their settings.
    bool IsCollidedWith(TDGObjBase* other);
    // This object moved by (dx, dy) against other: this object's edges that
    // hit, empty for none; other is told its own edges at once.
    TCollideEdges CheckCollideWith(TDGObjBase* other, float dx, float dy);
    // Equal levels, or either is 0.
    bool LevelMatches(const TDGObjBase& other) const;
    // Against the scene's objects, bottom up; the first hit's edges.
    TCollideEdges Collide(float dx, float dy, TDGObjBase*& other);
    TCollideEdges CollideInList(TDGObjectList& list, float dx, float dy, TDGObjBase*& other);
    // The reaction to a collision; bouncing kinds override it.
    virtual void CollideAction(TDGObjBase* other, TCollideEdges edges);

    // --- property animations ---
    int AnimationsCount() const { return int(FAnimations.size()); }
    TDGAnimator* GetAnimations(int index) const;
    bool AddAnimationFromText(QStringView data);
    // An "Animation:" line for each animator.
    QString AnimationsToText() const;

    // --- the passes of a playing scene, animations, path motion and the
    // scene's pictures (dg_obj_base_passes.cpp, dg_obj_base_animations.cpp,
    // dg_obj_base_path.cpp, dg_obj_base_pictures.cpp) ---
    // The kind's step of each tick; moving kinds call StepPathMoving from it.
    virtual void Action(TDGDibContext& /*context*/) {}
    // The picture, when the object holds one and has a size.
    virtual void Draw(TDGDibContext& context);
    // Mixes into stamp everything Draw reads, so that equal stamps mean
    // equal drawings; false, as here, where the kind cannot tell (it moves
    // by itself, or draws from state it does not stamp): it is drawn every
    // frame.
    virtual bool StampLook(TLookStamp& /*stamp*/) { return false; }
    // The picture at the position, from the origin, flipped, at the opacity.
    void DrawDibImage(TDGDibContext& context);
    // What the base's drawing reads (position, size, origin, flip, opacity,
    // the picture and its id, the scale, angle and centre the kinds draw
    // with, the view): for kinds whose StampLook adds their own.
    bool StampBaseLook(TLookStamp& stamp) const;
    // Drawn onto context as if it stood at (x, y) and were shown, then put
    // back where it was, as it was: no move, show or hide handling runs, and
    // a hidden object keeps its picture.
    void StampOn(TDGDibContext& context, float x, float y);
    // The pulsing frame of a container under a dragged object.
    void DrawHottrack(TDGDibContext& context);
    // One object's turn in an action pass: nothing when hidden; Action;
    // AutoAnimations when Active; the OnAction script, which the scene's
    // pass runs for an Active object only and a group's for every member.
    void ActionStep(TDGDibContext& context, bool scriptWhenInactive);
    // A turn for each object the list held when the pass began, in order,
    // while goingOn (when given) answers true: an object born meanwhile (a clone lands
    // beside its model) waits for the next pass, so that none runs twice or
    // misses its turn for it; one gone meanwhile is passed over.
    static void ActionPass(const TDGObjectList& list, TDGDibContext& context, bool scriptWhenInactive,
                           const std::function<bool()>& goingOn = {});
    // One object's turn in a draw pass. Drawn when visible and LocalRect
    // meets the scene's view (groups and scroll boxes whatever their
    // rectangle): OnBeforeDraw, Draw (the host draws external objects), the
    // hot-track frame (only in the scene's pass: group is nullptr), OnDraw
    // and the caret of its focus. A plain picture not drawn may release its
    // picture. group is the group drawing its members.
    void DrawStep(TDGDibContext& context, TDGObjBase* group);
    // Mixes into stamp what the object's turn in the scene's draw pass
    // reads; false when that cannot be told, and the pass must run: a kind
    // that does not stamp its look, scripts of the drawing, the caret or
    // the hot-track frame (which change from frame to frame). An object that
    // is not drawn stamps only that.
    bool StampDrawing(TLookStamp& stamp);
    // Shown, and its rectangle meets the scene's view (groups and scroll
    // boxes wherever it lies): its turn in the draw pass draws.
    bool DrawnInView() const;
    // The scene starts playing: scripts attached, the collide object found,
    // animators started, the start position taken.
    virtual void BeforePlay();
    // After every object's BeforePlay (top-level objects only).
    virtual void Initialize() {}
    // After the scene's objects were read or imported (top-level objects).
    virtual void Update() {}
    // Read from another scene file that the scene imports, members of
    // groups too: kinds let go of what only that file's look had.
    virtual void Imported() {}
    virtual void Changed() {}
    virtual void DibFontChanged() {}
    // The player pauses or resumes; kinds with timing of their own hold it.
    virtual void Pause() {}
    virtual void Resume() {}
    // The plain picture kind lets its picture go while it is not drawn.
    virtual void ReleaseResource() {}
    // A scene sound entry was removed: kinds holding sound indexes mend them.
    virtual void SoundRemoved(int /*index*/) {}
    // The drawn path of a path-mover kind; nullptr for others.
    virtual const TPathItemList* MoverPath() const { return nullptr; }

    // One tick of every animator, in order.
    void AutoAnimations();
    // A new "Nonamed", inactive animator, its end reported to AnimationFinished.
    TDGAnimator* AddAnimation();
    // False when no animator has that name.
    bool ResetAnimationFromText(QStringView name, QStringView data);
    // The first of that name, case ignored; nullptr for none.
    TDGAnimator* AnimationOfName(QStringView name) const;
    // Nothing outside 0 .. AnimationsCount - 1.
    void RemoveAnimation(int index);
    void ClearAnimations();
    // Switches the named animator, or every one for an empty name.
    void TurnAnimation(QStringView name, bool on);
    // The named animator's setting, or every one's for an empty name (the
    // last one's answer); false without such an animator.
    bool SetAnimationValue(QStringView name, QStringView valueName, double value);
    // The named animator's setting; -1 without one or for an empty name.
    float GetAnimationValue(QStringView name, QStringView valueName) const;
    // Animators built from the source's data strings, started unless the
    // scene is designing.
    void CopyAnimationsFrom(const TDGObjBase& source);

    // A path mover's path, moved to start where this object stands; not
    // started. Nothing for an object that is no path mover.
    void PathFrom(TDGObjBase* obj, bool autoRotate);
    // To the first point with a full move; nothing on an empty path.
    void StartPathMoving();
    // Ends the motion and empties the path.
    void StopPathMoving();
    // The next point, stored directly; at the last point the motion ends and
    // OnMove runs with "ended".
    void StepPathMoving();

    // A new picture id: the old picture let go, the entry's picture read
    // again when picture is nullptr.
    void AssignDib(int32_t id, TDibObject* picture);
    // The picture table changed: with no picture, an object of that id lets
    // its picture go; with one, an object holding it takes the id.
    virtual void ValidateID(TDibObject* picture, int16_t id);
    // An object of that id takes the new picture and its size.
    virtual void ValidateDibID(TDibObject* picture, int16_t id);
    // A picture of the table is let go; one of its own is kept.
    virtual void SetNullImage();
    virtual bool UseDib(const TDibObject* picture) const;
    // Not other, visible, of that id and holding a picture.
    virtual bool UsedDibID(int16_t id, const TDGObjBase* other) const;

    // --- what the scene's script services reach by kind ---
    virtual TObjPen* AsPen() { return nullptr; }
    virtual TObjTextFont* AsTextFont() { return nullptr; }
    virtual TObjFrames* AsFrames() { return nullptr; }
    virtual TObjItemList* AsItemList() { return nullptr; }
    virtual TObjTableFields* AsTableFields() { return nullptr; }
    virtual TObjDataTable* AsDataTable() { return nullptr; }
    virtual TObjFrameDraw* AsFrameDraw() { return nullptr; }
    virtual TObjWords* AsWords() { return nullptr; }
    virtual TObjMediaLoad* AsMediaLoad() { return nullptr; }
    virtual TObjExercises* AsExercises() { return nullptr; }
    virtual TObjImage* AsImage() { return nullptr; }
    // The script command Clear: items, path, canvas, particles or stream.
    virtual void ClearContents() {}
    // The number the host knows an external object (kind 255) by.
    virtual int16_t ExternalID() const { return 0; }

    TObjNotifyEvent OnMoved;
    // Raised when the scene is about to free the object.
    TObjNotifyEvent OnDeleted;

    // Open to the scene, scripts and other objects as well.
    float Fx = 0;
    float Fy = 0;
    // A parent object has just moved it; moving kinds clear it in their step.
    bool FParentSetPos = false;
    // Visibility as the scene file stored it.
    bool DesignVisible = false;
    // The group that holds it, nullptr at scene level.
    TDGObjBase* FGroup = nullptr;
    // What a kind calls its OnUser script.
    QString macroUserName;
    bool EnableEndEvent = false;
    bool EnableClickEvent = false;
    bool EnableCollideEvent = false;

protected:
    // The move hook, after the new position is stored: children follow,
    // OnMove, the collision step, the focus notice, the cached rectangle, a
    // redraw and OnMoved. Nothing when the position did not change.
    virtual void PositionChanged(float oldX, float oldY, float newX, float newY);
    // The scroll offset that path points and start positions lie under;
    // none for a Locked object.
    TPointF ScrollOffset() const;
    // A new Active stored without the base's handling of the switch, for
    // kinds whose switch starts and stops a clock of their own: true when
    // it changed in a scene that is not being designed.
    bool StoreActive(bool value);
    // Each property line of the base, for writing and reading alike.
    void BasePropText(TPropTextIo& io);
    // The kind's own stored settings, each listed once with its key,
    // property number, field and default. From it the base writes and reads
    // the kind's lines of the property text (after its own), answers
    // scripts' writes and reads of those numbers, offers them and copies
    // them into a clone of the same kind. A kind derived from another
    // lists its parent's first.
    virtual void KindProps(TPropTextIo& /*io*/) {}
    // A script's write of setting `number` of KindProps changed it: what
    // the change sets off.
    virtual void KindPropChanged(uint16_t /*number*/) {}
    // The kind's numbers offered to scripts, after the base's: those of
    // KindProps in its order, unless the kind offers its own list.
    virtual void OfferKindProps(TDataStringList& list);
    // True for a kind whose settings of KindProps live in what its own
    // clone set-up makes (a model): CopyFrom then leaves them to the kind,
    // which calls CopyKindProps once that exists.
    virtual bool CopiesKindPropsLate() const { return false; }
    // The settings of KindProps of a source of the same kind; nothing from
    // another kind.
    void CopyKindProps(const TDGObjBase& source);
    // The kind's own scripts, each listed once with its name, call form and
    // member, in stored order; a kind derived from another lists its
    // parent's first.
    virtual void CustomScripts(TCustomScriptSlots& /*list*/) {}
    // The picture held, or else the one the scene's table holds for its id,
    // which it then holds; nullptr for none.
    TDibObject* FetchPicture();

    TNameStamp FNameStamp;
    bool FWillDeleted = false;
    uint8_t FStyle = 0;
    QString FParentName;
    TPointF FParentDistance;
    bool FOwnTransform = false;
    int32_t FIndex = 0;
    QString FName;
    QString FTextID;
    bool FActive = false;
    int16_t FLevel = 0;
    bool FCollide = false;
    bool FHasCollided = false;
    bool FNegCollide = false;
    QString FWillCollideObjName;
    TDGObjRef FWillCollideObj;
    TPointF FOrgPos;
    bool FAutoDragDrop = false;
    bool FContainer = false;
    bool FShowHotrack = false;
    TColor FHottrackColor = 0;
    bool FFloatWhenClick = false;
    int32_t FFloatID = 0;
    QString FDragDropName;
    bool FAutoToFront = false;
    TRectF FDragRegion;
    uint16_t FHotOpacity = 0;
    int32_t FHotDelta = 0;
    int16_t FID = 0;
    // Not owned: the scene's picture entries own pictures.
    TDibObject* FDib = nullptr;
    bool FEnabled = false;
    float FOx = 0;
    float FOy = 0;
    int32_t FOriginX = 0;
    int32_t FOriginY = 0;
    bool FLocked = false;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int16_t FFlipX = 0;
    int16_t FFlipY = 0;
    int16_t FTrans = 0;
    uint8_t FDibStyle = 0;
    bool FSensitive = false;
    bool FLeftDown = false;
    bool FKeysNeeded = false;
    int16_t FHotCursor = 0;
    int32_t FInternalData = 0;
    bool FSounding = false;
    bool FMouseIn = false;
    std::unique_ptr<TDGPathObject> FPathObj;
    bool FPathMoving = false;
    float FStore1 = 0;
    float FStore2 = 0;
    int32_t FTag = 0;
    double FTagFloat = 0;
    QString FTagString;
    TDGObjRef FObjTag;
    TDGObjRef FObjStore1;
    TDGObjRef FObjStore2;
    TRectF FLocalRect;
    std::vector<std::unique_ptr<TDGAnimator>> FAnimations;
    bool FIgnoreClick = false;
    TDGSceneServices* FParent = nullptr;

private:
    // What CustomScripts lists, gathered afresh.
    TCustomScriptSlots ListCustomScripts() const;
    // Styles 1 .. 27 index their scripts; the numbers no event has stay empty.
    static constexpr int MacroSlots = 28;

    // The scene's event values when the script of that style exists and can
    // run; a runner sets what its event gives, then RunMacro.
    TSceneEventValues* EventValuesFor(uint8_t style) const;
    void RunMacro(uint8_t style);
    // For the events with a position in Value1 and Value2.
    void RunAt(uint8_t style, float x, float y);
    // The script section of the record; answers the tags of the scripts
    // that did not compile, each with the line the compiler stopped at.
    std::vector<std::pair<uint8_t, int>> ReadMacros(TByteReader& in);
    bool WriteMacros(TByteWriter& out);
    // The scripts held, custom ones included.
    int CountMacros() const;
    // Copies of the source's scripts, attached to the scene.
    void CopyMacrosFrom(const TDGObjBase& source);
    // Step four of the move hook.
    void CollisionStep(float dx, float dy);
    // Whether obj is this object or follows it, directly or through others.
    bool IsFollowedBy(const TDGObjBase* obj) const;
    // The start position, under the scroll offset unless Locked.
    void ReturnToOrgPos();

    // Where the object was grabbed, from its position.
    TPointF FGrab;
    // The move hook's collision step is testing a step already taken.
    bool FStepTaken = false;
    std::vector<TDGObjRef> FChildren;
    std::array<std::unique_ptr<TMacroList>, MacroSlots> FMacros;
};

}  // namespace kv
