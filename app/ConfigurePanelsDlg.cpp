/*
 * Lets the user pick the panel layout and the projection each panel shows. BuildTemplate makes the
 * controls, OnInitDialog fills them from the CMultiPanelWnd, and the choices stay in the controls
 * until OnOK writes them to it. Restore Default only changes the controls, while Save as Default
 * writes to the panel area at once. The chosen layout decides which of the panel lists are
 * enabled.
 */
#include "app/ConfigurePanelsDlg.h"

#include "platform/Prompt.h"

#include "app/MultiPanelWnd.h"
#include "foundation/ui/DlgBuilder.h"
#include "platform/StringTable.h"
#include "views/PanelView.h"

#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>

namespace {

constexpr int kLayoutCount = 5;
constexpr int kPictureWidth = 40;
constexpr int kPictureHeight = 30;
// The projection names in projection order.
constexpr uint32_t kProjectionNames[IPanelView::kProjectionCount] = {940, 943, 945, 937, 941, 944, 942};

} // namespace

CConfigurePanelsDlg::CConfigurePanelsDlg(CMultiPanelWnd& area, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_area(area)
{
    setWindowTitle(QStringLiteral("Configure Panels"));
}

QPixmap CConfigurePanelsDlg::LayoutPicture(int layout)
{
    QPixmap picture(kPictureWidth, kPictureHeight);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::black);
    // A rectangle drawn with a one-pixel pen covers one pixel more than its size, so 39 by 29
    // fills the 40 by 30 picture to its last column and row.
    const int w = kPictureWidth - 1, h = kPictureHeight - 1;
    p.drawRect(0, 0, w, h);
    switch (layout) {
    case 0: p.drawLine(w / 2, 0, w / 2, h); p.drawLine(0, h / 2, w, h / 2); break;
    // With w = 39 and h = 29 the column ends at x = 13 and is cut at y = 9 and 19: three small
    // panels beside a large one.
    case 1:
        p.drawLine(w / 3, 0, w / 3, h);
        p.drawLine(0, h / 3, w / 3, h / 3);
        p.drawLine(0, 2 * h / 3, w / 3, 2 * h / 3);
        break;
    case 2:
        p.drawLine(0, h / 3, w, h / 3);
        p.drawLine(w / 3, 0, w / 3, h / 3);
        p.drawLine(2 * w / 3, 0, 2 * w / 3, h / 3);
        break;
    case 3: p.drawLine(w / 2, 0, w / 2, h); break;
    default: p.drawLine(0, h / 2, w, h / 2); break;
    }
    return picture;
}

void CConfigurePanelsDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.BeginColumn();
    b.Label(IDC_STATIC, QStringLiteral("Panel &Layout"));
    auto* layouts = b.Add(kLayoutList, new QListWidget);
    layouts->setViewMode(QListView::IconMode);
    layouts->setSelectionMode(QAbstractItemView::SingleSelection);
    layouts->setIconSize(QSize(kPictureWidth, kPictureHeight));
    layouts->setGridSize(QSize(kPictureWidth + 8, kPictureHeight + 8));
    layouts->setMovement(QListView::Static);
    // Five 48-pixel cells and a margin of 8 make 248 pixels, so the pictures fit in one row; the 5
    // has to follow kLayoutCount.
    layouts->setFixedSize(5 * (kPictureWidth + 8) + 8, kPictureHeight + 20);
    b.EndColumn();
    b.BeginGrid(2);
    for (int i = 0; i < CMultiPanelWnd::kPanelCount; ++i) {
        b.Label(IDC_STATIC, QStringLiteral("Panel &%1").arg(i + 1));
        b.DropList(kFirstPanelList + i);
    }
    b.EndGrid();
    b.EndRow();
    b.BeginRow();
    b.Button(kRestoreDefault, QStringLiteral("&Restore Default"));
    b.Button(kSaveAsDefault, QStringLiteral("&Save as Default"));
    b.Stretch();
    b.EndRow();
    b.StandardButtons(false);
    MapNotify(kLayoutList, LBN_SELCHANGE, [this] { EnablePanelLists(SelectedLayout()); });
    MapCommand(kRestoreDefault, [this] { RestoreDefault(); });
    MapCommand(kSaveAsDefault, [this] { SaveAsDefault(); });
    for (int i = 0; i < CMultiPanelWnd::kPanelCount; ++i)
        MapNotify(kFirstPanelList + i, CBN_SELCHANGE,
                  [this] { GetDlgItem(kLayoutList)->setFocus(Qt::OtherFocusReason); });
}

