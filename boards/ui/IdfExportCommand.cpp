/*
 * Runs the export as one sequence: choose a folder, list the files it would write, ask about those
 * that exist, write, report. Nothing is written before the question is answered, so leaving at an
 * earlier step changes no file.
 */
#include "boards/ui/IdfExportCommand.h"

#include "boards/IdfExport.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

void OnExportIdf(CFernixDoc& doc, uint32_t)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = GetAppFacade().PromptFolder(LoadString(IDS_IDF_SELECT_FOLDER), documents);
    // No folder means the prompt was cancelled.
    if (folder.isEmpty())
        return;
    CPreprocModelData* model = doc.GetModelData().AsPreprocModelData();
    const CUnitsTable* units = GetAppFacade().GetUnitsTable();
    if (!model || !units)
        return;
    QStringList existing;
    // Only the planned names already on disk are listed, in the platform's path style.
    for (const QString& path : PlannedIdfFiles(CollectIdfBoards(*model), folder))
        if (QFile::exists(path))
            existing << QDir::toNativeSeparators(path);
    // Any answer but Yes leaves all of them as they are.
    if (!existing.isEmpty() &&
        AfxMessageBox(LoadString(IDP_IDF_REPLACE_FILES).replace(QLatin1String("%s"), existing.join(QLatin1Char('\n'))),
                      MB_YESNO | MB_ICONQUESTION, IDP_IDF_REPLACE_FILES) != IDYES)
        return;
    const QString message = DescribeIdfExport(ExportIdfBoards(*model, folder, *units, TIdfStamp::Now()));
    // An empty description means there is nothing to report.
    if (!message.isEmpty())
        AfxMessageBox(message, MB_OK | MB_ICONWARNING, IDP_IDF_NOT_WRITTEN);
}
