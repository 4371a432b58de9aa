#pragma once

#include "documents/memo/memo_table.h"
#include "documents/register_document_objects.h"
#include "documents/scene_object/dg_obj_document.h"
#include "documents/view/document_view.h"
#include "documents/view/view_fixture.h"
#include "objects/interactive/database/dg_obj_odf.h"
#include "objects/interactive/register_interactive_objects.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "objects/support/kind_harness.h"
#include "objects/support/property_access.h"
#include "scene/object/mouse_gesture_info.h"

#include <utility>
#include <vector>

namespace kv::test {

inline void RegisterDocumentKinds(TObjectRegistry& r)
{
    registerInteractiveObjects(r);
    registerDocumentObjects(r);
}

// The document stream of a markup text, as the view writes it.
inline QByteArray StreamOf(const QString& markup)
{
    const auto view = NewView();
    view->SetFormatText(markup);
    return view->SaveData();
}

// What a view shows of a document stream, in markup.
inline QString MarkupOf(const QByteArray& stream)
{
    const auto view = NewView();
    view->SetData(stream);
    return view->FormatText();
}

// The kind harness over the interactive kinds and the document object, with
// a table "m.odf" in the scene's folder whose memo field M holds one
// document a record, a database object "Db" over it and a document object
// "Doc" showing a record of it.
struct TDocumentScene : TKindHarness {
    TDocumentScene() : TKindHarness(&RegisterDocumentKinds) { View = {320, 240}; }

    void WriteTable(const std::vector<std::pair<QByteArray, uint16_t>>& memos)
    {
        NewMemoTable(dir.filePath(QStringLiteral("m.odf")), memos);
    }
    TDGObjODF& Database(TDGScene& scene)
    {
        TDGObjODF& db = Place<TDGObjODF>(scene, QStringLiteral("Db"));
        db.SetPropFromText(u"Filename", u"m.odf");
        return db;
    }
    TDGObjDocument& Document(TDGScene& scene, int32_t recNo, int w = 200, int h = 150)
    {
        TDGObjDocument& doc = Place<TDGObjDocument>(scene, QStringLiteral("Doc"));
        doc.SetPosition(20, 20);
        doc.SetSize(w, h);
        doc.SetPropFromText(u"ODF", u"Db");
        doc.SetPropFromText(u"ODFField", u"M");
        doc.SetPropFromText(u"RecNo", QString::number(recNo));
        return doc;
    }
    // A scene of the table's database object and a document of record 1;
    // more for each test to place.
    TDGObjDocument* LoadDocument(const std::function<void(TDGScene&, TDGObjDocument&)>& more = {})
    {
        Load([&](TDGScene& scene) {
            Database(scene);
            TDGObjDocument& doc = Document(scene, 1);
            if (more)
                more(scene, doc);
        });
        return Obj<TDGObjDocument>(QStringLiteral("Doc"));
    }

    // The pointer, in scene coordinates, as the player hands it to the scene.
    bool Down(float x, float y) { return Scene().MouseDown(x, y); }
    bool Move(float x, float y) { return Scene().MouseMove(x, y); }
    void Up(float x, float y, TMouseGestureInfo gesture = {}) { Scene().MouseUp(x, y, gesture); }
};

}  // namespace kv::test
