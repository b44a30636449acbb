/*
 * Collects solids from STL files, or from a STEP file converted solid by solid, shows them in a
 * tree and a 3D preview, and imports the chosen ones into the document. The first entry of
 * m_objects is the assembly and the rest are solids; tree items carry an object's address, which
 * GetObjectOf and GetItem resolve. The info page holds edits until StorePageToSelection writes
 * them to the objects. While code rearranges the tree, m_muteSelection silences its notifications.
 * STEP conversion runs on a worker thread, but the list and tree change on the window's thread.
 * ImportSelected builds in a staging group before touching the model.
 */
#include "exchange/ui/StlImportWnd.h"

#include "foundation/ui/UserGuide.h"
#include "foundation/ui/WindowHost.h"
#include "platform/CommandIds.h"
#include "platform/StringIds.h"

#include "document/DocEditScope.h"
#include "document/FernixDoc.h"
#include "exchange/ImportNames.h"
#include "exchange/ImportedObjectCreation.h"
#include "exchange/StepNumberCheck.h"
#include "exchange/ui/3DViewStl.h"
#include "exchange/ui/StepImportLegend.h"
#include "exchange/ui/StlInfoPage.h"
#include "foundation/AppFacade.h"
#include "foundation/UniqueName.h"
#include "foundation/UnitsTable.h"
#include "foundation/WindowLayout.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/IconSet.h"
#include "model/services/ProgressServices.h"
#include "parametric/ImportObj.h"
#include "parametric/ImportObjLayout.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QCloseEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <thread>

namespace {

// The toolbar's pictures: those of the main window's commands that do the same.
uint32_t PictureOf(uint32_t id)
{
    switch (id) {
    case ID_STL_NEW: return ID_FILE_NEW;
    case ID_STL_OPEN: return ID_FILE_OPEN;
    case ID_STL_IMPORT: return ID_INSERT_NEW_OBJECT;
    case ID_STL_SELECT_TOOL: return ID_VIEW_SELECT;
    case ID_STL_ROTATE_TOOL: return ID_VIEW_PAN_ROTATE;
    case ID_STL_ZOOM_TOOL: return ID_VIEW_ZOOM;
    case ID_STL_WIREFRAME: return ID_VIEW_WIREFRAME;
    case ID_STL_SOLID: return ID_INSERT_SOLID_BLOCK;
    case ID_STL_UNHIDE_ALL: return ID_UNHIDE_ALL;
    case ID_STL_HELP: return ID_HELP_TOPICS;
    default: return 0;
    }
}

// Bits of the hint that travels with document updates. OnDocUpdate tests the colours bit; the
// window itself sends the second when it closes or is minimised, and the third after an import.
constexpr uint32_t kHintColours = 0x1;
constexpr uint32_t kHintImportClosed = 0x4;
constexpr uint32_t kHintStructure = 0x200;
// The tree item's data under this role is the address of its CStlObject, stored as an integer.
constexpr int kObjectRole = Qt::UserRole + 1;

// Free among the window's solids.
class CStlObjectNames final : public INameChecker
{
public:
    // Holds a reference to the window's list, so the checker sees later additions but must not
    // outlive that list.
    explicit CStlObjectNames(const std::vector<std::unique_ptr<CStlObject>>& objects) : m_objects(objects) {}
    bool IsNameAcceptable(const QString& name) const override
    {
        // The list includes the assembly at its front, so a solid cannot take the assembly's name
        // either. The comparison is exact and case-sensitive.
        return std::none_of(m_objects.begin(), m_objects.end(), [&](const auto& o) { return o->m_name == name; });
    }

private:
    const std::vector<std::unique_ptr<CStlObject>>& m_objects;
};

// The STEP failure message with the file's name, and the reason on a line of its own when there
// is one.
void ShowStepFailure(uint32_t message, const QString& fileName, const QString& reason)
{
    QString text = LoadString(message).replace(QLatin1String("%s"), fileName);
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    AfxMessageBox(text, MB_OK | MB_ICONWARNING, message);
}

void StepSolidCallback(void* user)
{
    // The conversion gets plain function pointers; the user pointer passed to ConvertStep is the
    // window, and these two functions turn it back into one.
    static_cast<CStlImportWnd*>(user)->OnStepSolid();
}

int32_t StepCancelCallback(void* user)
{
    return static_cast<const CStlImportWnd*>(user)->IsStepCancelled() ? 1 : 0;
}

// The mode is the process's: a window made later opens in the mode the last one had.
int g_mode = IStlImportWindow::kModeStl;

// The tool tip of a command text "text\ntip".
QString TipOf(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('\n'));
    // A text without a line break serves as its own tool tip. For "Open\nSelect and Open Files for
    // Import" the tip is the part after the break and TextOf gives "Open".
    return at < 0 ? text : text.mid(at + 1);
}

QString TextOf(const QString& text)
{
    // With no line break indexOf gives -1, and left() with a negative length returns the whole
    // string.
    return text.left(text.indexOf(QLatin1Char('\n')));
}

// A solid voxelised into no boxes while it has facets: the voxelisation was cancelled or failed.
// The imported object that a choice made: the node itself, or inside a board its body.
const CImportObj* ImportedObjectIn(const CNodeObj* node)
{
    if (const auto* imported = dynamic_cast<const CImportObj*>(node))
        return imported;
    // Groups are searched depth first and the first imported object found wins. A null node passes
    // both tests and ends in nullptr.
    const CGroupObj* group = node ? node->AsGroupObj() : nullptr;
    for (int32_t i = 0; group && i < group->GetChildCount(); ++i)
        if (const CImportObj* found = ImportedObjectIn(group->GetChildAt(i)))
            return found;
    return nullptr;
}

bool LacksItsBoxes(const CNodeObj* made, const CStlObject& solid)
{
    const CImportObj* imported = ImportedObjectIn(made);
    const CImportObjLayout* layout = imported ? imported->GetImportLayout() : nullptr;
    // A node without an imported object, such as a sheet, never counts as lacking boxes, and
    // neither does a solid without triangles, for which an empty result is right.
    return layout && layout->boxes.empty() && !solid.m_triangles.IsEmpty();
}

