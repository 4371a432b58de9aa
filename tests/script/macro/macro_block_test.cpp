/*
 * Checks the stored form of scripts and procedures by building blocks by hand, reading them and
 * comparing what is written back. An event script is a tag byte and one text field; a procedure is
 * a tag byte, a name, a 16-bit parameter count, a name and kind for each parameter, a return kind
 * and a body. The caller takes the tag byte off the reader before either kind of block is read,
 * while writing puts it back. Further tests cut blocks short and write texts too long for their
 * length field.
 */
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "scene/object/macro_list.h"
#include "script/macro/macro_item.h"
#include "script/macro/script_macro_engine.h"
#include "script/macro/script_macro_list.h"
#include "script/procedures/procedure_info.h"
#include "script/procedures/procedure_list.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A stored text field assembled by hand: the 16-bit length counts the 0 byte.
QByteArray Field(const QByteArray& text)
{
    const int n = int(text.size()) + 1;
    // The low byte of the length comes first. The expression starts from a QByteArray so that each
    // + appends; two chars added to each other would be integer arithmetic. For "$a", n is 3 and
    // the bytes are 03 00 '$' 'a' 00.
    return QByteArray(1, char(n & 0xFF)) + char(n >> 8) + text + '\0';
}

TEST(MacroBlock, AnEventScriptBlockReadsAndWritesBackByteForByte)
{
    // The text is already spaced and indented the way Decode prints it, otherwise the bytes
    // written back would differ. The escape &#7879# stands for the one character U+1EC7.
    const QByteArray text = "Show Ball // now\r\nIf $a = 1\r\n  Ball.Info := \"Vi&#7879#t\"\r\nEndIf";
    const QByteArray block = QByteArray(1, char(7)) + Field(text);
    ASSERT_EQ(block.size(), 1 + 2 + text.size() + 1);

    TScriptMacroEngine engine;
    TByteReader in(block);
    ASSERT_EQ(in.U8(), 7);
    auto script = ReadMacroList(in, engine);
    ASSERT_TRUE(script);
    EXPECT_TRUE(in.Ok() && in.AtEnd());
    auto& list = static_cast<TScriptMacroList&>(*script);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetItem(2)->Parameter1, QStringLiteral("\"Việt\""));

    QByteArray written;
    TByteWriter out(written);
    EXPECT_TRUE(script->Write(out, 7));
    EXPECT_EQ(written, block);
}

// Name "Twice", one Number parameter "$a", returning a Number, body
// "@Result := $a * 2".
QByteArray TwiceBlock(const QByteArray& body)
{
    // The count is given with its size, because a plain C string would end at its 0 byte and lose
    // half of the field.
    return QByteArray(1, char(254)) + Field("Twice") + QByteArray("\x01\x00", 2) + Field("$a") + char(2) +
        char(2) + Field(body);
}

TEST(MacroBlock, AProcedureBlockReadsAndWritesBackByteForByte)
{
    struct Case {
        const char* name;
        QByteArray block;
        bool body;
        QString decoded;
    };
    // A body of one blank gives no piMacro, yet the blank is kept: its decoded line has two blanks
    // of indent and one of body, and the block is written back unchanged.
    const Case cases[] = {
        {"with a body", TwiceBlock("@Result := $a * 2"), true,
         "Function Twice ($a Number) : Number\r\n  @Result := $a * 2\r\nEndFunction"},
        {"without a body", TwiceBlock(" "), false, "Function Twice ($a Number) : Number\r\n   \r\nEndFunction"},
    };
    for (const Case& c : cases) {
        TScriptMacroEngine engine;
        TByteReader in(c.block);
        ASSERT_EQ(in.U8(), ProcedureBlockTag) << c.name;
        TProcedureInfo proc;
        ASSERT_TRUE(proc.Read(in, engine)) << c.name;
        EXPECT_TRUE(in.AtEnd()) << c.name;
        EXPECT_EQ(proc.piName, QStringLiteral("Twice")) << c.name;
        EXPECT_EQ(proc.piReturnType, vkNumber) << c.name;
        ASSERT_EQ(proc.piParams.Count(), 1) << c.name;
        EXPECT_EQ(proc.piParams.GetItem(0)->Name, QStringLiteral("$a")) << c.name;
        EXPECT_EQ(proc.piParams.GetItem(0)->VarType, vkNumber) << c.name;
        EXPECT_EQ(bool(proc.piMacro), c.body) << c.name;
        EXPECT_EQ(proc.Decode(), c.decoded) << c.name;

        TProcedureList library;
        library.Add(std::make_unique<TProcedureInfo>());
        // Writing from an assigned copy shows that Assign carries over everything the block holds,
        // the blank body included.
        library.GetItem(0)->Assign(proc);
        QByteArray written;
        TByteWriter out(written);
        EXPECT_TRUE(library.Write(out)) << c.name;
        EXPECT_EQ(written, c.block) << c.name;
    }
}

