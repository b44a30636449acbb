// How FernixDC and its conversion host talk. The host is a child program of our own that loads
// the conversion library and runs one STEP or board conversion, so that a crash or a hang of the
// geometry kernel on a damaged file ends only that conversion, never the program. Plain C++: the
// host links no Qt.
#pragma once

namespace ConversionHost {

inline constexpr char kProgramName[] = "ConversionHost";

// Arguments after the program name: the mode, the conversion library's absolute path, the input
// and the STL path the caller reads.
//   step  <library> <STEP file> <STL path>: each solid goes to "<STL path>.<n>" (n from 0), then
//         the host writes the line "solid <n>"; the library itself writes "<STL path>.host".
//   board <library> <board description> <STL path>: the STL goes to "<STL path>.host"; each step
//         of the library's progress writes the line "step".
// Last, "result <answer>" with the entry's answer, and the host exits with status 0. A host that
// ends any other way stopped on the file.
inline constexpr char kStepMode[] = "step";
inline constexpr char kBoardMode[] = "board";
inline constexpr char kLibraryOutputSuffix[] = ".host";
inline constexpr char kSolidLine[] = "solid";
inline constexpr char kStepLine[] = "step";
inline constexpr char kResultLine[] = "result";

// Test switches, read by the host from its environment: at report n (a solid or a step, counted
// from 1; 0 is before the library is called) it crashes with SIGSEGV or waits without end.
inline constexpr char kCrashAtSwitch[] = "FX_CONVERSION_CRASH_AT";
inline constexpr char kHangAtSwitch[] = "FX_CONVERSION_HANG_AT";

} // namespace ConversionHost
