#pragma once

#include "documents/objects/object_item.h"

#include <QByteArray>

namespace kv {

// A loudspeaker in the text that keeps sound bytes for the host; it plays
// nothing itself. A click opens it; with bytes of its own it stays open,
// without them it tells the document, whose host plays what it links to.
// Its size is fixed: 36 × 36 on a touch device, else 28 × 28.
class TSoundObject : public TObjectItem {
public:
    TSoundObject(TEditorInfo& info, uint8_t id, const TObjectInfo& record, QByteArray data);
    static std::unique_ptr<TObjectItem> CreateFrom(TEditorInfo& info, const TObjectInfo& record,
                                                   TByteReader& data);

    std::unique_ptr<TObjectItem> InitFrom(TEditorInfo& info, uint8_t id) const override;
    void DrawObject(TDGDibContext& canvas, int x, int y, bool isPrint) override;
    void Fit(int, int) override {}
    uint32_t GetDataSize() const override;
    void WriteTo(TByteWriter& out) override;
    // While open: every third tick the speaker is drawn again.
    void Action(TDGDibContext& canvas) override;
    void OnClick(int x, int y) override;
    // Closes it.
    void Reset() override;
    void SetActive(bool value) override { EnableActive = value; }

    const QByteArray& Data() const { return FData; }
    bool IsOpen = false;
    uint16_t CurrentTime = 0;
    bool EnableActive = true;

private:
    TSoundObject(TEditorInfo& info, const TObjectInfo& record, QByteArray data);
    TSoundObject(TEditorInfo& info, const TSoundObject& source, uint8_t id);

    QByteArray FData;
};

}  // namespace kv
