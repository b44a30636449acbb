/*
 * Lists the cases of a study, one row for each, and drives building, starting and stopping the
 * study from the buttons beside the list. FillCaseList rebuilds columns and rows from the study
 * and sets the three column counts that the result cells, the comparison and the sorting use to
 * find their columns. During a run, OnCaseStateNotice patches single rows instead. Sorting moves
 * rows, so a row is tied to its case by the index it carries and not by its position. The
 * m_bFilling flag keeps the list's own signals during a refill from being taken for the user's
 * actions.
 */
#include "foundation/ui/WindowHost.h"
#include "studies/ui/OptCenterTaskPage.h"

#include "dialogs/SortedHeaderCtrl.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/ClipboardText.h"
#include "foundation/CommandRouter.h"
#include "foundation/FileHelpers.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/ParamTypes.h"
#include "model/tree/NodeObj.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "studies/OptCenter.h"
#include "studies/OptKinds.h"
#include "studies/ui/OptCenterDlg.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTreeWidget>

#include <cfloat>
#include <charconv>
#include <utility>

namespace {

// Rows answer both roles in column 0 alone, so readers ask that column whichever cell they are
// dealing with.
constexpr int kCaseIndexRole = Qt::UserRole;
constexpr int kStateRole = Qt::UserRole + 1;
const QColor kBestText(255, 0, 0);
const QColor kBestBack(255, 255, 0);

// The starter is a static inside the function, so it is made at first use, and it is returned by
// reference so that SetProcessStarter can assign a new one in place.
COptCenterTaskPage::ProcessStarter& Starter()
{
    static COptCenterTaskPage::ProcessStarter starter = [](const QString& program, const QStringList& arguments,
                                                           const QString& folder) {
        return QProcess::startDetached(program, arguments, folder);
    };
    return starter;
}

// A row of the list: its comparison is the page's, on the case indices the rows carry.
// A row keeps its case's index and state itself, and gives its picture from the state: three
// values a row fewer for the list to store, which a refill of many cases feels.
class CCaseRow : public QTreeWidgetItem
{
public:
    CCaseRow(const QStringList& texts, const COptCenterTaskPage& page, int32_t index, int32_t state)
        : QTreeWidgetItem(texts), m_page(page), m_index(index), m_state(state)
    {
    }
    // The other row is asked for its case index through the role, so no cast to CCaseRow is
    // needed. A row that is in no tree compares as column 0, by case index.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return m_page.CompareCaseRows(m_index, other.data(0, kCaseIndexRole).toInt(), column) < 0;
    }
    QVariant data(int column, int role) const override
    {
        if (column == 0) {
            if (role == kCaseIndexRole)
                return m_index;
            if (role == kStateRole)
                return m_state;
            if (role == Qt::DecorationRole)
                return OptCaseStateIcon(m_state);
        }
        return QTreeWidgetItem::data(column, role);
    }
    // Only the state is taken over here. The base class is bypassed for it, so emitDataChanged has
    // to tell the view itself; without it the new picture would wait for some later repaint.
    void setData(int column, int role, const QVariant& value) override
    {
        if (column == 0 && role == kStateRole) {
            m_state = value.toInt();
            emitDataChanged();
            return;
        }
        QTreeWidgetItem::setData(column, role, value);
    }

private:
    // A reference, not a copy: a row must not be compared after its page is gone.
    const COptCenterTaskPage& m_page;
    int32_t m_index;
    int32_t m_state;
};

// Every cell of the study's best case in red on yellow.
class CBestCaseDelegate : public QStyledItemDelegate
{
public:
    CBestCaseDelegate(const COptCenter& study, QObject* parent) : QStyledItemDelegate(parent), m_study(study) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call comes first because it fills the option from the model and would overwrite
        // colours set before it.
        QStyledItemDelegate::initStyleOption(option, index);
        // The painted cell may lie in any column, while the case index is found in column 0 of the
        // same row.
        const QVariant caseIndex = index.siblingAtColumn(0).data(kCaseIndexRole);
        if (!caseIndex.isValid() || caseIndex.toInt() != m_study.GetBestCase())
            return;
        option->backgroundBrush = kBestBack;
        option->palette.setColor(QPalette::Text, kBestText);
        // The two highlight colours are set as well, so the best case keeps its red on yellow
        // while its row is selected.
        option->palette.setColor(QPalette::HighlightedText, kBestText);
        option->palette.setColor(QPalette::Highlight, kBestBack);
    }

private:
    const COptCenter& m_study;
};

