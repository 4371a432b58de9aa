// Dates as day numbers since 1899-12-30, the time of day as the fraction.

#include "platform/date_number.h"
#include "script/formula/formula_host.h"
#include "script/formula/function_names.h"
#include "script/functions/formula_functions.h"
#include "script/functions/function_call.h"

namespace kv {
namespace {

TValueKind Today(TFunctionCall& call)
{
    return call.Date(DateToNumber(call.Scene().CurrentDateTime().date()));
}

TValueKind Now(TFunctionCall& call)
{
    return call.Date(DateTimeToNumber(call.Scene().CurrentDateTime()));
}

// DATESTR and the parts of a date: a date number outside the years 1 to
// 9999 has no date and reads as the empty text or 0.
TValueKind OfOneDate(TFunctionCall& call)
{
    const TArgument d = call.Single();
    const QDate date = d.IsDate() ? NumberToDate(d.Value) : QDate();
    switch (call.Code()) {
    case fnDateStr: return call.Text(date.isValid() ? date.toString(u"dd-MM-yyyy") : QString());
    case fnDay: return call.Number(date.isValid() ? date.day() : 0);
    case fnMonth: return call.Number(date.isValid() ? date.month() : 0);
    case fnYear: return call.Number(date.isValid() ? date.year() : 0);
    default: return call.Number(date.isValid() ? date.dayOfWeek() % 7 + 1 : 0);  // fnDow: Sunday is 1
    }
}

// Day, month and year separated by "/", each read as a whole number (0 when
// it is not one); 0 for anything that names no date.
TValueKind StrDate(TFunctionCall& call)
{
    const TArgument s = call.Single();
    if (!s.IsText())
        return call.Date(0);
    int parts[3] = {};
    qsizetype start = 0;
    for (int i = 0; i < 3; ++i) {
        if (start > s.St.size())
            return call.Date(0);
        qsizetype end = s.St.indexOf(u'/', start);
        if (end < 0)
            end = s.St.size();
        parts[i] = QStringView(s.St).sliced(start, end - start).toInt();
        start = end + 1;
    }
    const QDate date(parts[2], parts[1], parts[0]);
    return call.Date(date.isValid() ? DateToNumber(date) : 0);
}

}  // namespace

void AddDateFunctions(TFormulaFunctionTable& table)
{
    table.Add({fnToday}, &Today);
    table.Add({fnNow}, &Now);
    table.Add({fnDateStr, fnDay, fnMonth, fnYear, fnDow}, &OfOneDate);
    table.Add({fnStrDate}, &StrDate);
}

}  // namespace kv
