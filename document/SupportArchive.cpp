/*
 * Derives the path of the support archive beside a project and decides what happens to an archive
 * already there when an untitled document is first saved. A process-wide set remembers the
 * archives noted in this run. Both recording and lookup go through the same path normalisation, so
 * relative and absolute spellings match.
 */
#include "document/SupportArchive.h"

#include "foundation/UserQuestions.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>

namespace fx {

namespace {

QSet<QString>& MadeInThisRun()
{
    static QSet<QString> made;
    return made;
}

// One spelling per file, whichever way the path was written.
QString Canonical(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

QString SupportArchivePathOf(const QString& projectPath)
{
    if (projectPath.isEmpty())
        return {};
    const QFileInfo info(projectPath);
    // Only the last extension is dropped: "pump.v2.hqd" gives "pump.v2-support.zip".
    return QDir(info.absolutePath()).filePath(info.completeBaseName() + QLatin1StringView(kSupportArchiveSuffix));
}

QString SupportArchivePathFor(const QString& casePath)
{
    // Projects are ".hqd" files; ".hqc" is the case name older files and scripts still use.
    if (!casePath.endsWith(QStringLiteral(".hqd"), Qt::CaseInsensitive) &&
        !casePath.endsWith(QStringLiteral(".hqc"), Qt::CaseInsensitive))
        return {};
    return SupportArchivePathOf(casePath);
}

void NoteSupportArchiveMade(const QString& zipPath)
{
    MadeInThisRun().insert(Canonical(zipPath));
}

bool WasSupportArchiveMade(const QString& zipPath)
{
    return MadeInThisRun().contains(Canonical(zipPath));
}

void OnFirstSaveOfUntitled(const QString& path)
{
    const QString zip = SupportArchivePathFor(path);
    if (zip.isEmpty() || !QFileInfo::exists(zip))
        return;
    if (!WasSupportArchiveMade(zip)) {
        const QString question =
            QStringLiteral("A support archive \"%1\" already exists beside the saved case, and it was not made "
                           "for this case in this session.\nDo you want to delete it?")
                .arg(QDir::toNativeSeparators(zip));
        // No is the preselected button, and any answer but Yes leaves the archive in place.
        if (AskUser(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, 0) != IDYES)
            return;
    }
    // The record goes only after a successful delete, so an archive that later appears at this
    // path counts as foreign unless it is noted again.
    if (QFile::remove(zip))
        MadeInThisRun().remove(Canonical(zip));
}

} // namespace fx
