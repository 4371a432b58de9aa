/*
 * Saves every structured element kind in the stream, buffer and text forms, reads it back and
 * compares the results, then feeds the readers shortened and altered data. The Samples table
 * supplies the elements: RowOf wraps a fresh one in a row, StreamOf and TextOf turn the row into
 * bytes or text, and Patched with ReadBack changes stored fields and reads them again. Comparing a
 * second save with the first covers all the fields a form holds without naming them. The last
 * tests check which type ids the factory knows and what its blank elements contain.
 */
#include "canvas/equation/kinds/arrow_elements.h"
#include "canvas/equation/kinds/big_operator_elements.h"
#include "canvas/equation/kinds/decorated_row_elements.h"
#include "canvas/equation/kinds/equation_kinds_support.h"
#include "canvas/equation/kinds/fence_elements.h"
#include "canvas/equation/kinds/fraction_elements.h"
#include "canvas/equation/kinds/operator_word_elements.h"
#include "canvas/equation/kinds/root_element.h"
#include "canvas/equation/kinds/script_elements.h"
#include "canvas/equation/kinds/symbol_char_elements.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"

#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Text;

// Every structured kind, with fields away from their defaults and text in its rows.
struct TSample {
    const char* name;
    // A maker rather than a finished element, because the row takes ownership and each test needs
    // a fresh one.
    std::function<std::unique_ptr<TEquationItem>()> make;
};

template <class T> std::unique_ptr<T> Colored()
{
    auto item = TEquationItem::Create<T>();
    // The two colours differ, so a reader that mixed them up would change the bytes of the second
    // save.
    item->SetColor(0x123456);
    item->SetTextColor(0x654321);
    return item;
}

