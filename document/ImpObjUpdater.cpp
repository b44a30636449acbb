/*
 * Rebuilds imported geometry in two stages, a tree walk that collects nodes and a progress worker
 * that regenerates them. RebuildImportedObjects ties the stages together: Process fills the
 * updater's list during the walk, then Run works through that list in the same order. The list
 * holds plain pointers, so the collected nodes must stay alive until Run has finished.
 */
#include "document/ImpObjUpdater.h"

#include "model/tree/NodeObj.h"
#include "model/services/ServiceSlot.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

QString PercentText(int percent)
{
    return FormatPercentText(LoadString(IDS_UPDATING_IMPORTED_GEOMETRY), percent);
}

} // namespace

QString FormatPercentText(const QString& format, int percent)
{
    QString text = format;
    // The escaped percent signs are parked as \x01 before "%d" is looked for. Otherwise "%%d"
    // would lose its "%d" to the number; this way it comes out as a literal "%d".
    text.replace(QLatin1String("%%"), QStringLiteral("\x01"));
    text.replace(QLatin1String("%d"), QString::number(percent));
    text.replace(QStringLiteral("\x01"), QStringLiteral("%"));
    return text;
}

bool CImpObjUpdater::Process(const TNodeVisit& visit)
{
    const IImportedObjectServices* imported = TServiceSlot<IImportedObjectServices>::Get();
    if (imported && visit.node && visit.node->IsActive() && imported->IsImportedObject(visit.node))
        m_objects.push_back(visit.node);
    return true;
}

void CImpObjUpdater::Run()
{
    IImportedObjectServices* imported = TServiceSlot<IImportedObjectServices>::Get();
    if (m_objects.empty() || !imported)
        return;
    const auto worker = [&](IProgressSink& progress) {
        // Cancelling is noticed between objects, so an object already begun is finished.
        const int32_t count = static_cast<int32_t>(m_objects.size());
        const QString text = PercentText(0);
        progress.SetText(text);
        progress.SetPosition(0);
        int shown = 0;
        for (int32_t i = 0; i < count && !progress.IsCancelled(); ++i) {
            imported->Regenerate(m_objects[static_cast<size_t>(i)], count, i, progress, text);
            // The product is formed in 64 bits so that a large index cannot overflow. Three
            // objects give 33, 66 and 100.
            const int percent = static_cast<int>(100LL * (i + 1) / count);
            if (percent > shown) {
                progress.SetText(PercentText(percent));
                progress.SetPosition(percent);
                shown = percent;
            }
        }
        progress.SetText(QStringLiteral("Done."));
        progress.SetPosition(100);
        return true;
    };
    RunWithProgress(QStringLiteral("Please Wait.."), true, worker);
}

void RebuildImportedObjects(CNodeObj* root)
{
    CImpObjUpdater updater;
    NodeTraversal(&updater, true).Run(root);
    updater.Run();
}
