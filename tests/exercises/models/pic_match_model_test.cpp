/*
 * Drags caption buttons over a picture page with targets and checks where they land, how they are
 * scored and how the exercise is stored. TMatcher sets up a page, three targets and the event
 * counters, and its Drag plays a press, a move and a release against the model. A dropped button
 * is tied to its target through BelongTo, which Done and Answer then work with. Positions are in
 * page coordinates while the mouse calls take view coordinates, so the scroll origin is subtracted
 * at each call. The last test writes the model to a buffer, reads it into a second model and
 * derives an older form from the same bytes.
 */
#include "exercises/models/picmatch/pic_match_model.h"

#include "exercises/models/buffers/pic_match_buffer.h"
#include "graphics/image/large_image.h"
#include "model_test_support.h"
#include "platform/rounding.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using Type = TExerComplexItemType;

// Gives an opaque page of one colour. Ownership goes to the caller, which hands it on to the
// model.
std::unique_ptr<TLargeImage> Page(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(250, 250, 240));
    auto picture = std::make_unique<TLargeImage>(2048);
    picture->SplitFromBitmap(image);
    return picture;
}

// A page of 300 × 600 in a view of 300 × 200, with targets "mèo" at
// (10, 10) and "chó" at (80, 10), both 60 × 40, and an empty one.
struct TMatcher {
    TExerPicMatchModel model{QRectF(0, 0, 300, 200)};
    // Counts OnAttached calls, so a test can tell a new attachment from a drop that changes
    // nothing.
    int attached = 0;
    QStringList clicks;

    TMatcher()
    {
        model.SetPicture(Page(300, 600));
        model.AddItem(QRect(10, 10, 60, 40), u"mèo"_qs, Type::diSpace, 0);
        model.AddItem(QRect(80, 10, 60, 40), u"chó"_qs, Type::diSpace, 0);
        model.AddItem(QRect(10, 100, 60, 40), QString(), Type::diSpace, 0);
        // Both handlers capture this, so a TMatcher must stay where it was built and not be copied
        // or moved.
        model.OnAttached = [this](TExerPicMatchModel&) { ++attached; };
        model.OnClick = [this](TExerPicMatchModel&, const QString& text) { clicks << text; };
    }
    // Without a picture the button is known by its caption alone, and (x, y) becomes its home,
    // where it returns when displaced or on ReDo.
    TExerPicMatchButton& Button(const QString& text, int x, int y) { return model.AddButton(nullptr, x, y, text); }
    // Grabbed at its top-left corner and let go with that corner at (x, y).
    void Drag(TExerPicMatchButton& button, float x, float y)
    {
        // The press lies 2 units inside the corner, and the same 2 are added to the goal, so they
        // cancel out. From (20, 300) to (70, 15) the pointer goes from (22, 302) to (72, 17).
        const QPoint at = button.Position() + QPoint(2, 2);
        const float oy = float(model.Origin().y());
        model.MouseDown(Qt::NoModifier, float(at.x()), float(at.y()) - oy);
        model.MouseMove(Qt::NoModifier, x + 2, y + 2 - oy);
        // The move may have scrolled the page. Reading the origin again keeps the release on the
        // same page point; with the old one the button would be let go elsewhere.
        const float after = float(model.Origin().y());
        model.MouseUp(Qt::NoModifier, x + 2, y + 2 - after);
    }
};

TEST(PicMatchModel, ADroppedButtonSnapsToTheTargetItOverlapsMost)
{
    TMatcher m;
    TExerPicMatchButton& cat = m.Button(u"mèo"_qs, 20, 300);
    // Over both targets, more over the second.
    ASSERT_GT(cat.Width(), 30);
    // The left edge lands at x = 70. With a width above 30 the button covers more than 20 units of
    // the second target, which starts at 80.
    m.Drag(cat, 80 - 10, 15);
    EXPECT_EQ(cat.Position(), QPoint(80, 10));
    EXPECT_EQ(cat.BelongTo, m.model.GetItem(1));
    EXPECT_EQ(m.attached, 1);
    // Again onto the same target: no news.
    m.Drag(cat, 85, 12);
    EXPECT_EQ(m.attached, 1);
    EXPECT_EQ(cat.Position(), QPoint(80, 10));
    // Next to every target: it stays where it was let go, on none.
    m.Drag(cat, 150, 250);
    EXPECT_EQ(cat.Position(), QPoint(150, 250));
    EXPECT_EQ(cat.BelongTo, nullptr);
}

