// Records of the exercise kinds (layer_records.h): read, played, drawn and
// written back, their data texts laid out at whatever size the record gives.
// An answer text field is focused first and typed into: every two bytes
// after its record are one key, a character or, with the top bit of the
// first byte, an editing key or (with the next bit too) a press that places
// the caret, so that typing, layout and the caret meet whatever settings
// the record gives. An odd number of such bytes puts guide lines under the
// text as hosts do.
#include "exercises/objects/register_exercise_objects.h"
#include "exercises/objects/textfield/dg_obj_textfield.h"
#include "layer_records.h"

namespace {

void TypeInto(kv::TDGObjBase& obj, QByteArrayView keys)
{
    auto* field = dynamic_cast<kv::TDGObjTextfield*>(&obj);
    if (!field)
        return;
    // Enough keys to wrap, cut and move between lines, few enough to stay fast.
    constexpr qsizetype MaxKeys = 64;
    field->SetDrawDots(keys.size() % 2 == 1);
    field->SetFocus();
    for (qsizetype i = 0; i + 1 < keys.size() && i < 2 * MaxKeys; i += 2) {
        const auto high = uint8_t(keys[i]), low = uint8_t(keys[i + 1]);
        if ((high & 0xC0) == 0xC0)
            field->MouseDown(field->XPos() + float(low), field->YPos() + float(high & 0x3F));
        else if (high & 0x80)
            field->KeyDown(low, high & 0x07);
        else
            field->KeyPress(QChar(char16_t(high << 8 | low)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const kv::fuzz::TLayerKinds kinds(&kv::registerExerciseObjects);
    return kv::fuzz::FuzzLayerRecord(kinds, data, size, {}, &TypeInto);
}
