/*
 * Lays out texts with blanks and checks where the answer fields land, what they accept and what
 * the model keeps between draws. Style and text are set first and the first draw does the layout,
 * so items, picture and height are read only after a draw. The bitmap font tests go through the
 * shared font manager, which outlives each test, so their fixture registers a package before and
 * withdraws it afterwards. Several tests also save a picture to look at.
 */
#include "exercises/models/filling/exer_filling_model.h"

#include "exercises/models/fields/exercise_check.h"
#include "exercises/models/fields/exercise_edit.h"
#include "graphics/font/dib_font_builder.h"
#include "graphics/font/font_manager.h"
#include "graphics/image/large_image.h"
#include "model_test_support.h"
#include "platform/rounding.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kv {
namespace {

using Style = TExerciseFillingType;

// The model of the text in the style, laid out by its first draw.
std::unique_ptr<TExerFillingModel> Laid(const QString& text, Style style, float width = 300)
{
    auto model = std::make_unique<TExerFillingModel>(QRectF(0, 0, width, 200));
    model->SetStyle(style);
    model->SetDataText(text);
    test::DrawModel(*model);
    return model;
}

TEST(FillingModel, BlanksBecomeTypedAnswersOnTheirLine)
{
    auto model = Laid(u"Thủ đô là #Hà Nội#, hai cộng hai là #bốn\\4#."_qs, Style::efsNormal);
    ASSERT_EQ(model->ItemCount(), 2);
    ASSERT_NE(model->Picture(), nullptr);
    EXPECT_GT(model->ExerciseHeight(), model->LineHeight());
    for (int i = 0; i < 2; ++i) {
        const TExerComplexItem& item = *model->GetItem(i);
        EXPECT_EQ(item.Style, TExerComplexItemType::diEdit);
        // A short answer still gets a field of at least 50 units, so its width does not shrink to
        // that of the text.
        EXPECT_GE(item.Region.width(), 50);
        EXPECT_LE(item.Region.right(), 300);
        EXPECT_EQ(item.Editor->Region(), item.Region);
        EXPECT_EQ(item.Region.height(), model->LineHeight() + 2);
    }
    // Each field on its own width; the second accepts either alternative.
    model->GetItem(0)->Editor->SetText(u"Hà Nội"_qs);
    // The blank holds two alternatives split by a backslash, and typing the second alone must
    // count as right for Done to reach 1.
    model->GetItem(1)->Editor->SetText(u"4"_qs);
    EXPECT_FLOAT_EQ(model->Done(), 1.0f);
    EXPECT_TRUE(test::SavePicture(*model, u"filling_normal"_qs));
}

TEST(FillingModel, TheWideStylesGiveEveryBlankTheWidestWidth)
{
    // The column is 600 wide so that both fields fit at full width; in a narrow one the last field
    // could be narrowed and the widths would differ.
    auto model = Laid(u"#a# và #một câu trả lời dài#"_qs, Style::efsNormalEx, 600);
    ASSERT_EQ(model->ItemCount(), 2);
    EXPECT_EQ(model->GetItem(0)->Region.width(), model->GetItem(1)->Region.width());
    EXPECT_GT(model->GetItem(0)->Region.width(), 50);
    auto own = Laid(u"#a# và #một câu trả lời dài#"_qs, Style::efsNormal, 600);
    EXPECT_LT(own->GetItem(0)->Region.width(), own->GetItem(1)->Region.width());
}

TEST(FillingModel, TickStylesTakeTheirAnswersFromTheBlanks)
{
    auto check = Laid(u"#x# #X# #y#"_qs, Style::efsCheck);
    ASSERT_EQ(check->ItemCount(), 3);
    QStringList answers;
    for (int i = 0; i < 3; ++i)
        answers << check->GetItem(i)->Editor->Answer();
    // A ticked blank has the answer 1 and an unticked one the answer 2, not the 0 that ParseBlanks
    // gives as its text.
    EXPECT_EQ(answers, (QStringList{u"1"_qs, u"1"_qs, u"2"_qs}));

    auto repair = Laid(u"Em #  # đi học, em #đã# ăn."_qs, Style::efsRepair);
    // Each blank makes a box and a correction, so two blanks give four items: boxes at 0 and 2,
    // corrections at 1 and 3.
    ASSERT_EQ(repair->ItemCount(), 4);
    auto* box = dynamic_cast<TExerciseCheck*>(repair->GetItem(2)->Editor);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(repair->GetItem(0)->Editor->Answer(), u"1"_qs);
    EXPECT_EQ(box->Answer(), u"2"_qs);
    // The link is kept twice, between the items and between their editors, and both must lead to
    // the same correction.
    EXPECT_EQ(repair->GetItem(2)->RepairItem, repair->GetItem(3));
    EXPECT_EQ(box->RepairBox, repair->GetItem(3)->Editor);
    EXPECT_FALSE(repair->GetItem(3)->Editor->Visible());
    EXPECT_EQ(repair->GetItem(3)->Editor->Answer(), u"đã"_qs);
    // The correction stands right of its box.
    EXPECT_GT(repair->GetItem(3)->Region.left(), repair->GetItem(2)->Region.right());

    auto options = Laid(u"#X# #  # #  # #X#"_qs, Style::efsOption);
    QList<int32_t> groups;
    for (int i = 0; i < options->ItemCount(); ++i)
        groups << dynamic_cast<TExerciseCheck&>(*options->GetItem(i)->Editor).GroupID;
    // Groups are pairs in text order, whatever is ticked: blanks 0 and 1 form group 1, blanks 2
    // and 3 group 2.
    EXPECT_EQ(groups, (QList<int32_t>{1, 1, 2, 2}));
    EXPECT_TRUE(test::SavePicture(*options, u"filling_options"_qs));
}

TEST(FillingModel, OnlyTheOptionStyleChangesOptionsWhenHostsSetIt)
{
    TExerFillingModel model(QRectF(0, 0, 300, 200));
    model.Options = dmNormalCheck;
    // The number 5 selects the three-state style but leaves Options as the host set them, whereas
    // SetStyle with the same style, further down, replaces them.
    model.SetExerciseStyle(5);
    EXPECT_EQ(model.FillingStyle(), Style::efs3States);
    EXPECT_EQ(model.Options, dmNormalCheck);
    model.SetExerciseStyle(4);
    EXPECT_EQ(model.Options, dmOptionCheck);
    model.SetStyle(Style::efs3States);
    EXPECT_EQ(model.Options, dmThreeState);
    // A typed style clears the tick options, so nothing of the previous style stays behind.
    model.SetStyle(Style::efsBlank);
    EXPECT_EQ(model.Options, 0);
}

TEST(FillingModel, AWideBlankThatJustOverflowsIsNarrowedOnItsLine)
{
    // Over half the column, past the end by less than a quarter of it.
    auto model = Laid(u"#a# ab #một câu trả lời dài#"_qs, Style::efsNormalEx);
    ASSERT_EQ(model->ItemCount(), 2);
    const QRectF& first = model->GetItem(0)->Region;
    const QRectF& second = model->GetItem(1)->Region;
    EXPECT_EQ(second.top(), first.top());
    // This style gives both blanks one width, so a smaller second field can only come from the
    // narrowing.
    EXPECT_LT(second.width(), first.width());
    EXPECT_DOUBLE_EQ(second.right(), 300 - 5 - 8);
}

TEST(FillingModel, ATabMovesThePenBy48Units)
{
    auto plain = Laid(u"ab#x#"_qs, Style::efsNormal);
    auto tabbed = Laid(u"ab\t#x#"_qs, Style::efsNormal);
    // The two texts differ only in the tab, so the shift between the fields is the tab's advance
    // alone.
    EXPECT_DOUBLE_EQ(tabbed->GetItem(0)->Region.left() - plain->GetItem(0)->Region.left(), 48);
}

TEST(FillingModel, ALineBreakInABlankStartsANewLineAndTheBlankGoesOn)
{
    auto model = Laid(u"#ab\rcd#"_qs, Style::efsNormal);
    ASSERT_EQ(model->ItemCount(), 1);
    // The break moves the field down but leaves no trace in the answer: ab and cd join to abcd.
    EXPECT_EQ(model->GetItem(0)->Text(), u"abcd"_qs);
    EXPECT_GE(model->GetItem(0)->Region.top(), model->LineHeight() - 1);
}

TEST(FillingModel, LabelsStandInAColumnLeftOfTheText)
{
    auto model = Laid(u"~Câu 1.~ #a#\r~2.~ #b#"_qs, Style::efsNormal);
    // The column is the label's width and 12 more, so anything above 12 shows that a label was
    // measured.
    EXPECT_GT(model->Indent(), 12);
    EXPECT_GT(model->GetItem(0)->Region.left(), model->Indent() + 5);
    // The labels differ in width, yet both fields start at the same place, because the column is
    // shared by all lines.
    EXPECT_DOUBLE_EQ(model->GetItem(0)->Region.left(), model->GetItem(1)->Region.left());
    EXPECT_TRUE(test::SavePicture(*model, u"filling_labels"_qs));
}

// Labels in bitmap fonts, from a font package of the shared manager that
// lists only the family "Verdana", at size 12 bold and regular.
class FillingBitmapFonts : public ::testing::Test {
protected:
    // The package file has to exist before its directory is registered, and both come before a
    // model asks for a font.
    void SetUp() override
    {
        ASSERT_TRUE(
            test::WriteFile(packages.filePath(u"verdana.dfp"_qs),
                            test::PackageFile("Verdana",
                                              {{12, false, false, test::TaggedFont(12, u"Verdana 12"_qs)},
                                               {12, true, false, test::TaggedFont(12, u"Verdana 12 bold"_qs)},
                                               {14, true, false, test::TaggedFont(14, u"Verdana 14 bold"_qs)}})));
        FontManager().AutoRegisterPackages(packages.path());
    }
    // The manager forgets the package: other tests draw with no packages.
    void TearDown() override { FontManager().AutoRegisterPackages(none.path()); }

