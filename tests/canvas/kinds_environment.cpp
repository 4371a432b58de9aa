#include "canvas/equation/equation_factory.h"
#include "canvas/equation/kinds/structured_elements.h"
#include "canvas/equation/kinds/text_elements.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// The program registers every element kind once at start-up; this test
// program does the same before its first test, so every test reads and
// makes elements as the program does, whichever tests run.
class TKindsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(RegisterTextElements(EquationFactory()));
        ASSERT_TRUE(RegisterStructuredEquationItems(EquationFactory()));
    }
};

const ::testing::Environment* const Kinds = ::testing::AddGlobalTestEnvironment(new TKindsEnvironment);

}  // namespace
}  // namespace kv
