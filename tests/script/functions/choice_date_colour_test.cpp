/*
 * Evaluates the choice, date and colour functions on a fake host with a fixed clock. Dates are day
 * numbers with the time of day as their fraction, and colours are numbers with red in the lowest
 * byte. The tables mix good and bad input, because a bad argument must give a plain result such as
 * 0 or an empty text.
 */
#include "../formula_cases.h"

#include "graphics/draw/hls_color.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ExpectCases;

TEST(ChoiceFunctions, IifGivesTheChosenValueWithItsKind)
{
    test::TFakeFormulaHost scene;
    scene.AddObject(QStringLiteral("Ball"));
    // Count returns how many function bodies have run, itself included, so its result shows the
    // order of the calls.
    scene.functions["COUNT"] = {vkNumber, [&](TUserFunctionResultInfo& r, const std::vector<double>&) {
                                    r.ufValue = scene.procedureRuns;
                                }};
    // In the last row the second argument gives 1, the unchosen third still runs as 2, and the
    // Count after the bracket gives 3: 1 + 3 = 4. Skipping the unchosen argument would give 3.
    ExpectCases(scene,
                {
                    {"IIF(1,2>1,5)", vkBoolean, 1, {}, "a Boolean stays Boolean"},
                    {"IIF(0,1,\"no\")", vkText, 0, "no", ""},
                    {"IIF(\"yes\",1,2)", vkNumber, 2, {}, "a text condition counts as 0"},
                    {"IIF(Ball,Ball,2)", vkObject, 1, {}, "an object counts as its identity number"},
                    {"IIF(0.0001,1,2)", vkNumber, 1, {}, "only an exact 0 chooses the third"},
                    {"IIF(1,2)", vkNone, 0, {}, "a wrong count"},
                    {"IIF(1,Count(),Count())+Count()", vkNumber, 4, {}, "all three are evaluated, in order"},
                });
}

TEST(DateFunctions, DayNumbersAndTheirParts)
{
    test::TFakeFormulaHost scene;  // now: Friday 2021-03-05 14:25:36.789
    // Text dates are read day first, so "5/3/2021" is 5 March. A failed STRDATE keeps the kind
    // vkDateTime with day 0. The tolerance of 1e-9 days is below a tenth of a millisecond, so NOW
    // must keep its milliseconds.
    ExpectCases(
        scene,
        {
            {"TODAY()", vkDateTime, 44260, {}, "days since 1899-12-30"},
            {"NOW()", vkDateTime, 44260 + (14 * 3600 + 25 * 60 + 36.789) / 86400, {}, "with the time of day"},
            {"DATESTR(STRDATE(\"5/3/2021\"))", vkText, 0, "05-03-2021", ""},
            {"DATESTR(44260.75)", vkText, 0, "05-03-2021", "a number is a date too"},
            {"DATESTR(\"5/3/2021\")", vkText, 0, {}, "a text is not"},
            {"DATESTR(99999999)", vkText, 0, {}, "beyond the year 9999"},
            {"STRDATE(\"31/2/2021\")", vkDateTime, 0, {}, "no such day"},
            {"STRDATE(\"5/3\")", vkDateTime, 0, {}, "fewer than three parts"},
            {"STRDATE(\"5/x/2021\")", vkDateTime, 0, {}, "a part that is no number"},
            {"STRDATE(\"1/1/2000/9\")", vkDateTime, 36526, {}, "later parts are not read"},
            {"STRDATE(5)", vkDateTime, 0, {}, "not a text"},
            {"DAY(TODAY())", vkNumber, 5, {}, ""},
            {"MONTH(TODAY())", vkNumber, 3, {}, ""},
            {"YEAR(TODAY())", vkNumber, 2021, {}, ""},
            {"DOW(TODAY())", vkNumber, 6, {}, "Friday"},
            {"DOW(STRDATE(\"7/3/2021\"))", vkNumber, 1, {}, "Sunday is 1"},
            {"DOW(STRDATE(\"6/3/2021\"))", vkNumber, 7, {}, "Saturday is 7"},
            {"DAY(\"5\")", vkNumber, 0, {}, "not a date"},
            {"YEAR(0-9999999999)", vkNumber, 0, {}, "no date"},
        });
}

TEST(ColourFunctions, RgbAndHls)
{
    test::TFakeFormulaHost scene;
    // Halves round to the even number: 1.5 and 2.5 both become 2. Parts out of range differ
    // between the two functions: RGB keeps the low byte, so 256 becomes 0, while HLS stops at 255.
    ExpectCases(
        scene,
        {
            {"RGB(255,0,0)", vkNumber, 255, {}, "red in the low byte"},
            {"RGB(0,0,255)", vkNumber, 16711680, {}, ""},
            {"RGB(1.5,2.5,0)", vkNumber, 2 + 2 * 256, {}, "rounded"},
            {"RGB(256,0,0)", vkNumber, 0, {}, "the low byte of each part"},
            {"RGB(1,2)", vkNumber, 0, {}, "a wrong count"},
            {"HLS(170,128,0)", vkNumber, 128 * 0x010101, {}, "hue 170 is grey"},
            {"HLS(0,128,255)", vkNumber, 255, {}, "pure red"},
            {"HLS(0,99999999999,99999999999)", vkNumber, double(HLSToRGB(0, 255, 255)), {}, "parts stop at 255"},
            {"HLS(1,2,3,4)", vkNumber, 0, {}, "a wrong count"},
        });
}

}  // namespace
}  // namespace kv
