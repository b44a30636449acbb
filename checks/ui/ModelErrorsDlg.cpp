/*
 * Runs the model checks and presents the findings as a category tree beside one page per tree row.
 * OnUpdate is the centre: it applies the current page's settings, has the solver grid and the
 * checks brought up to date, then renews the tree's counts and the shown page. Clicks on icons and
 * labels are taken from the tree by eventFilter and handled in OnTreeClick, so a page can refuse
 * to be left while its field holds a bad value. m_entries runs parallel to kTreeRows, and an index
 * into one is valid in the other.
 */
#include "checks/ui/ModelErrorsDlg.h"

#include "checks/ModelErrorSettings.h"
#include "checks/ui/ModelErrorsBasePage.h"
#include "checks/ui/ModelErrorsCSpcPage.h"
#include "checks/ui/ModelErrorsListPages.h"
#include "document/DocToolWindows.h"
#include "document/FernixDoc.h"
#include "document/GridPipeline.h"
#include "document/PreprocModelData.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/ListControls.h"
#include "model/services/UiOperations.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QTreeWidget>

#include <memory>

namespace {

constexpr uint32_t kHintUnits = 0x2;
constexpr uint32_t kCatConflicts = 1;
constexpr uint32_t kCatWarnings = 2;

// One row of the fixed category tree.
struct TTreeRow
{
    int parent;
    uint32_t title;
    uint32_t category;
    bool expanded;
};
// The first number is the index of the parent row, which must stand earlier in the table because
// BuildTree looks up its item while adding the child. The rows of categories 128, 256 and 512 name
// index 5, the row of category 16.
constexpr TTreeRow kTreeRows[] = {
    {-1, 1044, 1, true},    {-1, 1045, 2, true},    {0, 1047, 4, false},   {0, 1404, 2048, false}, {1, 1046, 1024, false},
    {1, 1049, 16, true},    {5, 1051, 128, false},  {5, 1052, 256, false}, {5, 1053, 512, false},
};

// The tree's five 16 x 16 images, drawn once.
QIcon DrawTreeImage(int image)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (image) {
    case CModelErrorsDlg::kImageConflicts:
        p.setPen(QPen(QColor(128, 0, 0), 1));
        p.setBrush(QColor(220, 0, 0));
        p.drawEllipse(QRectF(1, 1, 14, 14));
        p.fillRect(QRectF(4, 7, 8, 2), Qt::white);
        break;
    case CModelErrorsDlg::kImageWarnings: {
        QPainterPath triangle;
        triangle.moveTo(8, 1);
        triangle.lineTo(15, 14);
        triangle.lineTo(1, 14);
        triangle.closeSubpath();
        p.setPen(QPen(QColor(128, 96, 0), 1));
        p.setBrush(QColor(255, 210, 0));
        p.drawPath(triangle);
        p.fillRect(QRectF(7.2, 5, 1.6, 5), Qt::black);
        p.fillRect(QRectF(7.2, 11, 1.6, 1.6), Qt::black);
        break;
    }
    // The check box images: an empty box for off, a ticked one for on, and a greyed ticked one for
    // a category that cannot be switched.
    default: {
        const bool greyed = image == CModelErrorsDlg::kImageFixed;
        // Smoothing is off for the square so that its one-pixel edges stay sharp, and on again for
        // the slanted tick.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(greyed ? QColor(128, 128, 128) : Qt::black);
        p.setBrush(greyed ? QColor(224, 224, 224) : Qt::white);
        p.drawRect(2, 2, 11, 11);
        if (image != CModelErrorsDlg::kImageOff) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(greyed ? QColor(128, 128, 128) : Qt::black, 2));
            p.drawPolyline(QPolygonF({QPointF(4.5, 7.5), QPointF(7, 10.5), QPointF(11.5, 4.5)}));
        }
        break;
    }
    }
    return QIcon(pixmap);
}

const QIcon& TreeImage(int image)
{
    // Built on the first call, not at program start, because a QPixmap needs a running
    // QGuiApplication. The image number must be 0 to 4.
    static const QIcon images[5] = {DrawTreeImage(0), DrawTreeImage(1), DrawTreeImage(2), DrawTreeImage(3),
                                    DrawTreeImage(4)};
    return images[image];
}

} // namespace

