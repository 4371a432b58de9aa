// The seed files of the equation fuzz entry points, read and written back in
// all three stored forms. What the writers make of them is kept beside them
// (tests/data/equation_written), so a change to how a kind lists its fields
// cannot move one byte of any stored form unnoticed.

#include "canvas/canvas_font.h"
#include "canvas/equation/equation.h"
#include "canvas/equation/kinds/equation_kinds_support.h"
#include "platform/byte_reader.h"
#include "platform/byte_writer.h"
#include "test_support.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace kv {
namespace {

// The first byte names the form, as the fuzz entry points read it.
bool ReadSeed(const QByteArray& file, TEquation& row, TCanvasFont& font)
{
    const QByteArray body = file.mid(1);
    switch (file.isEmpty() ? -1 : file[0]) {
    case 0: return row.LoadFromBuffer(body, &font);
    case 1: {
        TByteReader r(body);
        return row.Read(r) && r.AtEnd();
    }
    case 2: {
        const QString text = QString::fromLatin1(body);
        qsizetype index = 0;
        return row.ImportFrom(text, index) && index == text.size();
    }
    default: return false;
    }
}

// The buffer form, the stream form and the text form, one after the other.
QByteArray AllForms(TEquation& row, const TCanvasFont& font)
{
    QByteArray bytes = row.SaveToBuffer(font);
    TByteWriter w(bytes);
    row.Write(w);
    QString text;
    qsizetype at = 0;
    EXPECT_TRUE(row.ExportTo(text, at));
    return bytes + text.toLatin1();
}

TEST(EquationFixtures, EverySeedIsWrittenBackAsBeforeInEveryForm)
{
    for (const char* name : {"equation_buffer/buffer_three_kinds.bin", "equation_buffer/stream_two_kinds.bin",
                             "equation_buffer/text_three_kinds.bin", "equation_kinds/buffer_every_kind.bin",
                             "equation_kinds/stream_every_kind.bin", "equation_kinds/text_every_kind.txt"}) {
        TEquation row;
        TCanvasFont font;
        ASSERT_TRUE(ReadSeed(test::DataFile(QString::fromLatin1(name)), row, font)) << name;
        EXPECT_GT(row.Count(), 0) << name;
        const QString written =
            QStringLiteral("equation_written/") + QFileInfo(QString::fromLatin1(name)).baseName();
        EXPECT_EQ(AllForms(row, font), test::DataFile(written)) << name;
    }
}

}  // namespace
}  // namespace kv
