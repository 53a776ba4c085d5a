#pragma once

// Test code in the forms a search for "class" lines at the start of a line
// misses: a struct, declared indented, and a free function. The test-code
// check reads this file as part of the tests' support code.
#include <vector>

namespace test_support {

  struct ProbeRecorder {
    void Take(int value);
    std::vector<int> taken;
  };

int ProbeTally(const ProbeRecorder& recorder);

}  // namespace test_support