// Shared by all instances and kept until the program ends, so a reopened dialog returns to its
// last place. It starts as a null rectangle, with left 0 and right -1, which OnInitDialog takes as
// nothing remembered.
QRect& CModelErrorsDlg::RememberedRect()
{
    static QRect rect;
    return rect;
}

CModelErrorsDlg::CModelErrorsDlg(CFernixDoc& doc, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_doc(doc), m_pStore(GetModelErrorSettings(&doc))
{
    SetHelpSection(QStringLiteral("model-check"));
    setWindowTitle(QStringLiteral("Model Check"));
    setMinimumSize(kMinWidth, kMinHeight);
    MapCommand(kUpdate, [this] { OnUpdate(); });
    doc.GetUpdateListeners().Add(this);
}

CModelErrorsDlg::~CModelErrorsDlg()
{
    // The document would otherwise keep a pointer to a destroyed listener. The document must
    // outlive the dialog for this call.
    m_doc.GetUpdateListeners().Remove(this);
}

void CModelErrorsDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    QTreeWidget* tree = b.TreeView(kTree);
    tree->setMinimumWidth(200);
    tree->setIconSize(QSize(16, 16));
    b.Placeholder(kPlaceholder);
    b.EndRow();
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("&Close"), EButton::kDefault);
    b.Button(kUpdate, QStringLiteral("&Update"));
    b.Button(ID_HELP, QStringLiteral("Help"));
    b.EndRow();
}

bool CModelErrorsDlg::CreateModeless()
{
    return CreateWindowModeless();
}

QTreeWidget* CModelErrorsDlg::GetTree() const
{
    return GetDlgItemAs<QTreeWidget>(kTree);
}

// Creates a page for each row, all over the same placeholder, so ShowPage must leave just one
// visible. Categories without a page class of their own get the dummy page.
void CModelErrorsDlg::BuildTree()
{
    QTreeWidget* tree = GetTree();
    for (int i = 0; i < static_cast<int>(std::size(kTreeRows)); ++i) {
        const TTreeRow& row = kTreeRows[i];
        CModelErrorsBasePage* page = nullptr;
        uint32_t templateId = CModelErrorsDummyPage::kTemplateId;
        switch (row.category) {
        case 4: page = new CModelErrorsCCPage(m_doc, 4); templateId = CModelErrorsCCPage::kTemplateId; break;
        case 2048: page = new CModelErrorsPCBPage(m_doc, 2048); templateId = CModelErrorsPCBPage::kTemplateId; break;
        case 1024:
            page = new CModelErrorsCSpcPage(m_doc, nullptr, 1024, this);
            templateId = CModelErrorsCSpcPage::kTemplateId;
            break;
        case 128: page = new CModelErrorsFVPage(m_doc, nullptr, 128); templateId = CModelErrorsFVPage::kTemplateId; break;
        case 256: page = new CModelErrorsTCPage(m_doc, nullptr, 256); templateId = CModelErrorsTCPage::kTemplateId; break;
        case 512: page = new CModelErrorsMiscPage(m_doc, 512); templateId = CModelErrorsMiscPage::kTemplateId; break;
        default: page = new CModelErrorsDummyPage(m_doc, row.category); break;
        }
        page->CreateAtPlaceholder(templateId, kPlaceholder, this, false);
        QTreeWidgetItem* parent = row.parent >= 0 ? m_entries[static_cast<size_t>(row.parent)].item : nullptr;
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setData(0, Qt::UserRole, i);
        if (row.category == kCatConflicts || row.category == kCatWarnings)
            item->setIcon(0, TreeImage(row.category == kCatConflicts ? kImageConflicts : kImageWarnings));
        m_entries.push_back({page, LoadString(row.title), row.category, item});
    }
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i)
        if (kTreeRows[i].expanded)
            m_entries[static_cast<size_t>(i)].item->setExpanded(true);
    m_bRestoring = true;
    tree->setCurrentItem(m_entries.front().item);
    m_bRestoring = false;
    tree->setFocus();
}

