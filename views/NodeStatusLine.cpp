/*
 * Writes model facts into the status panes and arranges for them to be written again when the
 * model changes. Each Show function writes at once and then hands the current CStatusLineSubject a
 * closure that can repeat the write. OnDocUpdate runs that closure for relevant hints, and drops
 * it once it returns false. Without a subject the text is written once and not refreshed.
 */
#include "views/NodeStatusLine.h"

#include "document/DocHints.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "grid/GridUi.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <utility>

namespace {

CStatusLineSubject* g_subject = nullptr;

// The changes after which the panes may show what is no longer so (units: a settings change).
constexpr uint32_t kModelHints = kHintDocReplaced | kHintModeChanged | kHintSettingsChanged | kHintTreeStructure |
                                 kHintGeometryInPlace | kHintOtherObjects | kHintMovedResized |
                                 kHintCurrentObjectProps | kHintCurrentContainer | kHintGrid;

double DisplayLength(double metres)
{
    // Without a units table the value is shown as it came, in metres.
    CUnitsTable* units = GetAppFacade().GetUnitsTable();
    return units ? units->FromSI(9, metres) : metres;
}

QString CornerText(uint32_t patternId, double x, double y, double z)
{
    // The loaded pattern must hold three floating-point conversions, since asprintf cannot check
    // the doubles passed to it.
    return QString::asprintf(LoadString(patternId).toUtf8().constData(), DisplayLength(x), DisplayLength(y),
                             DisplayLength(z));
}

void WriteNode(CFernixDoc& doc, CNodeObj* interest, CNodeObj* under)
{
    CAppFacade& app = GetAppFacade();
    if (!interest) {
        for (int pane = 0; pane < 3; ++pane)
            app.ShowStatusPaneText(pane, QString());
        return;
    }
    TBox3d box;
    NodeFrame frame;
    CNodeObj* container = doc.GetCurrentContainer();
    if (container && GetNodeFrameInAncestor(frame, interest, container))
        interest->GetBox(box, frame);
    // Written as a negation so that NaN is caught along with an inverted box. An object without a
    // usable box then shows its frame's origin as both corners.
    if (!(box.xmin <= box.xmax)) {
        box.xmin = box.xmax = frame.translation.x;
        box.ymin = box.ymax = frame.translation.y;
        box.zmin = box.zmax = frame.translation.z;
    }
    app.ShowStatusPaneText(0, CornerText(IDS_STATUS_BOX_MIN, box.xmin, box.ymin, box.zmin));
    app.ShowStatusPaneText(1, CornerText(IDS_STATUS_BOX_MAX, box.xmax, box.ymax, box.zmax));
    app.ShowStatusPaneText(2, GetNodePath(under ? under : interest, interest, true));
}

void WriteCellCounts(CFernixDoc& doc)
{
    CGridUi* ui = GetGridUi(doc);
    int32_t counts[3] = {0, 0, 0};
    const int64_t total = ui ? ui->GetCellCounts(counts) : 0;
    QString cells = LoadString(IDS_STATUS_CELL_COUNTS);
    // The total is 64 bits wide and does not fit %d, so it is put in as text first: a total of
    // 3000000000 gives "# of Cells: 3000000000". The remaining conversions then take the three
    // axis counts. If the loaded string worded this part differently, the replacement would not
    // happen and the counts would shift by one place.
    cells.replace(QLatin1String("# of Cells: %d"), QStringLiteral("# of Cells: %1").arg(total));
    CAppFacade& app = GetAppFacade();
    app.ShowStatusPaneText(0, QString::asprintf(cells.toUtf8().constData(), counts[0], counts[1], counts[2]));
    app.ShowStatusPaneText(1, QString());
    app.ShowStatusPaneText(2, QString()); // no other view's hint of its buttons
}

} // namespace

void ShowNodeInStatusLine(CFernixDoc& doc, CNodeObj* interest, CNodeObj* under)
{
    // Writing comes before Follow, because a pane write reported after it would end the new
    // follow. The closure keeps doc by reference, so the document must outlive the follow.
    WriteNode(doc, interest, under);
    if (!interest || !g_subject)
        return;
    // Held, so that the rewrite can ask whether they are still in the model, not read freed ones.
    g_subject->Follow(0, 2, [&doc, interest = fx::RefPtr<CNodeObj>(interest), under = fx::RefPtr<CNodeObj>(under)] {
        if (doc.GetTreeKind(interest.Get()) == kTreeNone) {
            WriteNode(doc, nullptr, nullptr); // removed, or another project opened
            return false;
        }
        // If only the lower object has left the model, the path falls back to interest itself.
        WriteNode(doc, interest.Get(), doc.GetTreeKind(under.Get()) == kTreeNone ? nullptr : under.Get());
        return true;
    });
}

void ShowCellCountsInStatusLine(CFernixDoc& doc)
{
    WriteCellCounts(doc);
    if (!g_subject)
        return;
    // Only pane 0 is covered, so text written to pane 1 or 2 does not end the follow.
    g_subject->Follow(0, 0, [&doc] {
        if (doc.GetMode() != CFernixDoc::kModeGrid) {
            for (int pane = 0; pane < 3; ++pane)
                GetAppFacade().ShowStatusPaneText(pane, QString());
            return false;
        }
        WriteCellCounts(doc);
        return true;
    });
}

CStatusLineSubject::CStatusLineSubject()
{
    g_subject = this;
}

CStatusLineSubject::~CStatusLineSubject()
{
    // An older subject that goes after a newer one was created must not unhook the newer.
    if (g_subject == this)
        g_subject = nullptr;
}

void CStatusLineSubject::Follow(int firstPane, int lastPane, TRewrite rewrite)
{
    m_firstPane = firstPane;
    m_lastPane = lastPane;
    m_rewrite = std::move(rewrite);
}

void CStatusLineSubject::OnPaneWritten(int pane)
{
    // The flag lets the rewrite's own pane writes pass; clearing m_rewrite here would destroy the
    // closure while it runs.
    if (!m_rewriting && pane >= m_firstPane && pane <= m_lastPane)
        m_rewrite = nullptr;
}

void CStatusLineSubject::OnDocUpdate(uint32_t hints)
{
    if (!m_rewrite || !(hints & kModelHints) || m_rewriting)
        return;
    m_rewriting = true;
    const bool still = m_rewrite();
    m_rewriting = false;
    // The closure, with the references it holds, is released only after its call has returned.
    if (!still)
        m_rewrite = nullptr;
}
