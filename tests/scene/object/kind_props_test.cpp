// A kind's settings listed once give its property lines, scripts' writes
// and reads by number, the numbers it offers and its clone.
#include "graphics/text/data_string_list.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/prop_number_io.h"
#include "scene/object/prop_text_io.h"
#include "scene/object/property_names.h"
#include "scene/object/value_kind.h"
#include "test_support.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <vector>

namespace kv {
namespace {

// One field of every form, each reached by a number of its own.
struct TEveryForm {
    QString Name;
    bool On = false;
    int32_t Whole = 0;
    int16_t Short = 0;
    uint8_t Byte = 0;
    uint8_t Low = 0;
    float Single = 0;
    double Wide = 0;
    TColor Colour = 0;
    TRectF Area;

    // One listing serves all directions: the io passed in decides whether the fields are written,
    // read, offered or copied. The order of the calls is also the order in which the numbers are
    // offered.
    void Props(TPropTextIo& io)
    {
        io.Text({u"Name", pnText}, Name);
        io.Bool({u"On", pnActive}, On);
        io.Int({u"Whole", pnTag}, Whole, 0);
        io.Int16({u"Short", pnLevel}, Short, 0);
        io.Byte({u"Byte", pnStyle}, Byte, 0);
        io.LowByte({u"Low", pnOrientation}, Low, 0);
        io.Float({u"Single", pnAngle}, Single);
        io.Double({u"Wide", pnTagFloat}, Wide);
        io.Color({u"Colour", pnColor}, Colour);
        // Only the number of the left side is given. The other three sides are reached through
        // this same entry by numbers of their own.
        io.Rect({u"Area", pnRegionLeft}, Area);
    }
};

// Each case writes through one io and reads through another, so Reads is what the field holds
// after the conversion, given back as a number.
TEST(KindProps, AScriptsNumberIsTurnedIntoTheFieldsForm)
{
    // Forms differ in what they do with a number too large for them. A byte holds 300 to 255,
    // while a low byte drops 256 of it and keeps 44. A whole number stops 1e12 at its largest
    // value, and a short stops -40000 at -32768.
    const struct {
        const char* Name;
        uint16_t Number;
        double Value;
        double Reads;
    } cases[] = {
        {"any number but 0 is true", pnActive, -0.5, 1},
        {"a half rounds to the even neighbour", pnTag, 2.5, 2},
        {"beyond the whole number's range, its end", pnTag, 1e12, std::numeric_limits<int32_t>::max()},
        {"a short held to 16 bits", pnLevel, -40000, -32768},
        {"a byte held to its range", pnStyle, 300, 255},
        {"a low byte keeps the low byte", pnOrientation, 300, 44},
        {"a single keeps single precision", pnAngle, 0.1, double(0.1f)},
        {"a double keeps all of it", pnTagFloat, 0.1, 0.1},
        {"a colour below 0 is 0", pnColor, -5, 0},
        {"a rectangle's bottom is the fourth number", pnRegionBottom, 7.5, 7.5},
    };
    for (const auto& c : cases) {
        // Made anew for each case, so that no case sees a value written by another.
        TEveryForm fields;
        TPropNumberWriter writer(c.Number, c.Value, {});
        fields.Props(writer);
        EXPECT_TRUE(writer.Matched()) << c.Name;
        TPropNumberReader reader(c.Number);
        fields.Props(reader);
        // Stops the test on a miss, since the kind and the answer are worth comparing only after a
        // match.
        ASSERT_TRUE(reader.Matched()) << c.Name;
        EXPECT_EQ(reader.Kind(), vkNumber) << c.Name;
        // Exact equality is meant: 0.1 narrowed to a float and widened again is a different double
        // from 0.1, and the two cases tell them apart.
        EXPECT_EQ(reader.AnswerValue(), c.Reads) << c.Name;
    }
}

TEST(KindProps, TextIsReadAsTextAndNumbersNoFieldCarriesMatchNothing)
{
    TEveryForm fields;
    // The writer carries a number and a text. A text field takes the text, and the 0 plays no
    // part.
    TPropNumberWriter text(pnText, 0, QStringLiteral("Lan"));
    fields.Props(text);
    TPropNumberReader reader(pnText);
    fields.Props(reader);
    EXPECT_EQ(reader.Kind(), vkText);
    EXPECT_EQ(reader.AnswerText(), QStringLiteral("Lan"));

    // The last of these lies one below the rectangle's first number, so it would catch a range
    // that begins too early.
    for (const uint16_t number : {uint16_t(0), uint16_t(pnXPos), uint16_t(pnRegionLeft - 1)}) {
        TPropNumberWriter writer(number, 1, {});
        fields.Props(writer);
        EXPECT_FALSE(writer.Matched()) << number;
        TPropNumberReader none(number);
        fields.Props(none);
        EXPECT_FALSE(none.Matched()) << number;
    }
}

TEST(KindProps, AWriteTellsWhetherItChangedTheField)
{
    TEveryForm fields;
    fields.Whole = 4;
    // 4.4 becomes 4, which the field already holds. This is a match without a change, because the
    // converted value is compared and not the number given.
    TPropNumberWriter same(pnTag, 4.4, {});
    fields.Props(same);
    EXPECT_TRUE(same.Matched());
    EXPECT_FALSE(same.Changed());
    TPropNumberWriter other(pnTag, 5, {});
    fields.Props(other);
    EXPECT_TRUE(other.Changed());
}

TEST(KindProps, TheNumbersAreOfferedInTheirOrderARectanglesFourTogether)
{
    TEveryForm fields;
    TDataStringList list;
    TPropNumberLister lister(list);
    fields.Props(lister);
    std::vector<int> numbers;
    for (int i = 0; i < list.Count(); ++i)
        numbers.push_back(list.Data(i));
    EXPECT_EQ(numbers,
              (std::vector<int>{pnText, pnActive, pnTag, pnLevel, pnStyle, pnOrientation, pnAngle, pnTagFloat,
                                pnColor, pnRegionLeft, pnRegionTop, pnRegionRight, pnRegionBottom}));
    // The name offered belongs to the number pnText. It is not the key Name, under which the same
    // field stands in the property lines.
    EXPECT_EQ(list.Items(0), QStringLiteral("Text"));
}

// A list kept one line per element.
struct TListForms {
    struct TSpot {
        int32_t X = 0;
        QString Name;
    };
    std::vector<TSpot> Spots;

