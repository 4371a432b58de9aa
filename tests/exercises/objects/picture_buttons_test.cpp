// The picture matcher and questioner objects: their buttons' scripts and
// events, the questioner's current question, and what they share with the
// complex kind (records, clones, data handles).
#include "complex_scene.h"

#include "exercises/models/picmatch/pic_match_model.h"
#include "exercises/models/questioner/exer_questioner_model.h"
#include "exercises/objects/complex_exercise/dg_obj_complex.h"
#include "exercises/objects/filling/dg_obj_filling.h"
#include "exercises/objects/picmatch/dg_obj_pic_matcher.h"
#include "exercises/objects/questioner/dg_obj_questioner.h"
#include "graphics/image/dib_object.h"
#include "scene/object/macro_list.h"
#include "scene/object/property_names.h"
#include "scene/scene/dg_scene.h"

namespace kv::test {
namespace {

// Drives the button objects directly by scene points, with both kinds of model reached through the
// same helpers.
struct PictureButtons : TComplexScene {
    // A press, a move and a release at scene points.
    static void Drag(TDGObjBase& obj, QPointF from, QPointF to)
    {
        TMouseGestureInfo gesture;
        // The object's own handlers are called in turn, without a viewer choosing the target. The
        // release repeats the last move's point, so the drop happens where the drag ended.
        obj.MouseDown(float(from.x()), float(from.y()));
        obj.MouseMove(float(to.x()), float(to.y()));
        obj.MouseUp(float(to.x()), float(to.y()), gesture);
    }
    // The middle of button `index` in scene points.
    template <typename Model> static QPointF OverButton(const TDGObjBase& ex, const Model& model, int index)
    {
        // A button's region is relative to its exercise, so the exercise's position is added. The
        // template accepts a model whose GetButton gives something with a Region, which both the
        // matcher and the questioner do.
        return model.GetButton(index)->Region().center() + QPointF(ex.XPos(), ex.YPos());
    }
};

TEST_F(PictureButtons, ADroppedButtonRunsTheClickAndThenTheAttachScript)
{
    // Script 2 is the click's and script 3 the attachment's. The second reads ClickedText, so the
    // click must have stored the text before the attachment is announced.
    TDGObjPicMatcher& ex = LoadComplex<TDGObjPicMatcher>([&](TDGObjPicMatcher& o) {
        o.SetCustomMacro(2, Script(QStringLiteral("RaiseString THIS 2, $Text")));
        o.SetCustomMacro(3, Script(QStringLiteral("RaiseString THIS 3, THIS.ClickedText")));
    });
    ex.SetDataBuffer(MatcherBuffer());
    Play();
    QStringList heard;
    // The callbacks collect into a list of their own, so the order click, then attached, is
    // checked for them as well as for the scripts.
    ex.OnButtonClick = [&](TDGObjPicMatcher&, const QString& text) { heard << QStringLiteral("click ") + text; };
    ex.OnAttached = [&](TDGObjPicMatcher&) { heard << QStringLiteral("attached"); };
    ASSERT_EQ(ex.PicMatch().ButtonCount(), 2);
    const QPointF from = OverButton(ex, ex.PicMatch(), 0);
    Drag(ex, from, from + QPointF(0, -60));
    EXPECT_EQ(TextOf(ex, pnClickedText), QStringLiteral("mèo"));
    EXPECT_EQ(Reports, (QStringList{QStringLiteral("Ex 2 mèo"), QStringLiteral("Ex 3 mèo")}));
    EXPECT_EQ(heard, (QStringList{QStringLiteral("click mèo"), QStringLiteral("attached")}));
    EXPECT_EQ(ex.PicMatch().GetButton(0)->Position(), QPoint(10, 10));
}

TEST_F(PictureButtons, AClickScriptThatReloadsTheMatcherEndsTheReleaseThere)
{
    // More buttons than the exercise had, so that their list moves.
    TExerPicMatchModel more(QRectF(0, 0, 200, 120));
    // One item and six buttons at x 10, 40 and so on to 160, all at y 80, against the two buttons
    // the exercise starts with.
    more.SetPicture(Page());
    more.AddItem(QRect(10, 10, 60, 40), QStringLiteral("gà"), TExerComplexItemType::diSpace, 0);
    for (int i = 0; i < 6; ++i)
        more.AddButton(nullptr, 10 + 30 * i, 80, QStringLiteral("nút %1").arg(i));
    Load([&](TDGScene& scene) {
        auto& o = Place<TDGObjPicMatcher>(scene, QStringLiteral("Ex"));
        o.SetPosition(20, 10);
        o.SetSize(200, 120);
        // The click script replaces the data of the very object whose release is being handled, so
        // the button that was dragged is gone when the script returns.
        o.SetCustomMacro(2, Script(QStringLiteral("THIS.Data := Other.Data\nRaiseString THIS 2, $Text")));
        o.SetCustomMacro(3, Script(QStringLiteral("RaiseString THIS 3, THIS.ClickedText")));
        Place<TDGObjPicMatcher>(scene, QStringLiteral("Other")).SetSize(200, 120);
    });
    TDGObjPicMatcher& ex = *Obj<TDGObjPicMatcher>(QStringLiteral("Ex"));
    ex.SetDataBuffer(MatcherBuffer());
    // Loaded before play, because the script takes its replacement data from this object.
    ASSERT_TRUE(Obj<TDGObjPicMatcher>(QStringLiteral("Other"))->SetDataBuffer(more.GetDataBuffer(100)));
    Play();
    // The holder hears of the click after the script, as it does.
    QStringList heard;
    // The callback gets the old button's text, chó, after that button has been replaced, so the
    // text must not depend on the button still existing.
    ex.OnButtonClick = [&](TDGObjPicMatcher&, const QString& text) { heard << text; };
    const QPointF from = OverButton(ex, ex.PicMatch(), 1);
    // Under AddressSanitizer a release that went on with the buttons the
    // script freed stops the program here.
    Drag(ex, from, from + QPointF(0, -60));
    // Only script 2 has reported. The release stops after the click, so script 3 does not run for
    // a drop that belonged to the old buttons.
    EXPECT_EQ(Reports, QStringList{QStringLiteral("Ex 2 chó")}) << "the new buttons were never dropped";
    EXPECT_EQ(heard, QStringList{QStringLiteral("chó")});
    ASSERT_EQ(ex.PicMatch().ButtonCount(), 6);
    // The first new button is still where AddButton put it, and no button is left selected by the
    // interrupted drag.
    EXPECT_EQ(ex.PicMatch().GetButton(0)->Position(), QPoint(10, 80));
    EXPECT_EQ(ex.PicMatch().Selected(), nullptr);
}

TEST_F(PictureButtons, AReleasedQuestionButtonAsksItsQuestion)
{
    TDGObjQuestioner& ex = LoadComplex<TDGObjQuestioner>([&](TDGObjQuestioner& o) {
        // Reports the question's variables as the script sees them during the click. The current
        // answer is still empty then, which is why the last report ends in a space.
        o.SetCustomMacro(2,
                         Script(QStringLiteral("RaiseString THIS $Index, $Question\r\n"
                                               "RaiseEvent THIS $QuesSoundID, $Picture\r\n"
                                               "RaiseString THIS 0, $CurAnswer")));
    });
    ex.SetDataBuffer(QuestionerBuffer());
    Play();
    // Before any question, a reply goes nowhere.
    Set(ex, pnAnswer, 0, QStringLiteral("4"));
    EXPECT_EQ(TextOf(ex, pnAnswer), QString());
    EXPECT_EQ(TextOf(ex, pnQuestion), QString());
    EXPECT_EQ(ex.Questioner().Questions().GetQuestion(1)->CurrentAnswer, QString());

    int asked = 0;
    ex.OnQuestionClick = [&](TDGObjQuestioner& sender, TExerQuestionItem& question) {
        // The index must already be the new one when the callback runs, so that a listener can ask
        // the sender about the question.
        EXPECT_EQ(sender.QuestionIndex(), question.ItemIndex);
        ++asked;
    };
    // Buttons count from 0 and questions from 1, so button 1 asks question 2.
    Tap(ex, OverButton(ex, ex.Questioner(), 1));
    EXPECT_EQ(Number(ex, pnItemIndex), 2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(
        Reports,
        (QStringList{QStringLiteral("Ex 2 Hai cộng hai?"), QStringLiteral("Ex 7 0"), QStringLiteral("Ex 0 ")}));
    EXPECT_EQ(TextOf(ex, pnQuestion), QStringLiteral("Hai cộng hai?"));
    // The same write that had no effect before a question was asked is now kept as the current
    // question's reply.
    Set(ex, pnAnswer, 0, QStringLiteral("4"));
    EXPECT_EQ(TextOf(ex, pnAnswer), QStringLiteral("4"));
    Set(ex, pnStatus, 0, QStringLiteral("Done"));
    // One right reply out of two questions gives half the mark.
    EXPECT_FLOAT_EQ(float(Number(ex, pnResultMark)), 0.5f);
}

TEST_F(PictureButtons, AScriptsQuestionNumberOutsideTheListAsksNone)
{
    TDGObjQuestioner& ex = LoadComplex<TDGObjQuestioner>();
    ex.SetDataBuffer(QuestionerBuffer());
    Play();
    // The valid numbers are 1 and 2, so 0 and 3 are the nearest misses on either side. The values
    // of 1e12 do not fit in 32 bits and must not wrap round to a valid question.
    for (const double number : {0.0, 3.0, -1.0, -1e12, 1e12}) {
        SCOPED_TRACE(number);
        Set(ex, pnItemIndex, number);
        EXPECT_EQ(TextOf(ex, pnQuestion), QString());
        Set(ex, pnAnswer, 0, QStringLiteral("4"));
        EXPECT_EQ(TextOf(ex, pnAnswer), QString());
    }
    // A valid number still works after the rejected ones.
    Set(ex, pnItemIndex, 1);
    EXPECT_EQ(TextOf(ex, pnQuestion), QStringLiteral("Một cộng một?"));
}

// A press the model takes (a question button) does not pan, yet the
// exercise holds the pointer while it lasts; a finger's release lets it go,
// so the next press elsewhere is that object's.
TEST_F(PictureButtons, AFingerOnAQuestionButtonLetsThePointerGoWhenItLifts)
{
    // The second object is there to receive the press that follows the lifted finger.
    LoadWithOther([&](TDGScene& scene) {
        TDGObjQuestioner& ex = Place<TDGObjQuestioner>(scene, QStringLiteral("Ex"));
        ex.SetPosition(20, 10);
        ex.SetSize(200, 120);
    });
    auto& ex = *Obj<TDGObjQuestioner>(QStringLiteral("Ex"));
    ex.SetDataBuffer(QuestionerBuffer());
    Play();
    ExpectALiftedFingerLetsThePointerGo(ex, OverButton(ex, ex.Questioner(), 1));
}

// What each kind of the family with data buffers keeps of its own: the
// record's last lines, a clone's settings, one data handle while the data
// is unchanged.
TEST_F(PictureButtons, EveryKindKeepsItsSettingsAndOneDataHandle)
{
    // Each load returns the common base type, so one loop can check every kind. The lastKeys are
    // the lines a kind writes after the four that all of them share.
    const struct {
        const char* name;
        std::function<TDGObjCustomComplex&(PictureButtons&)> load;
        QByteArray data;
        QStringList lastKeys;
    } kinds[] = {
        {"complex",
         [](PictureButtons& h) -> TDGObjCustomComplex& { return h.LoadComplex<TDGObjComplex>(); },
         ComplexBuffer(TypedItems()),
         {}},
        {"picture matcher",
         [](PictureButtons& h) -> TDGObjCustomComplex& {
             return h.LoadComplex<TDGObjPicMatcher>([](TDGObjPicMatcher& o) {
                 o.SetPropsFromText(u"ButtonColor:$00102030\rButtonOutline:$00405060\rShowText:0\r");
             });
         },
         MatcherBuffer(),
         {QStringLiteral("ButtonColor"), QStringLiteral("ButtonOutline"), QStringLiteral("ShowText")}},
        {"questioner",
         [](PictureButtons& h) -> TDGObjCustomComplex& { return h.LoadComplex<TDGObjQuestioner>(); },
         QuestionerBuffer(),
         {}},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TDGObjCustomComplex& ex = kind.load(*this);
        ex.SetPropsFromText(u"CheckMode:1\rHighColor:$00123456\rAutoShuffle:0\r");
        QStringList keys;
        // The key is what stands before the first colon, so colons within a value do no harm.
        for (const QString& line : PropLinesOf(ex))
            keys << line.section(u':', 0, 0);
        const QStringList tail = QStringList{QStringLiteral("CheckMode"), QStringLiteral("HighColor"),
                                             QStringLiteral("ConnectColor"), QStringLiteral("AutoShuffle")}
            << kind.lastKeys;
        // Compares just the end of the record, order included: four keys for the complex kind,
        // seven for the picture matcher. ConnectColor was not set above and is expected all the
        // same.
        EXPECT_EQ(keys.mid(keys.size() - tail.size()), tail);
        ExpectRecordRoundTrip(ex);
        ExpectCloneKeeps(ex);

        ex.SetDataBuffer(kind.data);
        const int items = int(Number(ex, pnCount));
        // The first read gives the data a handle. The second must return the same one rather than
        // store the unchanged data again.
        const int32_t id = int32_t(Number(ex, pnData));
        EXPECT_NE(id, 0);
        EXPECT_EQ(Number(ex, pnData), id);
        // With the exercise emptied, writing the handle back must restore the same number of
        // items, and reading it then must give that handle and not a new one.
        ex.ClearAll();
        Set(ex, pnData, id);
        EXPECT_EQ(Number(ex, pnCount), items);
        EXPECT_EQ(Number(ex, pnData), id);
    }
}

// Outside a scene each kind shows a labelled placeholder in place of its
// model; the fill-in shows it as long as it has no text, also in play.
TEST_F(PictureButtons, AKindWithNothingToShowShowsItsPlaceholder)
{
    const struct {
        const char* name;
        std::function<std::unique_ptr<TDGObjCustomComplex>()> make;
    } kinds[] = {
        {"complex", [] { return std::make_unique<TDGObjComplex>(); }},
        {"fill-in", [] { return std::make_unique<TDGObjFilling>(); }},
        {"picture matcher", [] { return std::make_unique<TDGObjPicMatcher>(); }},
        {"questioner", [] { return std::make_unique<TDGObjQuestioner>(); }},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        // Made without a scene and without data, so there is no model content to draw.
        const std::unique_ptr<TDGObjCustomComplex> ex = kind.make();
        // The size comes before the refresh, because the picture is drawn at the object's size.
        ex->SetSize(200, 100);
        ex->RefreshContent();
        ASSERT_NE(ex->ContentPicture(), nullptr);
        const QImage& shown = ex->ContentPicture()->Image();
        ASSERT_EQ(shown.size(), QSize(200, 100));
        // The dark blue label, and the faint white over the rest.
        const QColor label = shown.pixelColor(4, 28), faint = shown.pixelColor(100, 60);
        // The label has to be clearly more blue than red and nearly opaque. The other point must
        // be white at an alpha of about 51 out of 255, a fifth, with 2 allowed for rounding.
        EXPECT_GT(label.blue(), 2 * label.red() + 40);
        EXPECT_GT(label.alpha(), 200);
        EXPECT_NEAR(faint.alpha(), 51, 2);
        EXPECT_EQ(faint.red(), 255);
        // Named by the kind's style number, so that the four pictures do not overwrite each other.
        EXPECT_TRUE(shown.save(OutputPath(QStringLiteral("placeholder_%1.png").arg(ex->Style()))));
    }

    // Loaded with no text and then played, so the label pixel must still be opaque.
    TDGObjFilling& filling = LoadComplex<TDGObjFilling>();
    Play();
    ASSERT_NE(filling.ContentPicture(), nullptr);
    EXPECT_GT(filling.ContentPicture()->Image().pixelColor(4, 28).alpha(), 200);
    // Once there is a text the placeholder goes, and the pixel that belonged to the label becomes
    // fully transparent.
    Set(filling, 267, 0, QStringLiteral("Một #hai#"));
    EXPECT_EQ(filling.ContentPicture()->Image().pixelColor(4, 28).alpha(), 0);
}

}  // namespace
}  // namespace kv::test
