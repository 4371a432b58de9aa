#pragma once

#include "graphics/font/font_package.h"

#include <QString>
#include <cstdint>
#include <vector>

class QIODevice;

namespace kv {

// A container joins font packages: "CPFD", the package count (u16), per
// package its position (i64) and size (u32), then the packages back to back.
// The entry positions inside a package count from the package's own start.
struct TContainedFontPackage {
    uint64_t Position = 0;  // of the package in the container
    TDibFontPackage Package;
};

// The whole packages of a container read from the start of the device;
// packages outside it or damaged are left out, and `error` says why the
// first one was ("package 2: byte 30: ..."); empty when none was.
std::vector<TContainedFontPackage> ReadFontContainer(QIODevice& device, QString& error);

}  // namespace kv
