#pragma once

#include "exercises/models/complex/complex_item_type.h"

#include <QRectF>
#include <QString>
#include <cstdint>
#include <memory>

namespace kv {

class TExerciseCommonEdit;
class TExerciseModel;

// One marked rectangle of a picture with items, in content coordinates
// (whole units, right and bottom outside). Its pointers are into the same
// model, which clears them together with their targets.
class TExerComplexItem {
public:
    TExerComplexItem();
    ~TExerComplexItem();
    TExerComplexItem(const TExerComplexItem&) = delete;
    TExerComplexItem& operator=(const TExerComplexItem&) = delete;

    QRectF Region;
    TExerComplexItemType Style = TExerComplexItemType::diEdit;
    int32_t Data = 0;
    int32_t GroupID = 0;
    bool Locked = false;

    const QString& Text() const { return FText; }
    // Every change of the text goes here, so that its stored size follows.
    void SetText(const QString& text);
    // Two bytes a character and the NUL; 0 for an empty text.
    uint16_t TextSize() const { return FTextSize; }
    // The item's bytes in a data buffer.
    qint64 GetSize() const { return 23 + FTextSize; }

    // The answer field, owned by the model's field list.
    TExerciseCommonEdit* Editor = nullptr;
    // The embedded exercise of put-in-order and multiple-choice items.
    std::unique_ptr<TExerciseModel> Model;
    // A second item that belongs to this one (a correction field).
    TExerComplexItem* RepairItem = nullptr;
    // Of a left connector: the right one it is joined to.
    TExerComplexItem* CurrentConnect = nullptr;
    // The knob of a connector.
    QRectF ConnectRegion;

    bool IsConnector() const
    {
        return Style == TExerComplexItemType::diLeftConnect || Style == TExerComplexItemType::diRightConnect;
    }
    // The region, widened to the knob of a connector.
    QRectF HitRect() const;
    // Hit while its answer field, if any, is shown.
    bool Contains(QPointF point) const;

private:
    QString FText;
    uint16_t FTextSize = 0;
};

}  // namespace kv
