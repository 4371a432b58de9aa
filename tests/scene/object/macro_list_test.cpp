/*
 * Checks how scripts are stored in blocks and read back, and what the raw engine reports when a
 * script runs. A stored script is a style byte, a 16-bit length with its low byte first, and the
 * text closed by a 0 byte. ReadMacroList starts at the length, so a caller has to take the style
 * byte first.
 */
#include "scene/object/macro_list.h"

#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/object/fake_scene.h"
#include "scene/object/raw_macro_list.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The length is written as given and not taken from bytes, so a case can promise more than it
// holds. No style byte is written.
QByteArray Block(uint16_t length, const QByteArray& bytes)
{
    QByteArray data;
    TByteWriter out(data);
    out.U16(length);
    out.Bytes(bytes);
    return data;
}

TEST(MacroList, StoredBlocksRoundTripWithTheNarrowEscape)
{
    TRawMacroEngine engine;
    const QString text = QStringLiteral("Show Ball\r\nSet Ball.Info := \"Tiếng Việt &#65#\"");
    auto script = engine.ParseMacroText(text);
    ASSERT_TRUE(script);
    QByteArray data;
    TByteWriter out(data);
    ASSERT_TRUE(script->Write(out, 7));

    TByteReader in(data);
    EXPECT_EQ(in.U8(), 7);
    const qint64 lengthAt = in.Pos();
    auto back = ReadMacroList(in, engine);
    ASSERT_TRUE(back);
    EXPECT_TRUE(in.Ok() && in.AtEnd());
    // "&#65#" typed by an author reads back as what it escapes, as stored files always did.
    EXPECT_EQ(back->Decode(), QString(text).replace(QStringLiteral("&#65#"), QStringLiteral("A")));
    EXPECT_EQ(uint8_t(data[data.size() - 1]), 0);
    // The length counts everything after itself, the closing 0 included. "Show A" takes 6 bytes
    // and the 0, so its length is 7 and the whole record 10 bytes.
    EXPECT_EQ(qint64(uint8_t(data[lengthAt]) | uint8_t(data[lengthAt + 1]) << 8), data.size() - lengthAt - 2);
    EXPECT_TRUE(data.contains("Ti&#7871#ng")) << "characters above 255 are stored escaped";
}

TEST(MacroList, ReadingBlocks)
{
    // A null script is not in itself a failure. Length 0 and blank text give none while the reader
    // stays good; a length past the data or cut short fails it.
    struct Case {
        const char* name;
        QByteArray data;
        bool script;
        bool ok;
        QString text;
        QString reason;
    };
    const Case cases[] = {
        {"length 0 is no script", Block(0, {}), false, true, {}, {}},
        {"text ends at its first 0 byte", Block(9, QByteArray("Show A\0zz", 9)), true, true, "Show A", {}},
        {"text without its 0 byte", Block(6, "Show A"), true, true, "Show A", {}},
        {"blank text is no script", Block(4, QByteArray("  \r\0", 4)), false, true, {}, {}},
        {"block past the data",
         Block(40, "Show A"),
         false,
         false,
         {},
         "script block of 40 bytes runs past the data"},
        {"length cut short", QByteArray(1, '\x05'), false, false, {}, {}},
    };
    for (const Case& c : cases) {
        TRawMacroEngine engine;
        TByteReader in(c.data);
        auto script = ReadMacroList(in, engine);
        EXPECT_EQ(bool(script), c.script) << c.name;
        EXPECT_EQ(in.Ok(), c.ok) << c.name;
        if (script) {
            EXPECT_EQ(script->Decode(), c.text) << c.name;
        }
        // A case without a reason leaves the message unchecked, as with the length cut short.
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(in.FailReason(), c.reason) << c.name;
        }
    }
}

TEST(MacroList, ATextTooLongForItsLengthIsCutAfterAWholeLine)
{
    TRawMacroEngine engine;
    const QString line = QString(99, u'x') + QStringLiteral("\r\n");  // 101 characters
    QString text;
    // 700 lines of 101 characters make 70,700, more than a 16-bit length can tell. 648 lines take
    // 65,446 without their last break, and a 649th would bring that to 65,547.
    for (int i = 0; i < 700; ++i)
        text += line;
    auto script = engine.ParseMacroText(text);
    QByteArray data;
    TByteWriter out(data);
    // False reports the cut, yet a complete block has been written and reads back below.
    EXPECT_FALSE(script->Write(out, 2));
    TByteReader in(data);
    in.U8();
    auto back = ReadMacroList(in, engine);
    ASSERT_TRUE(back);
    EXPECT_TRUE(in.Ok() && in.AtEnd());
    // 648 whole lines fit in 65,534 bytes, the last without its line break.
    EXPECT_EQ(back->Decode(), text.left(648 * 101 - 2));
}

TEST(MacroList, TheStandInRecordsWhatWouldRun)
{
    test::TFakeScene scene;
    TDGObjBase* ball = scene.Add(QStringLiteral("Ball"));
    TDGObjBase* other = scene.Add(QStringLiteral("Other"));
    scene.SetScript(*ball, msClick, QStringLiteral("Hide THIS"));
    scene.Events = {1.5, -2, 3, QStringLiteral("text"), other};
    ball->Macro(msClick)->Execute(ball, msClick);
    ASSERT_EQ(scene.Runs.size(), 1u);
    // A reference into the vector, good only until another run is added.
    const TRawMacroRun& run = scene.Runs[0];
    EXPECT_EQ(run.Obj.Get(), ball);
    EXPECT_EQ(run.Style, msClick);
    EXPECT_EQ(run.Text, QStringLiteral("Hide THIS"));
    EXPECT_EQ(run.Value1, 1.5);
    EXPECT_EQ(run.Value2, -2);
    EXPECT_EQ(run.Value3, 3);
    EXPECT_EQ(run.String, QStringLiteral("text"));
    EXPECT_EQ(run.EventObject.Get(), other);

    auto copy = ball->Macro(msClick)->Copy();
    EXPECT_EQ(copy->Decode(), QStringLiteral("Hide THIS"));
    scene.IsDesigning = true;
    copy->Execute(ball, msClick);
    EXPECT_EQ(scene.Runs.size(), 1u) << "scripts do not run while the scene is designed";
    // Switched off again, so that the missing scene is all that is left to stop the next run.
    scene.IsDesigning = false;
    TDGObjBase loose;
    copy->Execute(&loose, msClick);
    EXPECT_EQ(scene.Runs.size(), 1u) << "an object without a scene has no event values";
    EXPECT_EQ(scene.Macros.ParseMacroText(QStringLiteral(" \r\n\t")), nullptr);
}

}  // namespace
}  // namespace kv