TEST(PicMatchModel, ATargetHoldsOneButtonAndTheOtherGoesHome)
{
    TMatcher m;
    TExerPicMatchButton& cat = m.Button(u"mèo"_qs, 20, 300);
    TExerPicMatchButton& dog = m.Button(u"chó"_qs, 150, 300);
    m.Drag(cat, 12, 12);
    // Target 0 already holds cat. The newcomer wins, and cat loses its target and returns to its
    // home at (20, 300).
    m.Drag(dog, 14, 14);
    EXPECT_EQ(dog.BelongTo, m.model.GetItem(0));
    EXPECT_EQ(cat.BelongTo, nullptr);
    EXPECT_EQ(cat.Position(), QPoint(20, 300));
}

TEST(PicMatchModel, ADragIsClampedAndScrollsByTheOvershoot)
{
    TMatcher m;
    TExerPicMatchButton& cat = m.Button(u"mèo"_qs, 20, 300);
    m.model.SetOrigin(QPointF(0, 250));
    const float oy = float(m.model.Origin().y());
    // The press is at view y 302 - 250 = 52, which is 2 units inside the corner of the button.
    m.model.MouseDown(Qt::NoModifier, 22, 302 - oy);
    m.model.MouseMove(Qt::NoModifier, -50, 302 - oy);
    EXPECT_EQ(cat.Position().x(), 0);
    m.model.MouseMove(Qt::NoModifier, 1000, 302 - oy);
    // On the right the limit is the middle of the button, not its edge, so half of it may hang
    // over the page. A half rounds to the even number: a width of 41 gives 279.5 and so 280.
    EXPECT_EQ(cat.Position().x(), RoundHalfEven<int>(300 - cat.Width() / 2.0));
    // 30 units above the view: the view follows by 30.
    m.model.MouseMove(Qt::NoModifier, 22, -30 + 2);
    EXPECT_EQ(cat.Position().y(), 220);
    EXPECT_EQ(m.model.Origin().y(), 220);
}

TEST(PicMatchModel, DoneComparesCaptionsWithTheirTargets)
{
    TMatcher m;
    EXPECT_EQ(m.model.Done(), 0.0f);  // no buttons: the base's score
    // Done has marked the exercise, so it is restarted before buttons are added and dragged.
    m.model.ReDo();
    TExerPicMatchButton& cat = m.Button(u"mèo"_qs, 20, 300);
    TExerPicMatchButton& dog = m.Button(u"chó"_qs, 150, 300);
    m.Drag(cat, 12, 12);
    m.Drag(dog, 82, 12);
    EXPECT_FLOAT_EQ(m.model.Done(), 1.0f);
    m.model.ReDo();
    EXPECT_EQ(cat.Position(), QPoint(20, 300));
    // A button with the caption of target 0 goes onto target 1, so the captions differ. The other
    // button stays at home, which earns nothing but does not flag it as Wrong.
    m.Drag(cat, 82, 12);
    EXPECT_FLOAT_EQ(m.model.Done(), 0.0f);
    EXPECT_TRUE(cat.Wrong);
    EXPECT_FALSE(dog.Wrong);
    EXPECT_TRUE(test::SavePicture(m.model, u"picmatch_wrong"_qs));
    m.model.Answer();
    // Answer moves each button to the target with its own caption, from a wrong target as well as
    // from home, and takes the Wrong flags back.
    EXPECT_EQ(cat.BelongTo, m.model.GetItem(0));
    EXPECT_EQ(dog.Position(), QPoint(80, 10));
    EXPECT_FALSE(cat.Wrong);
}

