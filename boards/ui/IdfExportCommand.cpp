#include "boards/ui/IdfExportCommand.h"

#include "boards/IdfExport.h"
#include "document/FernixDoc.h"
#include "document/PreprocModelData.h"
#include "foundation/AppFacade.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QStandardPaths>

namespace {

constexpr uint32_t kStrChooseFolder = 1520;
constexpr uint32_t kStrReplaceFiles = 41723;
constexpr uint32_t kStrExportProblems = 41721;

} // namespace

void OnExportIdf(CFernixDoc& doc, uint32_t)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = GetAppFacade().PromptFolder(LoadString(kStrChooseFolder), documents);
    if (folder.isEmpty())
        return;
    CPreprocModelData* model = doc.GetModelData().AsPreprocModelData();
    const CUnitsTable* units = GetAppFacade().GetUnitsTable();
    if (!model || !units)
        return;
    QStringList existing;
    for (const QString& path : PlannedIdfFiles(CollectIdfBoards(*model), folder))
        if (QFile::exists(path))
            existing << QDir::toNativeSeparators(path);
    if (!existing.isEmpty() &&
        AfxMessageBox(LoadString(kStrReplaceFiles).replace(QLatin1String("%s"), existing.join(QLatin1Char('\n'))),
                      MB_YESNO | MB_ICONQUESTION, kStrReplaceFiles) != IDYES)
        return;
    const QString message = DescribeIdfExport(ExportIdfBoards(*model, folder, *units, TIdfStamp::Now()));
    if (!message.isEmpty())
        AfxMessageBox(message, MB_OK | MB_ICONWARNING, kStrExportProblems);
}
