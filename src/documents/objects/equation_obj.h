#pragma once

#include "canvas/font_id.h"
#include "documents/objects/object_item.h"

#include <QImage>
#include <memory>

namespace kv {

class TEquation;

// An equation of the equation model in the text, inline, with the part
// below its base line. It is laid out when it is made or changed and drawn
// from a picture rendered at the first draw after that.
class TFEEquationObj : public TObjectItem {
public:
    TFEEquationObj(TEditorInfo& info, uint8_t id, std::unique_ptr<TEquation> equation, const TFontID& font);
    // The equation's buffer form with its font; the host's font event may
    // change the font. Bytes that hold no equation fail the reader.
    static std::unique_ptr<TObjectItem> CreateFrom(TEditorInfo& info, const TObjectInfo& record,
                                                   TByteReader& data);
    ~TFEEquationObj() override;

    std::unique_ptr<TObjectItem> InitFrom(TEditorInfo& info, uint8_t id) const override;
    void DrawObject(TDGDibContext& canvas, int x, int y, bool isPrint) override;
    uint32_t GetDataSize() const override;
    void WriteTo(TByteWriter& out) override;

    TEquation* Equation() const { return FEQ.get(); }
    const TFontID& FontID() const { return FFontID; }
    // A copy of value (through its text form) in that font; nothing for nullptr.
    void ResetEquation(const TEquation* value, const TFontID& font);
    // The picture is rendered again at the next draw.
    void Invalidate() { FBm = QImage(); }

private:
    TFEEquationObj(TEditorInfo& info, const TObjectInfo& record);
    TFEEquationObj(TEditorInfo& info, const TFEEquationObj& source, uint8_t id);
    void AskHostForFont();
    void LayoutAndSize();
    void Render();

    std::unique_ptr<TEquation> FEQ;
    QImage FBm;
    TFontID FFontID;
};

}  // namespace kv