const TSample Samples[] = {
    {"fraction",
     [] {
         auto f = Colored<TEQFraction>();
         f->AddNumerator(Text("1"));
         f->AddDenomerator(Text("2"));
         return f;
     }},
    {"mixed number",
     [] {
         auto f = Colored<TEQFractionEx>();
         f->AddNumber(Text("3"));
         f->AddNumerator(Text("1"));
         f->AddDenomerator(Text("4"));
         return f;
     }},
    {"root",
     [] {
         auto r = Colored<TEQSquareRoot>();
         r->SetStyle(1);
         r->Add(Text("8"));
         r->AddExponent(Text("3"));
         return r;
     }},
    {"superscript",
     [] {
         auto s = Colored<TEQSimpleSuperscript>();
         s->Add(Text("2"));
         return s;
     }},
    {"subscript",
     [] {
         auto s = Colored<TEQSimpleSubscript>();
         s->Add(Text("n"));
         return s;
     }},
    {"box",
     [] {
         // The style is left alone on purpose. The text form brings a box back with style 0, so a
         // sample with style 1 would fail the stream comparison in the text test.
         auto b = Colored<TEQSimpleRect>();
         b->Add(Text("?"));
         return b;
     }},
    {"fence",
     [] {
         auto f = Colored<TEQFence>();
         f->SetFenceStyle(3);
         f->SetHasSub(false);
         f->Add(Text("x"));
         f->AddSuper(Text("2"));
         return f;
     }},
    {"absolute",
     [] {
         auto a = Colored<TEQAbsolute>();
         a->SetNumClass(2);
         a->SetHasSuper(true);
         a->Add(Text("v"));
         return a;
     }},
    {"sum",
     [] {
         auto s = Colored<TEQTripleExpression>();
         s->SetCharCode(229);
         s->SetHasSuper(true);
         s->AddMainExpr(Text("k"));
         s->AddSuperExpr(Text("n"));
         return s;
     }},
    {"integral",
     [] {
         auto i = Colored<TEQIntegral>();
         i->SetStyle(1);
         i->AddMainExpr(Text("x dx"));
         return i;
     }},
    {"double integral",
     [] {
         auto i = Colored<TEQMultiIntegral>();
         // Has to stay at or below 16, the most that reading accepts, or the count would not
         // survive the round trip.
         i->SetLevelCount(3);
         i->SetHasSub(true);
         i->AddSubExpr(Text("D"));
         return i;
     }},
    {"operator word",
     [] {
         auto m = Colored<TEQMinMax>();
         m->SetAlignment(2);
         m->SetHasSub(true);
         m->Add(Text("max"));
         m->AddSub(Text("x"));
         return m;
     }},
    {"evaluation bar",
     [] {
         auto r = Colored<TEQRightIntegral>();
         r->SetHasSuper(true);
         r->Add(Text("F"));
         return r;
     }},
    {"arrow",
     [] {
         auto a = Colored<TEQArrow>();
         a->SetArrowStyle(3);
         a->SetTextStyle(0);
         a->AddNumerator(Text("t"));
         return a;
     }},
    {"maps-to arrow",
     [] {
         auto a = Colored<TEQArrowEx>();
         a->SetArrowStyle(2);
         a->AddDenomerator(Text("f"));
         return a;
     }},
    {"brace",
     [] {
         auto b = Colored<TEQHorzBracket>();
         b->SetTextStyle(3);
         b->AddNumerator(Text("a+b"));
         return b;
     }},
    {"vector",
     [] {
         auto v = Colored<TEQSimpleVectorEx>();
         v->SetStyle(2);
         v->SetSuper(1);
         v->Add(Text("AB"));
         v->Add1(Text("2"));
         return v;
     }},
    {"angle",
     [] {
         auto a = Colored<TEQSimpleAngleEx>();
         a->Add(Text("ABC"));
         return a;
     }},
    {"arc",
     [] {
         auto a = Colored<TEQSimpleArcEx>();
         a->SetStyle(1);
         a->Add(Text("AB"));
         return a;
     }},
    {"value",
     [] {
         auto v = Colored<TEQSimpleValueEx>();
         // This style is also cut to the range 0 to 16 on reading, so a sample value must lie
         // inside it.
         v->SetStyle(3);
         v->SetSuperscript(1);
         v->Add(Text("x"));
         return v;
     }},
    {"symbol",
     [] {
         auto s = Colored<TEQSymbolChar>();
         s->SetCharCode(97);
         s->SetFontHeight(-21);
         s->SetLockFontSize(false);
         return s;
     }},
    {"special arrow",
     [] {
         auto s = Colored<TEQSpecialArrow>();
         s->SetStyle(4);
         return s;
     }},
    {"sign",
     [] {
         auto s = Colored<TEQSign>();
         s->SetStyle(7);
         return s;
     }},
};

std::unique_ptr<TEquation> RowOf(const TSample& sample)
{
    auto row = std::make_unique<TEquation>();
    row->Add(sample.make());
    return row;
}

QByteArray StreamOf(const TEquation& row)
{
    QByteArray bytes;
    // The writer appends to the array it is given, so the array has to outlive it.
    TByteWriter w(bytes);
    row.Write(w);
    return bytes;
}

QString TextOf(const TEquation& row)
{
    QString text;
    qsizetype at = 0;
    // A failed export is recorded but does not stop the caller, which gets whatever text was
    // produced.
    EXPECT_TRUE(row.ExportTo(text, at));
    return text;
}

using EquationKindsStoredForms = ::testing::Test;

TEST_F(EquationKindsStoredForms, EveryKindRoundTripsThroughTheStreamForm)
{
    for (const TSample& sample : Samples) {
        const auto owned = RowOf(sample);
        const TEquation& row = *owned;
        const QByteArray bytes = StreamOf(row);
        TEquation back;
        TByteReader r(bytes);
        // An assertion, because the item compared below exists only if the read succeeded.
        ASSERT_TRUE(back.Read(r)) << sample.name;
        // Bytes left over would mean the kind reads fewer fields than it writes, which in a longer
        // row would shift everything after it.
        EXPECT_TRUE(r.AtEnd()) << sample.name;
        ASSERT_EQ(back.Count(), 1) << sample.name;
        EXPECT_EQ(back.GetItem(0)->ItemStyle(), row.GetItem(0)->ItemStyle()) << sample.name;
        EXPECT_EQ(StreamOf(back), bytes) << sample.name;
    }
}