bool CConfigurePanelsDlg::OnInitDialog()
{
    CDialogBase::OnInitDialog();
    auto* layouts = GetDlgItemAs<QListWidget>(kLayoutList);
    layouts->clear();
    for (int n = 0; n < kLayoutCount; ++n) {
        auto* item = new QListWidgetItem(QIcon(LayoutPicture(n)), QString(), layouts);
        item->setData(Qt::UserRole, n);
    }
    for (int i = 0; i < CMultiPanelWnd::kPanelCount; ++i) {
        auto* list = GetDlgItemAs<QComboBox>(kFirstPanelList + i);
        list->clear();
        for (uint32_t name : kProjectionNames)
            list->addItem(LoadString(name));
        // The item index is the projection number, so the names must be added in projection order;
        // OnOK and SaveAsDefault read the index back the same way.
        list->setCurrentIndex(m_area.GetPanelProjection(i));
    }
    SelectLayout(m_area.GetLayout());
    EnablePanelLists(m_area.GetLayout());
    layouts->setFocus(Qt::OtherFocusReason);
    return true;
}

// Returns -1 when no layout is selected, which the callers test before using it.
int CConfigurePanelsDlg::SelectedLayout() const
{
    const auto* layouts = GetDlgItemAs<QListWidget>(kLayoutList);
    const QList<QListWidgetItem*> selected = layouts->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
}

// A layout outside 0 to 4 leaves nothing selected.
void CConfigurePanelsDlg::SelectLayout(int layout)
{
    auto* layouts = GetDlgItemAs<QListWidget>(kLayoutList);
    layouts->clearSelection();
    if (layout >= 0 && layout < kLayoutCount) {
        layouts->item(layout)->setSelected(true);
        layouts->scrollToItem(layouts->item(layout));
    }
}

// Enables the lists of the panels the layout shows: one with three panels leaves lists 0 to 2 on.
// With no layout, all are off.
void CConfigurePanelsDlg::EnablePanelLists(int layout)
{
    const int shown = layout < 0 ? 0 : CMultiPanelWnd::GetPanelCount(layout);
    for (int i = 0; i < CMultiPanelWnd::kPanelCount; ++i)
        GetDlgItem(kFirstPanelList + i)->setEnabled(i < shown);
}

void CConfigurePanelsDlg::RestoreDefault()
{
    SelectLayout(m_area.GetDefaultLayout());
    EnablePanelLists(m_area.GetDefaultLayout());
    for (int i = 0; i < CMultiPanelWnd::kPanelCount; ++i)
        GetDlgItemAs<QComboBox>(kFirstPanelList + i)->setCurrentIndex(m_area.GetDefaultProjection(i));
    GetDlgItem(kLayoutList)->setFocus(Qt::OtherFocusReason);
}

void CConfigurePanelsDlg::SaveAsDefault()
{
    if (const int layout = SelectedLayout(); layout >= 0)
        m_area.SetLayout(layout, true);
    // The lists are stored even where they are disabled, so each panel gets a default.
    for (int i = 0; i < CMultiPanelWnd::kPanelCount; ++i)
        m_area.SetDefaultProjection(i, GetDlgItemAs<QComboBox>(kFirstPanelList + i)->currentIndex());
    GetDlgItem(kLayoutList)->setFocus(Qt::OtherFocusReason);
}

void CConfigurePanelsDlg::OnOK()
{
    // Only changed projections are set, and this happens even when no layout is selected.
    for (int i = 0; i < CMultiPanelWnd::kPanelCount; ++i) {
        const int chosen = GetDlgItemAs<QComboBox>(kFirstPanelList + i)->currentIndex();
        if (chosen != m_area.GetPanelProjection(i))
            m_area.SetPanelProjection(i, chosen);
    }
    if (const int layout = SelectedLayout(); layout >= 0) {
        // If panel 3 is active and the new layout has two panels, panel 0 is made active first, so
        // the active panel is one the layout shows.
        if (m_area.GetActivePanel() >= CMultiPanelWnd::GetPanelCount(layout))
            m_area.ActivatePanel(0);
        m_area.ClearMaximized();
        m_area.SetLayout(layout);
    }
    EndDialog(IDOK);
}
