// Starts Orvel.exe and BareWindow.exe (the floor: a window and nothing else)
// several times each and prints how long each takes from CreateProcess until
// its main window is up and idle, and how much memory it holds by then.
//   StartupBench.exe [runs]    (default 5)
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/e2e/ProcessHelpers.h"

namespace {

// Bounds both the WaitForInputIdle call and the polling loop that waits for the main window,
// measured from the moment just before CreateProcess.
constexpr DWORD kStartTimeoutMs = 30000;
// Used twice in Close: once for the polite WM_CLOSE, and again to wait for the process to end
// after TerminateProcess.
constexpr DWORD kCloseTimeoutMs = 10000;

// The executable's file name, resolved by e2e::ProgramPath, and the window class that
// FindMainWindow has to find before a start counts.
struct Program {
  const char* file;
  const char* windowClass;
};

// One start of one program; ok is set only when the main window was found, and workingSet stays 0
// if GetProcessMemoryInfo fails.
struct Sample {
  bool ok = false;
  double milliseconds = 0;
  SIZE_T workingSet = 0;
};

// Times of the successful runs only, in run order; failed counts the starts that showed no window,
// and exeSize stays 0 when the file's attributes cannot be read.
struct Result {
  std::vector<double> times;
  SIZE_T workingSet = 0;  // of the median run
  unsigned long long exeSize = 0;
  int failed = 0;
};

double MillisecondsSince(const LARGE_INTEGER& start) {
  LARGE_INTEGER now, frequency;
  ::QueryPerformanceCounter(&now);
  ::QueryPerformanceFrequency(&frequency);
  // Counter ticks over ticks per second; for example 3,000,000 ticks at a 10 MHz frequency give
  // 300 ms.
  return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Asks the program to close like a user would; ends it by its handle if it
// does not go.
void Close(HANDLE process, HWND window, const char* file) {
  if (window) ::PostMessageA(window, WM_CLOSE, 0, 0);
  // With no window there is nothing to post to, so the process is ended at once; otherwise it gets
  // up to kCloseTimeoutMs to exit by itself.
  if (!window || ::WaitForSingleObject(process, kCloseTimeoutMs) != WAIT_OBJECT_0) {
    std::printf("  %s did not close; ending it\n", file);
    ::TerminateProcess(process, 1);
    ::WaitForSingleObject(process, kCloseTimeoutMs);
    return;
  }
  DWORD code = 0;
  ::GetExitCodeProcess(process, &code);
  // The exit code is read only after a clean exit, and it is printed only when nonzero.
  if (code != 0) std::printf("  %s ended with exit code %lu\n", file, static_cast<unsigned long>(code));
}

Sample StartOnce(const Program& program) {
  Sample sample;
  const std::string path = e2e::ProgramPath(program.file);
  // Each run gets its own directory from e2e::TempDir, passed to CreateProcess as the current
  // directory.
  const e2e::TempDir tempDir;
  const std::string& dir = tempDir.Path();

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION info{};
  // The path is quoted so that a path with spaces stays one argument; CreateProcessA takes a
  // non-const buffer, hence &commandLine[0] below.
  std::string commandLine = "\"" + path + "\"";

  // The clock starts before CreateProcess, so process creation is part of the measured time.
  LARGE_INTEGER start;
  ::QueryPerformanceCounter(&start);
  if (!::CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(), &startup,
                        &info)) {
    std::printf("  cannot start %s (error %lu)\n", path.c_str(), static_cast<unsigned long>(::GetLastError()));
    return sample;
  }
  ::CloseHandle(info.hThread);

  ::WaitForInputIdle(info.hProcess, kStartTimeoutMs);
  HWND window = nullptr;
  // Polls about once a millisecond, because the wait on the process handle times out after 1 ms;
  // stops when the process has ended or 30 s have passed.
  while (!(window = e2e::FindMainWindow(info.dwProcessId, program.windowClass))) {
    if (::WaitForSingleObject(info.hProcess, 1) != WAIT_TIMEOUT) break;
    if (MillisecondsSince(start) > kStartTimeoutMs) break;
  }
  // The time is taken even when no window came, but Measure keeps only samples whose ok is true.
  sample.milliseconds = MillisecondsSince(start);

  if (window) {
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    // The working set is read while the window is still up, before Close asks the program to exit.
    if (::GetProcessMemoryInfo(info.hProcess, &memory, sizeof memory)) sample.workingSet = memory.WorkingSetSize;
    sample.ok = true;
  } else {
    std::printf("  no visible %s window from %s\n", program.windowClass, program.file);
  }

  Close(info.hProcess, window, program.file);
  ::CloseHandle(info.hProcess);
  return sample;
}

// Sorts a copy, so the caller's run order stays intact; for {5, 1, 3, 2} the sorted middle pair 2
// and 3 gives 2.5, and an empty list gives 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

Result Measure(const Program& program, int runs) {
  Result result;
  WIN32_FILE_ATTRIBUTE_DATA attributes{};
  if (::GetFileAttributesExA(e2e::ProgramPath(program.file).c_str(), GetFileExInfoStandard, &attributes)) {
    // Joins the two 32-bit halves of the file size into one 64-bit value.
    result.exeSize = (static_cast<unsigned long long>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
  }
  std::vector<Sample> samples;
  for (int i = 0; i < runs; ++i) {
    const Sample sample = StartOnce(program);
    if (!sample.ok) {
      ++result.failed;
      continue;
    }
    samples.push_back(sample);
    result.times.push_back(sample.milliseconds);
  }
  if (!samples.empty()) {
    std::sort(samples.begin(), samples.end(),
              [](const Sample& a, const Sample& b) { return a.milliseconds < b.milliseconds; });
    // Takes the upper middle sample by time, so with 4 samples it is index 2; its time can differ
    // from Median's average of the two middle times.
    result.workingSet = samples[samples.size() / 2].workingSet;
  }
  return result;
}

void Print(const Program& program, const Result& result, int runs) {
  // With no successful runs, both the minimum and the median print as 0.
  const double minimum = result.times.empty() ? 0 : *std::min_element(result.times.begin(), result.times.end());
  std::printf("%-15s median %8.1f ms   min %8.1f ms   working set %7lu KB   exe %9lu bytes   (%d of %d runs)\n",
              program.file, Median(result.times), minimum, static_cast<unsigned long>(result.workingSet / 1024),
              static_cast<unsigned long>(result.exeSize), static_cast<int>(result.times.size()), runs);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 5;
  // atoi gives 0 for text that is not a number, and std::max then lifts 0 or any negative count to
  // a single run.
  if (argc > 1) runs = std::max(1, std::atoi(argv[1]));

  const Program orvel{"Orvel.exe", "ZaltForm"};
  const Program bare{"BareWindow.exe", "BareWindow"};
  std::printf("start-up to the first idle moment of the main window, %d runs each\n", runs);
  // All Orvel runs finish before the first floor run starts; the results are printed only after
  // both programs are measured.
  const Result orvelResult = Measure(orvel, runs);
  const Result floorResult = Measure(bare, runs);
  Print(orvel, orvelResult, runs);
  Print(bare, floorResult, runs);

  const double orvelMedian = Median(orvelResult.times);
  const double floorMedian = Median(floorResult.times);
  // Exits with 1 when either program never showed its window; the check on floorMedian also keeps
  // the division below from dividing by zero.
  if (orvelResult.times.empty() || floorResult.times.empty() || floorMedian <= 0) {
    std::printf("Orvel/floor: not measured\n");
    return 1;
  }
  const double ratio = orvelMedian / floorMedian;
  // For example, medians of 120 ms and 80 ms give 1.50x, which counts as met because the test is
  // <= 1.5.
  std::printf("Orvel/floor (medians): %.2fx   aim: within 1.5x of the floor (%s)\n", ratio,
              ratio <= 1.5 ? "met" : "not met");
  return 0;
}
