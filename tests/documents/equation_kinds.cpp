// Documents hold equations: this test program reads them as the program does.
#include "canvas/kinds_environment.h"

namespace kv {
namespace {

const ::testing::Environment* const Kinds = ::testing::AddGlobalTestEnvironment(new test::TKindsEnvironment);

}  // namespace
}  // namespace kv