// "%<width>.<precision>e" and "%<width>.<precision>g" as printf writes them, by std::to_chars (which
// is specified to give printf's digits): the list formats tens of thousands of cells per refill.
QString FormatNumber(double value, std::chars_format format, int precision, int width)
{
    // Ample for the two formats used here: the longest text of the scientific one, such as
    // "-1.7976931e+308", has 15 characters.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    if (error != std::errc())
        return {};
    // std::to_chars writes no terminating zero, so the length has to come from the end pointer.
    const int length = int(end - buffer);
    // Blanks on the left bring the text to the width: 0.25 at width 8 has 4 characters and gets 4
    // blanks. A longer text is kept whole: -12340 with precision 4 gives "-1.234e+04", 10
    // characters, and no blanks.
    QString text(std::max(0, width - length), u' ');
    text += QLatin1String(buffer, length);
    return text;
}

QString FormatResult(double value)
{
    return FormatNumber(value, std::chars_format::scientific, 7, 15); // "%15.7e"
}

QString FormatValue(double value)
{
    return FormatNumber(value, std::chars_format::general, 4, 8); // "%8.4g"
}

} // namespace

// An empty function brings back the default, which starts a detached process. The starter is
// shared by all pages of the program, so a replacement stays in force until the next call.
void COptCenterTaskPage::SetProcessStarter(ProcessStarter starter)
{
    Starter() = starter ? std::move(starter) : [](const QString& program, const QStringList& arguments,
                                                  const QString& folder) {
        return QProcess::startDetached(program, arguments, folder);
    };
}

// The units table may be null. The conversions below test for that and then show the values in SI,
// with no unit name in the headings.
COptCenterTaskPage::COptCenterTaskPage(CFernixDoc& doc, COptCenter& study, COptCenterDlg& dialog)
    : CPropertyPage(kTemplateId, LoadString(IDS_OPT_PAGE_CASE_MAP)), m_doc(doc), m_study(study), m_dialog(dialog),
      m_pUnits(GetAppFacade().GetUnitsTable())
{
    MapCommand(kBuildMap, [this] { OnBuildMap(); });
    MapCommand(kStart, [this] { OnStart(); });
    MapCommand(kStop, [this] { OnStop(); });
    MapCommand(kDetails, [this] { OnDetails(); });
    MapCommand(kCopy, [this] { OnCopy(); });
    MapCommand(kViewCase, [this] { OnViewCase(); });
    MapCommand(kViewPlot, [this] { OnViewPlot(); });
    MapCommand(kNetwork, [this] { OnNetwork(); });
    MapCommand(ID_SOLVE_SERVERS, [this] { OnServers(); });
    // The application's own commands: the page only passes them on.
    for (const int id : {int(ID_VIEW_CONVERGENCE_MONITOR), int(ID_SOLVE_YIELD)})
        MapCommand(id, [this, id] {
            // Without a router the click does nothing.
            if (CCommandRouter* router = m_dialog.GetRouter())
                router->OnCommand(uint32_t(id));
        });
}

COptCenterTaskPage::~COptCenterTaskPage() = default;

void COptCenterTaskPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.BeginColumn();
    m_pList = b.ListView(kList, {QStringLiteral("Status/File")});
    m_pList->setMinimumSize(480, 160);
    m_pDetails = b.MultiLineEdit(kDetailsEdit, EEdit::kReadOnly);
    m_pDetails->setMinimumHeight(90);
    b.EndColumn();
    b.BeginColumn();
    b.Button(kBuildMap, QStringLiteral("&Build Map"));
    b.CheckBox(kDetails, QStringLiteral("<&Details>"));
    b.Button(kStart, QStringLiteral("&Start"));
    b.Button(kStop, QStringLiteral("S&top"));
    b.CheckBox(ID_VIEW_CONVERGENCE_MONITOR, QStringLiteral("Show &Monitor"));
    b.CheckBox(ID_SOLVE_YIELD, QStringLiteral("&Yield"));
    b.Button(kCopy, QStringLiteral("&Copy"));
    b.Button(kViewCase, QStringLiteral("&View Case..."));
    b.Button(kViewPlot, QStringLiteral("Vie&w Plot..."));
    b.CheckBox(kNetwork, QStringLiteral("&Network"));
    b.Button(ID_SOLVE_SERVERS, QStringLiteral("Se&rvers..."));
    b.Stretch();
    b.EndColumn();
    b.EndRow();
}

