/*
 * Opens the resource pack written with the sample course and checks its five entries: the first
 * three load as tracker models whose regions are the keys, and the last two must at least give an
 * image. Each keyboard is checked for its picture size, its number of keys, a few expected names,
 * duplicates and key positions.
 */
#include "course/course_fixture.h"
#include "exercises/models/model_test_support.h"
#include "exercises/models/tracker/tracker_model.h"
#include "exercises/models/tracker_samples.h"
#include "graphics/image/dib_object.h"
#include "graphics/image/resource_pack.h"
#include "sample_course/course_keyboards.h"

#include <QStringList>

namespace kv::test {
namespace {

using SampleCoursePack = TCourseFixture;

TEST_F(SampleCoursePack, HoldsThreeKeyboardsThenTheTitleAndTheLogo)
{
    const TYolResourceFile pack(File(course::PackName));
    ASSERT_TRUE(pack.IsValid()) << pack.LastError().toStdString();
    ASSERT_EQ(pack.Count(), 5);
    struct TCase {
        int id;
        QSize size;
        int keys;
        QStringList some;
    };
    const TCase cases[] = {
        {1,
         QSize(course::LetterKeyboardWidth, course::LetterKeyboardHeight),
         32,
         {"Q", "M", "^", "#8", " ", "#13"}},
        {2, QSize(course::LetterKeyboardWidth, course::LetterKeyboardHeight), 32, {"q", "m", "^", "#8", ",", "."}},
        {3, QSize(course::NumberKeyboardWidth, course::NumberKeyboardHeight), 14, {"1", "0", "-", "#8"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.id);
        TTrackerModel model(QRectF(0, 0, 100, 100));
        ASSERT_TRUE(model.LoadFromResource(pack, c.id)) << model.LastError().toStdString();
        EXPECT_EQ(QSize(model.DataWidth(), model.DataHeight()), c.size);
        // The model starts at 100 by 100; from here on it has the picture's own size, which the
        // key regions are compared with below.
        model.Resize(QRectF(QPointF(), QSizeF(c.size)));
        EXPECT_TRUE(SavePicture(model, QStringLiteral("sample_course_keyboard_%1").arg(c.id)));
        QStringList keys = RegionNames(model);
        EXPECT_EQ(keys.size(), c.keys);
        for (const QString& key : c.some)
            EXPECT_TRUE(keys.contains(key)) << key.toStdString();
        // removeDuplicates shortens the list, so the count above has to come first; 0 removed
        // means that no name occurred twice.
        EXPECT_EQ(keys.removeDuplicates(), 0) << "every key once";
        // Every key lies on the picture.
        for (int i = 0; i < model.ItemCount(); ++i) {
            // The region's right and bottom count as outer edges here: a key may end exactly at
            // the picture's width or height.
            const QRect r = model.GetItem(i)->Region;
            EXPECT_TRUE(r.left() >= 0 && r.top() >= 0 && r.right() <= c.size.width() &&
                        r.bottom() <= c.size.height())
                << model.GetItem(i)->Text().toStdString();
        }
    }
    for (int id : {4, 5})
        EXPECT_NE(pack.GetDibObject(id), nullptr) << id;
}

}  // namespace
}  // namespace kv::test