// The choices that voxelise the solid, which a sheet cannot be.
bool MakesImportedObject(int32_t choice)
{
    return choice == kStlDetailedSolidBlocks || choice == kStlDetailedPcbBoard;
}

} // namespace

// What the worker read from one file.
struct CStlImportWnd::TReadResult
{
    QString path;
    // The flags tell how far a file got: read means its turn came, opened that it could be opened,
    // ok that its load succeeded. Files left over after a Cancel keep read false and are neither
    // added nor reported. Data exists once opened is true.
    bool read = false;
    bool opened = false;
    bool ok = false;
    QString error;
    std::unique_ptr<CStlImportData> data;
};

// A dialog's window type makes the window manager keep it above the main window that owns it
// (a plain window of its own would drop behind it whenever the main window is activated); it keeps
// the buttons of a window.
CStlImportWnd::CStlImportWnd(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint)
{
    setObjectName(QString::number(kTemplateId));
    setAcceptDrops(true);
    setMinimumSize(500, 400);
    resize(1000, 680); // until the layout remembers where the user put it
    setWindowIcon(QApplication::windowIcon());
    // The assembly must be in the list before any tree item is made: MakeTreeItem recognises it by
    // its place at the front, and loops over the solids start at index 1.
    auto assembly = std::make_unique<CStlObject>();
    assembly->m_name = LoadString(IDS_REPORT_ASSEMBLY_OBJECT);
    m_objects.push_back(std::move(assembly));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildToolBar();
    layout->addWidget(m_toolBar);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    auto* left = new QWidget(splitter);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(2, 2, 2, 2);
    m_tree = new CMultiTree(left);
    m_tree->setObjectName(QString::number(kTree));
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->SetDragDisabled(true);
    m_tree->SetListener(this);
    // Both filters are needed: key presses reach the tree itself, while mouse presses go to its
    // viewport. The eventFilter method tells them apart by the watched object.
    m_tree->installEventFilter(this);
    m_tree->viewport()->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { OnLabelEdited(item); });
    column->addWidget(m_tree, 1);
    for (int id : {kInfoPlace, kNoSelectionPlace}) {
        auto* place = new QWidget(left);
        place->setObjectName(QString::number(id));
        auto* cell = new QGridLayout(place);
        cell->setContentsMargins(0, 0, 0, 0);
        column->addWidget(place);
    }
    m_info = new CStlInfoPage(*this);
    m_info->CreateAtPlaceholder(CStlInfoPage::kTemplateId, kInfoPlace, left, false);
    m_noSelection = new CStlDummyInfoPage;
    m_noSelection->CreateAtPlaceholder(CStlDummyInfoPage::kTemplateId, kNoSelectionPlace, left, true);

    auto* place = new QWidget(splitter);
    place->setObjectName(QString::number(kPreviewPlace));
    auto* cell = new QGridLayout(place);
    cell->setContentsMargins(0, 0, 0, 0);
    m_preview = new C3DViewStl(*this, place);
    cell->addWidget(m_preview, 0, 0);
    splitter->addWidget(left);
    splitter->addWidget(place);
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    m_status = new QStatusBar(this);
    layout->addWidget(m_status);

    FillUnits();
    QTreeWidgetItem* root = new QTreeWidgetItem;
    // The item is filled before it joins the tree, so setting its text and check mark does not
    // raise itemChanged and reach OnLabelEdited.
    MakeTreeItem(GetAssembly(), root);
    m_tree->addTopLevelItem(root);
    m_tree->SelectItemEx(root, CMultiTree::kFocused, CMultiTree::kFocused);
    GetAppFacade().GetUpdateListeners().Add(this);
    if (CCommandRouter* router = GetAppFacade().GetCommandRouter())
        router->PushFront(this);
    // The help button and the toolbar must exist by now, as SetMode changes the button's menu and
    // the next call sets the states of the actions.
    SetMode(g_mode);
    UpdateToolCheck();
    RefreshAssembly();
}

CStlImportWnd::~CStlImportWnd()
{
    // The router and the update list hold this window's address and must forget it before it goes.
    if (CCommandRouter* router = GetAppFacade().GetCommandRouter())
        router->PopFront(this);
    GetAppFacade().GetUpdateListeners().Remove(this);
    // The tree is a child widget and is deleted by the QWidget destructor, after this class's
    // members are gone. Its listener is removed so that it cannot call into them during that time.
    m_tree->SetListener(nullptr);
    m_muteSelection = true;
}

// ---- Toolbar -------------------------------------------------------------------------------------

QAction* CStlImportWnd::AddCommand(uint32_t id, const QString& text, bool checkable)
{
    auto* action = new QAction(TextOf(text), this);
    // GetCommandAction finds the action again by this name, so the format must be the same in both
    // places.
    action->setObjectName(QStringLiteral("command-%1").arg(id));
    action->setData(id);
    action->setToolTip(TipOf(text));
    action->setCheckable(checkable);
    action->setIcon(CIconSet::CommandIcon(PictureOf(id)));
    // Toolbar clicks take the same way as commands that come through the router: both end in
    // OnCommand.
    connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
    return action;
}

QToolButton* CStlImportWnd::AddDropDownButton(uint32_t id, const QString& text, int popup)
{
    auto* button = new QToolButton(m_toolBar);
    button->setDefaultAction(AddCommand(id, text, false));
    button->setObjectName(QStringLiteral("button-%1").arg(id));
    // The button stays a plain one if the host has no such popup. The menu belongs to the host and
    // is only attached here.
    if (QMenu* menu = GetWindowHost().GetShortcutPopup(popup)) {
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        if (popup == kImportPopup)
            connect(menu, &QMenu::aboutToShow, this, [this] { OnImportMenuAboutToShow(); });
    }
    m_toolBar->addWidget(button);
    return button;
}

