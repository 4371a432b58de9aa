/*
 * Answers the calls that objects make to their scene from plain public fields, so that a test sets
 * up a state, acts on an object and then looks at counters and lists. Objects made by Add are
 * owned by the list Objects. A script given through SetScript is parsed by Macros, and the runs
 * the engine reports are collected in Runs. Deleting only marks and queues an object; nothing here
 * empties that queue.
 */
#pragma once

#include "scene/caret/dib_caret.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/raw_macro_list.h"
#include "scene/object/scene_services.h"

#include <QRect>
#include <memory>
#include <utility>
#include <vector>

namespace kv::test {

// A scene as small as the objects' tests need: it owns objects, finds them
// by name, keeps focus and the hot and captured objects, runs scripts
// through the raw stand-in and counts what objects ask of it.
class TFakeScene : public TDGSceneServices {
public:
    TFakeScene()
    {
        // The callback holds this, which is valid for as long as the engine can call it, since the
        // engine is a member of the scene.
        Macros.OnRun = [this](const TRawMacroRun& run) { Runs.push_back(run); };
    }

    // Makes an object of type T in the scene, named name.
    template <typename T = TDGObjBase> T* Add(const QString& name)
    {
        auto obj = std::make_unique<T>();
        // Taken before the move below empties obj; it stays valid while Objects keeps the object.
        T* raw = obj.get();
        raw->SetObjName(name);
        raw->ChangeParent(this);
        Objects.push_back(std::move(obj));
        return raw;
    }
    // A script of text for obj's event style.
    void SetScript(TDGObjBase& obj, uint8_t style, const QString& text)
    {
        // Text of white space alone parses to null, so SetMacro is then given no script.
        obj.SetMacro(style, Macros.ParseMacroText(text));
    }

    TSceneEventValues& EventValues() override { return Events; }
    TMacroEngine& MacroEngine() override { return Macros; }
    bool Designing() const override { return IsDesigning; }
    void SetNeedDrawNow() override { ++DrawRequests; }
    float PositionX() const override { return Scroll.X; }
    float PositionY() const override { return Scroll.Y; }
    int ViewWidth() const override { return View.width(); }
    int ViewHeight() const override { return View.height(); }
    QRect VisibleBounds() const override { return View; }
    TDGObjBase* FocusedObj() const override { return Focus.Get(); }
    void SetFocus(TDGObjBase* obj) override
    {
        // An object that is inactive or hidden clears the focus, as null does, rather than leaving
        // it where it was.
        Focus = obj && obj->Active() && obj->GetObjectVisible() ? obj : nullptr;
    }
    TDGObjBase* HotContainer() const override { return Hot.Get(); }
    void SetHotContainer(TDGObjBase* obj) override { Hot = obj; }
    TDGObjBase* CaptureMouseObj() const override { return Capture.Get(); }
    void SetCaptureMouseObj(TDGObjBase* obj) override { Capture = obj; }
    TDibCaret& Caret() override { return SceneCaret; }
    void ResetCursor() override { ++CursorResets; }
    void FocusedObjectMoved() override { ++FocusMoves; }
    TDGObjBase* GetObjectName(QStringView name) const override
    {
        // The first object to answer wins, in the order of the list. What is returned is
        // ObjOfName's result, not necessarily the object asked.
        for (const auto& obj : Objects) {
            if (TDGObjBase* found = obj->ObjOfName(name))
                return found;
        }
        return nullptr;
    }
    // The suffix is fixed: Ball gives Ball_01 however often it is asked.
    QString GetDuplicateName(QStringView name) const override { return name.toString() + QStringLiteral("_01"); }
    TDGObjBase* SearchObjBelow(TDGObjBase*) override { return Below.Get(); }
    void BringToFront(TDGObjBase*) override {}
    // As the scene does: the focus goes, and the object is queued once.
    void DeleteThis(TDGObjBase* obj) override
    {
        // The focus is dropped whether or not the object turns out to be newly marked.
        if (Focus == obj)
            Focus.Reset();
        if (obj->MarkForDeletion())
            DeleteQueue.push_back(obj);
    }
    TDGObjectList& ObjectList() override { return Objects; }
    void NotifyDrop(TDGObjBase* obj) override { Dropped.push_back(obj); }
    TDibObject* GetDib(int) override { return nullptr; }
    TDibObject* Reload(int) override { return nullptr; }
    // The pointer is kept raw, for comparing only once the object may be gone.
    void TryRemoveDib(int index, TDGObjBase* obj) override { Released.emplace_back(index, obj); }
    QIODevice* FileHandle() override { return nullptr; }
    QString ScenePath() const override { return {}; }
    bool AlwaysLoadDibIntoMemory() const override { return false; }
    bool AlwaysLoadSoundIntoMemory() const override { return false; }
    TBassSoundManager* SoundManager() override { return nullptr; }

    TDGObjectList Objects;
    TSceneEventValues Events;
    TRawMacroEngine Macros;
    std::vector<TRawMacroRun> Runs;
    bool IsDesigning = false;
    TPointF Scroll;
    // Scroll does not move this: with Scroll.X at 100, PositionX answers 100 while VisibleBounds
    // still starts at 0.
    QRect View{0, 0, 640, 480};
    TDGObjRef Focus, Hot, Capture;
    // What SearchObjBelow answers.
    TDGObjRef Below;
    TDibCaret SceneCaret;
    // Nothing here sets the counters back to 0, so a test of a single step compares with the value
    // before it.
    int DrawRequests = 0;
    int CursorResets = 0;
    int FocusMoves = 0;
    std::vector<std::pair<int, TDGObjBase*>> Released;
    std::vector<TDGObjRef> DeleteQueue;
    std::vector<TDGObjRef> Dropped;
};

}  // namespace kv::test
