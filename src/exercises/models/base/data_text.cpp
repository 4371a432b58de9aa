/*
 * Gives the exercise models bounded pieces of their data text: the whole text is cut first, then
 * split into lines, and items and numbers are taken from those. Input that is too long or
 * unreadable is cut or replaced by a fallback, with a warning in the one log category defined
 * here.
 */
#include "exercises/models/base/data_text.h"

namespace kv {

Q_LOGGING_CATEGORY(lcExercises, "kv.exercises")

QStringView BoundedDataText(QStringView text, const char* model)
{
    if (text.size() <= MaxDataTextLength)
        return text;
    qCWarning(lcExercises).noquote() << QStringLiteral("%1: the data text of %2 characters is cut to %3")
                                            .arg(QLatin1String(model))
                                            .arg(text.size())
                                            .arg(MaxDataTextLength);
    return text.left(MaxDataTextLength);
}

QString DataItemText(QStringView text, const char* model)
{
    if (text.size() <= MaxItemTextLength)
        return text.toString();
    qCWarning(lcExercises).noquote() << QStringLiteral("%1: a text of %2 characters is cut to %3")
                                            .arg(QLatin1String(model))
                                            .arg(text.size())
                                            .arg(MaxItemTextLength);
    return text.left(MaxItemTextLength).toString();
}

// The lines are views into the text, which must outlive them. The second half of the loop
// condition allows one more round at the end for a last line without a break. "a", CR LF, CR LF,
// "b" gives "a", an empty line and "b".
QList<QStringView> DataLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size() || start < text.size(); ++i) {
        if (i < text.size() && text[i] != u'\r' && text[i] != u'\n')
            continue;
        lines.append(text.mid(start, i - start));
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return lines;
}

bool RoomForDataItem(qsizetype count, const char* model, const char* what)
{
    if (count < MaxDataItems)
        return true;
    // Logged at exactly the limit, so a caller that keeps asking with a higher count is refused
    // without another message.
    if (count == MaxDataItems)
        qCWarning(lcExercises).noquote() << QStringLiteral("%1: only the first %2 %3 are read")
                                                .arg(QLatin1String(model))
                                                .arg(MaxDataItems)
                                                .arg(QLatin1String(what));
    return false;
}

// " 3 " reads as 3, while "3x" or a number too large for an int fails in toInt and gives the
// fallback. The fallback itself is not checked against lo and hi.
int DataNumber(QStringView field, int fallback, int lo, int hi, const char* model, const char* what)
{
    const QStringView text = field.trimmed();
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok && value >= lo && value <= hi)
        return value;
    qCWarning(lcExercises).noquote() << QStringLiteral("%1: %2 \"%3\" is not a number from %4 to %5; %6 is taken")
                                            .arg(QLatin1String(model), QLatin1String(what),
                                                 text.left(40).toString())
                                            .arg(lo)
                                            .arg(hi)
                                            .arg(fallback);
    return fallback;
}

}  // namespace kv