void CStlImportWnd::BuildToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("108"));
    m_toolBar->addAction(AddCommand(ID_STL_NEW, QStringLiteral("New\nNew Assembly"), false));
    m_toolBar->addAction(AddCommand(ID_STL_OPEN, QStringLiteral("Open\nSelect and Open Files for Import"), false));
    m_importButton = AddDropDownButton(ID_STL_IMPORT, QStringLiteral("Import\nImport Selected Objects"), kImportPopup);
    m_toolBar->addSeparator();
    m_toolBar->addAction(AddCommand(ID_STL_SELECT_TOOL, QStringLiteral("Set Selection Mode\nSelect"), true));
    m_toolBar->addAction(AddCommand(ID_STL_ROTATE_TOOL, QStringLiteral("Set Rotate mode\nRotate"), true));
    m_toolBar->addAction(AddCommand(ID_STL_ZOOM_TOOL, QStringLiteral("Set Zoom mode\nZoom"), true));
    m_toolBar->addSeparator();
    m_toolBar->addAction(
        AddCommand(ID_STL_WIREFRAME, QStringLiteral("Display components as wireframes\nWireframe Objects"), true));
    m_toolBar->addAction(AddCommand(ID_STL_SOLID, QStringLiteral("Display components as solids\nSolid Objects"), true));
    m_toolBar->addAction(
        AddCommand(ID_STL_UNHIDE_ALL, QStringLiteral("Unhide all previously hidden objects\nUnhide All Objects"), false));
    m_toolBar->addSeparator();
    m_helpButton = AddDropDownButton(ID_STL_HELP, QStringLiteral("Help\nHelp"), kHelpPopup);
    m_toolBar->addSeparator();
    m_unitsLabel = new QLabel(LoadString(IDS_STL_UNITS), m_toolBar);
    m_unitsLabel->setObjectName(QString::number(kUnitsLabel));
    m_toolBar->addWidget(m_unitsLabel);
    m_units = new QComboBox(m_toolBar);
    m_units->setObjectName(QString::number(kUnitsCombo));
    m_toolBar->addWidget(m_units);
    // The activated signal comes only from a choice by the user, so SetUnit may set the index in
    // code without running OnUnitChosen again.
    connect(m_units, qOverload<int>(&QComboBox::activated), this, [this](int index) { OnUnitChosen(index); });
}

QAction* CStlImportWnd::GetCommandAction(uint32_t id) const
{
    return findChild<QAction*>(QStringLiteral("command-%1").arg(id));
}

void CStlImportWnd::FillUnits()
{
    m_units->clear();
    const CUnitsTable* table = GetAppFacade().GetUnitsTable();
    const CUnitsQuantity* length = table ? table->GetQuantity(CUnitsTable::qLength) : nullptr;
    if (!length)
        return;
    // Units are added in table order, so a combo row is also the unit's index. SetUnit and the
    // millimetre lookup in ConvertStepFile rely on that. Without a table the combo stays empty and
    // m_unit is left alone.
    for (int i = 0; i < length->GetUnitCount(); ++i)
        m_units->addItem(length->GetUnit(i)->m_name);
    m_unit = length->GetCurrentIndex();
    m_units->setCurrentIndex(m_unit);
}

void CStlImportWnd::OnUnitChosen(int index)
{
    if (index < 0)
        return;
    // The edits on the page are stored while the old unit is still set; the page is filled again
    // from the objects once the new one applies.
    StorePageToSelection();
    SetUnit(index);
    LoadPageFromSelection();
}

void CStlImportWnd::SetUnit(int32_t unit)
{
    m_unit = unit;
    if (m_units->currentIndex() != unit)
        m_units->setCurrentIndex(unit);
    m_info->UpdateUnitLabel();
}

void CStlImportWnd::UpdateToolCheck()
{
    const bool preview = m_preview != nullptr;
    // With no preview both values are -1, which stands for no tool and no display mode, and the
    // actions are disabled as well.
    const int tool = preview ? m_preview->GetTool() : -1;
    const int display = preview ? m_preview->GetDisplayMode() : -1;
    const std::pair<uint32_t, bool> checks[] = {
        {ID_STL_SELECT_TOOL, tool == C3DViewStl::kToolSelect}, {ID_STL_ROTATE_TOOL, tool == C3DViewStl::kToolRotate},
        {ID_STL_ZOOM_TOOL, tool == C3DViewStl::kToolZoom},     {ID_STL_WIREFRAME, display == C3DViewStl::kWireframe},
        {ID_STL_SOLID, display == C3DViewStl::kSolid},
    };
    for (const auto& [id, checked] : checks)
        if (QAction* action = GetCommandAction(id)) {
            action->setEnabled(preview);
            // The call does not raise triggered, so setting the marks here cannot start a command.
            action->setChecked(checked);
        }
}

void CStlImportWnd::OnImportMenuAboutToShow()
{
    // The menu shows the remembered choice of its drop-down; the import does not depend on it.
    QMenu* menu = GetWindowHost().GetShortcutPopup(kImportPopup);
    const int32_t remembered = GetAppFacade().GetAppProfile().GetDropDownCommand(kImportDropDownSlot);
    if (!menu)
        return;
    for (QAction* action : menu->actions())
        if (action->isCheckable())
            action->setChecked(static_cast<int32_t>(action->data().toUInt()) == remembered);
}

// ---- Mode and document ---------------------------------------------------------------------------

void CStlImportWnd::SetDataSet(CObject* dataSet)
{
    // A data set of another type leaves m_doc null; ImportSelected then does nothing, and no
    // notice is sent on closing.
    m_doc = dynamic_cast<CFernixDoc*>(dataSet);
}

void CStlImportWnd::SetMode(int mode)
{
    // Any value other than kModeStep counts as STL. The choice is stored in g_mode, so it applies
    // beyond this window.
    g_mode = mode == kModeStep ? kModeStep : kModeStl;
    setWindowTitle(g_mode == kModeStep ? QStringLiteral("Import STEP Files") : QStringLiteral("Import STL Files"));
    // The About entry belongs to STEP mode.
    if (QMenu* help = GetWindowHost().GetShortcutPopup(kHelpPopup)) {
        // In STL mode the menu is taken off and the popup mode changed, so the button is a plain
        // Help button without an arrow part.
        m_helpButton->setMenu(g_mode == kModeStep ? help : nullptr);
        m_helpButton->setPopupMode(g_mode == kModeStep ? QToolButton::MenuButtonPopup : QToolButton::DelayedPopup);
    }
}

int CStlImportWnd::GetMode() const
{
    return g_mode;
}