TEST(PicMatchModel, ATransparentPixelTakesNoPress)
{
    TMatcher m;
    QImage picture(40, 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    // The temporary painter ends with this statement, so the drawing is finished before the image
    // is assigned.
    QPainter(&picture).fillRect(0, 0, 10, 20, Qt::red);
    auto dib = std::make_shared<TDibObject>();
    dib->AssignBitmap(picture);
    TExerPicMatchButton& button = m.model.AddButton(dib, 20, 20, u"x"_qs);
    EXPECT_EQ(button.Width(), 20);  // two frames side by side
    // Points are judged by the pixel under them. With the button at (20, 20), (25, 30) is pixel
    // (5, 10), inside the red strip of 10, while (35, 30) is pixel (15, 10), transparent though
    // within the 20-unit width.
    EXPECT_TRUE(button.PtInButton(25, 30));
    EXPECT_FALSE(button.PtInButton(35, 30));
}

TEST(PicMatchModel, AScrolledButtonPressedInPlaceClicks)
{
    TMatcher m;
    m.Button(u"mèo"_qs, 20, 300);
    m.model.SetOrigin(QPointF(0, 250));
    // View y 55 is page y 305, 5 units into the button. Press and release at one point make a
    // click rather than a drag.
    m.model.MouseDown(Qt::NoModifier, 25, 55);
    m.model.MouseUp(Qt::NoModifier, 25, 55);
    EXPECT_EQ(m.clicks, QStringList(u"mèo"_qs));
}

TEST(PicMatchModel, AButtonGoesByIndexOrByItself)
{
    TMatcher m, other;
    TExerPicMatchButton& cat = m.Button(u"mèo"_qs, 20, 300);
    TExerPicMatchButton& dog = m.Button(u"chó"_qs, 120, 300);
    // The other model's button has the same caption and place, so this removes nothing only if
    // buttons are compared by identity.
    m.model.RemoveButton(&other.Button(u"mèo"_qs, 20, 300));
    m.model.RemoveButton(nullptr);
    m.model.DeleteButton(-1);
    EXPECT_EQ(m.model.ButtonCount(), 2);
    // Selected, it goes with its selection.
    m.model.MouseDown(Qt::NoModifier, float(cat.Position().x() + 2),
                      float(cat.Position().y() + 2 - m.model.Origin().y()));
    ASSERT_EQ(m.model.Selected(), &cat);
    m.model.RemoveButton(&cat);
    ASSERT_EQ(m.model.ButtonCount(), 1);
    EXPECT_EQ(m.model.GetButton(0), &dog);
    // The selection has to be dropped along with the button, or it would point to one the model no
    // longer holds.
    EXPECT_EQ(m.model.Selected(), nullptr);
}

TEST(PicMatchModel, BuffersReadBackAndOldOnesComeBackNew)
{
    TMatcher m;
    auto dib = std::make_shared<TDibObject>();
    QImage picture(40, 20, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::blue);
    dib->AssignBitmap(picture);
    m.model.AddButton(dib, 20, 300, u"mèo"_qs).OwnPicture = true;
    m.Button(u"chó"_qs, 150, 300);
    const QByteArray bytes = m.model.GetDataBuffer(100);
    ASSERT_FALSE(bytes.isEmpty());

    TExerPicMatchModel back(QRectF(0, 0, 300, 200));
    ASSERT_TRUE(back.SetDataBuffer(bytes)) << back.LastError().toStdString();
    EXPECT_FALSE(back.OldVersion());
    ASSERT_EQ(back.ButtonCount(), 2);
    EXPECT_EQ(back.ItemCount(), 3);
    // The 40-unit picture came back with the buffer, as the width is again one of its two frames.
    EXPECT_EQ(back.GetButton(0)->Width(), 20);
    EXPECT_NE(back.GetButton(0)->DibObj(), nullptr);
    EXPECT_EQ(back.GetButton(1)->Text(), u"chó"_qs);
    EXPECT_EQ(back.GetButton(1)->Home(), QPoint(150, 300));
    EXPECT_EQ(back.ExerciseHeight(), 600);

    // The same buffer as version 2: no colours.
    TExerPicMatchData data;
    QString error;
    ASSERT_TRUE(data.Read(bytes, error));
    QByteArray old = bytes;
    // The replacement is as long as the signature it covers, so no offset behind it moves.
    old.replace(0, 5, "YOLPM");
    qsizetype at = bytes.size();
    // The button records close the buffer, so their starts are found by stepping back from its
    // end. The last 12 bytes of each are cut. Going from last to first leaves the offsets of the
    // records still to come valid: a last record of 100 bytes in a buffer of 1000 starts at 900
    // and loses bytes 988 to 999.
    for (auto it = data.Buttons.rbegin(); it != data.Buttons.rend(); ++it) {
        at -= it->DataSize();
        old.remove(at + it->DataSize() - 12, 12);
    }
    ASSERT_TRUE(back.SetDataBuffer(old)) << back.LastError().toStdString();
    EXPECT_TRUE(back.OldVersion());
    EXPECT_EQ(back.GetButton(1)->Color(), 0u);
    // What was read as version 2 is written out as version 3 again.
    ASSERT_TRUE(data.Read(back.GetDataBuffer(100), error)) << error.toStdString();
    EXPECT_EQ(data.Version, 3);

    // A forged signature leaves picture and items, not the buttons.
    QByteArray forged = bytes;
    // The rest stays a readable buffer, so the signature alone causes the refusal.
    forged[0] = 'X';
    EXPECT_FALSE(back.SetDataBuffer(forged));
    EXPECT_EQ(back.ButtonCount(), 0);
    EXPECT_EQ(back.ItemCount(), 3);
}

}  // namespace
}  // namespace kv