bool COptCenterTaskPage::OnInitDialog()
{
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pList->setRootIsDecorated(false);
    m_pList->setIconSize(QSize(16, 16));
    // The header goes in before the labels and widths are set, since those belong to the header in
    // place, and DefaultColumnWidth measures with m_pHeader.
    m_pHeader = new CSortedHeaderCtrl(true, kHeaderHeight, m_pList);
    m_pList->setHeader(m_pHeader);
    m_pHeader->setSectionsClickable(true);
    m_pList->setItemDelegate(new CBestCaseDelegate(m_study, m_pList));
    m_pList->setHeaderLabels({QStringLiteral("Status/File"), QStringLiteral("Runs")});
    m_pList->setColumnWidth(0, DefaultColumnWidth(0));
    m_pList->setColumnWidth(1, DefaultColumnWidth(1));
    // Mouse presses on the rows reach the viewport and not the list itself, so the filter for
    // clicks on the state icon is installed there.
    m_pList->viewport()->installEventFilter(this);
    connect(m_pHeader, &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    // The signal also comes when the code sets a width. Only a change outside a refill counts as
    // the user's, and it makes the next refill keep the widths.
    connect(m_pHeader, &QHeaderView::sectionResized, this, [this](int, int, int) {
        if (!m_bFilling)
            m_bDragged = true;
    });
    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
    for (const int id : {int(ID_VIEW_CONVERGENCE_MONITOR), int(ID_SOLVE_YIELD)})
        if (auto* box = GetDlgItemAs<QAbstractButton>(id))
            box->setCheckable(true);
    if (auto* box = GetDlgItemAs<QAbstractButton>(kDetails))
        box->setCheckable(true);
    EnableDlgItem(this, kStop, false);
    EnableDlgItem(this, kViewPlot, false);
    EnableDlgItem(this, kViewCase, false);
    // The study keeps both choices, so they survive this page. They are read into the members
    // here, from which DDX_Check sets the boxes.
    m_details = m_study.GetDetailsShown() ? 1 : 0;
    m_network = m_study.GetNetwork() ? 1 : 0;
    // The waiting lines are written in the order they came, and the exchange empties the queue so
    // that they are not shown twice.
    for (const QString& line : std::exchange(m_pendingLog, {}))
        m_pDetails->appendPlainText(line);
    const bool ok = CPropertyPage::OnInitDialog();
    ShowDetails(m_details != 0);
    m_bInitialised = true;
    FillCaseList();
    // The widths of this first fill become the remembered ones, which later refills restore.
    SaveColumnWidths();
    return ok;
}

// The answer comes from the application and not from m_bRunning, which OnStart and the end notice
// set for this page alone.
bool COptCenterTaskPage::IsStudyRunning() const
{
    return GetAppFacade().IsOptimizationRunning();
}

void COptCenterTaskPage::DoDataExchange(CDataExchange& dx)
{
    // The buttons are set only when values go to the screen. Start needs a map that is up to date
    // and no run in progress; Stop needs a run.
    if (!dx.m_bSaveAndValidate) {
        EnableDlgItem(this, kStart, m_study.IsMapUpToDate() && !IsStudyRunning());
        EnableDlgItem(this, kStop, IsStudyRunning());
    }
    DDX_Check(dx, kDetails, m_details);
    DDX_Check(dx, kNetwork, m_network);
}

bool COptCenterTaskPage::OnKillActive()
{
    // Returning false keeps the page in front while a study runs, so that its Stop button and
    // progress stay in reach.
    if (IsStudyRunning()) {
        AfxMessageBox(LoadString(IDP_OPT_STOP_FIRST), MB_ICONINFORMATION, IDP_OPT_STOP_FIRST);
        return false;
    }
    return CPropertyPage::OnKillActive();
}

bool COptCenterTaskPage::OnSetActive()
{
    // This must be read before the base call, which makes the window on the first showing.
    // OnInitDialog has then just loaded the values; on later showings they are loaded again here,
    // as the other pages may have put the map out of date.
    const bool first = !HasWindow();
    if (!CPropertyPage::OnSetActive())
        return false;
    if (!first)
        UpdateData(false);
    return true;
}

void COptCenterTaskPage::OnOK()
{
    UpdateData(true);
}

int COptCenterTaskPage::GetPartColumnCount(int kind) const
{
    // Kind 0 is the parameters, 1 the objectives and every other value the constraints.
    return kind == 0 ? m_paramColumns : kind == 1 ? m_objectiveColumns : m_constraintColumns;
}

// ---- The list --------------------------------------------------------------------------------------------

QString COptCenterTaskPage::FormatPart(int32_t quantity, double si) const
{
    // -DBL_MAX marks a result that has no value yet. The test comes before the unit conversion,
    // which could turn the marker into an ordinary number.
    if (si == -DBL_MAX)
        return COptCenterDlg::GetUndefinedText();
    // A negative quantity has no unit, so its value is shown as it is stored.
    const double shown = m_pUnits && quantity >= 0 ? m_pUnits->FromSI(quantity, si) : si;
    return FormatResult(shown);
}

// An empty server name stands for this machine. The case is used without a test, so the index must
// be a valid one; OnCaseStateNotice checks it before calling.
void COptCenterTaskPage::SetServerCell(QTreeWidgetItem* item, int32_t caseIndex)
{
    const QString& server = m_study.GetCase(caseIndex)->serverName;
    item->setText(1, server.isEmpty() ? QStringLiteral("Locally") : server);
}

void COptCenterTaskPage::SetResultCells(QTreeWidgetItem* item, int32_t caseIndex, bool undefinedTest)
{
    QStringList texts;
    ResultTexts(caseIndex, undefinedTest, texts);
    // The results follow the two fixed columns and the parameters: with 3 parameters they start at
    // column 5.
    const int first = 2 + m_paramColumns;
    for (int k = 0; k < int(texts.size()); ++k)
        item->setText(first + k, texts[k]);
}

// Appends to the list without clearing it, objectives first and then constraints, in the order of
// the columns. Without undefinedTest the marker value is formatted like any other number, which
// suits a case just reported as solved. Both loops also stop at the case's own part count, so a
// case with fewer parts than case 0 is not read past its end.
void COptCenterTaskPage::ResultTexts(int32_t caseIndex, bool undefinedTest, QStringList& texts) const
{
    const COptCenterCase* optCase = m_study.GetCase(caseIndex);
    const auto text = [&](int32_t q, double si) {
        if (undefinedTest)
            return FormatPart(q, si);
        return FormatResult(m_pUnits && q >= 0 ? m_pUnits->FromSI(q, si) : si);
    };
    for (int k = 0; k < m_objectiveColumns && k < int(optCase->funcParts.size()); ++k) {
        const COptCenterFuncPart& part = *optCase->funcParts[size_t(k)];
        texts << text(GetObjFuncKindQuantity(part.kind), part.result);
    }
    for (int k = 0; k < m_constraintColumns && k < int(optCase->constraintParts.size()); ++k) {
        const COptCenterConstraintPart& part = *optCase->constraintParts[size_t(k)];
        texts << text(GetConstraintKindQuantity(part.kind), part.value);
    }
}

void COptCenterTaskPage::FillCaseList()
{
    // While the flag is set, the selection and resize handlers ignore the signals that clearing
    // and refilling cause. Updates are switched off so that the half-built list is not painted.
    m_bFilling = true;
    m_pList->setUpdatesEnabled(false);
    // Widths the user has dragged are read before the old columns go.
    if (m_bDragged)
        SaveColumnWidths();
    m_bFilling = true;
    m_pList->clear();
    m_paramColumns = m_objectiveColumns = m_constraintColumns = 0;
    QStringList titles{QStringLiteral("Status/File"), QStringLiteral("Runs")};
    const int32_t cases = m_study.GetCaseCount();
    if (cases > 0) {
        // Case 0 decides the columns for the whole list; the rows of the other cases are fitted to
        // its part counts.
        const COptCenterCase& first = *m_study.GetCase(0);
        const auto unitOf = [this](int32_t q) { return m_pUnits && q >= 0 ? m_pUnits->GetCurrentUnitName(q) : QString(); };
        const auto objectName = [](const CNodeObj* node) { return node ? node->GetName() : QString(); };
        for (const auto& part : first.caseParts) {
            const int32_t q = GetParamTypeQuantity(part->paramType);
            QString title = QStringLiteral("%1\n%2(%3)").arg(objectName(part->object), GetParamTypeName(part->paramType),
                                                             unitOf(q));
            // A parameter without a quantity has no unit name, so its title ends in "()", and the
            // two characters are cut off: "A\nB()" becomes "A\nB".
            if (q < 0)
                title.chop(2);
            titles << title;
        }
        for (const auto& part : first.funcParts)
            titles << QStringLiteral("%1\n%2(%3)").arg(objectName(part->object), GetObjFuncKindName(part->kind),
                                                       unitOf(GetObjFuncKindQuantity(part->kind)));
        for (const auto& part : first.constraintParts)
            titles << QStringLiteral("%1\n%2(%3)").arg(objectName(part->object), GetConstraintKindName(part->kind),
                                                       unitOf(GetConstraintKindQuantity(part->kind)));
        m_paramColumns = int(first.caseParts.size());
        m_objectiveColumns = int(first.funcParts.size());
        m_constraintColumns = int(first.constraintParts.size());
    }
    m_pList->setColumnCount(int(titles.size()));
    m_pList->setHeaderLabels(titles);
    const bool remembered = m_widths.size() >= 2;
    m_pList->setColumnWidth(0, remembered ? m_widths[0] : DefaultColumnWidth(0));
    m_pList->setColumnWidth(1, remembered ? m_widths[1] : DefaultColumnWidth(1));
    // The last remembered width is not reused: with 5 remembered, columns 2 and 3 take theirs and
    // column 4 is measured from its heading. The cast to int matters for an empty m_widths, where
    // the bound becomes -1; an unsigned size would wrap to a huge number.
    for (int c = 2; c < titles.size(); ++c)
        m_pList->setColumnWidth(c, c < int(m_widths.size()) - 1 ? m_widths[size_t(c)]
                                                                : m_pHeader->MeasureText(titles[c]));
    if (cases == 0) {
        // An optimisation can start with no cases listed. For a parametric study without cases the
        // Start button is left as it is.
        if (m_study.GetMethod() == COptCenter::kOptimisationStudy && !IsStudyRunning())
            EnableDlgItem(this, kStart, m_study.IsMapUpToDate());
    } else {
        // Every text is made before the rows go into the list, which then lays itself out once.
        QList<QTreeWidgetItem*> rows;
        rows.reserve(cases);
        QStringList texts;
        for (int32_t i = 0; i < cases; ++i) {
            const COptCenterCase& optCase = *m_study.GetCase(i);
            texts.clear();
            texts << optCase.name << (optCase.serverName.isEmpty() ? QStringLiteral("Locally") : optCase.serverName);
            for (int k = 0; k < m_paramColumns && k < int(optCase.caseParts.size()); ++k) {
                const COptCenterCasePart& part = *optCase.caseParts[size_t(k)];
                // The active parameter is a switch, so it is shown as a word instead of a number:
                // 0 is "Disabled", anything else "Enabled".
                if (part.paramType == kParamActive) {
                    texts << (part.value == 0.0 ? QStringLiteral("Disabled") : QStringLiteral("Enabled"));
                    continue;
                }
                const int32_t q = GetParamTypeQuantity(part.paramType);
                texts << FormatValue(m_pUnits && q >= 0 ? m_pUnits->FromSI(q, part.value) : part.value);
            }
            // Blank cells fill up a case that has fewer parameters than case 0, so that its first
            // result still lands in column 2 + m_paramColumns.
            while (texts.size() < 2 + m_paramColumns)
                texts << QString();
            // The marker test is on here, because cases that have not been solved are listed too
            // and should read "(undefined)".
            ResultTexts(i, true, texts);
            rows.push_back(new CCaseRow(texts, *this, i, optCase.state));
        }
        // The list takes ownership of the rows, and its next clear() deletes them.
        m_pList->addTopLevelItems(rows);
        if (!IsStudyRunning())
            EnableDlgItem(this, kStart, m_study.IsMapUpToDate());
        m_pHeader->SetOwnerDrawAll();
    }
    m_pList->setUpdatesEnabled(true);
    m_bFilling = false;
}

// Searches by the carried index, because after a sort row 0 need not be case 0. The search runs
// through the rows in turn and gives null when the case is not listed.
QTreeWidgetItem* COptCenterTaskPage::FindRow(int32_t caseIndex) const
{
    for (int i = 0; i < m_pList->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = m_pList->topLevelItem(i); item->data(0, kCaseIndexRole).toInt() == caseIndex)
            return item;
    return nullptr;
}

int COptCenterTaskPage::DefaultColumnWidth(int column) const
{
    // The standard widths, widened where the heading's text is longer in the font in use.
    const int standard = column == 0 ? kFirstColumnWidth : kSecondColumnWidth;
    const QTreeWidgetItem* heading = m_pList->headerItem();
    return heading ? std::max(standard, m_pHeader->MeasureText(heading->text(column))) : standard;
}

// Also ends the drag: a refill leaves the remembered widths alone until the user drags a column
// again.
void COptCenterTaskPage::SaveColumnWidths()
{
    m_widths.clear();
    for (int c = 0; c < m_pList->columnCount(); ++c)
        m_widths.push_back(m_pList->columnWidth(c));
    m_bDragged = false;
}

void COptCenterTaskPage::OnCaseStateNotice(int32_t state, int32_t index)
{
    // Index -1 reports the end of the runs. This is where the buttons go back after OnStart
    // switched them and where m_bRunning is cleared.
    if (index == -1) {
        EnableDlgItem(this, kStart, true);
        EnableDlgItem(this, kNetwork, true);
        EnableDlgItem(this, kStop, false);
        m_bRunning = false;
        return;
    }
    // Index -2 asks for a full rebuild. The refill puts the rows back in case order, so the last
    // row brought into view is the last case.
    if (index == -2) {
        FillCaseList();
        if (const int n = m_pList->topLevelItemCount(); n > 0)
            m_pList->scrollToItem(m_pList->topLevelItem(n - 1));
        return;
    }
    // The index may be out of range, or name a case that is not in the list yet; such a notice is
    // dropped.
    QTreeWidgetItem* item = index >= 0 && index < m_study.GetCaseCount() ? FindRow(index) : nullptr;
    if (!item)
        return;
    SetServerCell(item, index);
    // The results are written only once the case is solved. With any other state the cells keep
    // their earlier text.
    if (state == kCaseSolved)
        SetResultCells(item, index, false);
    // The notice's state, not the case's: the study tells what it has just done.
    item->setData(0, kStateRole, state);
    // The whole view is repainted, since a new best case changes the colours of two rows: the one
    // that gains them and the one that loses them.
    m_pList->viewport()->update();
    m_pList->scrollToItem(item);
}

// ---- Buttons ---------------------------------------------------------------------------------------------

void COptCenterTaskPage::OnStart()
{
    // A parametric study with no case left to run returns before any button changes; otherwise
    // Stop would be enabled with no run to end.
    if (m_study.GetMethod() == COptCenter::kParametricStudy && m_study.FindNextRunnableCase(0) < 0)
        return;
    // The buttons, m_bRunning and the network choice are set before Start, so that a notice the
    // study sends from within that call finds them in place and is not overwritten afterwards.
    EnableDlgItem(this, kStart, false);
    EnableDlgItem(this, kNetwork, false);
    EnableDlgItem(this, kStop, true);
    m_bRunning = true;
    m_study.SetNetwork(m_network != 0);
    m_study.Start();
}

void COptCenterTaskPage::OnStop()
{
    // The buttons change when the study reports the end of its runs.
    m_study.RequestStop();
}

void COptCenterTaskPage::OnBuildMap()
{
    // During a run this button acts as Stop: the map is not rebuilt under the running cases, and
    // the user has to press again once the run has ended.
    if (m_bRunning || IsStudyRunning()) {
        OnStop();
        return;
    }
    m_study.BuildCaseMap();
    m_widths.clear();
    FillCaseList();
    SaveColumnWidths();
}

void COptCenterTaskPage::OnDetails()
{
    const auto* box = GetDlgItemAs<QAbstractButton>(kDetails);
    m_details = box && box->isChecked() ? 1 : 0;
    // Kept in the study, from which OnInitDialog reads it when the page is next made.
    m_study.SetDetailsShown(m_details);
    ShowDetails(m_details != 0);
}

void COptCenterTaskPage::ShowDetails(bool shown)
{
    if (auto* box = GetDlgItemAs<QAbstractButton>(kDetails)) {
        // The caption names what the next click will do, so it offers to hide the pane while the
        // pane is shown.
        box->setText(LoadString(shown ? IDS_OPT_HIDE_DETAILS : IDS_OPT_SHOW_DETAILS));
        box->setChecked(shown);
    }
    m_pDetails->setVisible(shown);
    // Showing or hiding the pane changes the height of the list, which can push the selected row
    // out of view.
    if (QTreeWidgetItem* selected = SelectedRow())
        m_pList->scrollToItem(selected);
    EnableDlgItem(this, kNetwork, true);
}

void COptCenterTaskPage::ClearDetails()
{
    // Lines still waiting for the pane are dropped as well, or text from before the clearing would
    // appear when the page is first shown.
    m_pendingLog.clear();
    if (m_pDetails)
        m_pDetails->clear();
}

void COptCenterTaskPage::AppendDetails(const QString& line)
{
    // Lines that come before the page was first shown wait for its details pane.
    if (!m_pDetails) {
        m_pendingLog << line;
        return;
    }
    m_pDetails->appendPlainText(line);
}

void COptCenterTaskPage::OnNetwork()
{
    const auto* box = GetDlgItemAs<QAbstractButton>(kNetwork);
    m_network = box && box->isChecked() ? 1 : 0;
    m_study.SetNetwork(m_network != 0);
    EnableDlgItem(this, ID_VIEW_CONVERGENCE_MONITOR, m_network == 0);
    if (m_network == 0)
        GetAppFacade().ShowMonitorWindow(false);
}

void COptCenterTaskPage::OnServers()
{
    // The facade rescans the servers after OK.
    GetWindowHost().SelectSolverServers(&m_dialog);
}

void COptCenterTaskPage::UpdateCommandUi(CCommandRouter& router)
{
    // Idle updates can come before the page was first shown, when its controls do not exist yet.
    if (!HasWindow())
        return;
    for (const int id : {int(ID_VIEW_CONVERGENCE_MONITOR), int(ID_SOLVE_YIELD), int(ID_SOLVE_SERVERS)}) {
        TCommandState state;
        const bool answered = router.OnUpdateCommand(uint32_t(id), state);
        QWidget* control = GetDlgItem(id);
        if (!control)
            continue;
        // A command that nobody answers is disabled. The monitor box stays disabled in network
        // mode, the same rule as in OnNetwork; without it here, the next idle update would enable
        // the box again.
        control->setEnabled(answered && state.enabled && !(id == ID_VIEW_CONVERGENCE_MONITOR && m_network != 0));
        if (auto* box = qobject_cast<QAbstractButton*>(control); box && box->isCheckable())
            box->setChecked(answered && state.checked);
    }
}

// The list allows a single selection, so the first selected row is the only one; null when nothing
// is selected.
QTreeWidgetItem* COptCenterTaskPage::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = m_pList->selectedItems();
    return selected.isEmpty() ? nullptr : selected.front();
}

