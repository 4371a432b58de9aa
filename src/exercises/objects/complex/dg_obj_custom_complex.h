#pragma once

#include "exercises/objects/base/dg_obj_exercise.h"
#include "scene/object/object_ref.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <functional>
#include <memory>

namespace kv {

class TDGObjTextfield;
class TDragPicture;
class TExerComplexModel;
class TExerciseArrangerModel;
class TExerciseCommonEdit;
class TFieldTextControl;

// The base of the exercise objects over a picture with answer items: it
// gives the model the scene's tick, option and knob strips, makes a text
// field of the scene float over the answer field being typed into (and
// removes it when the field stops being current, also on every scroll),
// shows the line that an embedded put-in-order exercise drags, runs the
// "OnHotrack" user script for a clicked hot region, and offers the model's
// settings and data to scripts and to the property text.
//
// Data arrives as the model's data buffer: through a data handle of the
// scene (property 115), from a file of the data folder, or from the holder.
class TDGObjCustomComplex : public TDGObjExercise {
public:
    ~TDGObjCustomComplex() override;

    TExerComplexModel& Complex() const;

    // --- record and cloning ---
    void Create() override;
    // The exercise base's copy, wired anew; no data, no dragger.
    void CopyFrom(const TDGObjBase& source) override;
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;
    // The typed text of the field being typed into.
    void CommitTyping() override;
    // Hidden, the field being typed into is committed and leaves the scene.
    void ChangeVisible(bool value) override;

    // --- settings ---
    // 0 tick boxes, 1 option buttons, 2 three-state boxes. Boxes take the
    // mode when they are made: set it before the data.
    uint8_t CheckMode() const { return FCheckMode; }
    void SetCheckMode(uint8_t value);
    // Raised after the "OnHotrack" script.
    std::function<void(TDGObjCustomComplex& sender, const QRect& region, const QString& id)> OnHottrack;

    // --- data (complex_data.cpp) ---
    // The model's buffer, at quality 100; empty without a picture.
    QByteArray GetDataBuffer();
    bool SetDataBuffer(QByteArrayView bytes);
    void ClearAll();
    // A file of the data folder ("\" between folders, case-blind); a name
    // that is absolute or climbs out of the folder is refused with a log
    // line. False when refused or when the model cannot write or read it.
    bool SaveToFile(const QString& name);
    bool LoadFromFile(const QString& name);

    // --- play and input ---
    void BeforePlay() override;
    bool MouseDown(float x, float y) override;
    bool MouseMove(float x, float y) override;
    bool MouseUp(float x, float y, TMouseGestureInfo& gesture) override;
    bool MouseWheel(int32_t delta, float x, float y) override;
    void VScroll(float dy) override;

    // The model, or the kind's placeholder while it has nothing to show.
    void RefreshContent() override;

    // The text field over the current answer field; nullptr for none.
    TDGObjTextfield* FloatingField() const { return FTextField.Get(); }
    TDragPicture* Dragger() const { return FDragger.Get(); }

protected:
    explicit TDGObjCustomComplex(TBlankObject blank);

    std::unique_ptr<TExerciseModel> CreateModel() override;
    // The family's colours and dots, after the exercise's settings.
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;
    // The kind's name on its placeholder, shown instead of the model where
    // ShowsPlaceholder says: by default outside a scene or while it is
    // being designed.
    virtual QString PlaceholderText() const = 0;
    virtual bool ShowsPlaceholder() const;
    // A blank object has its model once it is made or cloned.
    bool HasModel() const { return FModelWired; }
    void Tapped(QPointF p) override;
    // The model's answer to a press, a move (true over something the
    // pupil can use) and a release, at object points.
    virtual bool ModelMouseDown(float x, float y);
    virtual bool ModelMouseMove(float x, float y);
    virtual bool ModelMouseUp(float x, float y);

    // The settings that the complex, picture matcher and questioner kinds
    // declare after the family's ("CheckMode", "HighColor", "ConnectColor",
    // "AutoShuffle"), and the numbers they share that no field answers:
    // the data handle, the selected text and the tracking switch (115, 202,
    // 211; false for another number).
    void ItemSettingsProps(TPropTextIo& io);
    bool SetItemSetting(uint16_t number, double value, const QString& text);
    bool GetItemSetting(uint16_t number, double& value, QString& text, uint8_t& kind);

    // From the holder: the highlight alone as the options and the option
    // word's colour as the highlight colour (the questioner, the picture
    // matcher); an item the pointer enters told to the holder.
    void TakeHolderHighlight(const TExerciseHolderLook& look);
    void RelayHotTrack(const TExerciseHolderLook& look);

    // The data handle of property 115: one handle of the scene's object
    // manager holding the current buffer, the same one while the buffer
    // is unchanged; 0 outside a scene.
    int32_t DataHandle();
    // The buffer of that handle loaded; nothing for a handle without data.
    void LoadDataHandle(int32_t handle);

private:
    void InstallModelHandlers();
    // The scene's tick, option and knob strips for the model.
    void TakeScenePictures();
    void HottrackHandler(const QRect& region, const QString& id);

    // Answer fields (complex_answer_fields.cpp).
    void CreateControlHandler(TExerciseCommonEdit& field);
    void DeleteControlHandler(TExerciseCommonEdit& field);
    void CreateTextField(TExerciseCommonEdit& field);
    void TextFieldKeyPressed(TDGObjTextfield& sender, QChar& key);
    // The object point in scene coordinates, turned and sheared as drawn.
    QPointF ScenePoint(QPointF objectPoint) const;

    // The dragger (complex_answer_fields.cpp).
    void CreateDragger(float dx, float dy, const QImage& picture);

    uint8_t FCheckMode = 0;
    TObjRef<TDGObjTextfield> FTextField;
    std::unique_ptr<TFieldTextControl> FFieldControl;
    TObjRef<TDragPicture> FDragger;
    int32_t FDataHandle = 0;
    bool FModelWired = false;
};

}  // namespace kv