TEST_F(EquationKindsStoredForms, EveryKindRoundTripsThroughTheBufferForm)
{
    for (const TSample& sample : Samples) {
        const auto owned = RowOf(sample);
        TEquation& row = *owned;
        const QByteArray buffer = row.SaveToBuffer({});
        QByteArray written;
        TByteWriter w(written);
        // Writes the row alone, without what SaveToBuffer puts around it, to get a byte count for
        // the size check.
        row.SaveRow(w);
        // The sizes the kinds report cover what they write.
        EXPECT_GE(row.GetSize(), 136 + written.size()) << sample.name;
        TEquation back;
        ASSERT_TRUE(back.LoadFromBuffer(buffer)) << sample.name;
        // Shows that the buffer was taken as the second version and did not fall back to the
        // first.
        EXPECT_EQ(back.GetItem(0)->Version(), EquationVersion2) << sample.name;
        EXPECT_EQ(back.SaveToBuffer({}), buffer) << sample.name;
    }
}

TEST_F(EquationKindsStoredForms, EveryKindRoundTripsThroughTheTextForm)
{
    for (const TSample& sample : Samples) {
        const auto owned = RowOf(sample);
        const TEquation& row = *owned;
        const QString text = TextOf(row);
        TEquation back;
        qsizetype at = 0;
        ASSERT_TRUE(back.ImportFrom(text, at)) << sample.name;
        // The index has to stop exactly at the end, since it is where a caller would go on
        // reading.
        EXPECT_EQ(at, text.size()) << sample.name;
        EXPECT_EQ(TextOf(back), text) << sample.name;
        // Equal text alone would miss a field that the text form drops both times; the stream form
        // shows such a loss.
        EXPECT_EQ(StreamOf(back), StreamOf(row)) << sample.name;
    }
}

TEST_F(EquationKindsStoredForms, EveryPrefixOfAStoredElementReadsWithoutHarm)
{
    for (const TSample& sample : Samples) {
        const auto owned = RowOf(sample);
        TEquation& row = *owned;
        const QByteArray stream = StreamOf(row);
        const QByteArray buffer = row.SaveToBuffer({});
        const QString text = TextOf(row);
        // A cut is found inside what is there, and said so.
        const auto foundWithin = [](const QString& error, const char* unit, qsizetype n) {
            // Takes the number between the unit and the colon: for "byte 12: ..." the prefix is
            // "byte ", the number is 12, and it passes for any cut at 12 or later. A position
            // equal to the cut is allowed, because that is where the data ran out.
            const QString prefix = QString::fromLatin1(unit) + u' ';
            bool number = false;
            const qsizetype at = error.mid(prefix.size(), error.indexOf(u':') - prefix.size()).toLongLong(&number);
            return error.startsWith(prefix) && number && at <= n;
        };
        // Starts at the empty stream and stops one short of the whole, which is the only length
        // that must load.
        for (qsizetype n = 0; n < stream.size(); ++n) {
            TEquation back;
            // The reader is given the shortened length over the full array, so nothing is copied
            // for each cut.
            TByteReader r(stream.constData(), n);
            EXPECT_FALSE(back.Read(r)) << sample.name << " stream cut at " << n;
            EXPECT_TRUE(foundWithin(back.LastError(), "byte", n))
                << sample.name << ": " << back.LastError().toStdString();
        }
        // A buffer cut inside an element's version marker reads as a first-version
        // buffer, so a short one may load; it never reads past its end.
        for (qsizetype n = 0; n < buffer.size(); ++n) {
            TEquation back;
            const QByteArray cut = buffer.first(n);
            // The result is left unchecked because both outcomes are allowed; the call only has to
            // return.
            back.LoadFromBuffer(cut);
        }
        for (qsizetype n = 0; n < text.size(); ++n) {
            TEquation back;
            qsizetype at = 0;
            // The index starts from 0 for every cut, since an import moves it.
            EXPECT_FALSE(back.ImportFrom(QStringView(text).first(n), at)) << sample.name << " text cut at " << n;
            EXPECT_TRUE(foundWithin(back.LastError(), "character", n))
                << sample.name << ": " << back.LastError().toStdString();
        }
    }
}

