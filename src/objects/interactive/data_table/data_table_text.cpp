/*
 * Turns a table into its text and back. Text writes the header and then lets RowText number and
 * escape each row's cells. SetTable cuts the text into lines, takes the first as the header and
 * hands later ones to ReadRow, which fills a row from NewRow. Columns must therefore be in place
 * before a row is read, since they decide how many cells it has and what they start with.
 */
#include "objects/interactive/data_table/data_table_text.h"

#include <algorithm>

namespace kv {
namespace {

constexpr QChar Esc = QChar(0x1B);
constexpr QChar Mark = QChar(0x01);

bool IsLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n' || c == Esc;
}

// Each line of text, cut at ESC, CR, LF or CR LF; blank ones too.
template <typename Read> void ForEachTableLine(QStringView text, Read read)
{
    qsizetype start = 0;
    // Runs one past the end so that a last line without a break is read too. Empty text gives one
    // blank line, and text ending in ESC gives a blank one last.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !IsLineBreak(text[i]))
            continue;
        read(text.sliced(start, i - start));
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
}

bool IsBlankLine(QStringView line)
{
    return line.trimmed().isEmpty();
}

}  // namespace

QString EscapeCellText(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Tested before the lone CR, or the pair would be written as two marks.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            escaped += Mark + QLatin1Char('_');
            ++i;
        } else if (c == u'\r') {
            escaped += Mark + QLatin1Char('r');
        } else if (c == u'\n') {
            escaped += Mark + QLatin1Char('n');
        } else if (c == u'\\') {
            // A plain backslash would start a new entry when ReadRow splits the line.
            escaped += Mark + QLatin1Char('^');
        } else if (c == Esc) {
            escaped += Mark + QLatin1Char('e');
        } else if (c == Mark) {
            escaped += Mark + QLatin1Char('1');
        } else {
            escaped += c;
        }
    }
    return escaped;
}

QString UnescapeCellText(QStringView text)
{
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // 0 stands for no escape. An unknown pair also takes the default branch, whose continue
        // skips the extra ++i, so 0x01 is kept and the next character is read on its own.
        const char16_t next = c == Mark && i + 1 < text.size() ? text[i + 1].unicode() : 0;
        switch (next) {
        case u'_': plain += QStringLiteral("\r\n"); break;
        case u'r': plain += u'\r'; break;
        case u'n': plain += u'\n'; break;
        case u'^': plain += u'\\'; break;
        case u'e': plain += Esc; break;
        case u'1': plain += Mark; break;
        default: plain += c; continue;
        }
        ++i;
    }
    return plain;
}

TRowDataContent TDataTableContent::NewRow() const
{
    TRowDataContent row;
    row.FData.reserve(Columns.size());
    for (const TDataColumnInfo& column : Columns) {
        const bool number = column.FType == dcNumber;
        row.FData.push_back({number ? QStringLiteral("0") : QString(), number ? dcNumber : dcText});
    }
    return row;
}

TRowDataContent TDataTableContent::ReadRow(QStringView line) const
{
    // Cells the line does not name keep their new value, "0" or empty.
    TRowDataContent row = NewRow();
    for (const QStringView entry : line.tokenize(u'\\')) {
        // The first equals sign ends the number, so "2=a=b" sets cell 2 to "a=b".
        const qsizetype equals = entry.indexOf(u'=');
        if (equals < 0)
            continue;
        bool ok = false;
        const int cell = entry.first(equals).toInt(&ok);
        // Cells count from 1; 0 or a number past the columns is ignored, and of two entries for
        // one cell the later wins.
        if (ok && cell >= 1 && size_t(cell) <= row.FData.size())
            row.FData[size_t(cell - 1)].valueString = UnescapeCellText(entry.sliced(equals + 1));
    }
    return row;
}

QString TDataTableContent::RowText(const TRowDataContent& row)
{
    QString text;
    for (size_t i = 0; i < row.FData.size(); ++i)
        text += u'\\' + QString::number(i + 1) + u'=' + EscapeCellText(row.FData[i].valueString);
    return text;
}

QString TDataTableContent::Text() const
{
    if (Columns.empty())
        return {};
    QString text;
    for (size_t i = 0; i < Columns.size(); ++i) {
        text += u'\\' + QString::number(i + 1);
        text += Columns[i].FType == dcNumber ? u"=0:" : u"=1:";
        text += Columns[i].FName;
    }
    text += Esc;
    for (const TRowDataContent& row : Rows)
        text += RowText(row) + Esc;
    return text;
}

bool TDataTableContent::SetTable(QStringView text)
{
    Columns.clear();
    Rows.clear();
    bool header = true;
    bool whole = true;
    ForEachTableLine(text, [&](QStringView line) {
        if (header) {
            header = false;
            // Each column's entry is looked for after the previous one's name,
            // so the header is read once through.
            qsizetype from = 0;
            // "\1=0:Age\2=1:Name" gives a number column Age and a text column Name; the first
            // number not found ends the header.
            for (int i = 1;; ++i) {
                const QString tag = u'\\' + QString::number(i) + u'=';
                const qsizetype at = line.indexOf(tag, from);
                if (at < 0)
                    break;
                const qsizetype type = at + tag.size();
                from = type;
                const qsizetype colon = line.indexOf(u':', from);
                if (colon < 0)
                    continue;
                qsizetype end = line.indexOf(u'\\', colon + 1);
                if (end < 0)
                    end = line.size();
                const bool number = type < line.size() && line[type] == u'0';
                Columns.push_back({number ? uint8_t(dcNumber) : uint8_t(dcText),
                                   line.sliced(colon + 1, end - colon - 1).toString()});
                from = end;
            }
            return;
        }
        // The blank piece after the closing ESC is no row. The line loop cannot be stopped, so
        // once a row was dropped the remaining lines pass here unread.
        if (IsBlankLine(line) || !whole)
            return;
        // With 2 columns 131072 rows fit and the next is dropped. Without columns a row counts as
        // one cell, so the number of rows stays bounded.
        if ((Rows.size() + 1) * std::max<size_t>(Columns.size(), 1) > MaxCells) {
            whole = false;
            return;
        }
        Rows.push_back(ReadRow(line));
    });
    return whole;
}

}  // namespace kv