    // Every use of a font but the manager's own.
    static int UsesHeld()
    {
        int uses = 0;
        // A font used by the manager and by two others has a count of 3 and adds 2 here.
        for (const auto& item : FontManager().ObjList())
            uses += item->UsedCount - 1;
        return uses;
    }

    std::unique_ptr<TExerFillingModel> Model(const QString& labelFont)
    {
        // The fonts and the bitmap switch are set before the draw, which measures the label with
        // them.
        auto model = std::make_unique<TExerFillingModel>(QRectF(0, 0, 300, 200));
        TCanvasFont font;
        font.Family = u"Verdana"_qs;
        model->SetFont(font);
        model->IndentFontname = labelFont;
        model->SetUseDibFont(true);
        model->SetStyle(Style::efsNormal);
        model->SetDataText(u"~abcd~ #a#"_qs);
        test::DrawModel(*model);
        return model;
    }
    // The label column of "abcd", 4 + 5 + 6 + 7 pixels wide in the
    // package's fonts, in units of the model's canvas, and 12 more.
    static int32_t AbcdColumn(const TExerFillingModel& model)
    {
        // At a scale of 2 the 22 pixels become 11 units and the column 23; a half is rounded to
        // the even number, so 5.5 gives 6.
        return RoundHalfEven<int32_t>(22 / model.DibCanvas().ScaleFactor()) + 12;
    }

