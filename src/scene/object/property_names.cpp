#include "scene/object/property_names.h"

#include "graphics/text/case_fold.h"
#include "graphics/text/data_string_list.h"

#include <array>

namespace kv {
namespace {

// Views, so that a lookup, made for every member a script is parsed with,
// does not measure each name again.
constexpr std::array<QStringView, PropertyNameCount> PropertyNames = {
#define KV_PROPERTY(name) u"" #name,
#define KV_SCENE_VALUE(name) u"@" #name,
#include "scene/object/property_name_list.inc"
#undef KV_PROPERTY
#undef KV_SCENE_VALUE
};

}  // namespace

// Walks the table from the front and answers the first name that matches, so if a name stood there
// twice the lower number would win. The names stand in number order, not alphabetically, so a
// binary search would not work on this table. An unknown name costs a comparison with all 445
// entries.
int GetPropIndex(QStringView name)
{
    for (int i = 0; i < PropertyNameCount; ++i) {
        // XPos stands at index 4 and so has number 5. The @ is part of a name: @value1 gives 78,
        // while Value1 without it is not found.
        if (SameAsciiCaseBlind(name, PropertyNames[size_t(i)]))
            return i + 1;
    }
    // No property has number 0, so a caller can test the result as a truth value; PropertyName
    // turns 0 into an empty string.
    return 0;
}

// The reverse of GetPropIndex, giving the name in the table's own spelling: a script's xpos
// becomes 5, and 5 becomes XPos.
QString PropertyName(int number)
{
    // The check has to come before the table access: number 0 would give index -1, which the cast
    // to size_t turns into a huge index, and 446 would read one place past the last entry at index
    // 444.
    if (number < 1 || number > PropertyNameCount)
        return {};
    // Number 1 is index 0, Info, and number 445 is index 444, RightBottom. toString copies the
    // characters, so the result is a string of its own and not a view of the table.
    return PropertyNames[size_t(number - 1)].toString();
}

// The number goes along as the entry's datum, so that an entry can be traced to its property
// without searching for the name again.
void AddPropertyName(TDataStringList& list, int number)
{
    // The number is not checked here: outside 1 to 445 PropertyName answers an empty string, and
    // AddData is still called, with no name but with that number.
    list.AddData(PropertyName(number), number);
}

}  // namespace kv
