/*
 * Pins down how a text with blanks between hash signs is read, first as plain answer texts and
 * then as typed items for each exercise style. Both table tests run independent cases and name the
 * failing one through a trace. A typed style keeps the text of the blank, the check style reduces
 * it to 1 or 0, the option style adds a group number, and the repair style makes two items of one
 * blank.
 */
#include "exercises/models/filling/filling_blanks.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(FillingBlanks, BlanksAreTheTextsBetweenHashSigns)
{
    struct TCase {
        const char* why;
        QString text;
        QStringList blanks;
    };
    const TCase cases[] = {
        {"two blanks, the second with alternatives",
         u"Hà #Nội# là #thủ đô\\thủ phủ#."_qs,
         {u"Nội"_qs, u"thủ đô\\thủ phủ"_qs}},
        {"marks are part of a blank", u"#~a~ [b] (c) {d} _e_#"_qs, {u"~a~ [b] (c) {d} _e_"_qs}},
        {"a line break keeps a blank open, without its control characters",
         u"#một\r\nhai\tba#"_qs,
         {u"mộthaiba"_qs}},
        {"an empty blank", u"a ## b"_qs, {QString()}},
        {"a blank left open gives nothing", u"#a# b #c"_qs, {u"a"_qs}},
        {"no blanks", u"chỉ có chữ"_qs, {}},
        {"empty", QString(), {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(FillingBlankTexts(c.text), c.blanks);
    }
}

TEST(FillingBlanks, EachStyleMakesItsItems)
{
    using T = TExerComplexItemType;
    struct TItem {
        T type;
        QString text;
        bool correction;
    };
    struct TCase {
        TExerciseFillingType style;
        QString text;
        std::vector<TItem> items;
    };
    // For the check case: the letter x, small or capital, means ticked, while a word and a single
    // space both give 0. The repair style reads a single space the other way, as nothing to mend,
    // and gives 1.
    const QString text = u"#x# #X# #sai# # #"_qs;
    const TCase cases[] = {
        {TExerciseFillingType::efsNormal,
         u"#a# #b\\c#"_qs,
         {{T::diEdit, u"a"_qs, false}, {T::diEdit, u"b\\c"_qs, false}}},
        {TExerciseFillingType::efsNormalEx, u"#a#"_qs, {{T::diEdit, u"a"_qs, false}}},
        {TExerciseFillingType::efsBlank, u"#a#"_qs, {{T::diEdit, u"a"_qs, false}}},
        // Ticked when there is nothing to mend; a word to mend is crossed
        // and typed into the correction after the box.
        {TExerciseFillingType::efsRepair,
         u"# # #mèo#"_qs,
         {{T::diCheck, u"1"_qs, false},
          {T::diEdit, u" "_qs, true},
          {T::diCheck, u"0"_qs, false},
          {T::diEdit, u"mèo"_qs, true}}},
        {TExerciseFillingType::efsCheck,
         text,
         {{T::diCheck, u"1"_qs, false},
          {T::diCheck, u"1"_qs, false},
          {T::diCheck, u"0"_qs, false},
          {T::diCheck, u"0"_qs, false}}},
        {TExerciseFillingType::efs3States, u"#x#"_qs, {{T::diCheck, u"1"_qs, false}}},
        // Groups of two: 1, 1, 2, 2.
        {TExerciseFillingType::efsOption,
         u"#X##0##0##X#"_qs,
         {{T::diCheck, u"X#1"_qs, false},
          {T::diCheck, u"0#1"_qs, false},
          {T::diCheck, u"0#2"_qs, false},
          {T::diCheck, u"X#2"_qs, false}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.style));
        const std::vector<TFillingBlank> items = ParseBlanks(c.text, c.style);
        // A wrong count stops the test here, since the loop below uses one index for both lists.
        ASSERT_EQ(items.size(), c.items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(items[i].Type, c.items[i].type);
            EXPECT_EQ(items[i].Text, c.items[i].text);
            EXPECT_EQ(items[i].Correction, c.items[i].correction);
        }
    }
}

TEST(FillingBlanks, ALongTextGivesABoundedNumberOfBlanks)
{
    QString text;
    // All 1000 blanks are closed, so only the limit can bring the count down to 200.
    for (int i = 0; i < 1000; ++i)
        text += u"#a#"_qs;
    EXPECT_EQ(FillingBlankTexts(text).size(), 200);
}

}  // namespace
}  // namespace kv
