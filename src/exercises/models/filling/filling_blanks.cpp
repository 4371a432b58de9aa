#include "exercises/models/filling/filling_blanks.h"

#include "exercises/models/base/data_text.h"
#include "graphics/text/case_fold.h"

namespace kv {

namespace {

constexpr const char* Model = "fill-in";

// A tick box's answer code: "1" to tick, "0" to cross.
QString TickCode(bool ticked)
{
    return ticked ? QStringLiteral("1") : QStringLiteral("0");
}

}  // namespace

QStringList FillingBlankTexts(QStringView text)
{
    QStringList blanks;
    QString blank;
    bool open = false;
    for (QChar c : BoundedDataText(text, Model)) {
        // Signs open and close in turn: "I #am# here #x" gives "am" alone, as the second blank is
        // never closed.
        if (c == u'#') {
            if (open) {
                // When there is no more room, the blanks found so far are still returned.
                if (!RoomForDataItem(blanks.size(), Model, "blanks"))
                    break;
                blanks << DataItemText(blank, Model);
            }
            blank.clear();
            open = !open;
        } else if (open && c.unicode() >= 32) {
            blank += c;
        }
    }
    return blanks;
}

std::vector<TFillingBlank> ParseBlanks(QStringView text, TExerciseFillingType style)
{
    std::vector<TFillingBlank> items;
    for (const QString& blank : FillingBlankTexts(text)) {
        switch (style) {
        case TExerciseFillingType::efsNormal:
        case TExerciseFillingType::efsNormalEx:
        case TExerciseFillingType::efsBlank: items.push_back({TExerComplexItemType::diEdit, blank, false}); break;
        case TExerciseFillingType::efsRepair:
            // Ticked when nothing is to mend; crossed, with the mend typed
            // into the correction, otherwise.
            items.push_back({TExerComplexItemType::diCheck, TickCode(blank.trimmed().isEmpty()), false});
            items.push_back({TExerComplexItemType::diEdit, blank, true});
            break;
        case TExerciseFillingType::efsOption:
            // Two blanks a group, numbered from 1.
            items.push_back(
                {TExerComplexItemType::diCheck, blank + u'#' + QString::number(items.size() / 2 + 1), false});
            break;
        case TExerciseFillingType::efsCheck:
        case TExerciseFillingType::efs3States:
            items.push_back({TExerComplexItemType::diCheck, TickCode(SameTextIgnoringCase(blank, u"X")), false});
            break;
        }
    }
    return items;
}

}  // namespace kv
