/*
 * Turns a typed key or a chosen letter into the accented letters to offer, by searching a constant
 * table for an exact, case-sensitive match.
 */
#include "widgets/controls/accent_rows.h"

#include <QStringView>
#include <iterator>

namespace kv {

namespace {

// What opens a row, and the row's letters, one accent key apiece.
struct TRow {
    const char16_t* Key;
    const char16_t* Letters;
};

// The key must equal the whole row key: "a" opens a row, "ab" does not. Each UTF-16 unit of
// Letters becomes one entry, so every letter in a table must be a single precomposed character.
QStringList Lookup(const TRow* table, size_t size, QStringView key)
{
    for (size_t i = 0; i < size; ++i) {
        if (QStringView(table[i].Key) != key)
            continue;
        QStringList keys;
        for (QChar ch : QStringView(table[i].Letters))
            keys.append(QString(ch));
        return keys;
    }
    return {};
}

}  // namespace

QStringList AccentRowFor(const QString& typed)
{
    static const TRow rows[] = {
        {u"a", u"ăâáàảãạ"}, {u"e", u"êéèẻẽẹ"}, {u"i", u"íìỉĩị"},   {u"o", u"ôơóòỏõọ"}, {u"u", u"ưúùủũụ"},
        {u"y", u"ýỳỷỹỵ"},   {u"d", u"đ"},      {u"A", u"ĂÂÁÀẢÃẠ"}, {u"E", u"ÊÉÈẺẼẸ"},  {u"I", u"ÍÌỈĨỊ"},
        {u"O", u"ÔƠÓÒỎÕỌ"}, {u"U", u"ƯÚÙỦŨỤ"}, {u"Y", u"ÝỲỶỸỴ"},   {u"D", u"Đ"},
    };
    return Lookup(rows, std::size(rows), typed);
}

QStringList ToneRowFor(QChar chosen)
{
    // Only the lower-case letters open a second row.
    static const TRow rows[] = {
        {u"â", u"ấầẩẫậ"}, {u"ă", u"ắằẳẵặ"}, {u"ê", u"ếềểễệ"}, {u"ô", u"ốồổỗộ"}, {u"ơ", u"ớờởỡợ"}, {u"ư", u"ứừửữự"},
    };
    // The view points at the parameter itself, which outlives the call, and the returned strings
    // are copies.
    return Lookup(rows, std::size(rows), QStringView(&chosen, 1));
}

}  // namespace kv
