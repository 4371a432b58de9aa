#include "graphics/text/data_string_list.h"

#include <utility>

namespace kv {

void TDataStringList::AddData(const QString& text, int32_t data)
{
    List.push_back({text, data});
}

void TDataStringList::Delete(int index)
{
    if (ValidIndex(index))
        List.erase(List.begin() + index);
}

QString TDataStringList::Items(int index) const
{
    return ValidIndex(index) ? List[size_t(index)].valueString : QString();
}

void TDataStringList::SetItems(int index, const QString& text)
{
    if (ValidIndex(index))
        List[size_t(index)].valueString = text;
}

int32_t TDataStringList::Data(int index) const
{
    return ValidIndex(index) ? List[size_t(index)].valueData : 0;
}

void TDataStringList::SetData(int index, int32_t data)
{
    if (ValidIndex(index))
        List[size_t(index)].valueData = data;
}

void TDataStringList::ExchangeItems(int i, int j)
{
    std::swap(List.at(size_t(i)), List.at(size_t(j)));
}

int TDataStringList::Compare(QStringView a, QStringView b) const
{
    // Case-blind comparison folds both sides and then collates, so strings
    // that differ only in case compare equal.
    if (FCaseSensitive)
        return QString::localeAwareCompare(a, b);
    return QString::localeAwareCompare(a.toString().toCaseFolded(), b.toString().toCaseFolded());
}

int TDataStringList::IndexOf(QStringView text) const
{
    for (int i = 0; i < Count(); ++i)
        if (Compare(List[size_t(i)].valueString, text) == 0)
            return i;
    return -1;
}

bool TDataStringList::Find(QStringView text, int& index) const
{
    // Goes on after a hit, so index ends at the first of several equal items.
    bool found = false;
    int lo = 0, hi = Count() - 1;
    while (lo <= hi) {
        const int i = lo + (hi - lo) / 2;
        const int c = Compare(List[size_t(i)].valueString, text);
        if (c < 0) {
            lo = i + 1;
        } else {
            hi = i - 1;
            if (c == 0)
                found = true;
        }
    }
    index = lo;
    return found;
}

void TDataStringList::Sort()
{
    if (Count() > 1)
        QuickSort(0, Count() - 1);
}

void TDataStringList::QuickSort(int lo, int hi)
{
    // Each pass partitions [lo, hi] around its middle item. The two parts are
    // sorted independently, so sorting the smaller one by recursion and the
    // larger one in the loop gives the same order as any other sequence while
    // keeping the stack shallow on adversarial lists.
    while (lo < hi) {
        int i = lo, j = hi, p = lo + (hi - lo) / 2;
        do {
            while (Compare(List[size_t(i)].valueString, List[size_t(p)].valueString) < 0)
                ++i;
            while (Compare(List[size_t(j)].valueString, List[size_t(p)].valueString) > 0)
                --j;
            if (i <= j) {
                if (i != j)
                    ExchangeItems(i, j);
                // The pivot is compared by position, so follow it when it moves.
                if (p == i)
                    p = j;
                else if (p == j)
                    p = i;
                ++i;
                --j;
            }
        } while (i <= j);
        if (j - lo < hi - i) {
            QuickSort(lo, j);
            lo = i;
        } else {
            QuickSort(i, hi);
            hi = j;
        }
    }
}

void TDataStringList::Assign(const TDataStringList& source)
{
    if (&source == this)
        return;
    FCaseSensitive = source.FCaseSensitive;
    List = source.List;
}

QString TDataStringList::Text() const
{
    QString text;
    for (size_t i = 0; i < List.size(); ++i) {
        if (i > 0)
            text += u"\r\n";
        text += List[i].valueString;
    }
    return text;
}

void TDataStringList::SetText(QStringView text)
{
    // Lines end at CR, LF or CR LF; a final line break adds no empty line.
    List.clear();
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n')
            continue;
        AddData(text.mid(start, i - start).toString(), 0);
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        AddData(text.mid(start).toString(), 0);
}

}  // namespace kv
