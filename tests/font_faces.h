#pragma once

#include <gtest/gtest.h>

namespace kv::test {

// Success when fontconfig gives, for every face of scripts/fonts, the file
// that line names. A test that looks at drawn text asserts it first, so a
// machine without a font package fails there, naming the package, rather
// than at a pixel where the text came out on another face.
::testing::AssertionResult TheFacesOfTheFontTableAreInstalled();

}  // namespace kv::test
