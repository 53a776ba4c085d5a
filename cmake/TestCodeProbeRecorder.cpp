/*
 * Take appends each value in order, and ProbeTally sums the recorded values, giving zero when none
 * were taken.
 */
#include "cmake/TestCodeProbeRecorder.h"

namespace test_support {

void ProbeRecorder::Take(int value) { taken.push_back(value); }

int ProbeTally(const ProbeRecorder& recorder) {
  int tally = 0;
  for (int value : recorder.taken) tally += value;
  return tally;
}

}  // namespace test_support
