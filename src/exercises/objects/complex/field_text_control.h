#pragma once

#include "graphics/draw/dib_canvas_control.h"
#include "scene/object/object_ref.h"

namespace kv {

class TDGObjTextfield;

// The editing control of the answer field being typed into: the text field
// of the scene that floats over it. The text goes between the two through
// here; once the text field is gone the control holds no text.
class TFieldTextControl final : public IDibCanvasControl {
public:
    explicit TFieldTextControl(TDGObjTextfield& field);

    QImage* GetCanvasBitmap() override { return nullptr; }
    QString GetText() const override;
    void SetText(const QString& text) override;

private:
    TObjRef<TDGObjTextfield> FField;
};

}  // namespace kv