// Joins folder, case name and extension as they stand, so the folder must end in a separator:
// "D:/s/", "c1" and ".plt" give "D:/s/c1.plt". An empty result means that there is no such path:
// no row, an index outside the study, no folder or an unusable name. Callers test for it before
// they look at the disk.
QString COptCenterTaskPage::CasePath(const QTreeWidgetItem* item, const char* extension) const
{
    const int32_t index = item ? item->data(0, kCaseIndexRole).toInt() : -1;
    if (index < 0 || index >= m_study.GetCaseCount())
        return {};
    const QString folder = m_study.GetStudyFolder();
    const QString& name = m_study.GetCase(index)->name;
    // A name that would leave the study folder names no file of its.
    if (folder.isEmpty() || name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QStringLiteral(".."))
        return {};
    return folder + name + QString::fromLatin1(extension);
}

void COptCenterTaskPage::OnSelectionChanged()
{
    if (m_bFilling)
        return;
    const QTreeWidgetItem* item = SelectedRow();
    const QString plot = CasePath(item, ".plt");
    const QString project = CasePath(item, ".hqd");
    // The plot needs both its file and a configured post-processor; viewing the case needs its
    // project file alone.
    EnableDlgItem(this, kViewPlot,
                  !plot.isEmpty() && QFileInfo(plot).isFile() && !GetAppFacade().GetToolPaths().quandrel.isEmpty());
    EnableDlgItem(this, kViewCase, !project.isEmpty() && QFileInfo(project).isFile());
}

