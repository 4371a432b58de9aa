/*
 * Turns region texts into a list of timed spans. Each text with a colon and a later dash is
 * parsed, its region is renamed to a fixed-width key, and the keys are sorted so that repeated
 * times can be skipped. Optimize then drops spans that enclose another one, although their regions
 * keep the new name.
 */
#include "exercises/models/sentences/read_along_marks.h"

#include "exercises/models/base/data_text.h"
#include "exercises/models/sentences/sentence_list.h"

#include <algorithm>

namespace kv {

namespace {

// A time of a read-along span: decimal digits only, as the data writes them.
bool SpanTime(QStringView text, uint32_t& value)
{
    bool ok = false;
    value = text.trimmed().toUInt(&ok, 10);
    return ok;
}

}  // namespace

std::unique_ptr<TSentenceList> SentencesFromMarks(const std::vector<TReadAlongMark>& marks, QStringView what)
{
    struct TSpan {
        QString Key;
        uint32_t Start, End;
    };
    std::vector<TSpan> spans;
    for (const TReadAlongMark& mark : marks) {
        const QStringView text(mark.Text);
        const qsizetype colon = text.indexOf(u':');
        // Searching from behind the colon keeps a dash in the prefix from being taken for the
        // separator.
        const qsizetype dash = colon >= 0 ? text.indexOf(u'-', colon + 1) : -1;
        if (dash < 0)
            continue;
        uint32_t start = 0, end = 0;
        if (!SpanTime(text.mid(colon + 1, dash - colon - 1), start) || !SpanTime(text.mid(dash + 1), end)) {
            qCWarning(lcExercises).noquote()
                << QStringLiteral("%1 %2 \"%3\": no whole-number times, so no read-along span")
                       .arg(what.toString())
                       .arg(mark.Number)
                       .arg(mark.Text);
            continue;
        }
        // Padding makes text order follow time order up to seven digits: 500 and 12000 become
        // 0000500 and 0012000, while unpadded "12000" would sort before "500".
        const QString key = QStringLiteral("%1-%2").arg(start, 7, 10, QChar(u'0')).arg(end, 7, 10, QChar(u'0'));
        mark.Rename(QStringLiteral("0:") + key);
        spans.push_back({key, start, end});
    }
    std::stable_sort(spans.begin(), spans.end(), [](const TSpan& a, const TSpan& b) { return a.Key < b.Key; });
    auto list = std::make_unique<TSentenceList>();
    for (size_t i = 0; i < spans.size(); ++i) {
        // Sorting has put equal keys side by side, so a look at the predecessor finds every
        // repeat.
        if (i > 0 && spans[i].Key == spans[i - 1].Key)
            continue;
        auto sentence = std::make_unique<TWaveSentence>();
        sentence->WaveStart = spans[i].Start;
        sentence->WaveEnd = spans[i].End;
        sentence->Content = QStringLiteral("0:") + spans[i].Key;
        list->Add(std::move(sentence));
    }
    list->Optimize();
    return list;
}

}  // namespace kv