// The stream form of a row of one element, its fields patched by a writer.
QByteArray Patched(const TEquation& row, qsizetype fromEnd, const std::function<void(TByteWriter&)>& write)
{
    // The position is counted from the end because the fields being patched are a kind's last
    // ones, after rows and common fields of varying length.
    QByteArray bytes = StreamOf(row);
    QByteArray patch;
    TByteWriter w(patch);
    write(w);
    // Overwrites in place, so the length is kept as long as the patch is no longer than fromEnd.
    // With fromEnd 5 and a 32-bit value, the last byte stays as it was.
    bytes.replace(bytes.size() - fromEnd, patch.size(), patch);
    return bytes;
}

template <class T> T* ReadBack(const QByteArray& stream, TEquation& into)
{
    TByteReader r(stream);
    EXPECT_TRUE(into.Read(r));
    // The element belongs to the row passed in, so that row must outlive the pointer. The result
    // is null when the stream gave another kind.
    return dynamic_cast<T*>(into.GetItem(0));
}

TEST_F(EquationKindsStoredForms, OldTypeIdsReadAsTheirKindsAndAreWrittenBackUnderTheNewOnes)
{
    struct Case {
        int32_t stored, written;
        std::function<std::unique_ptr<TEquationItem>()> make;
    };
    const Case cases[] = {
        {13, 39, [] { return TEquationItem::Create<TEQSimpleVectorEx>(); }},
        {20, 47, [] { return TEquationItem::Create<TEQSimpleArcEx>(); }},
        {42, 10, [] { return TEquationItem::Create<TEQSymbolChar>(); }},
    };
    for (const Case& k : cases) {
        TEquation row;
        row.Add(k.make());
        QByteArray bytes = StreamOf(row);
        // Confirms that the type id is the little-endian integer at byte 4 before the next line
        // overwrites it; otherwise the patch could hit another field unnoticed.
        ASSERT_EQ(qFromLittleEndian<int32_t>(bytes.constData() + 4), k.written);
        qToLittleEndian(k.stored, bytes.data() + 4);
        TEquation back;
        TByteReader r(bytes);
        ASSERT_TRUE(back.Read(r)) << k.stored;
        EXPECT_EQ(back.GetItem(0)->ItemStyle(), k.written);
        // Saving again gives the new id, so an old one disappears from the data after one load and
        // save.
        EXPECT_EQ(qFromLittleEndian<int32_t>(StreamOf(back).constData() + 4), k.written);
    }
}

