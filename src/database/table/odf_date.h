#pragma once

#include <QDate>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace kv {

// The 4 bytes of a date field: year, month, day. Read as one little-endian
// 32-bit value the year is bits 0-15, the month 16-23 and the day 24-31;
// routines that take a "packed" date use that value. A date that names no
// day of the calendar converts to a null QDate, never to an error.
struct TODFDate {
    uint16_t Year = 0;
    uint8_t Month = 0;
    uint8_t Day = 0;

    static TODFDate FromPacked(uint32_t packed);
    uint32_t Packed() const;

    bool IsValidDate() const;
    // year * 65536 + month * 256 + day: sorts by date, unlike the stored order.
    int32_t ToInt() const;
    static QDate FromInt(int32_t data);
    QDate ToDate() const;
    // A null date, or one outside the years 1..65535, stores the empty date.
    void FromDate(const QDate& value);
    // "05 Jan 2024"; empty for an invalid date.
    QString ToString() const;

    friend bool operator==(const TODFDate&, const TODFDate&) = default;
};

QDate ODFDateToDateTime(uint32_t packed);
uint32_t DateTimeToODFDate(const QDate& value);
// The display text of date fields: month-day-year, "03-07-2024", the parts
// zero-padded to 2, 2 and 4 digits whether or not they name a day.
QString ODFDateToText(uint32_t packed);
// month/day/year; a year of fewer than 3 characters is in today's century.
// A text with fewer than two "/" or a part that is not a whole number gives
// date 0 (30 Dec 1899, the day that counts as 0); numbers that name no day
// give a null date.
QDate ODFTextToDate(QStringView text);

}  // namespace kv