    void Props(TPropTextIo& io)
    {
        // The first function turns an element into the text after the key. The second fills an
        // element from such a text, and returns false when the text gives none.
        io.Lines(
            u"Spot", Spots, [](const TSpot& spot) { return QString::number(spot.X) + u',' + spot.Name; },
            [](QStringView value, TSpot& spot) {
                // Only the first comma divides the line, so a name may hold commas: "-4,b,c" gives
                // -4 and "b,c".
                const qsizetype comma = value.indexOf(u',');
                // Answering false keeps the element out of the list, though the line still counts
                // as taken by its key.
                if (comma < 0)
                    return false;
                // toInt gives 0 for text that is not a number, so ",a" adds an element with X 0
                // and the name "a".
                spot = {value.first(comma).toInt(), value.sliced(comma + 1).toString()};
                return true;
            });
    }
    // Drops the answer of ReadPropLine. A test that needs to know whether the key was taken calls
    // that function itself.
    void Read(QStringView key, QStringView value)
    {
        ReadPropLine(key, value, [this](TPropTextIo& io) { Props(io); });
    }
};

TEST(KindProps, AListIsALineAnElementAndEachLineOfItsKeyAddsOne)
{
    TListForms fields;
    fields.Read(u"Spot", u"3,a");
    EXPECT_TRUE(ReadPropLine(u"Spot", u"no comma", [&](TPropTextIo& io) { fields.Props(io); }))
        << "a line that gives no element is still the list's";
    fields.Read(u"Spot", u"-4,b,c");
    ASSERT_EQ(fields.Spots.size(), 2u);
    EXPECT_EQ(fields.Spots[1].X, -4);
    EXPECT_EQ(fields.Spots[1].Name, QStringLiteral("b,c"));
    EXPECT_EQ(PropLines([&](TPropTextIo& io) { fields.Props(io); }), QStringLiteral("Spot:3,a\rSpot:-4,b,c\r"));

    TListForms clone;
    // The clone starts with an element of its own, so a copy that appended would end with three
    // elements instead of two.
    clone.Spots = {{9, QStringLiteral("gone")}};
    // The copier goes over the listing twice: first over the source to collect the values, then,
    // once Assign has been called, over the target to write them. The two passes must list the
    // same settings.
    TPropTextCopier copier;
    fields.Props(copier);
    copier.Assign();
    clone.Props(copier);
    ASSERT_EQ(clone.Spots.size(), 2u);
    EXPECT_EQ(clone.Spots[0].Name, QStringLiteral("a"));
    // Changing the clone and then looking at the source tells a real copy from a shared list.
    clone.Spots[0].Name = QStringLiteral("changed");
    EXPECT_EQ(fields.Spots[0].Name, QStringLiteral("a")) << "the clone has a list of its own";

    TDataStringList offered;
    TPropNumberLister lister(offered);
    fields.Props(lister);
    EXPECT_EQ(offered.Count(), 0) << "no number reaches a list of lines";
}

// A value of a type of its own whose text rounds it.
struct TOwnForm {
    struct TSpot {
        float X = 0;
        bool operator==(const TSpot&) const = default;
    };
    TSpot Spot;
    // 0 means that no script number reaches the value. A test that wants scripts to reach it sets
    // a number before it uses Props.
    uint16_t Number = 0;