TEST_F(EquationKindsStoredForms, StackCountsFromStoredDataAreHeldToSixteen)
{
    struct Case {
        int32_t stored, read;
    };
    // Covers both ends: 17 is the first count to be cut, 5 and 0 pass unchanged, and a negative
    // count becomes 0.
    for (const Case k : {Case{1'000'000'000, 16}, Case{17, 16}, Case{5, 5}, Case{0, 0}, Case{-9, 0}}) {
        TEquation integral;
        integral.Add(TEquationItem::Create<TEQMultiIntegral>());
        TEquation back;
        // The level count is the last four bytes of the integral's stream, hence fromEnd 4.
        const auto* multi =
            ReadBack<TEQMultiIntegral>(Patched(integral, 4, [&](TByteWriter& w) { w.I32(k.stored); }), back);
        ASSERT_NE(multi, nullptr);
        EXPECT_EQ(multi->LevelCount(), k.read) << k.stored;

        TEquation value;
        value.Add(TEquationItem::Create<TEQSimpleValueEx>());
        TEquation backValue;
        // Here one byte follows the style, so the four bytes to patch start 5 from the end.
        const auto* v =
            ReadBack<TEQSimpleValueEx>(Patched(value, 5, [&](TByteWriter& w) { w.I32(k.stored); }), backValue);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->Style(), k.read) << k.stored;
        // A count that big would have drawn for ever; held, it draws at once.
        test::LayOut(back, *std::make_unique<TDibCanvas>());
        test::LayOut(backValue, *std::make_unique<TDibCanvas>());
    }
}

TEST_F(EquationKindsStoredForms, ExtremeStoredIntegersLayOutAndDrawWithoutOverflow)
{
    // Every four bytes of every kind's stream form in turn, set to the ends of
    // the 32-bit range: whatever still reads is laid out and drawn, where an
    // integer from the data multiplied in the layout would overflow.
    TDibCanvas canvas;
    canvas.SetCanvasSize(400, 200);
    // One scene stays open for all the draws below and is closed after the last.
    ASSERT_TRUE(canvas.BeginScene());
    for (const TSample& sample : Samples) {
        const QByteArray bytes = StreamOf(*RowOf(sample));
        // Moves one byte at a time, so fields are hit at any alignment and some patches straddle
        // two neighbours.
        for (qsizetype at = 0; at + 4 <= bytes.size(); ++at) {
            for (const int32_t extreme : {INT32_MIN, INT32_MAX, -1}) {
                QByteArray patched = bytes;
                qToLittleEndian(extreme, patched.data() + at);
                TEquation row;
                TByteReader r(patched);
                // Many patches spoil a type id or a length, and a refusal is a proper answer. Only
                // rows that load go on to layout and drawing, where nothing about the picture is
                // checked.
                if (!row.Read(r))
                    continue;
                test::LayOut(row, canvas);
                row.Draw(canvas);
            }
        }
    }
    canvas.EndScene();
}

TEST_F(EquationKindsStoredForms, StoredSwitchesAndCountsReadAsTheKindsTakeThem)
{
    // A bar count of 0 is one bar.
    TEquation abs;
    abs.Add(TEquationItem::Create<TEQAbsolute>());
    TEquation back;
    // The bar count is the last byte of the stream, so a patch of one byte at fromEnd 1 replaces
    // just that.
    EXPECT_EQ(ReadBack<TEQAbsolute>(Patched(abs, 1, [](TByteWriter& w) { w.U8(0); }), back)->NumClass(), 1);
    // A stored sum gets its glyph from its code.
    TEquation sum;
    auto s = TEquationItem::Create<TEQTripleExpression>();
    s->SetCharCode(213);
    sum.Add(std::move(s));
    TEquation backSum;
    // The stream carries code 213, and the glyph number 138 has to be worked out again on reading.
    EXPECT_EQ(ReadBack<TEQTripleExpression>(StreamOf(sum), backSum)->CharID(), 138);
    // Text-form switches: a fence takes them on above 0, an absolute value when not 0.
    struct Case {
        std::function<std::unique_ptr<TEquationItem>()> make;
        bool minusOneIsOn;
    };
    const Case cases[] = {{[] { return TEquationItem::Create<TEQFence>(); }, false},
                          {[] { return TEquationItem::Create<TEQAbsolute>(); }, true},
                          {[] { return TEquationItem::Create<TEQTripleExpression>(); }, false},
                          {[] { return TEquationItem::Create<TEQMinMax>(); }, true}};
    for (const Case& k : cases) {
        TEquation row;
        auto item = k.make();
        // The cast is unchecked, so every maker in the table must return a kind derived from
        // TEQLimitsItem.
        auto* limits = static_cast<TEQLimitsItem*>(item.get());
        // One switch on and one off makes the pair easy to find in the text, and lets -1 be seen
        // to change either of them.
        limits->SetHasSuper(true);
        limits->SetHasSub(false);
        row.Add(std::move(item));
        QString text = TextOf(row);
        // The switches are the text integers "0011" and "0010" after the rows.
        const qsizetype at = text.lastIndexOf(QStringLiteral("00110010"));
        ASSERT_GE(at, 0);
        // Each integer is a three-digit length and then its characters, so -1 is written "002-1".
        // The value -1 tells the two rules apart: it is not above 0, yet it is not 0 either.
        text.replace(at, 8, QStringLiteral("002-1002-1"));
        TEquation readBack;
        qsizetype index = 0;
        ASSERT_TRUE(readBack.ImportFrom(text, index));
        const auto* read = static_cast<const TEQLimitsItem*>(readBack.GetItem(0));
        EXPECT_EQ(read->HasSuper(), k.minusOneIsOn) << readBack.GetItem(0)->ItemStyle();
        EXPECT_EQ(read->HasSub(), k.minusOneIsOn) << readBack.GetItem(0)->ItemStyle();
    }
}

TEST_F(EquationKindsStoredForms, ABoxComesBackFromTheTextFormARectangle)
{
    TEquation row;
    auto box = TEquationItem::Create<TEQSimpleRect>();
    box->SetStyle(1);
    row.Add(std::move(box));
    TEquation back;
    qsizetype at = 0;
    ASSERT_TRUE(back.ImportFrom(TextOf(row), at));
    // The style set to 1 is lost in the text form but kept by the stream form, as the last check
    // shows.
    EXPECT_EQ(static_cast<TEQSimpleRect*>(back.GetItem(0))->Style(), 0);
    TEquation streamed;
    EXPECT_EQ(ReadBack<TEQSimpleRect>(StreamOf(row), streamed)->Style(), 1);
}

TEST(EquationKindsRegistry, EveryStructuredKindIsRegisteredOnceUnderItsIds)
{
    TEquationFactory factory;
    ASSERT_TRUE(RegisterStructuredEquationItems(factory));
    // Registering again is refused, because the ids are already taken.
    EXPECT_FALSE(RegisterStructuredEquationItems(factory));
    // These 26 ids stand for 23 kinds, as 13, 20 and 42 are old ids for 39, 47 and 10. The list is
    // in ascending order, the order TypeIds returns, so a new kind's id must go in at its place.
    const std::vector<int32_t> ids = {2,  3,  4,  8,  9,  10, 11, 12, 13, 17, 18, 20, 24,
                                      25, 27, 32, 35, 36, 37, 38, 39, 42, 43, 44, 45, 47};
    EXPECT_EQ(factory.TypeIds(), ids);
    for (int32_t id : ids) {
        const int32_t written = id == 13 ? 39 : id == 20 ? 47 : id == 42 ? 10 : id;
        EXPECT_EQ(factory.CreateBlank(id)->ItemStyle(), written) << id;
    }
    // With the text kinds, every id of the stored forms has its kind.
    ASSERT_TRUE(RegisterTextElements(factory));
    // The text kinds add three ids to the 26 above.
    EXPECT_EQ(factory.TypeIds().size(), 29u);
}

TEST(EquationKindsRegistry, ReadersMakeElementsWithoutTheEditorsDefaults)
{
    TEquationFactory factory;
    RegisterStructuredEquationItems(factory);
    for (int32_t id : factory.TypeIds()) {
        const auto item = factory.CreateBlank(id);
        // Elements made by Create get working defaults, but a blank one starts at 0, so what a
        // reader fills in is not mixed with editor settings.
        EXPECT_EQ(item->FontSize(), 0) << id;
        EXPECT_EQ(item->Spacing(), 0) << id;
    }
}

}  // namespace
}  // namespace kv
