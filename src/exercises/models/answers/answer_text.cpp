#include "exercises/models/answers/answer_text.h"

// The one case-folding routine of the program, which the script language's
// names use too, so that an answer check and a name lookup never disagree.
#include "graphics/text/case_fold.h"

namespace kv {

namespace {

struct TContraction {
    const char16_t* contraction;
    const char16_t* expansion;
};

// In this order: the first one found wins a step, so "he's" is met before
// the "'s" that would also match inside it. "i'll" and "we'll" have one
// expansion each: the will-future, never "shall".
const TContraction EnglishContractions[] = {
    {u"i'm", u"i am"},
    {u"you're", u"you are"},
    {u"we're", u"we are"},
    {u"he's", u"he is"},
    {u"she's", u"she is"},
    {u"it's", u"it is"},
    {u"they're", u"they are"},
    {u"i'll", u"i will"},
    {u"he'll", u"he will"},
    {u"she'll", u"she will"},
    {u"it'll", u"it will"},
    {u"we'll", u"we will"},
    {u"you'll", u"you will"},
    {u"they'll", u"they will"},
    {u"i've", u"i have"},
    {u"we've", u"we have"},
    {u"you've", u"you have"},
    {u"they've", u"they have"},
    {u"haven't", u"have not"},
    {u"hasn't", u"has not"},
    {u"hadn't", u"had not"},
    {u"what's", u"what is"},
    {u"where's", u"where is"},
    {u"that's", u"that is"},
    {u"amn't", u"am not"},
    {u"isn't", u"is not"},
    {u"aren't", u"are not"},
    {u"doesn't", u"does not"},
    {u"didn't", u"did not"},
    {u"shouldn't", u"should not"},
    {u"wouldn't", u"would not"},
    {u"'s", u" is"},
    {u"'m", u" am"},
    {u"can't", u"can not"},
    {u"cannot", u"can not"},
    {u"couldn't", u"could not"},
};

bool IsBlank(QChar c)
{
    return c.unicode() <= 0x20;
}

QStringView Trimmed(QStringView s)
{
    qsizetype from = 0, to = s.size();
    while (from < to && IsBlank(s[from]))
        ++from;
    while (to > from && IsBlank(s[to - 1]))
        --to;
    return s.mid(from, to - from);
}

bool IsDropped(char16_t c)
{
    switch (c) {
    case u'!':
    case u'"':
    case u'(':
    case u')':
    case u',':
    case u'.':
    case u':':
    case u';':
    case u'?':
    case u'[':
    case u']':
    case u'\u201C':
    case u'\u201D': return true;
    default: return false;
    }
}

// A separator of a number's parts: a decimal comma or point, a thousands
// separator, the colon of a time.
bool KeptBetweenDigits(char16_t c)
{
    return c == u',' || c == u'.' || c == u':';
}

// The first place of needle in s, letters compared without case; the
// needle holds small letters, so every fold of it is itself.
qsizetype IndexWithoutCase(QStringView s, QStringView needle)
{
    for (qsizetype at = 0; at + needle.size() <= s.size(); ++at) {
        if (SameTextIgnoringCase(s.mid(at, needle.size()), needle))
            return at;
    }
    return -1;
}

}  // namespace

QString StripAnswerPunctuation(QStringView s)
{
    const QStringView in = Trimmed(s);
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char16_t c = in[i].unicode();
        const bool last = i + 1 == in.size();
        if (c == u' ') {
            // The look-ahead is on the input: of a run of spaces the last one
            // stays, even where punctuation between them goes.
            if (last || in[i + 1] != u' ')
                out.append(QChar(c));
        } else if (KeptBetweenDigits(c) && i > 0 && !last && in[i - 1].isDigit() && in[i + 1].isDigit()) {
            out.append(QChar(c));
        } else if (IsDropped(c)) {
            continue;
        } else if (c == u'\u2018' || c == u'\u2019') {
            out.append(u'\'');
        } else {
            out.append(QChar(c));
        }
    }
    return Trimmed(out).toString();
}

QString ReplaceFirstContraction(QStringView s)
{
    for (const TContraction& pair : EnglishContractions) {
        const QStringView contraction(pair.contraction);
        const qsizetype at = IndexWithoutCase(s, contraction);
        if (at >= 0) {
            QString replaced = s.left(at).toString();
            replaced.append(QStringView(pair.expansion)).append(s.mid(at + contraction.size()));
            return replaced;
        }
    }
    return s.toString();
}

QString ExpandContractions(QStringView s)
{
    // Every step takes out one apostrophe or one "cannot", so this ends.
    QString text = s.toString();
    for (;;) {
        QString next = ReplaceFirstContraction(text);
        if (next == text)
            return text;
        text = std::move(next);
    }
}

bool SameAnswerText(QStringView answer, QStringView typed)
{
    if (answer.isEmpty() || typed.isEmpty())
        return false;
    const auto normal = [](QStringView text) {
        const QString composed = text.toString().normalized(QString::NormalizationForm_C);
        return Trimmed(ExpandContractions(StripAnswerPunctuation(composed))).toString();
    };
    return SameTextIgnoringCase(normal(answer), normal(typed));
}

}  // namespace kv
