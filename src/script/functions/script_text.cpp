/*
 * Trims, replaces and looks up keys in script texts. Trimming works on views and copies nothing,
 * which ValueOfKey uses for both halves of a line; replacing builds a new text through
 * AppendCapped.
 */
#include "script/functions/script_text.h"

#include "graphics/text/case_fold.h"
#include "graphics/text/number_text.h"
#include "script/formula/text_limit.h"

namespace kv {

QStringView TrimmedView(QStringView text, bool leading, bool trailing)
{
    const auto blank = [](QChar c) { return c.unicode() <= u' '; };
    while (leading && !text.isEmpty() && blank(text.front()))
        text = text.sliced(1);
    while (trailing && !text.isEmpty() && blank(text.back()))
        text.chop(1);
    return text;
}

QString ReplaceText(const QString& text, const QString& old, const QString& with, Qt::CaseSensitivity cs)
{
    if (old.isEmpty())
        return text;
    QString out;
    qsizetype from = 0;
    // The search goes on behind the match in the source text, so inserted text is not searched
    // again: replacing "aa" by "b" in "aaa" gives "ba".
    for (qsizetype at = text.indexOf(old, 0, cs); at >= 0; at = text.indexOf(old, from, cs)) {
        AppendCapped(out, QStringView(text).sliced(from, at - from));
        AppendCapped(out, with);
        from = at + old.size();
        // Once the limit is reached the remaining matches could add nothing, so the search ends
        // here.
        if (out.size() >= MaxFormulaText)
            return out;
    }
    AppendCapped(out, QStringView(text).sliced(from));
    return out;
}

double ValueOfKey(QStringView text, QStringView key)
{
    qsizetype start = 0;
    // start may equal the length, which reads one last empty line; the step after it goes past the
    // length and ends the loop.
    while (start <= text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = text.sliced(start, end - start);
        const qsizetype equals = line.indexOf(u'=');
        // A line without "=" is passed over, and so is one with another key. The value runs from
        // the first "=", so a later "=" belongs to the value.
        if (equals >= 0 && SameTextIgnoringCase(TrimmedView(line.first(equals), true, true), key))
            return StrValueToFloatDef(TrimmedView(line.sliced(equals + 1), true, true), 0);
        // A CR LF pair ends one line.
        start = end + (end + 1 < text.size() && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
    }
    return 0;
}

}  // namespace kv
