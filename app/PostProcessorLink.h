// Opening a result file in the post-processor: a running one (of this user) is handed the path
// on its local socket "Quandrel-<uid>" in the runtime folder, as a 32-bit little-endian byte
// count and the UTF-8 path; otherwise the program is started with the path as its argument.
#pragma once

#include <QtCore/QString>

namespace fx {

// The socket a running post-processor of this user listens on.
QString PostProcessorSocketPath();
// True when a running post-processor of this user took the path.
bool SendToRunningPostProcessor(const QString& path, int timeoutMs = 3000);
// Starts the program with the file; false when it cannot be started.
bool StartPostProcessor(const QString& program, const QString& path);

} // namespace fx
