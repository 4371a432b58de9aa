#pragma once

#include "scene/object/dg_obj_base.h"

namespace kv {

// A scene object that holds others as its members: they live in its own list
// instead of the scene's, are stored inside its record, are stepped, drawn
// and given input by it, and are found by name through it. Showing, hiding
// or moving the group acts on all of them; menus, panels and pages are built
// this way. A group shows no picture of its own: its position and size are
// its members' bounds, taken when playing starts.
//
// Its children (the objects that follow it by ParentObjName) are another
// thing from its members and may live anywhere in the scene.
class TDGObjGroup : public TDGObjBase {
public:
    static constexpr uint8_t Kind = 36;

    TDGObjGroup();
    explicit TDGObjGroup(TBlankObject blank) : TDGObjBase(blank) {}
    ~TDGObjGroup() override;

    void Create() override;
    // The base clone, then a clone of each member by the scene's factory,
    // named by the scene's duplicate name for the member's name.
    void CopyFrom(const TDGObjBase& source) override;
    // The base record, then a 16-bit member count and each member's record.
    // A member the factory cannot make fails the reader: the records after
    // it cannot be found.
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    bool Write(TByteWriter& out) override;

    // --- passes and start of play ---
    // Nothing when hidden or inactive; else the group's own path step
    // (members following its move), then each member's action turn, whose
    // OnAction script runs whether the member is Active or not.
    void Action(TDGDibContext& context) override;
    // Each member's draw turn, without the hot-track frame; nothing while
    // hidden, without a scene or while designing.
    void Draw(TDGDibContext& context) override;
    // The base, then each member numbered and started; a plain group then
    // takes its members' bounds as its position and size.
    void BeforePlay() override;
    void Pause() override;
    void Resume() override;

    // --- moves ---
    // Scrolls the members; the group's own position follows at the next start.
    void ChangePosition(TPointF delta) override;

    // --- input: members from the top down ---
    // Visible, Active members until one takes the move; it becomes the hot
    // object when it is no group and is Sensitive or floats.
    bool MouseMove(float x, float y) override;
    bool MouseDown(float x, float y) override;
    // Visible members, Active or not.
    bool MouseUp(float x, float y, TMouseGestureInfo& gesture) override;
    bool MouseWheel(int32_t delta, float x, float y) override;
    bool DoubleClick(float x, float y) override;
    void SetMouseIn(bool value) override;
    // Visible members from the bottom up.
    bool PtInObject(float x, float y) override;
    bool IsSolidAt(float x, float y) override;
    // What the visible members' solid areas cover.
    TRectF SolidArea() const override;
    TDGObjBase* IntersectWith(TDGObjBase* obj, const TRectF& rect) override;

    // --- what the scene asks of every object ---
    TRectF ObjRect() const override { return GetBoundingRect(); }
    void GetObjNamesToList(QStringView name, TDataStringList& list) override;
    // Hidden, every member is cleaned, a timed sound sequence among them
    // switched off and the focus taken from them; their own Visible stays.
    void ChangeVisible(bool value) override;
    void Clean() override;
    bool UseDib(const TDibObject* picture) const override;
    bool UsedDibID(int16_t id, const TDGObjBase* other) const override;
    void ValidateID(TDibObject* picture, int16_t id) override;
    void ValidateDibID(TDibObject* picture, int16_t id) override;
    void SetNullImage() override;
    void ClearMacros() override;
    void UpdateParent() override;
    void UpdateParentDistance() override;
    void BeforeFree() override;
    void SoundRemoved(int index) override;
    TDGObjectList* ProvideObjectList() override { return &FObjs; }

    // --- its own ---
    // The union of the members that draw a picture and of nested groups'
    // bounds; (0, 0, 0, 0) when none contributes or the union has no area.
    TRectF GetBoundingRect() const;
    // Draws the group with its bounds' top-left at (ox, oy): each member is
    // stamped there, shown, and put back as it was without its show or hide
    // handling.
    void DrawGroup(TDGDibContext& context, float ox, float oy);
    // newObj right after obj, appended when obj is the last member or
    // nullptr; nothing when obj is another list's.
    // Answers newObj back when it was not taken.
    std::unique_ptr<TDGObjBase> InsertObjectAt(TDGObjBase* obj, std::unique_ptr<TDGObjBase> newObj);
    void RenumberObjects();
    void ClearObjects();
    // Positions and sizes times s, nested groups through theirs.
    void ScaleObject(float s);
    const TDGObjectList& Objects() const { return FObjs; }

    // --- editing tools ---
    void AddObject(std::unique_ptr<TDGObjBase> obj);
    // Takes obj out of the list that holds it and makes it a member.
    void AddToGroup(TDGObjBase* obj);
    // The members go, in order, into the list that holds the group, in front of it.
    void UnGroup();
    // Members and children shifted; the group's own position kept.
    void OffsetObjects(float dx, float dy);
    // The first oldName (case ignored) in each member's name becomes
    // newName; nested groups keep their own names.
    void RenameObjects(const QString& oldName, const QString& newName);

    // A display state of editing tools.
    bool GroupExpanded = false;

protected:
    // Children and members follow by the same step (a member its parent has
    // placed stays there); OnMove runs; no collision, no refresh, no redraw.
    void PositionChanged(float oldX, float oldY, float newX, float newY) override;

private:
    // The list that holds obj: its group's members or the scene's list.
    TDGObjectList* HolderOf(const TDGObjBase& obj) const;
    // The top-most member that takes a call, from the top down.
    template <typename Call> bool FirstFromTop(bool needActive, Call call);
    // obj's entry in list, taken out without being freed; nullptr when not there.
    static std::unique_ptr<TDGObjBase> TakeOut(TDGObjectList& list, const TDGObjBase* obj);

    TDGObjectList FObjs;
};

}  // namespace kv
