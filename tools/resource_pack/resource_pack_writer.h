#pragma once

#include <QByteArray>
#include <QMargins>
#include <QString>
#include <cstdint>
#include <vector>

namespace kv {

class TDibObject;

// Writes a resource pack of the newer kind ("GUI.rsf" and the like), which
// the program only reads: DEX images with their cap insets and named data
// blocks, numbered from 1 in the order they are added, behind the fixed
// table of 1000 entries.
class TResourcePackWriter {
public:
    // The number of the new resource.
    int AddImage(const TDibObject& dib, int quality = 100, const QMargins& insets = {});
    // The name is cut to the 40 characters a pack keeps.
    int AddData(const QString& name, const QByteArray& data);
    int Count() const { return int(FResources.size()); }

    QByteArray Bytes() const;
    // The file replaced whole, or left as it was when it cannot be.
    bool SaveToFile(const QString& path) const;

private:
    struct TResource {
        uint8_t Style;
        QByteArray Bytes;
    };
    std::vector<TResource> FResources;
};

}  // namespace kv