bool CModelErrorsDlg::OnInitDialog()
{
    if (QRect& rect = RememberedRect(); rect.left() < rect.right() && rect.top() < rect.bottom())
        setGeometry(rect);
    else
        resize(kStartWidth, kStartHeight);
    QTreeWidget* tree = GetTree();
    if (!tree)
        return false;
    // Pages, event filter and connection are set up once, even if the dialog is initialised again.
    // The connection follows BuildTree, so the first selection made there does not reach the
    // handler.
    if (m_entries.empty()) {
        BuildTree();
        // Mouse presses go to the viewport of a Qt item view, not to the view itself, so the
        // filter has to sit there.
        tree->viewport()->installEventFilter(this);
        connect(tree, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) { OnCurrentItemChanged(current, previous); });
    }
    if (!CDialogBase::OnInitDialog())
        return false;
    OnUpdate();
    return true;
}

void CModelErrorsDlg::DoDataExchange(CDataExchange& dx)
{
    // An exchange on the dialog covers the hidden pages too, so a refused field on any of them
    // makes the dialog's UpdateData fail.
    for (const TEntry& entry : m_entries)
        DDX_ChildDialog(dx, *entry.page);
}

int CModelErrorsDlg::EntryOf(const QTreeWidgetItem* item) const
{
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i)
        if (m_entries[static_cast<size_t>(i)].item == item)
            return i;
    return -1;
}

int CModelErrorsDlg::GetShownEntry() const
{
    // isVisibleTo ignores whether the dialog itself is on screen, so the answer is right even
    // while the window is hidden.
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i)
        if (m_entries[static_cast<size_t>(i)].page->isVisibleTo(this))
            return i;
    return -1;
}

void CModelErrorsDlg::UpdateTreeItems()
{
    for (const TEntry& entry : m_entries) {
        const int32_t count = m_pStore ? m_pStore->CountErrors(entry.category) : 0;
        entry.item->setText(0, QStringLiteral("%1 (%2)").arg(entry.title).arg(count));
        // The two top rows keep the icons set in BuildTree. Without a store there is no state to
        // draw, so the other rows get a count of 0 and no box.
        if (entry.category == kCatConflicts || entry.category == kCatWarnings || !m_pStore)
            continue;
        const int category = static_cast<int>(entry.category);
        const int image = !m_pStore->IsSwitchable(category) ? kImageFixed : m_pStore->IsOn(category) ? kImageOn : kImageOff;
        entry.item->setIcon(0, TreeImage(image));
        entry.item->setData(0, Qt::UserRole + 1, image);
    }
}

void CModelErrorsDlg::ShowPage(int entry)
{
    if (entry < 0 || entry >= static_cast<int>(m_entries.size()))
        return;
    // Filled before it is made visible, so the user does not see the page's old contents first.
    m_entries[static_cast<size_t>(entry)].page->Refresh();
    for (int i = 0; i < static_cast<int>(m_entries.size()); ++i)
        m_entries[static_cast<size_t>(i)].page->setVisible(i == entry);
}

void CModelErrorsDlg::ShowCurrentPage()
{
    if (QTreeWidget* tree = GetTree())
        ShowPage(EntryOf(tree->currentItem()));
}

// Also called by the pages after a fix. A refused setting stops it before anything is
// recalculated, and a document that is not ready leaves the counts and the page as they were.
void CModelErrorsDlg::OnUpdate()
{
    QTreeWidget* tree = GetTree();
    const int current = tree ? EntryOf(tree->currentItem()) : -1;
    if (current >= 0 && !m_entries[static_cast<size_t>(current)].page->ApplySettings())
        return;
    m_doc.SetCurrentNode(nullptr, true, true, true);
    if (!m_doc.IsReady())
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The checks must run after the grid is requested, and the counts must be read after the
    // checks, or the tree would show the previous results.
    m_doc.GetGridPipeline().GetSolverGrid(true);
    m_doc.GetModelData().RunChecks();
    QGuiApplication::restoreOverrideCursor();
    UpdateTreeItems();
    ShowCurrentPage();
}

// Switches a whole branch, children first. A category that cannot be switched is passed over, but
// its children are still visited.
void CModelErrorsDlg::SetCategoryEnabled(QTreeWidgetItem* item, bool on)
{
    for (int i = 0; i < item->childCount(); ++i)
        SetCategoryEnabled(item->child(i), on);
    const int entry = EntryOf(item);
    if (entry < 0 || !m_pStore)
        return;
    const int category = static_cast<int>(m_entries[static_cast<size_t>(entry)].category);
    if (m_pStore->IsSwitchable(category))
        m_pStore->SetOn(category, on ? 1 : 0);
}

