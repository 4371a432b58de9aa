#pragma once

#include <QString>

class QImage;

namespace kv {

// What the answer fields need of a bitmap-font text control: its canvas
// bitmap and its text.
class IDibCanvasControl {
public:
    virtual ~IDibCanvasControl() = default;
    virtual QImage* GetCanvasBitmap() = 0;
    virtual QString GetText() const = 0;
    virtual void SetText(const QString& text) = 0;
};

}  // namespace kv
