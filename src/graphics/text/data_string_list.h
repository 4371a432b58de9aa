#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <vector>

namespace kv {

struct TDataStringItem {
    QString valueString;
    int32_t valueData = 0;
};

// A list of string and integer pairs, searched and sorted under the user's
// locale collation; case-blind unless CaseSensitive is set.
class TDataStringList {
public:
    void Clear() { List.clear(); }
    int Count() const { return int(List.size()); }

    void Add(const QString& text) { AddData(text, 0); }
    void AddData(const QString& text, int32_t data);
    // An index outside the list is ignored by the setters and Delete and
    // gives "" or 0 from the getters.
    void Delete(int index);
    QString Items(int index) const;
    void SetItems(int index, const QString& text);
    int32_t Data(int index) const;
    void SetData(int index, int32_t data);
    // Both indexes must be inside the list.
    void ExchangeItems(int i, int j);

    int IndexOf(QStringView text) const;
    bool Contains(QStringView text) const { return IndexOf(text) >= 0; }
    // Binary search of a list sorted by Sort. index becomes the first equal
    // item or where text would be inserted; the result tells whether an equal
    // item exists.
    bool Find(QStringView text, int& index) const;
    // Quicksort with the middle item as pivot; equal strings may change order.
    void Sort();

    // Takes the case setting and copies of the items of source.
    void Assign(const TDataStringList& source);

    bool CaseSensitive() const { return FCaseSensitive; }
    void SetCaseSensitive(bool value) { FCaseSensitive = value; }

    // The strings joined by CR LF; setting it replaces the items by the
    // lines of the text, each with datum 0.
    QString Text() const;
    void SetText(QStringView text);

private:
    bool ValidIndex(int index) const { return index >= 0 && index < Count(); }
    int Compare(QStringView a, QStringView b) const;
    void QuickSort(int lo, int hi);

    std::vector<TDataStringItem> List;
    bool FCaseSensitive = false;
};

}  // namespace kv
