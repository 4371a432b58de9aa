#pragma once

#include "exercises/objects/base/dg_obj_exercise.h"
#include "scene/object/object_capabilities.h"

#include <QByteArray>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

namespace kv {

class TSentenceList;
class TTrackerItem;
class TTrackerModel;
struct TWaveSentence;
enum class TTrackerRegionType : uint8_t;
enum class TTrackerOrientation : uint8_t;

// The hot-region picture of a scene: a tap on a region runs the object's
// "OnHotrack" script with the region's name; scripts select regions by
// name, scroll, swap the whole content through data handles and drive
// read-along with the playing sound's position.
//
// The content's tracker data buffer is kept beside the model, so that the
// pictures can be freed while the object is hidden and read again when it
// shows, whether the content came from the scene record, a data handle, a
// file, a clone or the exercise holder. A picture handed over as a picture
// (SetImage) has no buffer and is kept while hidden.
class TDGObjTracker : public TDGObjExercise, public TObjItemList, public TObjImage {
public:
    static constexpr uint8_t Kind = 34;

    TDGObjTracker();
    explicit TDGObjTracker(TBlankObject blank);
    ~TDGObjTracker() override;

    TTrackerModel& Tracker() const;

    // --- record and cloning (dg_obj_tracker.cpp) ---
    void Create() override;
    // The look and the content of the source; not its hot colour and not
    // whether tracking is on.
    void CopyFrom(const TDGObjBase& source) override;
    // The common record, then a 32-bit byte count and that many bytes of
    // tracker data; a count of 0 means no content.
    bool ReadFromStream(TByteReader& in, int32_t version) override;
    bool Write(TByteWriter& out) override;

    // --- content ---
    // The model's reader, the read-along spans anew, the object as wide
    // (vertical scrolling) or as high (horizontal) as the picture.
    bool SetDataBuffer(const QByteArray& buffer);
    // The content at quality 100, also while its pictures are freed; empty
    // without content.
    QByteArray GetDataBuffer() const;
    // A file named as scripts name files, inside the data folder; a name
    // that leads out of it is refused with a log line. The read-along spans
    // stay as they were.
    bool SaveToFile(const QString& name);
    bool LoadFromFile(const QString& name);
    void SetImage(const TDibObject& picture) override;
    void EnableItem(const QString& name, bool enabled) override;
    TTrackerItem* GetItem(int index) const;

    // --- settings ---
    bool UseFrameRegion() const { return FFrameRegion; }
    // A change also draws the hot shape as an outline (on) or a bar (off).
    void SetUseFrameRegion(bool value);
    // The read-along position in milliseconds: the span that holds it is
    // selected; below 0 nothing is; between spans the last one stays.
    void SetSoundPos(double time);
    // The option word's highlight, frames and hot colour; a region's
    // activation told to the holder; the pictures kept while hidden, as the
    // holder hides all but one of its exercises.
    void TakeHolderLook(const TExerciseHolderLook& look) override;
    // Free the pictures while hidden.
    bool AutoReleaseImage = true;
    // A region was activated, after its script: the region's rectangle and
    // name.
    std::function<void(TDGObjTracker&, const QRect& region, const QString& name)> OnHottrack;

    // --- scripts (dg_obj_tracker_props.cpp) ---
    void SetValue(uint16_t number, double value, const QString& text, TDGObjBase* obj) override;
    uint8_t GetValue(uint16_t number, double& value, QString& text, TDGObjBase*& obj) override;
    TObjItemList* AsItemList() override { return this; }
    TObjImage* AsImage() override { return this; }

    // --- play and input (dg_obj_tracker_play.cpp) ---
    void ChangeVisible(bool value) override;
    bool MouseDown(float x, float y) override;
    bool MouseMove(float x, float y) override;
    bool MouseUp(float x, float y, TMouseGestureInfo& gesture) override;
    bool MouseWheel(int32_t delta, float x, float y) override;
    void VScroll(float dy) override;
    void HScroll(float dx) override;

protected:
    std::unique_ptr<TExerciseModel> CreateModel() override;
    void ModelOriginChanged() override;
    void KindProps(TPropTextIo& io) override;
    void OfferKindProps(TDataStringList& list) override;

private:
    // What a new object and a clone both start from, after the exercise's.
    void KindDefaults();
    // The model's reader, the buffer kept when it gave pictures, the scroll
    // bar arranged.
    bool ReadContent(const QByteArray& buffer);
    // A linked scroll bar without a picture of its own lies along the
    // scroll axis: below the object or beside it.
    void ArrangeScrollbar();
    // Frees the pictures when they can be read again.
    void ReleaseImages();
    // The region at a scene point; none when tracking is off.
    TTrackerItem* RegionAt(float x, float y) const;
    // The "OnHotrack" script with the region's name, then OnHottrack; true
    // when a script ran.
    bool Activate(TTrackerItem& region);
    void ResetSentences();

    // What the pictures are read from again; empty when they cannot be.
    QByteArray FContent;
    std::unique_ptr<TSentenceList> FSents;
    // Points into FSents.
    const TWaveSentence* FCurrSent = nullptr;
    bool FFrameRegion = false;
};

}  // namespace kv