void CStlImportWnd::OnDocUpdate(const void*, uint32_t hintLow, uint32_t, CObject*)
{
    // The preview holds its own colours, so they are loaded again before it is redrawn. Updates
    // without this bit are ignored.
    if (hintLow & kHintColours) {
        m_preview->LoadColors();
        Redraw();
    }
}

// ---- Commands -------------------------------------------------------------------------------------

bool CStlImportWnd::OnCommand(uint32_t id)
{
    switch (id) {
    case ID_STL_NEW: New(); break;
    case ID_STL_OPEN: OnOpen(); break;
    case ID_STL_IMPORT: ImportSelected(); break;
    case ID_STL_SELECT_TOOL: m_preview->SetTool(C3DViewStl::kToolSelect); break;
    case ID_STL_ROTATE_TOOL: m_preview->SetTool(C3DViewStl::kToolRotate); break;
    case ID_STL_ZOOM_TOOL: m_preview->SetTool(C3DViewStl::kToolZoom); break;
    case ID_STL_WIREFRAME: m_preview->SetDisplayMode(C3DViewStl::kWireframe); break;
    case ID_STL_SOLID: m_preview->SetDisplayMode(C3DViewStl::kSolid); break;
    case ID_STL_UNHIDE_ALL: UnhideAll(); break;
    case ID_STL_HELP: OpenUserGuide(g_mode == kModeStep ? QStringLiteral("import-step") : QStringLiteral("import-stl")); break;
    case ID_STL_ABOUT:
        // False means the command was not handled here. The answer agrees with OnUpdateCommand,
        // which also leaves About alone in STL mode.
        if (g_mode != kModeStep)
            return false;
        AfxMessageBox(LoadString(IDS_STEP_ABOUT), MB_OK | MB_ICONINFORMATION, IDS_STEP_ABOUT);
        break;
    case ID_STL_OPTIMIZE_SPEED:
    case ID_STL_OPTIMIZE_SIZE:
        GetAppFacade().GetAppProfile().SetDropDownCommand(kImportDropDownSlot, static_cast<int32_t>(id));
        break;
    default: return false;
    }
    // A checkable action flips its own mark when clicked, so clicking the current tool would clear
    // it. Setting the marks from the preview's real state puts that right.
    UpdateToolCheck();
    return true;
}

bool CStlImportWnd::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    switch (id) {
    case ID_STL_ABOUT:
        if (g_mode != kModeStep)
            return false;
        state.enabled = true;
        return true;
    case ID_STL_OPTIMIZE_SPEED:
    case ID_STL_OPTIMIZE_SIZE:
        state.enabled = true;
        state.checked = GetAppFacade().GetAppProfile().GetDropDownCommand(kImportDropDownSlot) ==
                        static_cast<int32_t>(id);
        return true;
    default: return false;
    }
}

// ---- Files ----------------------------------------------------------------------------------------

void CStlImportWnd::OnOpen()
{
    // The dialog starts at the last file used in this window, or at the one kept in the profile
    // when this window has not used any yet.
    const QString start = m_lastPath.isEmpty() ? GetAppFacade().GetAppProfile().lastStlImportFile : m_lastPath;
    if (g_mode == kModeStep) {
        const QString path = GetAppFacade().PromptOpenFileName(
            QStringLiteral("STEP Format Files (*.step, *.stp)|*.step;*.stp|All files (*.*)|*.*||"), start);
        // The prompt belongs to the main window, which takes the focus back when it closes.
        activateWindow();
        if (!path.isEmpty())
            ConvertStepFile(path);
    } else {
        const QStringList paths = GetAppFacade().PromptOpenFileNames(
            QStringLiteral("STL Format Files (*.stl)|*.stl|All files (*.*)|*.*||"), start);
        activateWindow();
        LoadStlFiles(paths);
    }
    Redraw();
}

void CStlImportWnd::LoadStlFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    m_lastPath = paths.last();
    // One slot for each path is made beforehand. The reading fills the slots without touching any
    // widget; tree items and messages are made from them afterwards.
    std::vector<TReadResult> results(static_cast<size_t>(paths.size()));
    {
        CWaitCursor wait;
        RunWithProgress(QStringLiteral("STL Import Progress"), true, [&](IProgressSink& sink) {
            for (size_t i = 0; i < results.size(); ++i) {
                // A Cancel ends the reading after the file it came in.
                if (i > 0 && sink.IsCancelled())
                    break;
                TReadResult& r = results[i];
                r.path = paths[static_cast<qsizetype>(i)];
                r.read = true;
                QFile file(r.path);
                if (!file.open(QIODevice::ReadOnly)) {
                    r.error = file.errorString();
                    continue;
                }
                r.opened = true;
                r.data = std::make_unique<CStlImportData>();
                // The data reads through a file that lives only for this turn of the loop, and
                // reports to a sink that belongs to the progress run. Both are taken off again
                // below, before they can go out of scope.
                r.data->Attach(&file, r.path);
                r.data->SetLegend(&sink);
                r.ok = r.data->Load();
                r.error = r.data->GetError();
                r.data->SetLegend(nullptr);
                r.data->Detach();
            }
            return true;
        });
    }
    QStringList failures;
    QTreeWidgetItem* last = nullptr;
    for (TReadResult& r : results) {
        // If a Cancel comes in the second of five files, the last three still have read false and
        // are passed over here without being listed as failures.
        if (!r.read)
            continue;
        // A file that could not be opened is not kept as the last path; the one from the profile
        // takes its place.
        if (!r.opened)
            m_lastPath = GetAppFacade().GetAppProfile().lastStlImportFile;
        // A failed file does not hold back the others: its name and error are collected, and
        // ShowFailures puts all of them in one message at the end.
        if (!r.ok) {
            failures << QStringLiteral("%1: %2").arg(QFileInfo(r.path).fileName(), r.error);
            continue;
        }
        auto object = std::make_unique<CStlObject>();
        r.data->CopyToObject(*object);
        object->m_name = MakeValidNodeName(object->m_name);
        last = GetItem(AppendObject(std::move(object)));
    }
    m_tree->scrollToItem(last ? last : m_tree->topLevelItem(0));
    RefreshAssembly();
    ShowFailures(failures);
}