    void Props(TPropTextIo& io)
    {
        // Writing keeps one decimal, while reading keeps all that a float can hold. The text is
        // therefore lossy and the field is not: 2.25 stays 2.25 but is written as 2.3.
        io.Textual(
            {u"Spot", Number}, Spot, [](const TSpot& spot) { return QString::number(spot.X, 'f', 1); },
            [](QStringView value, TSpot& spot) { spot.X = value.toFloat(); });
    }
};

TEST(KindProps, AValueOfItsOwnTypeIsWrittenAndReadAsItsTextAndClonedWhole)
{
    TOwnForm fields;
    EXPECT_TRUE(ReadPropLine(u"Spot", u"2.25", [&](TPropTextIo& io) { fields.Props(io); }));
    // 2.25 has an exact form in a float, so comparing for equality is sound.
    EXPECT_EQ(fields.Spot.X, 2.25f);
    EXPECT_EQ(PropLines([&](TPropTextIo& io) { fields.Props(io); }), QStringLiteral("Spot:2.3\r"));

    TOwnForm clone;
    TPropTextCopier copier;
    fields.Props(copier);
    copier.Assign();
    clone.Props(copier);
    EXPECT_EQ(clone.Spot.X, 2.25f) << "the value itself, not its rounded text";

    // The value's own Number is 0 here, and a writer for number 0 must still not match it: 0 marks
    // a value without a number.
    TPropNumberWriter writer(0, 1, {});
    fields.Props(writer);
    EXPECT_FALSE(writer.Matched());
}

TEST(KindProps, AScriptReachesAValueOfItsOwnTypeByNumberAsItsText)
{
    TOwnForm fields;
    fields.Number = pnPosition;
    // The number 7 and the text 4.25 disagree on purpose, so the result shows which of them was
    // used.
    TPropNumberWriter writer(pnPosition, 7, QStringLiteral("4.25"));
    fields.Props(writer);
    EXPECT_TRUE(writer.Matched());
    EXPECT_TRUE(writer.Changed());
    EXPECT_EQ(fields.Spot.X, 4.25f) << "read from the text, not the number";

    // The number differs from that of the first write and the text does not. No change is
    // reported, so the number is left out of that question too.
    TPropNumberWriter same(pnPosition, 0, QStringLiteral("4.25"));
    fields.Props(same);
    EXPECT_TRUE(same.Matched());
    EXPECT_FALSE(same.Changed());

    TPropNumberReader reader(pnPosition);
    fields.Props(reader);
    EXPECT_EQ(reader.Kind(), vkText);
    EXPECT_EQ(reader.AnswerText(), QStringLiteral("4.3"));

    TDataStringList offered;
    TPropNumberLister lister(offered);
    fields.Props(lister);
    // Stops the test on an empty list, before its first entry is read.
    ASSERT_EQ(offered.Count(), 1);
    EXPECT_EQ(offered.Data(0), pnPosition);
}

// A kind of two settings, one of them with something a change sets off.
class TTwoSettings final : public TDGObjBase {
public:
    TTwoSettings() : TDGObjBase(BlankObject) { Create(); }

