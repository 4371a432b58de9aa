/*
 * Plays the part of a desktop's input method against the viewer, by sending it Qt's own query and
 * composition events and reading what it answers. The exercise lesson is opened first, because the
 * answers depend on whether a field of the scene has the focus. After the commit the text is read
 * back twice, from the field object and through the viewer's queries.
 */
#include "start/main_window_fixture.h"

#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "test_support.h"

#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>

namespace kv::test {
namespace {

using InputMethod = TMainWindowFixture;

// The event carries the question in and the answer out. sendEvent returns once the viewer has
// handled it, so the value can be read at once; a query left unanswered gives an invalid QVariant,
// which reads as false.
QVariant Query(QWidget& viewer, Qt::InputMethodQuery query)
{
    QInputMethodQueryEvent event(query);
    QCoreApplication::sendEvent(&viewer, &event);
    return event.value(query);
}

// A desktop's input method composes Vietnamese and sends text, not keys:
// what it is composing shows at the field, and what it commits is the
// field's text, as if typed.
TEST_F(InputMethod, ComposedTextIsShownThenTypedIntoTheFocusedField)
{
    ASSERT_TRUE(PlayExerciseLesson());
    TDGViewer& viewer = *window->Viewer();
    EXPECT_FALSE(Query(viewer, Qt::ImEnabled).toBool()) << "no field has the focus";
    ClickScene(QRectF(course::AnswerFieldRect).center());
    EXPECT_TRUE(Query(viewer, Qt::ImEnabled).toBool());
    // Scales the field from scene units to viewer pixels, with a factor for each axis. The casts
    // cut off fractions, and the check below leaves two pixels of slack around the result.
    const QRect field(int(course::AnswerFieldRect.x() * viewer.width() / double(course::SceneWidth)),
                      int(course::AnswerFieldRect.y() * viewer.height() / double(course::SceneHeight)),
                      int(course::AnswerFieldRect.width() * viewer.width() / double(course::SceneWidth)),
                      int(course::AnswerFieldRect.height() * viewer.height() / double(course::SceneHeight)));
    EXPECT_TRUE(field.adjusted(-2, -2, 2, 2).contains(Query(viewer, Qt::ImCursorRectangle).toRect()))
        << "the method's candidates would stand away from the field";
    const QImage before = viewer.grab(field).toImage();

    QInputMethodEvent composing(QStringLiteral("điể"), {});
    QCoreApplication::sendEvent(&viewer, &composing);
    EXPECT_EQ(viewer.PreeditText(), QStringLiteral("điể"));
    const QImage shown = viewer.grab(field).toImage();
    EXPECT_NE(shown, before) << "the text being composed is not drawn";
    shown.save(OutputPath(QStringLiteral("input_method_preedit.png")));

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("điểm"));
    QCoreApplication::sendEvent(&viewer, &commit);
    for (int i = 0; i < 3; ++i)
        Tick();
    EXPECT_TRUE(viewer.PreeditText().isEmpty());
    auto* answer = dynamic_cast<TDGObjTextfield*>(viewer.Player().MainScene().GetObjectName(u"Answer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->Text(), QStringLiteral("điểm"));
    EXPECT_EQ(Query(viewer, Qt::ImSurroundingText).toString(), QStringLiteral("điểm"));
    // The cursor stands behind the last letter: the committed word is four UTF-16 units long.
    EXPECT_EQ(Query(viewer, Qt::ImCursorPosition).toInt(), 4);
}

}  // namespace
}  // namespace kv::test
