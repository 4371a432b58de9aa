#pragma once

#include <QObject>

namespace kv {

class TDEXImage;

// Small pictures shared by controls of several layers, all at scale 2: the
// text-selection handles of the document view and the font text edit
// (dexSelector: frame 0 the start, frame 1 the end), the drop-down arrow of
// the exercise list and the red arrow of the ordering exercise.
class TGeneralResources : public QObject {
public:
    explicit TGeneralResources(QObject* owner);

    TDEXImage& dexCombo;
    TDEXImage& dexRedArrow;
    TDEXImage& dexOK;
    TDEXImage& dexCancel;
    TDEXImage& dexSelector;
    TDEXImage& dexSmallBackDark;
    TDEXImage& dexSmallBackLight;
    TDEXImage& dexExtentDark;
    TDEXImage& dexExentLight;
};

// The one instance, made on the first call.
TGeneralResources& GeneralResources();

}  // namespace kv
