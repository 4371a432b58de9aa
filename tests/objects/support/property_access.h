#pragma once

#include "graphics/text/data_string_list.h"
#include "scene/object/dg_obj_base.h"
#include "scene/object/property_names.h"

#include <QString>
#include <cstdint>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace kv::test {

// A script's write and read of a property by number.
inline void Set(TDGObjBase& o, uint16_t number, double value, const QString& text = {})
{
    o.SetValue(number, value, text, nullptr);
}

inline double Number(TDGObjBase& o, uint16_t number)
{
    double value = 0;
    QString text;
    TDGObjBase* obj = nullptr;
    o.GetValue(number, value, text, obj);
    return value;
}

// What a script reads as text.
inline QString TextOf(TDGObjBase& o, uint16_t number)
{
    double value = 0;
    QString text;
    TDGObjBase* obj = nullptr;
    o.GetValue(number, value, text, obj);
    return text;
}

// Each number has the name of its entry in the property-name table.
inline void ExpectPropertyNames(std::initializer_list<std::pair<uint16_t, const char16_t*>> names)
{
    for (const auto& [number, name] : names)
        EXPECT_EQ(PropertyName(number), QStringView(name)) << number;
}

// The numbers a kind offers scripts end with these, in this order.
inline void ExpectOffersLast(TDGObjBase& o, std::initializer_list<int32_t> last)
{
    TDataStringList list;
    o.GetPropsToList(list);
    const int n = int(last.size());
    ASSERT_GE(list.Count(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(list.Data(list.Count() - n + i), std::data(last)[i]) << i;
}

// A new object of kind T, changed by change, and what property number reads then.
template <typename T, typename Change>
void ExpectReadsAfter(const char* name, uint16_t number, double expected, Change&& change)
{
    T o;
    change(o);
    EXPECT_FLOAT_EQ(float(Number(o, number)), float(expected)) << name;
}

// A script's write of a property, and what the property reads afterwards.
struct TWriteCase {
    const char* Name;
    uint16_t Number;
    double Value;
    double Expected;
};

template <typename T> void ExpectWritesRead(std::initializer_list<TWriteCase> cases)
{
    for (const TWriteCase& c : cases)
        ExpectReadsAfter<T>(c.Name, c.Number, c.Expected, [&c](T& o) { Set(o, c.Number, c.Value); });
}

// A property-text line read, and what property Number reads afterwards.
struct TTextCase {
    const char* Name;
    const char* Key;
    const char* Value;
    uint16_t Number;
    double Expected;
};

template <typename T> void ExpectTextReads(std::initializer_list<TTextCase> cases)
{
    for (const TTextCase& c : cases) {
        ExpectReadsAfter<T>(c.Name, c.Number, c.Expected, [&c](T& o) {
            o.SetPropFromText(QString::fromUtf8(c.Key), QString::fromUtf8(c.Value));
        });
    }
}

}  // namespace kv::test