    int32_t FSpeed = 3;
    QString FLabel;
    // The numbers handed to KindPropChanged in order, which shows both what changed and how often.
    std::vector<uint16_t> Changes;

protected:
    void KindProps(TPropTextIo& io) override
    {
        io.Int({u"Speed", pnSpeed}, FSpeed, 3);
        // Kept in the text, not reached by scripts.
        io.Text(u"Label", FLabel);
    }
    void KindPropChanged(uint16_t number) override { Changes.push_back(number); }
};

TEST(KindProps, TheBaseWritesReadsOffersAndClonesAKindsSettings)
{
    TTwoSettings obj;
    obj.SetPropFromText(u"Speed", u"7");
    obj.SetPropFromText(u"Label", u"a:b");
    // Only the end of the text is compared: the kind's lines follow the base's, of which FloatID
    // is the last. The colon inside a:b is written as it is.
    EXPECT_TRUE(obj.PropsToText().endsWith(QStringLiteral("FloatID:0\rSpeed:7\rLabel:a:b\r")));
    EXPECT_TRUE(obj.Changes.empty()) << "reading the text sets nothing off";

    // The text above already set the speed to 7, so this write matches without changing anything.
    // The 9 further down is the first real change.
    obj.SetValue(pnSpeed, 7, {}, nullptr);
    EXPECT_TRUE(obj.Changes.empty()) << "an unchanged value sets nothing off";
    obj.SetValue(pnSpeed, 9, {}, nullptr);
    EXPECT_EQ(obj.Changes, std::vector<uint16_t>{pnSpeed});
    double value = 0;
    QString text;
    TDGObjBase* ref = nullptr;
    // The returned kind tells which of the three outputs holds the answer; for vkNumber it is
    // value.
    EXPECT_EQ(obj.GetValue(pnSpeed, value, text, ref), vkNumber);
    EXPECT_EQ(value, 9);
    // The base's own numbers still answer.
    obj.SetValue(pnTag, 5, {}, nullptr);
    EXPECT_EQ(obj.GetValue(pnTag, value, text, ref), vkNumber);
    EXPECT_EQ(value, 5);

    TDataStringList list;
    obj.GetPropsToList(list);
    // The kind's numbers come after the base's, and Label has none to offer, so Speed is last.
    EXPECT_EQ(list.Data(list.Count() - 1), pnSpeed);

    TTwoSettings clone;
    // 0 differs from the source's 9 and from the starting 3, so the 9 below can only come from the
    // copy.
    clone.FSpeed = 0;
    clone.CopyFrom(obj);
    EXPECT_EQ(clone.FSpeed, 9);
    EXPECT_EQ(clone.FLabel, QStringLiteral("a:b"));
    EXPECT_TRUE(clone.Changes.empty());
}

// A setting kept behind a getter and a setter that counts its calls, beside
// a plain field.
struct TBehindSetter {
    int32_t Held = 3;
    int Sets = 0;
    float Plain = 0;