TEST(MacroBlock, BrokenProcedureBlocks)
{
    // Without the tag byte, as Read expects it. The block is 37 bytes long, and its last 20 are
    // the body field: 2 for the length, 17 of text and the 0 byte.
    const QByteArray whole = TwiceBlock("@Result := $a * 2").mid(1);
    struct Case {
        const char* name;
        QByteArray data;
        bool ok;
        QString reason;
    };
    // A length or count is checked against the bytes left, so 65535 parameters are refused at
    // once. The body without its 0 byte is not broken: its length is changed from 18 to 17 to
    // match, and the text reads whole. An empty reason means that the message is not compared.
    const Case cases[] = {
        {"name past the data", QByteArray("\x09\x00Twi", 5), false,
         "procedure name of 9 bytes runs past the data"},
        {"count cut short", Field("Twice") + '\x01', false, {}},
        {"more parameters than bytes", Field("Twice") + QByteArray("\xFF\xFF", 2) + Field("$a") + char(2), false,
         "65535 procedure parameters run past the data"},
        {"parameter name past the data",
         Field("Twice") + QByteArray("\x02\x00", 2) + Field("$a") + char(2) + QByteArray("\x40\x00", 2) + char(2) +
             char(2) + Field("x"),
         false, "parameter name of 64 bytes runs past the data"},
        {"body past the data", whole.left(whole.size() - 3), false,
         "procedure body of 18 bytes runs past the data"},
        {"return kind missing", Field("Twice") + QByteArray("\x00\x00", 2), false, {}},
        {"body without its 0 byte", whole.left(whole.size() - 1).replace(whole.size() - 20, 1, "\x11"), true, {}},
        {"whole", whole, true, {}},
    };
    for (const Case& c : cases) {
        TScriptMacroEngine engine;
        TByteReader in(c.data);
        TProcedureInfo proc;
        EXPECT_EQ(proc.Read(in, engine), c.ok) << c.name;
        EXPECT_EQ(in.Ok(), c.ok) << c.name;
        // Even after a failed read the position has to stay within the data.
        EXPECT_LE(in.Pos(), in.Size()) << c.name;
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(in.FailReason(), c.reason) << c.name;
        }
        if (c.ok) {
            EXPECT_EQ(proc.Decode(),
                      QStringLiteral("Function Twice ($a Number) : Number\r\n  @Result := $a * 2\r\n"
                                     "EndFunction"))
                << c.name;
        }
    }
}

TEST(MacroBlock, TextsBeyondTheLengthFieldAreRefused)
{
    TProcedureList library;
    // The length field holds at most 65535, so 70000 characters cannot fit.
    TProcedureInfo* proc = library.AddProcedure(QStringLiteral("Sub ") + QString(70000, u'N'));
    ASSERT_TRUE(proc);
    QByteArray written;
    TByteWriter out(written);
    EXPECT_FALSE(library.Write(out)) << "a name longer than its field is not stored whole";

    // What was written still reads: the cut name, no parameters, no body.
    TScriptMacroEngine engine;
    TByteReader in(written);
    in.U8();
    TProcedureInfo back;
    EXPECT_TRUE(back.Read(in, engine));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back.piName, QString());
    EXPECT_FALSE(back.piMacro);

    // Characters above 255 count as their escapes.
    TScriptMacroEngine lines;
    // U+1EC7 is written as &#7879#, which is 7 bytes, so 10000 of them take 70000 and overflow the
    // field although the character count alone would fit.
    auto script = lines.ParseMacroText(QString(10000, QChar(0x1EC7)).prepend(QStringLiteral("Show \"")));
    ASSERT_TRUE(script);
    QByteArray block;
    TByteWriter blockOut(block);
    EXPECT_FALSE(script->Write(blockOut, 1));
    // The tag, a two-byte length and the 0 byte of an empty text.
    EXPECT_EQ(block.size(), 1 + 2 + 1) << "a one-line text that does not fit is stored empty";
}

}  // namespace
}  // namespace kv
