// Document streams whose tables hold stored lengths at their extremes, as a
// damaged memo field can: each length is held to what a page shows where
// the record is read, and the document lays out into lines and bands that
// its own lines make, drawn top and bottom.

#include "documents/fonts/font_item.h"
#include "documents/layout/editor_lines.h"
#include "documents/model/document_limits.h"
#include "documents/model/record_io.h"
#include "documents/objects/object_info.h"
#include "documents/paragraphs/paragraph_item.h"
#include "documents/view/view_fixture.h"
#include "platform/byte_reader.h"
#include "test_support.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kv {
namespace {

using test::NewView;
using test::Painted;

constexpr double Huge = 9.7e189;
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinite = std::numeric_limits<double>::infinity();

// Every stored length of a paragraph at an end of its type, or past any
// page: a 65535-point line spacing ("exactly"), spacing before and after,
// boxed with the most space a border can claim.
TParaFormat ExtremeParagraph()
{
    TParaFormat f = TParagraphItem::DefaultFormat();
    f.ptIndent = {-Infinite, Huge, NaN};
    for (TBorderEdge* edge : {&f.ptBorder.btTop, &f.ptBorder.btBottom})
        *edge = {1, 1e300, 0};
    f.ptBullet.blIndent = -Huge;
    for (TTab& tab : f.ptTabs)
        tab = {Huge, 0, 0, false};
    f.ptBefore = f.ptAfter = 0xFFFF;
    f.ptLineSpacing = 0xFFFFu << 16 | 4;
    return f;
}

template <class T> T ReadBack(const T& stored)
{
    QByteArray bytes;
    TByteWriter out(bytes);
    WriteRecord(out, stored);
    TByteReader in(bytes);
    T back;
    EXPECT_TRUE(ReadRecord(in, back));
    return back;
}

// A document of `paragraphs` one-letter paragraphs in the extreme format:
// a letter fits the narrowest line that the indent leaves.
QByteArray ExtremeStream(int paragraphs)
{
    QString markup;
    for (int i = 0; i < paragraphs; ++i)
        markup += i + 1 < paragraphs ? u"<f0>x<p0:0>"_qs : u"<f0>x<e0:0>"_qs;
    const auto doc = test::NewDocument(markup);
    doc->eiParas->GetFormatItem(0)->SetFormat(ExtremeParagraph());
    QByteArray bytes;
    TByteWriter out(bytes);
    EXPECT_TRUE(doc->eiBuffers->SaveToStream(out));
    return bytes;
}

TEST(DamagedStream, StoredLengthsAreHeldToWhatAPageShows)
{
    const TParaFormat p = ReadBack(ExtremeParagraph());
    struct Case {
        const char* field;
        double read, held;
    };
    const Case cases[] = {
        {"inFirst", p.ptIndent.inFirst, -MaxInches},
        {"inLeft", p.ptIndent.inLeft, MaxInches},
        {"inRight (NaN)", p.ptIndent.inRight, 0},
        {"top border's space", p.ptBorder.btTop.beSpace, MaxPoints},
        {"bullet indent", p.ptBullet.blIndent, 0},
        {"a tab stop", p.ptTabs[7].tbPosition, MaxInches},
        {"before", double(p.ptBefore), MaxPoints},
        {"after", double(p.ptAfter), MaxPoints},
        {"line spacing's points", double(p.ptLineSpacing >> 16), MaxPoints},
        {"line spacing's rule", double(p.ptLineSpacing & 0xFFFF), 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.read, c.held) << c.field;
    // A multiple is held to as many lines as the points make of 12-point text.
    TParaFormat multiple;
    multiple.ptLineSpacing = 0xFFFFu << 16 | 5;
    EXPECT_EQ(ReadBack(multiple).ptLineSpacing >> 16, 1320u);

    EXPECT_EQ(ReadBack(test::FaceFormat(u"Arial", 0x7FFF)).ftHeight, MaxFontPoints);
    EXPECT_EQ(ReadBack(test::FaceFormat(u"Arial", -0x7FFF)).ftHeight, -MaxFontPoints);

    TObjectInfo object;
    object.oiPosition = std::numeric_limits<int32_t>::max();
    object.oiMargins = {Huge, -Huge, NaN, 3};
    const TObjectInfo o = ReadBack(object);
    EXPECT_EQ(o.oiPosition, MaxDocumentHeight);
    EXPECT_EQ(o.oiMargins.omLeft, MaxMarginPoints);
    EXPECT_EQ(o.oiMargins.omTop, -MaxMarginPoints);
    EXPECT_EQ(o.oiMargins.omRight, 0);
    EXPECT_EQ(o.oiMargins.omBottom, 3);
}

// A 16-pixel view of 25 such paragraphs once made 102,400 bands of their
// 65535-pixel lines, and turned the indent to pixels past int.
TEST(DamagedStream, ExtremeParagraphsLayOutIntoTheirOwnBands)
{
    auto view = NewView(600, 16);
    ASSERT_TRUE(view->SetData(ExtremeStream(25)));
    const TEditorLines& lines = *view->Info().eiLines;
    ASSERT_EQ(lines.Count(), 25);
    // Each line: 1584 points exactly, and as much again before, after and
    // inside the top and bottom borders.
    const int line = 5 * 1584 * 96 / 72;
    for (int i = 0; i < lines.Count(); ++i)
        EXPECT_EQ(lines.Items(i)->Height(), line) << i;
    EXPECT_EQ(view->DocumentHeight(), 25 * line);
    EXPECT_EQ(view->BandCount(), 25 * line / 16);
    Painted(*view);
    view->SetOriginY(view->MaxScroll());
    Painted(*view);
    EXPECT_EQ(lines.TopLine(), 24);
}

// Lines past the document's lowest y are placed at it, and the bands stop
// at their most.
TEST(DamagedStream, ADocumentPastTheLowestYStopsThere)
{
    auto view = NewView(600, 16);
    const int paragraphs = MaxDocumentHeight / (5 * 1584 * 96 / 72) + 10;
    ASSERT_TRUE(view->SetData(ExtremeStream(paragraphs)));
    const TEditorLines& lines = *view->Info().eiLines;
    ASSERT_EQ(lines.Count(), paragraphs);
    EXPECT_EQ(lines.GetAbsPos(paragraphs - 1), MaxDocumentHeight);
    EXPECT_EQ(view->DocumentHeight(), MaxDocumentHeight);
    EXPECT_EQ(lines.GetLineAtAbsPos(MaxDocumentHeight), paragraphs - 10);
    EXPECT_EQ(view->BandCount(), 1 << 16);
    view->SetOriginY(view->MaxScroll());
    Painted(*view);
}

// The streams above and a document of mixed formats are the seeds of the
// fuzz harness that lays streams out (its two leading bytes pick the view),
// kept beside the tests' data; a stream the writer makes differently fails
// here and is left in the build tree to take its place.
TEST(DamagedStream, TheLayoutHarnessIsSeededWithTheseStreams)
{
    const auto mixed = test::NewDocument(u"<f0>Bài <f1>toán\t<p1:3><f0>Đáp số<e0:0>");
    mixed->eiFonts->Add(std::make_unique<TFontItem>(test::FaceFormat(u"Arial", 20)));
    TParaFormat boxed = TParagraphItem::DefaultFormat();
    boxed.ptIndent = {-0.25, 0.5, 0.25};
    boxed.ptBorder.btLeft = {0x11, 2, 0};
    boxed.ptLineSpacing = 3u << 16 | 1;
    mixed->eiParas->Add(std::make_unique<TParagraphItem>(boxed));
    QByteArray mixedStream;
    TByteWriter out(mixedStream);
    ASSERT_TRUE(mixed->eiBuffers->SaveToStream(out));
    const struct {
        const char* name;
        QByteArray seed;
    } seeds[] = {
        {"extreme_paragraphs", QByteArray("\x00\x00", 2) + ExtremeStream(25)},
        {"mixed_formats", QByteArray("\x3a\x12", 2) + mixedStream},
    };
    for (const auto& s : seeds) {
        const QString name = QStringLiteral("document_stream_layout/") + QString::fromLatin1(s.name);
        if (test::DataFile(name) != s.seed)
            ADD_FAILURE() << s.name << " differs; written: "
                          << (test::WriteFile(test::OutputPath(name), s.seed) ? "yes" : "no");
    }
}

}  // namespace
}  // namespace kv
