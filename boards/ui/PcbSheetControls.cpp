/*
 * Gives the board pages their shared list and rectangle handling. Insert, Delete and double clicks
 * on a list all end in Post, which queues a button command for the page's OnCmdMsg, so keys, mouse
 * and buttons run the same handler. BuildRectFields creates the fields and DDX_PcbRect moves their
 * values, tied together by one set of ids that both must receive.
 */
#include "boards/ui/PcbSheetControls.h"

#include "boards/PcbBoard.h"
#include "boards/ui/PcbSheetMessages.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringIds.h"

#include <QtCore/QMetaObject>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QTreeWidget>

namespace {

class CListKeyRouter : public QObject
{
public:
    CListKeyRouter(CDialogBase& page, QTreeWidget& list, int addId, int removeId)
        : QObject(&list), m_page(page), m_addId(addId), m_removeId(removeId)
    {
        // The list is also this object's parent, so the filter lives exactly as long as the list
        // it watches.
        list.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Combinations such as Shift+Delete stay with the list, and so do numeric keypad keys,
        // which carry KeypadModifier.
        if (key->modifiers() != Qt::NoModifier)
            return false;
        if (key->key() == Qt::Key_Insert)
            Post(m_page, m_addId);
        else if (key->key() == Qt::Key_Delete)
            Post(m_page, m_removeId);
        else
            return false;
        return true;
    }

    static void Post(CDialogBase& page, int id)
    {
        // The page is the context object, so a call still queued when the page is destroyed is
        // dropped and the captured reference is not used.
        QMetaObject::invokeMethod(&page, [&page, id] { page.OnCmdMsg(id, BN_CLICKED); }, Qt::QueuedConnection);
    }

private:
    CDialogBase& m_page;
    int m_addId;
    int m_removeId;
};

} // namespace

QString ListUnitText(double si, const CUnitsTable* units, int quantity)
{
    // Without a table the SI value itself is shown; "%g" keeps six significant digits, so
    // 0.01234567 reads 0.0123457.
    return QString::asprintf("%g", units ? units->FromSI(quantity, si) : si);
}

void RouteListKeys(CDialogBase& page, QTreeWidget& list, int addId, int removeId, int editId)
{
    new CListKeyRouter(page, list, addId, removeId);
    QObject::connect(&list, &QTreeWidget::itemDoubleClicked, &page,
                     [&page, editId] { CListKeyRouter::Post(page, editId); });
}

void BuildRectFields(CDlgBuilder& b, const TPcbRectFieldIds& ids)
{
    b.BeginGrid(4);
    b.Label(IDC_STATIC, QStringLiteral("X min"));
    b.Edit(ids.xMin);
    b.Label(IDC_STATIC, QStringLiteral("X max"));
    b.Edit(ids.xMax);
    b.Label(IDC_STATIC, QStringLiteral("Y min"));
    b.Edit(ids.yMin);
    b.Label(IDC_STATIC, QStringLiteral("Y max"));
    b.Edit(ids.yMax);
    b.EndGrid();
}

void DDX_PcbRect(CDataExchange& dx, const TPcbRectFieldIds& ids, TPcbRect& rect, const CUnitsTable* units)
{
    DDX_UnitValue(dx, ids.xMin, rect.xMin, units, CUnitsTable::qLength);
    DDX_UnitValue(dx, ids.xMax, rect.xMax, units, CUnitsTable::qLength);
    DDX_UnitValue(dx, ids.yMin, rect.yMin, units, CUnitsTable::qLength);
    DDX_UnitValue(dx, ids.yMax, rect.yMax, units, CUnitsTable::qLength);
    if (!dx.m_bSaveAndValidate)
        return;
    // Checked only after all four transfers, so both ends of an axis are the new ones.
    if (rect.xMin >= rect.xMax)
        DDX_FailWithMessage(dx, ids.xMax, IDP_PCB_X_MAX);
    if (rect.yMin >= rect.yMax)
        DDX_FailWithMessage(dx, ids.yMax, IDP_PCB_Y_MAX);
}