void CStlImportWnd::ShowFailures(const QStringList& failures)
{
    if (failures.isEmpty())
        return;
    AfxMessageBox(LoadString(IDP_STL_FILES_NOT_READ).replace(QLatin1String("%s"), failures.join(QLatin1Char('\n'))),
                  MB_OK | MB_ICONWARNING, IDP_STL_FILES_NOT_READ);
}

void CStlImportWnd::ConvertStepFile(const QString& path)
{
    // The event loop below keeps handling events during a conversion, so a second call could
    // arrive before the first ends. Nothing is done either when the library lacks the conversion
    // entry.
    if (m_converting || !m_conversion.HasEntry(LutrixEntry::kLutrix))
        return;
    const QString temp = GetAppFacade().GetPrivateTempFolder();
    m_lastPath = path;
    m_stepCounter = 0;
    // The old solids stay until the first solid of the new file has been read, when OnStepSolid
    // clears them. A conversion that yields none leaves the window's content as it was.
    m_replaceSolids = true;
    m_stepFileName = QFileInfo(path).fileName();
    // A coordinate at infinity keeps the geometry kernel busy without end: refused before it reads.
    QFile step(path);
    // If the file cannot be opened here, the check is passed over and the conversion meets the
    // problem itself.
    if (step.open(QIODevice::ReadOnly)) {
        if (const std::optional<int> line = FindNonFiniteStepNumber(step.readAll())) {
            ShowStepFailure(IDP_STEP_IMPORT_FAILED, m_stepFileName, LoadString(IDS_STEP_NOT_FINITE).replace(QLatin1String("%d"), QString::number(*line)));
            return;
        }
    }
    m_stepStlPath = temp.isEmpty() ? QString() : QDir(temp).filePath(QStringLiteral("STLTEMP.STL"));
    // Stays a failure when there is no temporary folder, so that case reaches the message below
    // without a conversion having run.
    int32_t result = kLutrixFailed;
    if (!m_stepStlPath.isEmpty()) {
        m_converting = true;
        m_stepCancel = false;
        // The window takes no input while the worker runs, but its thread goes on with events, so
        // it can still paint and add solids.
        setEnabled(false);
        CStepImportLegend legend(m_stepCancel, this);
        legend.CreateWindowModeless();
        QEventLoop loop;
        // The worker writes result, and this thread reads it only after join(), so no lock is
        // needed. The locals captured by reference stay alive because join() comes before they go
        // out of scope.
        std::thread worker([&] {
            result = m_conversion.ConvertStep(path, m_stepStlPath, &StepSolidCallback, &StepCancelCallback, this);
            // Quit is queued to the loop's thread. If the worker ends before exec() has started,
            // the event is still waiting and ends the loop as soon as it runs.
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
        loop.exec();
        worker.join();
        legend.DestroyWindow();
        setEnabled(true);
        m_converting = false;
        m_replaceSolids = false;
        // The library writes millimetres.
        const int mm = m_units->findText(QStringLiteral("mm"));
        // The unit changes only if the conversion delivered a solid and the table lists
        // millimetres, for which findText must not return -1.
        if (mm >= 0 && m_stepCounter > 0)
            SetUnit(mm);
    }
    // A Cancel the user confirmed is no failure to report; the solids that came stay.
    // A reader that crashed or ran on is told apart from a file it refused.
    if (!IsLutrixSuccess(result) && !m_stepCancel)
        ShowStepFailure(result == kLutrixNoSolid ? IDP_STEP_NO_SOLID : IDP_STEP_IMPORT_FAILED, m_stepFileName,
                        StepConversionStopText(result));
    RefreshAssembly();
}

void CStlImportWnd::OnStepSolid()
{
    // Nothing else uses the window's reading data while a conversion runs.
    QFile file(m_stepStlPath);
    bool read = false;
    if (file.open(QIODevice::ReadOnly)) {
        // The same path is used for all solids of a conversion, so each must be read before this
        // callback returns and the next one is written. The file is a local, hence the Detach
        // after loading.
        m_data.Attach(&file, m_stepStlPath);
        read = m_data.Load();
        m_data.Detach();
    }
    // A solid is named by its part in the file, else by the file and its number.
    const int number = m_stepCounter++;
    // The number is used up even when the read fails, so later solids keep the number of their
    // place in the file.
    if (!read)
        return;
    QString name = MakeValidNodeName(m_data.GetSolidName());
    // Numbers count from 0: if the second solid of bracket.step has a blank name, it becomes
    // "bracket.step-1". This is tested on the raw name, as the name made valid need not be blank.
    if (m_data.GetSolidName().trimmed().isEmpty())
        name = QStringLiteral("%1-%2").arg(m_stepFileName).arg(number);
    // The list and the tree change on the window's thread, which the paint also runs on.
    QMetaObject::invokeMethod(
        this,
        [this, name] {
            // A STEP file is an assembly of its own: the window shows one file's solids.
            if (m_replaceSolids) {
                // Cleared before New(), so only the first solid that could be read empties the
                // window and the later ones are added to it.
                m_replaceSolids = false;
                New();
            }
            auto object = std::make_unique<CStlObject>();
            m_data.CopyToObject(*object);
            // Parts of one name (four screws) are told apart, as the model's group needs them.
            MakeUniqueName(CStlObjectNames(m_objects), MakeValidNodeName(name), object->m_name, kNumberingDash);
            m_tree->scrollToItem(GetItem(AppendObject(std::move(object))));
        },
        Qt::BlockingQueuedConnection);
}

void CStlImportWnd::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CStlImportWnd::dropEvent(QDropEvent* event)
{
    // Dropped files are read as STL whatever the mode.
    QStringList paths;
    // A drag with any URL is accepted, but only local files are taken from it. If none are left,
    // LoadStlFiles returns at once.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    event->acceptProposedAction();
    LoadStlFiles(paths);
    Redraw();
}

// ---- Objects and tree -----------------------------------------------------------------------------

CStlObject& CStlImportWnd::AppendObject(std::unique_ptr<CStlObject> object)
{
    // The reference is taken before the pointer is moved into the list. It stays valid when the
    // list grows, since the list holds pointers and the objects do not move.
    CStlObject& added = *object;
    m_objects.push_back(std::move(object));
    auto* item = new QTreeWidgetItem;
    MakeTreeItem(added, item);
    // Adding and expanding would otherwise count as a change of selection and store or refill the
    // info page.
    m_muteSelection = true;
    m_tree->topLevelItem(0)->addChild(item);
    m_tree->topLevelItem(0)->setExpanded(true);
    m_muteSelection = false;
    return added;
}

void CStlImportWnd::MakeTreeItem(CStlObject& object, QTreeWidgetItem* item) const
{
    const bool assembly = &object == m_objects.front().get();
    item->setData(0, kObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(&object)));
    item->setText(0, object.m_name);
    QFont font = item->font(0);
    font.setBold(assembly);
    item->setFont(0, font);
    item->setIcon(0, style()->standardIcon(assembly ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, object.m_shown ? Qt::Checked : Qt::Unchecked);
}

void CStlImportWnd::RefreshItem(const CStlObject& object)
{
    if (QTreeWidgetItem* item = GetItem(object)) {
        // The earlier state is put back rather than false, so a caller that has muted the tree
        // itself stays muted after this call.
        const bool muted = m_muteSelection;
        m_muteSelection = true;
        item->setText(0, object.m_name);
        item->setCheckState(0, object.m_shown ? Qt::Checked : Qt::Unchecked);
        m_muteSelection = muted;
    }
}

QTreeWidgetItem* CStlImportWnd::GetItem(const CStlObject& object) const
{
    QTreeWidgetItem* root = m_tree->topLevelItem(0);
    if (!root)
        return nullptr;
    // The tree has two levels, the assembly and its solids, so looking at the root and its direct
    // children covers it.
    if (GetObjectOf(root) == &object)
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (GetObjectOf(root->child(i)) == &object)
            return root->child(i);
    return nullptr;
}

CStlObject* CStlImportWnd::GetObjectOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return nullptr;
    const auto* object = reinterpret_cast<const CStlObject*>(item->data(0, kObjectRole).value<quintptr>());
    // The stored address is only compared with those of the living objects and is not followed. An
    // item whose object has left the list gives nullptr.
    for (const auto& candidate : m_objects)
        if (candidate.get() == object)
            return candidate.get();
    return nullptr;
}

bool CStlImportWnd::IsSelected(const CStlObject& object) const
{
    const QTreeWidgetItem* item = GetItem(object);
    return item && item->isSelected();
}

bool CStlImportWnd::IsAssemblySelected() const
{
    return IsSelected(GetAssembly());
}

void CStlImportWnd::SelectObject(CStlObject* object, bool add)
{
    QTreeWidgetItem* item = object ? GetItem(*object) : nullptr;
    m_muteSelection = true;
    // The old selection is cleared unless adding to it, and also when there is no item to add; a
    // null object thus deselects everything.
    if (!add || !item) {
        for (QTreeWidgetItem* selected : m_tree->selectedItems())
            m_tree->SelectItemEx(selected, 0, CMultiTree::kSelected);
    }
    if (item)
        m_tree->SelectItemEx(item, CMultiTree::kSelected | CMultiTree::kFocused,
                             CMultiTree::kSelected | CMultiTree::kFocused);
    m_muteSelection = false;
    // The changes above were muted, so the page and the preview are brought up to date once here
    // instead of after each item.
    OnTreeSelChanged(item, item != nullptr);
}

void CStlImportWnd::SelectObjects(const std::vector<CStlObject*>& objects)
{
    m_muteSelection = true;
    for (QTreeWidgetItem* selected : m_tree->selectedItems())
        m_tree->SelectItemEx(selected, 0, CMultiTree::kSelected);
    for (CStlObject* object : objects)
        if (QTreeWidgetItem* item = GetItem(*object))
            m_tree->SelectItemEx(item, CMultiTree::kSelected | CMultiTree::kFocused,
                                 CMultiTree::kSelected | CMultiTree::kFocused);
    m_muteSelection = false;
    // One call for the whole set, as in SelectObject; the handler reads the selection from the
    // tree and does not use its arguments.
    OnTreeSelChanged(nullptr, true);
}

void CStlImportWnd::OnTreeSelChanged(QTreeWidgetItem*, bool)
{
    if (m_muteSelection)
        return;
    // The order matters: m_selected still holds the previous selection, which is where the page's
    // edits belong. ReadSelection then replaces it, and the page is filled from the new one.
    StorePageToSelection();
    ReadSelection();
    ShowInfoPage();
    LoadPageFromSelection();
    Redraw();
}

void CStlImportWnd::ReadSelection()
{
    m_selected.clear();
    m_tree->GetSelectedList(m_selected);
}

void CStlImportWnd::ShowInfoPage()
{
    const bool any = !m_selected.empty();
    ::GetDlgItem(this, kInfoPlace)->setVisible(any);
    m_info->setVisible(any);
    ::GetDlgItem(this, kNoSelectionPlace)->setVisible(!any);
    m_noSelection->setVisible(!any);
}

void CStlImportWnd::LoadPageFromSelection()
{
    if (m_selected.empty())
        return;
    // With several items selected the page shows the values of the first and is told how many
    // there are.
    if (const CStlObject* first = GetObjectOf(m_selected.front()))
        m_info->LoadFrom(*first, static_cast<int>(m_selected.size()));
}

bool CStlImportWnd::StorePageToSelection()
{
    // Having nothing to store is a success; false means only that validation failed, and
    // ImportSelected stops on it. Visibility is asked relative to this window, so the answer is
    // the same while the window itself is hidden.
    if (m_selected.empty() || !m_info->isVisibleTo(this))
        return true;
    if (!m_info->Validate())
        return false;
    // An untouched page must not be stored: with several objects selected it shows the first one's
    // values and would spread them over the others.
    if (!m_info->IsChanged())
        return true;
    // The assembly stands for all its solids, so an edit made on it goes to every object in the
    // list, its own entry included.
    if (IsAssemblySelected()) {
        for (const auto& object : m_objects)
            m_info->StoreTo(*object);
    } else {
        for (QTreeWidgetItem* item : m_selected)
            if (CStlObject* object = GetObjectOf(item))
                m_info->StoreTo(*object);
    }
    // Without this the same edits would be written again at the next change of selection, to
    // whatever is selected then.
    m_info->SetChanged(false);
    return true;
}

void CStlImportWnd::OnPageColorPicked()
{
    StorePageToSelection();
    Redraw();
}

void CStlImportWnd::OnLabelEdited(QTreeWidgetItem* item)
{
    CStlObject* object = GetObjectOf(item);
    // The tree reports any change to an item, its check mark included. Only a text that differs
    // from the object's name is a renaming.
    if (m_muteSelection || !object || item->text(0) == object->m_name)
        return;
    // A name makes paths in the model: a malformed one is refused and the old one stays.
    const QString name = item->text(0);
    if (!IsValidObjectName(name)) {
        RefreshItem(*object);
        AfxMessageBox(IDP_INVALID_NAME);
        return;
    }
    // Only the window's object is renamed. The assembly's name reaches the model's group at the
    // next import.
    object->m_name = name;
}

void CStlImportWnd::SetObjectShown(CStlObject& object, bool shown)
{
    object.m_shown = shown ? 1 : 0;
    RefreshItem(object);
    Redraw();
}

void CStlImportWnd::UnhideAll()
{
    for (const auto& object : m_objects)
        SetObjectShown(*object, true);
}

void CStlImportWnd::DeleteSelected()
{
    // The selection is read afresh and turned into object pointers first, because the loop below
    // deletes tree items. The assembly is left out and cannot be deleted.
    ReadSelection();
    std::vector<CStlObject*> doomed;
    for (QTreeWidgetItem* item : m_selected)
        if (CStlObject* object = GetObjectOf(item); object && object != &GetAssembly())
            doomed.push_back(object);
    m_muteSelection = true;
    for (CStlObject* object : doomed) {
        // The item goes before its object: GetItem finds it through GetObjectOf, which knows only
        // objects still in the list.
        delete GetItem(*object);
        std::erase_if(m_objects, [object](const std::unique_ptr<CStlObject>& o) { return o.get() == object; });
    }
    m_muteSelection = false;
    // The preview is told before the calls below redraw it, as the objects it last showed may be
    // gone.
    m_preview->InvalidateObjects();
    SelectObject(&GetAssembly(), false);
    RefreshAssembly();
}

void CStlImportWnd::New()
{
    // Forgetting the group makes the next import start a new one; what was imported before stays
    // in the model.
    m_assemblyGroup = nullptr;
    CStlObject& assembly = GetAssembly();
    assembly.ReleaseNode();
    assembly.m_name = LoadString(IDS_REPORT_ASSEMBLY_OBJECT);
    m_muteSelection = true;
    // Solids are removed from the back until only the assembly is left. Its entry is reused, as
    // the root item refers to it.
    while (m_objects.size() > 1) {
        delete GetItem(*m_objects.back());
        m_objects.pop_back();
    }
    m_muteSelection = false;
    m_preview->InvalidateObjects();
    RefreshItem(assembly);
    SelectObject(&assembly, false);
    RefreshAssembly();
}

void CStlImportWnd::RefreshAssembly()
{
    CStlObject& assembly = GetAssembly();
    // The box is built anew from the solids, since a box that only grows would stay too large
    // after a deletion.
    assembly.m_box.SetEmpty();
    for (size_t i = 1; i < m_objects.size(); ++i)
        assembly.m_box.Include(m_objects[i]->m_box);
    const TBox3d& b = assembly.m_box;
    // For a box from the origin to (10, 20, 5) the status line reads "Min{0; 0; 0} Max{10; 20; 5}
    // Size {10, 20, 5}". The view is also turned to the new box; without solids the view is left
    // and the line is cleared.
    if (m_objects.size() > 1 && b.IsValid()) {
        const TPoint3d size = b.GetSize();
        m_preview->LookAt(b);
        m_status->showMessage(QString::asprintf("Min{%g; %g; %g} Max{%g; %g; %g} Size {%g, %g, %g}", b.xmin, b.ymin,
                                                b.zmin, b.xmax, b.ymax, b.zmax, size.x, size.y, size.z));
    } else {
        m_status->clearMessage();
    }
    Redraw();
}

void CStlImportWnd::Redraw()
{
    if (m_preview)
        m_preview->Redraw();
}

void CStlImportWnd::HideImported(const std::vector<CStlObject*>& solids)
{
    for (CStlObject* solid : solids) {
        // Imported solids stay in the list and can be imported again; they are only hidden, and
        // Unhide All brings them back.
        solid->m_shown = 0;
        RefreshItem(*solid);
    }
}

// ---- Import ----------------------------------------------------------------------------------------

void CStlImportWnd::ImportSelected()
{
    if (!m_doc)
        return;
    // Edits still on the page take part in the import, and a page that fails validation stops it
    // before anything is made.
    if (!StorePageToSelection())
        return;
    ReadSelection();
    // The group of the last import, unless it left the model since.
    if (m_assemblyGroup && (m_assemblyGroup->GetRefCount() <= 1 || !m_assemblyGroup->GetParent()))
        m_assemblyGroup = nullptr;
    std::vector<CStlObject*> solids;
    // Nothing selected imports every solid, as the assembly selected does.
    if (IsAssemblySelected() || m_selected.empty()) {
        for (size_t i = 1; i < m_objects.size(); ++i)
            solids.push_back(m_objects[i].get());
    } else {
        for (QTreeWidgetItem* item : m_selected)
            if (CStlObject* object = GetObjectOf(item); object && object != &GetAssembly())
                solids.push_back(object);
    }

    if (solids.empty()) {
        AfxMessageBox(IDP_STL_NOTHING_TO_IMPORT);
        return;
    }

    // The new objects are made outside the model first: a Cancel of a voxelisation then takes
    // the whole import back, and the model changes once, in one undo step.
    const fx::RefPtr<CGroupObj> staging = fx::MakeRef<CGroupObj>();
    std::vector<std::pair<CStlObject*, fx::RefPtr<CNodeObj>>> previous;
    std::vector<CStlObject*> imported;
    QStringList flat;
    bool abandoned = false;
    const CUnitsTable& units = m_doc->Services().UnitsTable();
    for (CStlObject* solid : solids) {
        // Only the choices that voxelise are tested for flatness, so a flat solid with another
        // choice still comes in.
        if (MakesImportedObject(solid->m_kindChoice) && IsSheetSolid(*solid, units, m_unit)) {
            // A flat solid is left out, the others still come in; it keeps what it had.
            flat.push_back(solid->m_name);
            continue;
        }
        // The node is noted before the new object is made, because making it may change m_node. A
        // later step either restores the noted node or takes it out of the model.
        previous.emplace_back(solid, solid->m_node);
        m_data.SetFromObject(*solid, m_unit);
        CNodeObj* made = CreateImportedObject(m_data, units, m_unit, *staging, *solid, nullptr);
        // One failed or cancelled solid gives up the whole import, including the solids already
        // made in the staging group.
        if (!made || LacksItsBoxes(made, *solid)) {
            abandoned = true;
            break;
        }
        imported.push_back(solid);
    }
    const auto reportFlat = [&flat] {
        if (!flat.isEmpty())
            AfxMessageBox(LoadString(IDS_STL_FLAT_LEFT_OUT).replace(QLatin1String("%s"), flat.join(QStringLiteral(", "))),
                          MB_OK | MB_ICONWARNING, IDS_STL_FLAT_LEFT_OUT);
    };
    const auto takeBack = [&previous] {
        for (auto& [solid, node] : previous)
            solid->m_node = node;
    };
    if (abandoned) {
        // The model has not been touched yet, so giving the solids their old nodes back is enough;
        // the new ones go with the staging group.
        takeBack();
        AfxMessageBox(IDP_STL_IMPORT_NOT_DONE);
        Redraw();
        return;
    }
    if (imported.empty() || staging->GetChildCount() == 0) {
        reportFlat();
        Redraw();
        return;
    }

    const bool inModel = m_assemblyGroup != nullptr;
    // A first import of A and B makes a group with both. If A is then given another kind and
    // imported alone while the group is still in the model, the same group is used: A's old node
    // is detached, its new one is added, and B's stays.
    const fx::RefPtr<CGroupObj> group = inModel ? m_assemblyGroup : fx::MakeRef<CGroupObj>();
    CDocEditScope change(*m_doc, 1);
    if (!inModel) {
        group->SetName(GetAssembly().m_name);
        // Index 0 is taken each time, as every removal moves the remaining children up; this also
        // keeps their order.
        while (staging->GetChildCount() > 0)
            group->AddChild(staging->RemoveChildAt(0));
        // A refused insertion adds nothing and leaves the document's modified flag as it was.
        if (!m_doc->AddImported(group.Get())) {
            takeBack();
            Redraw();
            return;
        }
        // Remembered only after the document has accepted the group, so a refused one is never
        // taken for the last import.
        m_assemblyGroup = group;
    }
    // The solids' earlier objects leave the model in the same step.
    for (auto& [solid, node] : previous)
        if (node && node->GetParent())
            m_doc->DetachNode(node.Get(), false);
    // A group already in the model gets its new children only now, after the old nodes have been
    // detached.
    if (inModel) {
        group->SetName(GetAssembly().m_name);
        while (staging->GetChildCount() > 0)
            group->AddChild(staging->RemoveChildAt(0));
        m_doc->SetCurrentNode(group.Get(), true, true, true);
    }
    change.Notify(kHintStructure);
    change.Commit();
    // Hiding waits until the change is committed, so an import that was given up or refused leaves
    // the solids shown as before.
    HideImported(imported);
    Redraw();
    reportFlat();
}

// ---- Window events ---------------------------------------------------------------------------------

void CStlImportWnd::closeEvent(QCloseEvent* event)
{
    // The conversion's worker calls back into this window until it ends.
    if (m_converting) {
        event->ignore();
        return;
    }
    // Saved here so that a later window can start its file dialog from this path.
    GetAppFacade().GetAppProfile().lastStlImportFile = m_lastPath;
    if (m_doc)
        m_doc->NotifyUpdate(this, kHintImportClosed);
    QWidget::closeEvent(event);
}

void CStlImportWnd::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Minimising sends the same notice to the document as closing does.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && m_doc)
        m_doc->NotifyUpdate(this, kHintImportClosed);
    // Edits are stored when the user turns to another window, so they are not left on the page
    // until the selection changes.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !m_storingOnDeactivation) {
        // A refusal shows a message, which takes the activation again: store once.
        m_storingOnDeactivation = true;
        StorePageToSelection();
        m_storingOnDeactivation = false;
    }
}

