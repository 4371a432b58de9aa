/*
 * Converts the stored 4-byte date to and from its packed value, a sortable integer, QDate and
 * text. The free functions let callers that hold only a packed value go through TODFDate, while
 * ODFTextToDate parses display input straight to a QDate.
 */
#include "database/table/odf_date.h"

#include "database/formula/table_text.h"
#include "platform/date_number.h"

namespace kv {

TODFDate TODFDate::FromPacked(uint32_t packed)
{
    // 0x050107E8 gives year 0x07E8 = 2024, month 1 and day 5.
    return {uint16_t(packed & 0xFFFF), uint8_t(packed >> 16), uint8_t(packed >> 24)};
}

uint32_t TODFDate::Packed() const
{
    return uint32_t(Year) | uint32_t(Month) << 16 | uint32_t(Day) << 24;
}

bool TODFDate::IsValidDate() const
{
    return Year >= 1 && Year <= 9999 && QDate::isValid(Year, Month, Day);
}

int32_t TODFDate::ToInt() const
{
    // 5 Jan 2024 gives 2024 * 65536 + 256 + 5 = 132645125.
    return int32_t(Year) * 65536 + Month * 256 + Day;
}

QDate TODFDate::FromInt(int32_t data)
{
    return TODFDate{uint16_t(data >> 16), uint8_t(data >> 8), uint8_t(data)}.ToDate();
}

QDate TODFDate::ToDate() const
{
    return IsValidDate() ? QDate(Year, Month, Day) : QDate();
}

void TODFDate::FromDate(const QDate& value)
{
    if (!value.isValid() || value.year() < 1 || value.year() > 65535) {
        *this = {};
        return;
    }
    *this = {uint16_t(value.year()), uint8_t(value.month()), uint8_t(value.day())};
}

QString TODFDate::ToString() const
{
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The test also keeps the month index below within 0 to 11.
    if (!IsValidDate())
        return {};
    return IntToZeroStr(Day, 2) + u' ' + QLatin1StringView(months[Month - 1]) + u' ' + QString::number(Year);
}

QDate ODFDateToDateTime(uint32_t packed)
{
    return TODFDate::FromPacked(packed).ToDate();
}

uint32_t DateTimeToODFDate(const QDate& value)
{
    TODFDate date;
    date.FromDate(value);
    return date.Packed();
}

QString ODFDateToText(uint32_t packed)
{
    const TODFDate d = TODFDate::FromPacked(packed);
    return IntToZeroStr(d.Month, 2) + u'-' + IntToZeroStr(d.Day, 2) + u'-' + IntToZeroStr(d.Year, 4);
}

QDate ODFTextToDate(QStringView text)
{
    const QDate zero = NumberToDate(0);
    const qsizetype first = text.indexOf(u'/');
    const qsizetype second = first < 0 ? -1 : text.indexOf(u'/', first + 1);
    if (second < 0)
        return zero;
    bool okMonth = false, okDay = false, okYear = false;
    const int month = text.first(first).toInt(&okMonth);
    const int day = text.sliced(first + 1, second - first - 1).toInt(&okDay);
    const QStringView yearText = text.sliced(second + 1);
    int year = yearText.toInt(&okYear);
    if (!okMonth || !okDay || !okYear)
        return zero;
    // In the 2000s "24" becomes 2024, while "024" has three characters and stays year 24.
    if (yearText.size() < 3)
        year += QDate::currentDate().year() / 100 * 100;
    // QDate takes years outside this range, so the limit that IsValidDate sets is repeated here.
    if (year < 1 || year > 9999)
        return {};
    return QDate(year, month, day);
}

}  // namespace kv
