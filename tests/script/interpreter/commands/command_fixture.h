#pragma once

#include "script/binding/bound_scene_fixture.h"

#include "scene/object/object_capabilities.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace kv::test {

// A kind that stands for the kinds not built yet (backgrounds, sprites, list
// boxes, trackers, database objects...): it serves every capability hook
// and notes each call that reaches it, with its numbers as the hook got them.
class TCommandKind : public TDGObjBase,
                     public TObjPen,
                     public TObjFrames,
                     public TObjItemList,
                     public TObjTableFields {
public:
    explicit TCommandKind(uint8_t kind) { SetStyle(kind); }

    TObjPen* AsPen() override { return this; }
    TObjFrames* AsFrames() override { return this; }
    TObjItemList* AsItemList() override { return this; }
    TObjTableFields* AsTableFields() override { return this; }
    void ClearContents() override { Note(QStringLiteral("clear")); }
    void HScroll(float dx) override { Note(QStringLiteral("hscroll %1").arg(dx)); }

    void PenMoveTo(float x, float y) override { Note(QStringLiteral("move %1 %2").arg(x).arg(y)); }
    void PenPathTo(float x, float y) override { Note(QStringLiteral("path %1 %2").arg(x).arg(y)); }
    bool PenLineTo(float x, float y) override
    {
        Note(QStringLiteral("line %1 %2").arg(x).arg(y));
        return true;
    }
    bool PenBarTo(float x, float y) override
    {
        Note(QStringLiteral("bar %1 %2").arg(x).arg(y));
        return true;
    }
    void DrawObjectOn(TDGObjBase* obj, bool useLocal) override
    {
        Note(QStringLiteral("stamp %1 %2").arg(obj ? obj->ObjName() : QStringLiteral("-")).arg(useLocal));
    }
    void SetGraphAttr(TColor color, int16_t width) override
    {
        Note(QStringLiteral("graph %1 %2").arg(color).arg(width));
    }

    void PlayFrames(int32_t start, int32_t stop) override
    {
        Note(QStringLiteral("frames %1 %2").arg(start).arg(stop));
    }
    void PlayFramesEx(int32_t start, int32_t stop) override
    {
        Note(QStringLiteral("framesEx %1 %2").arg(start).arg(stop));
    }

    void DeleteItem(int32_t index) override { Note(QStringLiteral("delete %1").arg(index)); }
    void AddItem(const QString& text, int32_t data) override
    {
        Note(QStringLiteral("add %1 %2").arg(text).arg(data));
    }
    void SortItems() override { Note(QStringLiteral("sort")); }
    void EnableItem(const QString& name, bool enabled) override
    {
        Note(QStringLiteral("enable %1 %2").arg(name).arg(enabled));
    }

    uint8_t GetField(const QString&, double&, QString&) override { return 0; }
    void SetField(const QString&, int32_t, const QString&) override {}
    void AppendBlank() override { Note(QStringLiteral("append")); }
    void InsertBlank() override { Note(QStringLiteral("insert")); }
    void Flush() override { Note(QStringLiteral("flush")); }

    QStringList Calls;

private:
    void Note(const QString& call) { Calls.append(call); }
};

// Scripts run by the interpreter over a scene file, through the scene's own
// script view: run on request while the scene is stopped, so that objects
// join the list at once and queued moves wait for the test.
struct TCommandFixture : TBoundSceneFixture {
    TCommandFixture() { scene->EnableExecuteCode = true; }

    // An object of the test kind with that kind code.
    TCommandKind& AddKind(const QString& name, uint8_t kind)
    {
        auto obj = std::make_unique<TCommandKind>(kind);
        TCommandKind& held = *obj;
        held.SetObjName(name);
        held.ChangeVisible(true);
        scene->AddObject(std::move(obj));
        return held;
    }
    // Runs the text as the script of the object of that name (none: a scene
    // script).
    void Run(const QString& text, const QString& objName = {})
    {
        TDGObjBase* obj = objName.isEmpty() ? nullptr : scene->GetObjectName(objName);
        const std::unique_ptr<TMacroList> list = Script(text);
        ASSERT_TRUE(list);
        list->Attach(*scene, obj);
        list->Execute(obj, 0);
    }
    // The names of the scene's objects, bottom first.
    QString Order() const
    {
        QStringList names;
        for (const auto& obj : scene->ObjectList())
            names.append(obj->ObjName());
        return names.join(u' ');
    }
};

}  // namespace kv::test
