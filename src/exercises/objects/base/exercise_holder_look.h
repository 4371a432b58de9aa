#pragma once

#include "graphics/draw/colors.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace kv {

// The bits of a picture kind's option word that switch something on.
enum THolderOptionBit : int {
    hoBoldText = 25,
    hoOptionCheck = 28,
    hoThreeState = 29,
    hoHighlight = 30,
    hoNoFrames = 31
};

// What an exercise holder hands to each exercise it builds from an
// exercise record, after the common settings (place, size, font, turn,
// shear, scroll bar): its colours, header font and switches, the record's
// option word, and its handlers for the events of the picture kinds. Each
// kind takes what it shows and reads the option word its own way. The
// handlers hold the holder weakly: once it is gone they do nothing.
struct TExerciseHolderLook {
    int32_t Option = 0;
    // The picture kinds' option word: bit `bit` (0 the lowest), and its
    // colour field, bits 0 to 23 as 0x00BBGGRR, 0 for none.
    bool OptionBit(int bit) const { return (uint32_t(Option) >> bit) & 1u; }
    TColor OptionColor() const { return TColor(uint32_t(Option) & 0x00FFFFFFu); }
    bool UseDibFont = false;
    TColor NormalColor = 0;
    TColor AnswerColor = 0;
    TColor WrongColor = 0;
    TColor NumberColor = 0;
    TColor TitleColor = 0;
    TColor ExplainColor = 0;
    TColor DotColor = 0;
    TColor LineColor = 0;
    TColor HighlightColor = 0;
    bool AutoShuffle = true;
    int32_t Spacing = 0;
    QString HeaderFontName;
    float HeaderFontSize = 0;
    bool HeaderFontBold = false;
    TColor HeaderColor = 0;
    TColor HeaderTextColor = 0;

    // The pointer entered an item of that id (complex, hot-region picture,
    // picture matcher).
    std::function<void(const QString& id)> HotTracked;
    // A picture matcher's button was clicked, with its text; a button was
    // attached.
    std::function<void(const QString& text)> ButtonClicked;
    std::function<void()> ButtonAttached;
    // A questioner asked a question: its 1-based number, its text, the
    // current reply and its sound.
    std::function<void(int32_t index, const QString& question, const QString& answer, int32_t soundID)>
        QuestionAsked;
};

}  // namespace kv
