#include "documents/model/editor_buffer.h"
#include "documents/model/editor_info.h"
#include "documents/model/hyper_links.h"
#include "documents/objects/editor_objects.h"
#include "graphics/text/char_refs.h"
#include "graphics/text/narrow_buffer.h"
#include "graphics/text/number_text.h"

#include <QStringList>
#include <algorithm>
#include <string>
#include <utility>

namespace kv {

namespace {

// A record's value ends at the first '>', so a '>' inside it (a link text
// may hold one) is written as its character reference, and '&' too, so that
// reading the references back gives every value exactly as it was.
QString EscapeTagValue(QStringView value)
{
    QString s;
    s.reserve(value.size());
    for (QChar c : value) {
        if (c == u'>' || c == u'&')
            s += QStringLiteral("&#%1#").arg(c.unicode());
        else
            s += c;
    }
    return s;
}

// The two numbers of a paragraph or end tag, "first:second".
std::pair<uint8_t, uint8_t> TagPair(QStringView value)
{
    const qsizetype colon = value.indexOf(u':');
    if (colon < 0)
        return {uint8_t(StrValueToInt(value)), 0};
    return {uint8_t(StrValueToInt(value.first(colon))), uint8_t(StrValueToInt(value.sliced(colon + 1)))};
}

QString TagText(char16_t letter, int first)
{
    return QStringLiteral("<%1%2>").arg(QChar(letter)).arg(first);
}

QString TagText(char16_t letter, int first, int second)
{
    return QStringLiteral("<%1%2:%3>").arg(QChar(letter)).arg(first).arg(second);
}

// What a markup text holds: the characters with their format bytes, the end
// pair included, and the text forms of its link records.
struct TParsedMarkup {
    std::u16string Text;
    std::vector<uint8_t> Formats;
    QStringList Objects;
    QStringList Links;
};

TParsedMarkup ParseFormatText(QStringView markup)
{
    TParsedMarkup parsed;
    bool ended = false;
    uint8_t current = 0;
    // Characters after the end pair belong to no text.
    const auto put = [&](char16_t c, uint8_t format) {
        if (ended)
            return;
        parsed.Text += c;
        parsed.Formats.push_back(format);
    };
    qsizetype i = 0;
    while (i < markup.size()) {
        if (markup[i] != u'<') {
            put(markup[i].unicode(), current);
            ++i;
            continue;
        }
        if (i + 1 == markup.size())
            break;
        const char16_t letter = markup[i + 1].unicode();
        if (letter == u'/' || letter == u'\\') {
            put(letter == u'/' ? u'<' : u'>', current);
            i += 3;
            continue;
        }
        if (!QStringView(u"fpejoh").contains(QChar(letter))) {
            ++i;  // the '<' is dropped and the letter read as text
            continue;
        }
        const qsizetype close = markup.indexOf(u'>', i + 2);
        if (close < 0)
            break;
        const QStringView value = markup.sliced(i + 2, close - i - 2);
        i = close + 1;
        switch (letter) {
        case u'f': current = uint8_t(StrValueToInt(value)); break;
        case u'p': {
            const auto [id, alignment] = TagPair(value);
            put(u'\r', id);
            put(u'\n', alignment);
            break;
        }
        case u'e': {
            const auto [id, alignment] = TagPair(value);
            put(0, id);
            put(0, alignment);
            ended = true;
            break;
        }
        case u'j': put(1, uint8_t(StrValueToInt(value))); break;
        case u'h': parsed.Links.append(DecodeCharRefs(value)); break;
        default:  // 'o'
            parsed.Objects.append(DecodeCharRefs(value));
            break;
        }
    }
    if (!ended) {
        put(0, 0);
        put(0, 0);
    }
    return parsed;
}

}  // namespace

QString TEditorBuffer::FormatText() const
{
    return BuildFormatText(true);
}

QString TEditorBuffer::BuildFormatText(bool records) const
{
    QString s;
    if (FTextLength > 0) {
        uint8_t current = FFormatBuffer[0];
        s = TagText(u'f', current);
        for (qsizetype i = 0; i <= FTextLength; ++i) {
            const char16_t c = FTextBuffer[size_t(i)];
            const uint8_t format = FFormatBuffer[size_t(i)];
            // A CR or LF that is not half of a pair stands for itself, so it
            // takes its byte from the font tags as a text character does.
            const bool pair = c == u'\r' && CharAt(i + 1) == u'\n';
            if (c != 0 && c != 1 && !pair && format != current) {
                s += TagText(u'f', format);
                current = format;
            }
            if (c == 0) {
                s += TagText(u'e', format, FormatByte(i + 1));
                break;
            }
            if (pair) {
                s += TagText(u'p', format, FormatByte(i + 1));
                ++i;
            } else if (c == 1) {
                s += TagText(u'j', format);
            } else if (c == u'<') {
                s += u"</>";
            } else if (c == u'>') {
                s += u"<\\>";
            } else {
                s += QChar(c);
            }
        }
    }
    if (!records)
        return s;
    const TEditorObjects& objects = *EditorInfo.eiObjects;
    for (int i = 0; i < objects.Count(); ++i)
        s += QStringLiteral("<o") + EscapeTagValue(objects.GetObject(i)->ObjectInfo().GetTextData()) + u'>';
    const THyperLinks& links = *EditorInfo.eiLinks;
    for (int i = 0; i < links.Count(); ++i)
        s += QStringLiteral("<h") + EscapeTagValue(links.GetItems(i)->GetTextData()) + u'>';
    return s;
}

bool TEditorBuffer::SetFormatText(QStringView markup)
{
    const TParsedMarkup parsed = ParseFormatText(BeforeNul(markup));
    // The characters and the end pair; the limit counts one NUL, as for an insertion.
    const qsizetype length = qsizetype(parsed.Text.size());
    if (FMaxSize > 0 && 2 * (length - 1) > qsizetype(FMaxSize))
        return false;
    Clear();
    SetBufferCapacity(length);
    std::copy(parsed.Text.cbegin(), parsed.Text.cend(), FTextBuffer.begin());
    std::copy(parsed.Formats.cbegin(), parsed.Formats.cend(), FFormatBuffer.begin());
    UpdateLength();
    for (const QString& object : parsed.Objects)
        EditorInfo.eiObjects->NewObjectFromText(object);
    for (const QString& link : parsed.Links)
        EditorInfo.eiLinks->NewLinkFromText(link);
    return true;
}

}  // namespace kv
