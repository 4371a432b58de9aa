#pragma once

#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/structured_elements.h"
#include "canvas/equation/kinds/text_elements.h"

#include <gtest/gtest.h>

namespace kv::test {

// The program registers every equation element kind once at start-up; a
// test program that reads equations does the same before its first test
// (AddGlobalTestEnvironment), so every test reads and makes elements as the
// program does, whichever tests run.
class TKindsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(RegisterTextElements(EquationFactory()));
        ASSERT_TRUE(RegisterStructuredEquationItems(EquationFactory()));
    }
};

}  // namespace kv::test