bool CModelErrorsDlg::OnTreeClick(const QPoint& point)
{
    QTreeWidget* tree = GetTree();
    if (!tree)
        return false;
    const int current = EntryOf(tree->currentItem());
    // Kept in a member because OnCurrentItemChanged needs the answer as well. With no current item
    // there is no page that could refuse.
    m_bAllowSelChange = current < 0 || m_entries[static_cast<size_t>(current)].page->ApplySettings();
    if (!m_bAllowSelChange)
        return false;
    uint32_t flags = 0;
    QTreeWidgetItem* item = TreeHitTestIcon(tree, point, &flags, nullptr);
    const int entry = EntryOf(item);
    if (entry < 0)
        return true;
    if (flags & TVHT_ONITEMICON) {
        const int category = static_cast<int>(m_entries[static_cast<size_t>(entry)].category);
        if (m_pStore && m_pStore->IsSwitchable(category)) {
            // The clicked category's new state goes to its whole branch, whatever the children
            // had. If it was on, the switchable ones below it all go off.
            SetCategoryEnabled(item, m_pStore->IsOn(category) == 0);
            UpdateTreeItems();
            m_doc.SetModifiedFlag(true);
            OnUpdate();
        } else {
            ShowResWarning(this, IDP_CANNOT_CHANGE_STATE);
        }
    }
    if (flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)) {
        // The settings were accepted above, so the guard lets this move pass through
        // OnCurrentItemChanged. The page has to be shown explicitly, since that handler does not
        // do it.
        m_bRestoring = true;
        tree->setCurrentItem(item);
        m_bRestoring = false;
        ShowPage(entry);
    }
    return true;
}

bool CModelErrorsDlg::eventFilter(QObject* watched, QEvent* event)
{
    QTreeWidget* tree = GetTree();
    if (!tree || watched != tree->viewport() || event->type() != QEvent::MouseButtonPress)
        return CDialogBase::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton)
        return false;
    uint32_t flags = 0;
    TreeHitTestIcon(tree, mouse->position().toPoint(), &flags, nullptr);
    // The branch arrows and the space beside the items stay the tree's own.
    if (!(flags & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON))) {
        const int current = EntryOf(tree->currentItem());
        m_bAllowSelChange = current < 0 || m_entries[static_cast<size_t>(current)].page->ApplySettings();
        // Returning true swallows the press, so the tree cannot move away from a page whose
        // settings were refused.
        return !m_bAllowSelChange;
    }
    OnTreeClick(mouse->position().toPoint());
    // The press is used up here; passed on, the tree would handle the same click a second time.
    return true;
}

void CModelErrorsDlg::OnCurrentItemChanged(QTreeWidgetItem*, QTreeWidgetItem* previous)
{
    // A refused page keeps its item; keyboard moves otherwise change the item but not the page.
    if (m_bRestoring || m_bAllowSelChange || !previous)
        return;
    // Setting the item back raises the same signal again, and the guard ends that second call at
    // once.
    m_bRestoring = true;
    GetTree()->setCurrentItem(previous);
    m_bRestoring = false;
}

void CModelErrorsDlg::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    // Tests a single bit, so a hint of 6 passes and a hint of 4 is ignored. All pages are told,
    // including hidden ones, as their labels show units too.
    if (!(hintLow & kHintUnits))
        return;
    for (const TEntry& entry : m_entries)
        entry.page->LoadFromModel();
}

void CModelErrorsDlg::Close()
{
    RememberedRect() = geometry();
    m_doc.CloseToolWindow(EDocTool::kModelCheck);
}

void CModelErrorsDlg::OnOK()
{
    RememberedRect() = geometry();
    // A refused field keeps the dialog open with the user's entry in place.
    if (!UpdateData(true))
        return;
    Close();
}

// Closes without a data exchange, so a bad value in a field cannot hold the dialog open.
void CModelErrorsDlg::OnCancel()
{
    Close();
}
