#include "views/NodeStatusLine.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/UnitsTable.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

double DisplayLength(double metres)
{
    CUnitsTable* units = GetAppFacade().GetUnitsTable();
    return units ? units->FromSI(9, metres) : metres;
}

QString CornerText(uint32_t patternId, double x, double y, double z)
{
    return QString::asprintf(LoadString(patternId).toUtf8().constData(), DisplayLength(x), DisplayLength(y),
                             DisplayLength(z));
}

} // namespace

void ShowNodeInStatusLine(CFernixDoc& doc, CNodeObj* interest, CNodeObj* under)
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
    if (!(box.xmin <= box.xmax)) {
        box.xmin = box.xmax = frame.translation.x;
        box.ymin = box.ymax = frame.translation.y;
        box.zmin = box.zmax = frame.translation.z;
    }
    app.ShowStatusPaneText(0, CornerText(IDS_STATUS_BOX_MIN, box.xmin, box.ymin, box.zmin));
    app.ShowStatusPaneText(1, CornerText(IDS_STATUS_BOX_MAX, box.xmax, box.ymax, box.zmax));
    app.ShowStatusPaneText(2, GetNodePath(under ? under : interest, interest, true));
}
