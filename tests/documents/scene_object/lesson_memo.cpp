/*
 * Makes the memo in two passes: the text and its formats come from markup, the equation goes in
 * through the document's own lists. The text is set first, with the character \x01 holding the
 * equation's place; then the object is added and that character's format byte set to 1. The link
 * goes on last, and the view's saved stream is compressed.
 */
#include "documents/scene_object/lesson_memo.h"

#include "canvas/equation/equation.h"
#include "canvas/equation/kinds/fraction_elements.h"
#include "canvas/equation/kinds/text_elements.h"
#include "canvas/font_id.h"
#include "documents/editor/editor_processor.h"
#include "documents/model/editor_buffer.h"
#include "documents/objects/editor_objects.h"
#include "documents/objects/equation_obj.h"
#include "documents/view/view_fixture.h"
#include "graphics/image/zlib_buffer.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

std::unique_ptr<TEquationItem> Run(const QString& text)
{
    auto item = TEquationItem::Create<TEQSimpleExpression>();
    item->SetExpression(text);
    return item;
}

}  // namespace

QByteArray LessonMemo()
{
    const auto view = NewView();
    QString markup = QStringLiteral("<f0>Xem tiếp<p0:0>Một nửa viết là \x01.<p0:0>");
    for (int i = 1; i <= 40; ++i)
        markup += QStringLiteral("Dòng %1 của bài đọc.<p0:0>").arg(i);
    markup += QStringLiteral("Hết.<e0:0>");
    view->SetFormatText(markup);
    TEditorProcessor& doc = view->Info();
    auto half = TEquationItem::Create<TEQFraction>();
    half->AddNumerator(Run(QStringLiteral("1")));
    half->AddDenomerator(Run(QStringLiteral("2")));
    auto row = std::make_unique<TEquation>();
    row->Add(std::move(half));
    TFontID font;
    font.ftSize = 14;
    doc.eiObjects->Add(std::make_unique<TFEEquationObj>(doc, 1, std::move(row), font));
    // Looked up in the buffer's text, since the markup's tags would shift a position counted
    // there; a lost placeholder gives -1 and fails the check.
    const qsizetype anchor = doc.eiBuffers->Text().indexOf(u'\x01');
    EXPECT_GT(anchor, 0);
    EXPECT_TRUE(doc.eiBuffers->SetFormatByte(anchor, 1));
    // The range spans the eight characters of "Xem tiếp", ế being one.
    view->AddHyperLink(0, 8, u"tiep", 7);
    return ZCompressBuffer(view->SaveData());
}

int EmbeddedObjects(TDocumentView& view)
{
    return view.Info().eiObjects->Count();
}

}  // namespace kv::test
