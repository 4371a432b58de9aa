#pragma once

#include <QByteArray>
#include <QStringView>
#include <cstdint>

namespace kv {

class TEntryScene;

enum class TEntryRead { NoFile, Failed, Read };

// The data of an entry that loads on use: `size` bytes at `position` of the
// scene's open file. NoFile when the scene has none; Failed, with a line in
// the scene's log ("<what> at byte N: reason"), when the file does not hold
// them; Read, with the bytes in `data`, otherwise.
TEntryRead ReadEntryData(TEntryScene& scene, QStringView what, uint32_t position, uint32_t size, QByteArray& data);

}  // namespace kv
