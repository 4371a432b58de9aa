#pragma once

#include <QObject>

namespace kv {

class TDEXImage;

// The program-wide notice that an image list changed, with the changed list
// as its sender: controls that show a list (image buttons) listen for it and
// refresh when the sender is theirs, without each list knowing its viewers.
class TDexImageMessage : public QObject {
    Q_OBJECT
public:
    // The one channel every list sends on.
    static TDexImageMessage& Channel();
    void Send(TDEXImage* sender) { emit Received(sender); }

signals:
    void Received(kv::TDEXImage* sender);
};

}  // namespace kv