    // The directories are deleted with the fixture, after TearDown has already turned the manager
    // away from the package.
    QTemporaryDir packages, none;
};

TEST_F(FillingBitmapFonts, TheLabelColumnIsMeasuredInTheLabelFont)
{
    auto model = Model(u"Verdana"_qs);
    EXPECT_EQ(model->Indent(), AbcdColumn(*model));
}

TEST_F(FillingBitmapFonts, ALabelFontTheManagerLacksGivesWayToTheRegularFont)
{
    auto model = Model(u"Comic Sans"_qs);
    // The model's own font is Verdana, so the fallback measures the same 22 pixels as the test
    // above.
    EXPECT_EQ(model->Indent(), AbcdColumn(*model));
}

TEST_F(FillingBitmapFonts, TheModelGivesItsFontsBackWhenItGoes)
{
    // Compared with a count taken beforehand, not with zero, because the manager is shared and
    // others may hold fonts.
    const int before = UsesHeld();
    {
        auto model = Model(u"Verdana"_qs);
        EXPECT_GT(UsesHeld(), before);
    }
    EXPECT_EQ(UsesHeld(), before);
}

TEST(FillingModel, EditContentsGoOutAndBackLineByLine)
{
    auto model = Laid(u"#a# #b#"_qs, Style::efsNormal);
    model->SetEditContents(u"một\r\nhai"_qs);
    EXPECT_EQ(model->GetItem(1)->Editor->Text(), u"hai"_qs);
    // Each item ends with a line break on the way out, the last one too, although the text put in
    // had none at its end.
    EXPECT_EQ(model->GetEditContents(), u"một\r\nhai\r\n"_qs);
}

TEST(FillingModel, ATextWithoutBlanksIsAPictureWithoutItems)
{
    auto model = Laid(u"Không có chỗ trống. #mở"_qs, Style::efsNormal);
    EXPECT_EQ(model->ItemCount(), 0);
    EXPECT_NE(model->Picture(), nullptr);
    // With no items there is nothing to score, and Done gives 0 instead of a full mark.
    EXPECT_EQ(model->Done(), 0.0f);
}

TEST(FillingModel, HidingFreesThePictureAndTheNextDrawLaysItOutAgain)
{
    auto model = Laid(u"Một #hai# ba"_qs, Style::efsNormal);
    ASSERT_NE(model->Picture(), nullptr);
    const int32_t height = model->ExerciseHeight();
    model->SetVisible(false);
    EXPECT_EQ(model->Picture(), nullptr);
    EXPECT_EQ(model->ExerciseHeight(), 0);
    model->SetVisible(true);
    test::DrawModel(*model);
    ASSERT_NE(model->Picture(), nullptr);
    EXPECT_EQ(model->ExerciseHeight(), height);
    // The second layout replaces the items of the first; were they added to, there would be two.
    EXPECT_EQ(model->ItemCount(), 1);
}

TEST(FillingModel, ALongTextFillsSeveralStrips)
{
    // 200 lines with one blank each, as many as FillingBlankTexts returns at most. The number i
    // fills both places of a line, as in "Dòng 7 #7#".
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("Dòng %1 #%1#\r").arg(i);
    auto model = Laid(text, Style::efsNormal);
    ASSERT_EQ(model->ItemCount(), 200);
    EXPECT_GT(model->Picture()->Count(), 1);
    EXPECT_GE(model->ExerciseHeight(), 200 * model->LineHeight());
    EXPECT_LT(model->GetItem(199)->Region.bottom(), model->ExerciseHeight());
}

}  // namespace
}  // namespace kv
