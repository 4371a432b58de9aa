#pragma once

#include <QObject>

namespace kv {

class TDEXImage;

// The shared pictures of the document engine. Of them this program draws
// only the loudspeaker of sound objects, a strip of two 44 × 44 frames:
// 0 idle (a blue disc), 1 open (an orange-red disc). It is drawn here when
// the module is first used.
class TFEPublicResources : public QObject {
public:
    explicit TFEPublicResources(QObject* owner);

    TDEXImage& dexSpeaker;
};

// The one instance, made on the first call and owned by the application.
TFEPublicResources& FEPublicResources();

}  // namespace kv
