#pragma once

#include <QString>
#include <QStringView>

namespace kv {

class TDataStringList;

// Scripts, formulas and animations name object properties, and a few values
// of the scene (the names beginning with "@"), by name; each name is turned
// into its number once, and from then on the property is read and written by
// number. A property's number is the 1-based position of its name in
// property_name_list.inc, which gives both the table of names and these
// numbers, each named after its property: pnXPos is 5, pnValue1 the number
// of "@Value1".
enum TPropertyNumber : int {
    pnNoProperty = 0,
#define KV_PROPERTY(name) pn##name,
#define KV_SCENE_VALUE(name) pn##name,
#include "scene/object/property_name_list.inc"
#undef KV_PROPERTY
#undef KV_SCENE_VALUE
    pnAfterLast
};

constexpr int PropertyNameCount = pnAfterLast - 1;

// The number of the name, ASCII case ignored ("xpos" is 5); 0 for a name
// that is not in the table, which no object answers.
int GetPropIndex(QStringView name);
// The name of a number, "" outside 1..PropertyNameCount.
QString PropertyName(int number);
// Appends the name of number to the list with the number as its datum, as
// the kinds list the properties they offer to scripts.
void AddPropertyName(TDataStringList& list, int number);

}  // namespace kv