bool CStlImportWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress) {
        // A press on an item's state icon shows or hides its object (the assembly: all of them).
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        QTreeWidgetItem* item = m_tree->itemAt(at);
        const QRect rect = item ? m_tree->visualItemRect(item) : QRect();
        // The clickable strip is the width of the style's check box plus 4 pixels, measured from
        // the left edge of the item. With a 13-pixel box, the 17 pixels from offset 0 to 16 count.
        const int indicator = m_tree->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
        if (item && mouse->button() == Qt::LeftButton && at.x() >= rect.left() && at.x() < rect.left() + indicator) {
            if (CStlObject* object = GetObjectOf(item)) {
                if (object == &GetAssembly()) {
                    // The new state comes from the assembly's own flag, not from the solids: if
                    // the assembly is shown and one solid is hidden, a click hides them all.
                    const bool shown = !object->m_shown;
                    for (const auto& o : m_objects)
                        SetObjectShown(*o, shown);
                } else {
                    SetObjectShown(*object, !object->m_shown);
                }
            }
            // The press is used up here, so the tree neither changes the selection nor flips the
            // check mark itself; RefreshItem sets the mark from the object.
            return true;
        }
    }
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            DeleteSelected();
            return true;
        }
        if (key->key() == Qt::Key_F2) {
            // F2 edits a name in place, and only when exactly one item is selected. The tree's own
            // edit triggers are off, so editing starts here, and the result arrives in
            // OnLabelEdited.
            ReadSelection();
            if (m_selected.size() == 1)
                m_tree->editItem(m_selected.front(), 0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
