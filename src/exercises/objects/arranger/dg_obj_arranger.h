#pragma once

#include "exercises/objects/listbox/dg_obj_list_box.h"
#include "scene/object/object_ref.h"

#include <QImage>

namespace kv {

class TDragPicture;
class TExerciseArrangerModel;

// The put-in-order object: the list box over a put-in-order model, whose
// list text is the model's data text. The line the pupil picks up floats
// as a picture object of the scene that slides sideways only along its
// row; it is made by the first pick, reused, and removed from the scene
// with this object.
class TDGObjArranger : public TDGObjListBox {
public:
    static constexpr uint8_t Kind = 49;

    TDGObjArranger();
    explicit TDGObjArranger(TBlankObject blank);
    ~TDGObjArranger() override;

    TExerciseArrangerModel& Arranger() const;
    TDragPicture* Dragger() const { return FDragger.Get(); }

    void Create() override;
    // The list box's copy with the order settings; no items, no dragger.
    void CopyFrom(const TDGObjBase& source) override;
    // Appends the lines of a put-in-order data text.
    void SetText(const QString& value) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    void TakeHolderLook(const TExerciseHolderLook& look) override;
    // Shuffles from here on draw from the scene's seeded source.
    void BeforePlay() override;

protected:
    // The lines in their right order with their targets, so that a shuffled
    // exercise keeps its answer and writes the same record every time.
    QString StoredText() const override;
    std::unique_ptr<TExerciseModel> CreateModel() override;
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    void InstallDraggerHandlers();
    void CreateDragger(float dx, float dy, const QImage& picture);

    TObjRef<TDragPicture> FDragger;
};

}  // namespace kv
