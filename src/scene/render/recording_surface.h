#pragma once

#include "graphics/draw/image_recorder.h"
#include "scene/render/draw_list.h"

#include <QHash>
#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

namespace kv {

class TRecordingEngine;

// The scene surface of a recorded frame: an image whose painter records
// what is drawn on it instead of painting, so the drawing context wraps it
// like any other bitmap (TDGDibContext::CreateFrom) and every object draws
// as it always does. Its own pixels are never painted and stay undefined;
// a caller that needs the surface's pixels renders the frame so far
// (Frame()) and reads the renderer's picture instead.
//
// Pictures are kept as shared QImages (no pixel copy); pixmaps are kept as
// their images. Text arrives as glyph outlines, drawn as paths: labels are
// meant to come as pictures, but text drawn straight onto the surface still
// shows.
//
// Objects bracket their drawing with BeginObject and EndObject; brackets
// nest, as a container draws its children, and what lies outside every
// bracket belongs to the scene (key 0).
class TRecordingSurface : public QImage, public TImageRecorder {
public:
    TRecordingSurface(int width, int height);
    ~TRecordingSurface() override;
    TRecordingSurface(const TRecordingSurface&) = delete;
    TRecordingSurface& operator=(const TRecordingSurface&) = delete;

    QPaintEngine* paintEngine() const override;
    bool RecordImage(const QRectF& target, const QImage& image, const QRectF& source) override;
    bool RecordShear(const QImage& image, const TShear& shear) override;
    bool RecordStrips(const QImage& image, const TPictureStrips& strips) override;
    // Layers are recording surfaces too.
    std::unique_ptr<QImage> NewLayer(QSize size) override;
    bool RecordLayerStrips(QImage& layer, const TPictureStrips& strips) override;

    // key: the object's identity, the same in every frame it is drawn in.
    void BeginObject(uint64_t key);
    void EndObject();
    // The frame recorded since the last TakeFrame; recording goes on into an
    // empty one, under the painter state the last one ended with.
    TDrawList TakeFrame();
    // A copy of the frame so far, which goes on recording.
    TDrawList Frame() const;
    // Whether anything was drawn since the last TakeFrame.
    bool Recorded() const { return !FFrame.Ops.empty(); }

    // Where the frame stands: the start of a part, such as one scene's
    // drawing. A part is items of its own.
    struct TMark {
        size_t Ops = 0;
        size_t Items = 0;
    };
    TMark Mark();
    // What was recorded since the mark, as a list of its own that shares
    // the frame's pictures, to be recorded again by Repeat in a later frame:
    // a paused scene, which draws nothing, shows what it drew last.
    TDrawList PartSince(const TMark& mark);
    void Repeat(const TDrawList& part);

private:
    friend class TRecordingEngine;
    // The item that the next operation belongs to, opened when first needed.
    TDrawItem& CurrentItem();
    void CloseItem();

    std::unique_ptr<TRecordingEngine> FEngine;
    TDrawList FFrame;
    std::vector<uint64_t> FKeys;       // the open brackets, innermost last
    QHash<uint64_t, uint32_t> FParts;  // runs of each key in this frame
    bool FItemOpen = false;
};

}  // namespace kv