void COptCenterTaskPage::OnViewCase()
{
    const QString project = CasePath(SelectedRow(), ".hqd");
    // Tested again, because the file may have been deleted since the selection enabled the button.
    if (project.isEmpty() || !QFileInfo(project).isFile())
        return;
    // The program itself, the case's project as its one argument: no shell reads the path.
    Starter()(QCoreApplication::applicationFilePath(), {project}, GetAppFacade().GetProgramFolder());
}

void COptCenterTaskPage::OnViewPlot()
{
    const QString plot = CasePath(SelectedRow(), ".plt");
    if (GetAppFacade().GetToolPaths().quandrel.isEmpty() || plot.isEmpty() || !QFileInfo(plot).isFile())
        return;
    GetAppFacade().OpenInPostProcessor(plot, false);
}

// Each click moves the case one step on, in the study itself and then in the row. With a writable
// restart file the round is waiting, diverged, invalid, waiting. Without one it is waiting,
// invalid, waiting. Solved and not started cases enter the round at waiting.
void COptCenterTaskPage::OnStateIconClicked(QTreeWidgetItem* item)
{
    const int32_t index = item ? item->data(0, kCaseIndexRole).toInt() : -1;
    if (index < 0 || index >= m_study.GetCaseCount())
        return;
    COptCenterCase& optCase = *m_study.GetCase(index);
    switch (optCase.state) {
    case kCaseInvalid:
    case kCaseSolved:
    case kCaseNotStarted: optCase.state = kCaseWaiting; break;
    case kCaseWaiting: {
        // A restart file the run may continue from: a regular file the user may write.
        const QString restart = CasePath(item, ".fld");
        optCase.state = !restart.isEmpty() && IsWritableFile(restart) ? kCaseDiverged : kCaseInvalid;
        break;
    }
    case kCaseDiverged: optCase.state = kCaseInvalid; break;
    default: return; // a case being solved keeps its state
    }
    // Goes through CCaseRow::setData, which stores the state and has the picture redrawn.
    item->setData(0, kStateRole, optCase.state);
}

