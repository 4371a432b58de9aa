/*
 * Writes the table first and then the scene that reads it, so a failed table means no scene is
 * written. The document object finds its table and scroll bar by their object names, so renaming
 * either object means changing the matching property text too.
 */
#include "fraction_document_page.h"

#include "course_layout.h"
#include "documents/scene_object/dg_obj_document.h"
#include "fraction_document.h"
#include "objects/interactive/scrollbar/dg_obj_scrollbar.h"
#include "scene_builder.h"

namespace kv::course {

bool WriteFractionDocumentPage(const QString& folder, QString& error)
{
    if (!WriteFractionDocumentTable(folder, error))
        return false;
    TSceneBuilder b;
    b.LessonPage(QColor(0xF6, 0xF0, 0xFB), Lesson4TitleFill, QStringLiteral("~BBài 4:~b Đọc thêm về phân số"));
    b.Table(QStringLiteral("Db"), Lesson4Table);
    b.Add<TDGObjScrollbar>(QStringLiteral("Bar"), DocumentBarRect);
    auto& doc = b.Add<TDGObjDocument>(QStringLiteral("Doc"), DocumentRect);
    doc.SetPropFromText(u"ODF", u"Db");
    doc.SetPropFromText(u"ODFField", u"M");
    // The table writer appends just one record, so the page is in record 1.
    doc.SetPropFromText(u"RecNo", u"1");
    doc.SetPropFromText(u"Scrollbar", u"Bar");
    b.BackButton();
    return b.Save(folder, Lesson4Scene, error);
}

}  // namespace kv::course
