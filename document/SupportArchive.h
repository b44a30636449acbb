// The support archive ("-support.zip") that sits beside a case file. When an untitled document is
// first saved under a name, a support archive already there belongs to another case unless this
// program made it in this session, so it is only deleted unasked in that case.
#pragma once

#include <QtCore/QString>

namespace fx {

inline constexpr char kSupportArchiveSuffix[] = "-support.zip";

// The archive beside a project: its folder and file name without extension, absolute, followed
// by "-support.zip"; empty for an empty path.
QString SupportArchivePathOf(const QString& projectPath);
// For a project path ending in ".hqd" or ".hqc" (any case), the archive beside it; empty for
// every other path.
QString SupportArchivePathFor(const QString& casePath);

// Records that this program wrote the support archive at that path in this run.
void NoteSupportArchiveMade(const QString& zipPath);
bool WasSupportArchiveMade(const QString& zipPath);

// The first save of an untitled document under path: an existing support archive beside it is
// deleted when this run made it; otherwise the user is asked first (Yes deletes it).
void OnFirstSaveOfUntitled(const QString& path);

} // namespace fx
