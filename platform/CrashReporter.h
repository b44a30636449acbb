// The fatal-signal handler: on a crash it writes the signal and a backtrace to the session log
// file and the standard error, then lets the signal end the process as it would have.
#pragma once

// Installs the handler for SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL; called first at start-up.
// Safe to call again.
void SetupCrashReporter();

namespace fx {

// The file that receives crash reports besides the standard error (-1 for none). The session log
// registers its file here.
void SetCrashLogDescriptor(int fd);
// Clears the descriptor only when it is still fd.
void ClearCrashLogDescriptor(int fd);
// The local time's offset from UTC in seconds, for the time stamp of a crash report (local time
// cannot be asked for safely inside a signal handler).
void NoteLocalTimeOffset(long secondsEastOfUtc);

} // namespace fx