bool COptCenterTaskPage::eventFilter(QObject* watched, QEvent* event)
{
    // The list pointer is tested first, as events can arrive before the template is built.
    if (m_pList && watched == m_pList->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        QTreeWidgetItem* item = m_pList->itemAt(at);
        if (item && mouse->button() == Qt::LeftButton) {
            const QRect cell = m_pList->visualItemRect(item);
            // The position in the viewport takes sideways scrolling and moved columns into
            // account, so a fixed 0 would not do.
            const int left = m_pList->header()->sectionViewportPosition(0);
            // The state icon is the decoration at the left of the first column.
            if (at.x() >= left && at.x() < left + m_pList->iconSize().width() + 6 && cell.contains(at))
                OnStateIconClicked(item);
        }
    }
    // The press is not swallowed here but passed on to the base class, even when it has changed a
    // state.
    return CPropertyPage::eventFilter(watched, event);
}

// ---- Sorting ---------------------------------------------------------------------------------------------

int COptCenterTaskPage::CompareCaseRows(int32_t a, int32_t b, int column) const
{
    // The first column sorts by case index and not by its text, so case 10 comes after case 9.
    if (column == 0)
        return a < b ? -1 : a > b ? 1 : 0;
    const int32_t count = m_study.GetCaseCount();
    if (a < 0 || b < 0 || a >= count || b >= count)
        return 0;
    // Turns the column into an objective's position: with 2 parameters, column 5 gives 1, the
    // second objective. The parameter and Runs columns give a negative number and compare as
    // equal, as do constraint columns, which lie past the end of funcParts.
    const int part = column - 2 - m_paramColumns;
    const auto& first = m_study.GetCase(a)->funcParts;
    const auto& second = m_study.GetCase(b)->funcParts;
    if (part < 0 || part >= int(first.size()) || part >= int(second.size()))
        return 0;
    // The stored numbers are compared and not the cell texts. An undefined result is -DBL_MAX and
    // so comes first in ascending order.
    const double x = first[size_t(part)]->result;
    const double y = second[size_t(part)]->result;
    return x < y ? -1 : x > y ? 1 : 0;
}