    void Props(TPropTextIo& io)
    {
        io.Float({u"Plain", pnAngle}, Plain);
        // Works on a copy of the value. The getter fills it, the last function lists it as an
        // ordinary whole number, and the setter is called only if that copy was written.
        io.Accessed(
            {u"Held", pnTag}, [this] { return Held; },
            [this](int32_t value) {
                Held = value;
                ++Sets;
            },
            [](TPropTextIo& form, TPropKey key, int32_t& copy) { form.Int(key, copy, 0); });
    }
};

TEST(KindProps, ASettingBehindASetterIsSetOnlyWhenItIsItselfWritten)
{
    TBehindSetter fields;
    EXPECT_EQ(PropLines([&](TPropTextIo& io) { fields.Props(io); }), QStringLiteral("Plain:0.00\rHeld:3\r"));
    // This pass and those after it go by the Held entry on behalf of something else. A setter
    // called on each visit would raise Sets.
    EXPECT_FALSE(ReadPropLine(u"Other", u"1", [&](TPropTextIo& io) { fields.Props(io); }));
    EXPECT_TRUE(ReadPropLine(u"Plain", u"1", [&](TPropTextIo& io) { fields.Props(io); }));
    TPropNumberWriter other(pnAngle, 2, {});
    fields.Props(other);
    TPropNumberReader reader(pnTag);
    fields.Props(reader);
    EXPECT_EQ(reader.AnswerValue(), 3);
    EXPECT_EQ(fields.Sets, 0) << "writing the text, reading and other settings' writes leave the setter alone";

    EXPECT_TRUE(ReadPropLine(u"Held", u"8", [&](TPropTextIo& io) { fields.Props(io); }));
    EXPECT_EQ(fields.Held, 8);
    // 9.5 lies midway and goes to the even neighbour, 10. With the 8 read from text, this makes
    // two calls of the setter.
    TPropNumberWriter own(pnTag, 9.5, {});
    fields.Props(own);
    EXPECT_TRUE(own.Changed());
    EXPECT_EQ(fields.Held, 10);
    EXPECT_EQ(fields.Sets, 2);

    TBehindSetter clone;
    TPropTextCopier copier;
    fields.Props(copier);
    copier.Assign();
    clone.Props(copier);
    EXPECT_EQ(clone.Held, 10);
    // 2 is the script's later write, which replaced the 1 read from text.
    EXPECT_EQ(clone.Plain, 2);
    EXPECT_EQ(clone.Sets, 1) << "the clone's copy goes through the setter once";
    EXPECT_EQ(fields.Sets, 2) << "the source is only read";
}

// A kind whose one setting lives in a part its clone set-up makes anew, as
// an exercise's settings live in its model.
class TSettingInPart final : public TDGObjBase {
public:
    TSettingInPart() : TDGObjBase(BlankObject) { Create(); }
    // Leaves Create uncalled, for a clone whose contents CopyFrom is about to supply.
    explicit TSettingInPart(TBlankObject blank) : TDGObjBase(blank) {}

    void CopyFrom(const TDGObjBase& source) override
    {
        // The order matters. The base's copy leaves the kind's settings out, because
        // CopiesKindPropsLate answers true. Then the new part is made, and only then are the
        // settings copied into it. Copied any earlier, they would land in the part that is thrown
        // away here.
        TDGObjBase::CopyFrom(source);
        Part = std::make_unique<TTwoSettings>();
        // 0 in place of the usual 3 shows whether CopyKindProps wrote anything: a source of the
        // same kind with speed 9 gives 9, and a source of another kind leaves 0.
        Part->FSpeed = 0;
        CopyKindProps(source);
    }

    std::unique_ptr<TTwoSettings> Part = std::make_unique<TTwoSettings>();

protected:
    // Follows Part at the time of the call, so Part must not be null whenever the settings are
    // listed.
    void KindProps(TPropTextIo& io) override { io.Int({u"Speed", pnSpeed}, Part->FSpeed, 3); }
    bool CopiesKindPropsLate() const override { return true; }
};

TEST(KindProps, AKindMayCopyItsSettingsOnceItsCloneSetUpMadeWhereTheyLive)
{
    TSettingInPart obj;
    obj.SetValue(pnSpeed, 9, {}, nullptr);
    obj.SetValue(pnTag, 5, {}, nullptr);
    TSettingInPart clone(BlankObject);
    clone.CopyFrom(obj);
    ASSERT_TRUE(clone.Part);
    EXPECT_EQ(clone.Part->FSpeed, 9);
    double value = 0;
    QString text;
    TDGObjBase* ref = nullptr;
    clone.GetValue(pnTag, value, text, ref);
    EXPECT_EQ(value, 5) << "the base's settings are copied as ever";

    // A source of another kind gives none of them.
    TTwoSettings other;
    // The other source has a Speed of 3 under the same key and number. A clone that keeps 0 shows
    // that the source's kind decides, not the key.
    TSettingInPart apart(BlankObject);
    apart.CopyFrom(other);
    EXPECT_EQ(apart.Part->FSpeed, 0);
}

}  // namespace
}  // namespace kv
