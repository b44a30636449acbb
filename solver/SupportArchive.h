// The support archive of a project ("<folder>/<title>-support.zip"): a ZIP of the project files
// the solver ran on, the run log and the solver's output, kept over the project's life.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class CFernixDoc;
class ISessionLog;

// "<folder>/<title>-support.zip" and "<folder>/<title>.log" of the document, absolute; empty
// for a document that was never saved.
QString SupportArchivePath(const CFernixDoc& doc);
QString SupportLogPath(const CFernixDoc& doc);

// Adds the file under its own name. Without renaming an entry of that name is replaced; with
// renaming a taken name moves on to "<name>-2.<ext>", "-3" ... (the file is first copied to the
// new name beside it, and the copy stays). False, with *error, when the archive cannot be
// opened or closed; the archive is then as it was. An archive that does not open is moved aside
// with a line in the log.
bool AddToSupportArchive(const QString& zipPath, const QString& filePath, bool rename, ISessionLog& log,
                         QString* error = nullptr);
// The bytes of an entry, empty when the archive or the entry is missing.
QByteArray ReadSupportArchiveEntry(const QString& zipPath, const QString& entryName);