void COptCenterTaskPage::SortByColumn(int column)
{
    const int firstObjective = 2 + m_paramColumns;
    const bool objective = column >= firstObjective && column < firstObjective + m_objectiveColumns;
    // Only the first column and the objectives can be sorted, and nothing can while the list has
    // no objectives.
    if (m_objectiveColumns == 0 || (column != 0 && !objective))
        return;
    // A newly chosen column starts ascending, and clicking the same one again turns the order
    // round: column 4 gives ascending, column 4 again descending, then column 0 ascending.
    const bool ascending = column != m_pHeader->GetSortColumn() || !m_pHeader->IsSortAscending();
    m_pHeader->SetSortColumn(column, ascending);
    m_pList->sortItems(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    // Sorting moves the selected row, so it is brought back into view.
    if (QTreeWidgetItem* selected = SelectedRow())
        m_pList->scrollToItem(selected);
}

// ---- Copy --------------------------------------------------------------------------------------------------

void COptCenterTaskPage::OnCopy()
{
    const int rows = m_pList->topLevelItemCount();
    if (rows == 0)
        return;
    const int columns = m_pList->columnCount();
    QStringList header;
    // The headings hold a line break between object and quantity, which would split the header
    // line when pasted: "A\nB(m)" becomes "A-B(m)". Each is cut to 255 characters first.
    for (int c = 0; c < columns; ++c)
        header << m_pList->headerItem()->text(c).left(255).replace(u'\n', u'-');
    QString text = header.join(u'\t') + QStringLiteral("\r\n");
    for (int r = 0; r < rows; ++r) {
        const QTreeWidgetItem* item = m_pList->topLevelItem(r);
        // The state exists only as a picture in the list, so its name is put in front of the file:
        // "Waiting( File : c1)". Rows are copied in the order shown, after any sorting.
        text += OptCaseStateText(item->data(0, kStateRole).toInt()) + QStringLiteral("( File : ") + item->text(0) +
                u')';
        for (int c = 1; c < columns; ++c)
            text += u'\t' + item->text(c);
        text += QStringLiteral("\r\n");
    }
    // The length passed on is that of the UTF-8 bytes, which exceeds the number of characters as
    // soon as a name holds a non-ASCII letter.
    const QByteArray bytes = text.toUtf8();
    CopyTextToClipboard(bytes.constData(), int(bytes.size()));
    AfxMessageBox(LoadString(IDP_CASE_MAP_COPIED), MB_ICONINFORMATION, IDP_CASE_MAP_COPIED);
}
