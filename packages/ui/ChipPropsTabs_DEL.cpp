/*
 * Edits a package described as a network of resistor links between named nodes: one page holds
 * size, power and body values, the other a grid of links. Each page works on its own members,
 * filled by LoadFromLayout and written back by SaveToLayout. On the resistors page m_links holds
 * the data and FillGrid redraws the grid from it. StartEdit opens an in-place editor, and
 * OnComboEditDone or OnTextEditDone puts the result into the link remembered by m_nEditRow and
 * m_nEditColumn. A blank last link is the row for new input: OnAdd appends it, Validate tolerates
 * it and SaveToLayout leaves it out.
 */
#include "packages/ui/ChipPropsTabs_DEL.h"

#include "dialogs/PropDlgBase.h"
#include "dialogs/kinds/KindPropDlgBase.h"
#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_SBL.h"
#include "model/services/UiOperations.h"
#include "packages/ChipObjLayout_DEL.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QLineEdit>

#include <algorithm>

namespace {

using DelPkg = CChipEditPage_DEL_Package;
using DelNet = CChipEditPage_DEL_Resistors;

// Program-wide: the tab the network panel was last left on.
int g_lastDelPage = 0;

constexpr int kNetworkNodeCount = 7; // 0 "-" and the six named nodes

// The tables of these rows drive the template, the unit labels and the list of editable controls.
// The exchange, the checks and the storing name each field themselves, so a new row needs code
// there as well. m_labels needs one entry per row and one more for the power.
struct TDelField
{
    int id, label, quantity;
    const char* text;
};
constexpr TDelField kNetworkSizeFields[] = {
    {DelPkg::kWidth, DelPkg::kWidthLabel, CUnitsTable::qLength, "Width (%s)"},
    {DelPkg::kLength, DelPkg::kLengthLabel, CUnitsTable::qLength, "Length (%s)"},
    {DelPkg::kThickness, DelPkg::kThicknessLabel, CUnitsTable::qLength, "Thickness (%s) ="},
};
// Kept, checked and stored, but not shown: the network's body values of a transient run.
constexpr TDelField kNetworkBodyFields[] = {
    {DelPkg::kDensity, DelPkg::kDensityLabel, CUnitsTable::qDensity, "Density (%s)"},
    {DelPkg::kHeatCapacity, DelPkg::kHeatCapacityLabel, CUnitsTable::qHeatCapacity, "Heat Capacity (%s)"},
    {DelPkg::kInitialTemperature, DelPkg::kInitialTemperatureLabel, CUnitsTable::qTemperature,
     "Initial Temperature (%s)"},
};

// Null for a layout of another type, which the callers take as nothing to do rather than as a
// failure.
CChipObjLayout_DEL* AsNetworkLayout(CChipObjLayout& layout)
{
    return dynamic_cast<CChipObjLayout_DEL*>(&layout);
}

// Not the opposite of IsEmptyLink: a link with node 2 on one side and nothing else is neither
// complete nor empty. OnAdd appends no row after such a link, and Validate refuses it.
bool IsCompleteLink(const TResistorLink& link)
{
    return link.nodeA > 0 && link.nodeB > 0 && link.resistance > 0.0;
}

bool IsEmptyLink(const TResistorLink& link)
{
    return link.nodeA == 0 && link.nodeB == 0 && link.resistance == 0.0;
}

} // namespace

// ---- Package page ---------------------------------------------------------------------------------

CChipEditPage_DEL_Package::CChipEditPage_DEL_Package() : CChipEditPage(kTemplateId)
{
    // Starting values for the body: LoadFromLayout replaces them only when the layout has body
    // properties of the expected class.
    const TAppDefaultValues& defaults = GetAppFacade().GetDefaultValues();
    m_dDensity = defaults.density;
    m_dHeatCapacity = defaults.heatCapacity;
    std::vector<int> ids = {kPower, kPowerLabel, kTransient};
    for (const auto& f : kNetworkSizeFields)
        ids.insert(ids.end(), {f.id, f.label});
    for (const auto& f : kNetworkBodyFields)
        ids.insert(ids.end(), {f.id, f.label});
    SetEditableControls(std::move(ids));
    m_powerEdit.Bind(this, kPower, kTransient, m_pUnitsTable, CUnitsTable::qPower, false);
    AddCmdTarget(&m_powerEdit);
}

CChipEditPage_DEL_Package::~CChipEditPage_DEL_Package() = default;

void CChipEditPage_DEL_Package::BuildTemplate(CDlgBuilder& b)
{
    // Three cells to a row: caption, edit, and a third that only the power row uses, for its check
    // box. Skip fills that cell elsewhere; without it the next caption would move up into the gap.
    b.BeginGrid(3);
    for (const TDelField& f : kNetworkSizeFields) {
        b.Label(f.label, QString::fromUtf8(f.text));
        b.Edit(f.id);
        b.Skip();
    }
    b.Label(kPowerLabel, QStringLiteral("Power (%s)"));
    b.Edit(kPower);
    b.CheckBox(kTransient, QStringLiteral("Transient"));
    for (const TDelField& f : kNetworkBodyFields) {
        b.Label(f.label, QString::fromUtf8(f.text));
        b.Edit(f.id);
        b.Skip();
    }
    b.EndGrid();
    b.Stretch();
}

// In the library the switches keep the values they already have. Elsewhere they come from the
// owner's document, with null passed on when the parent is not a CPropDlgBase.
void CChipEditPage_DEL_Package::ReadSwitches()
{
    if (IsInLibrary())
        return;
    auto* owner = dynamic_cast<CPropDlgBase*>(parentWidget());
    const TKindDlgSwitches s = ReadKindDlgSwitches(owner ? owner->GetDocument() : nullptr);
    m_bHeatTransfer = s.heatTransfer;
    m_bTransient = s.transient;
}

bool CChipEditPage_DEL_Package::OnInitDialog()
{
    // Comes first because m_bTransient decides below whether the power edit gets its table, and
    // SetReadOnly at the end uses both switches.
    ReadSwitches();
    std::size_t label = 0;
    for (const TDelField& f : kNetworkSizeFields)
        m_labels[label++].Attach(this, f.label, f.quantity, m_pUnitsTable, GetOwnerListener());
    m_labels[label++].Attach(this, kPowerLabel, CUnitsTable::qPower, m_pUnitsTable, GetOwnerListener());
    for (const TDelField& f : kNetworkBodyFields)
        m_labels[label++].Attach(this, f.label, f.quantity, m_pUnitsTable, GetOwnerListener());
    if (m_bTransient)
        m_powerEdit.EnableTable(IDS_TRANSIENT_POWER, IDS_COLUMN_POWER, IDS_TIME, CUnitsTable::qTime, false);
    m_powerEdit.BuildCommandMap();
    CChipEditPage::OnInitDialog();
    // Hidden but still present, since DoDataExchange goes on reading and writing these controls.
    for (const TDelField& f : kNetworkBodyFields) {
        ShowDlgItem(this, f.id, false);
        ShowDlgItem(this, f.label, false);
    }
    CDialogBase::UpdateData(false);
    RefreshUnitLabels();
    SetReadOnly(IsReadOnly());
    return true;
}

void CChipEditPage_DEL_Package::DoDataExchange(CDataExchange& dx)
{
    const CUnitsTable* u = m_pUnitsTable;
    DDX_UnitValue(dx, kWidth, m_dWidth, u, CUnitsTable::qLength);
    DDX_UnitValue(dx, kLength, m_dLength, u, CUnitsTable::qLength);
    DDX_UnitValue(dx, kThickness, m_dThickness, u, CUnitsTable::qLength, true);
    DDX_DependentProp(dx, m_powerEdit);
    DDX_UnitValue(dx, kDensity, m_dDensity, u, CUnitsTable::qDensity);
    DDX_UnitValue(dx, kHeatCapacity, m_dHeatCapacity, u, CUnitsTable::qHeatCapacity);
    DDX_UnitValue(dx, kInitialTemperature, m_dInitialTemperature, u, CUnitsTable::qTemperature);
    // Only on the way from members to fields: the enabled states are then set again from the
    // read-only flag and the switches.
    if (!dx.m_bSaveAndValidate)
        SetReadOnly(IsReadOnly());
}

// Power is judged by its lowest value: a curve through 5, -1 and 3 gives -1 and is refused, while
// one that touches 0 passes. The chain stops at the first refusal, so one field is reported at a
// time. The hidden body values are checked as well, last of all.
bool CChipEditPage_DEL_Package::Validate()
{
    const CUnitsTable* u = m_pUnitsTable;
    const int len = CUnitsTable::qLength;
    const CDependentPropImpl& power = m_powerEdit.GetCurrent();
    const CPieceLinearFunc* curve = power.IsFunction() ? power.GetCurve() : nullptr;
    const double lowestPower = curve ? curve->GetMinValue() : power.GetValue();
    return ValidateGreater(m_dWidth, 0.0, u, len, this, kWidth) &&
           ValidateGreater(m_dLength, 0.0, u, len, this, kLength) &&
           ValidateGreater(m_dThickness, 0.0, u, len, this, kThickness) &&
           ValidateGreaterOrEqual(lowestPower, 0.0, u, CUnitsTable::qPower, this, kPower) &&
           ValidateGreaterOrEqual(m_dInitialTemperature, 0.0, u, CUnitsTable::qTemperature, this,
                                  kInitialTemperature) &&
           ValidateGreater(m_dDensity, 0.0, u, CUnitsTable::qDensity, this, kDensity) &&
           ValidateGreater(m_dHeatCapacity, 0.0, u, CUnitsTable::qHeatCapacity, this, kHeatCapacity);
}

// False means that a field did not read. With a layout of another type the members are still
// updated, the layout stays as it was and the result is true. The ranges are not tested here; that
// is Validate's part.
bool CChipEditPage_DEL_Package::SaveToLayout(CChipObjLayout& layout)
{
    if (!CDialogBase::UpdateData(true))
        return false;
    CChipObjLayout_DEL* net = AsNetworkLayout(layout);
    if (!net)
        return true;
    net->width = m_dWidth;
    net->length = m_dLength;
    net->thickness = m_dThickness;
    net->initialTemperature = m_dInitialTemperature;
    net->power.Assign(m_powerEdit.GetCurrent());
    // When the body properties are missing or of another class, new ones take their place. The
    // pointer is then fetched again from the layout, so that the values go into the object the
    // layout holds.
    auto* body = dynamic_cast<CProps_SBL*>(net->bodyProps.Get());
    if (!body) {
        net->bodyProps.Store(CreateModelProps(kKindSBL));
        body = dynamic_cast<CProps_SBL*>(net->bodyProps.Get());
    }
    if (body) {
        body->SetDensity(m_dDensity);
        body->SetSpecificHeat(m_dHeatCapacity);
        body->SetInitialTemperature(m_dInitialTemperature);
    }
    return true;
}

// The initial temperature is stored twice, in the layout and in its body properties. When both are
// there the body's value wins, because it is read last.
void CChipEditPage_DEL_Package::LoadFromLayout(CChipObjLayout& layout)
{
    CChipObjLayout_DEL* net = AsNetworkLayout(layout);
    if (!net)
        return;
    m_dWidth = net->width;
    m_dLength = net->length;
    m_dThickness = net->thickness;
    m_dInitialTemperature = net->initialTemperature;
    m_powerEdit.GetCurrent().Assign(net->power);
    if (const auto* body = dynamic_cast<const CProps_SBL*>(net->bodyProps.Get())) {
        m_dDensity = body->GetDensity();
        m_dHeatCapacity = body->GetSpecificHeat();
        m_dInitialTemperature = body->GetInitialTemperature();
    }
    CDialogBase::UpdateData(false);
}

void CChipEditPage_DEL_Package::SetReadOnly(bool readOnly)
{
    // The base call goes first because it treats all the editable controls alike; the lines below
    // then narrow that down. Power needs heat transfer, its Transient box needs both switches and
    // the body fields need the transient one. Called the other way round, the base would undo
    // this.
    CChipEditPage::SetReadOnly(readOnly);
    if (readOnly) {
        m_powerEdit.Enable(false, true);
        return;
    }
    m_powerEdit.Enable(m_bHeatTransfer, true);
    EnableDlgItem(this, kPowerLabel, m_bHeatTransfer);
    EnableDlgItem(this, kTransient, m_bHeatTransfer && m_bTransient);
    for (const TDelField& f : kNetworkBodyFields) {
        EnableDlgItem(this, f.id, m_bTransient);
        EnableDlgItem(this, f.label, m_bTransient);
    }
}

void CChipEditPage_DEL_Package::RefreshUnitLabels()
{
    for (auto& label : m_labels)
        label.UpdateUnitText();
}

// ---- Resistors page -------------------------------------------------------------------------------

CChipEditPage_DEL_Resistors::CChipEditPage_DEL_Resistors() : CChipEditPage(kTemplateId)
{
    // Made only to ask for the node names. A name's index is the node number kept in
    // TResistorLink, with 0 standing for no node.
    CChipObjLayout_DEL names;
    m_nodeNames = names.GetNodeNames();
    // The grid is not listed, as SetReadOnly greys it separately.
    SetEditableControls({kAdd, kRemove, kRemoveAll});
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
}

CChipEditPage_DEL_Resistors::~CChipEditPage_DEL_Resistors() = default;

void CChipEditPage_DEL_Resistors::BuildTemplate(CDlgBuilder& b)
{
    // Null until the template is built, which is why FillGrid and SetReadOnly test the pointer: a
    // layout may be loaded before the page has its controls.
    m_pGrid = b.Add(kGrid, new CGridCtrl);
    m_pGrid->setMinimumHeight(120);
    b.BeginRow();
    b.Button(kAdd, QStringLiteral("&Add"));
    b.Button(kRemove, QStringLiteral("&Remove"));
    b.Button(kRemoveAll, QStringLiteral("Remove A&ll"));
    b.EndRow();
}

bool CChipEditPage_DEL_Resistors::OnInitDialog()
{
    CChipEditPage::OnInitDialog();
    m_pGrid->SetListener(this);
    // Column widths follow the grid through this filter; the SizeColumns call below sets them for
    // the width it has now.
    m_pGrid->installEventFilter(this);
    m_pGrid->SetCols(3);
    m_pGrid->SetFixedRows(1);
    const uint32_t headers[] = {4912, 4913, 4916};
    for (int col = 0; col < 3; ++col) {
        m_pGrid->SetTextMatrix(0, col, LoadString(headers[col]));
        m_pGrid->SetColAlignmentLeft(col);
    }
    SizeColumns(m_pGrid->width());
    FillGrid();
    m_pGrid->SetCurrentCell(0, 0);
    SetReadOnly(IsReadOnly());
    return true;
}

// Splits what is left after 21 pixels into three equal columns: a width of 321 gives 100 each.
// Below 21 the share is held at 0 instead of going negative.
void CChipEditPage_DEL_Resistors::SizeColumns(int gridWidth)
{
    const int share = std::max(0, (gridWidth - 21) / 3);
    for (int col = 0; col < 3; ++col)
        m_pGrid->SetColWidth(col, m_pGrid->PixelsToTwips(share));
}

bool CChipEditPage_DEL_Resistors::eventFilter(QObject* watched, QEvent* event)
{
    // The grid's new width, not its viewport's: a page laid out while hidden gets its resize
    // before the grid has placed its viewport, which still has the width of the default size.
    if (watched == m_pGrid && event->type() == QEvent::Resize)
        SizeColumns(static_cast<QResizeEvent*>(event)->size().width());
    return CChipEditPage::eventFilter(watched, event);
}

void CChipEditPage_DEL_Resistors::FillGrid()
{
    if (!m_pGrid)
        return;
    // A node number outside the list shows as blank text instead of indexing past the names.
    const auto name = [this](int node) {
        return node >= 0 && node < m_nodeNames.size() ? m_nodeNames[node] : QString();
    };
    // Cut down to the heading row first, so that no data row of the earlier list remains, then
    // grown to one row per link.
    m_pGrid->SetRows(1);
    m_pGrid->SetRows(1 + static_cast<int>(m_links.size()));
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const TResistorLink& link = m_links[i];
        m_pGrid->SetTextMatrix(row, kNodeI, name(link.nodeA));
        m_pGrid->SetTextMatrix(row, kNodeJ, name(link.nodeB));
        // Two decimals are for display only; m_links keeps the value itself.
        m_pGrid->SetTextMatrix(row, kResistance, QString::asprintf("%.2f", link.resistance));
    }
}

// Row 0 is the heading, so row 1 is link 0. Other rows, including the -1 that marks no edit in
// progress, give null. The pointer goes into m_links and must not be used after links are added or
// removed.
TResistorLink* CChipEditPage_DEL_Resistors::LinkOfRow(int row)
{
    return row >= 1 && row <= static_cast<int>(m_links.size()) ? &m_links[static_cast<std::size_t>(row - 1)]
                                                                 : nullptr;
}

// Appends a blank link only when the list is empty or its last link is complete, so repeated calls
// do not pile up blank rows. Either way the current cell goes to the first column of the last row.
void CChipEditPage_DEL_Resistors::OnAdd()
{
    if (IsReadOnly())
        return;
    if (m_links.empty() || IsCompleteLink(m_links.back())) {
        m_links.push_back({});
        FillGrid();
    }
    m_pGrid->SetCurrentCell(static_cast<int>(m_links.size()), 0);
}

void CChipEditPage_DEL_Resistors::OnRemove()
{
    if (IsReadOnly() || m_links.empty())
        return;
    // With no selected rows the current row is taken, provided it holds a link; the heading row
    // does not count.
    std::vector<int> rows = m_pGrid->GetSelectedRows();
    if (rows.empty() && LinkOfRow(m_pGrid->GetRow()))
        rows.push_back(m_pGrid->GetRow());
    // From the bottom so the rows above keep their numbers.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        if (LinkOfRow(*it))
            m_links.erase(m_links.begin() + (*it - 1));
    FillGrid();
    // The inner max keeps the upper bound from falling below the lower one when no links are left,
    // as std::clamp requires.
    const int current = std::clamp(rows.empty() ? 1 : rows.front(), 1, std::max(1, static_cast<int>(m_links.size())));
    if (!m_links.empty())
        m_pGrid->SetCurrentCell(current, std::max(0, m_pGrid->GetCol()));
    OnAdd();
}

// Read-only is tested first, so no question is asked then. OnAdd finds the list empty and puts
// back one blank row.
void CChipEditPage_DEL_Resistors::OnRemoveAll()
{
    if (IsReadOnly() || !AskYesNo(this, 1236))
        return;
    m_links.clear();
    FillGrid();
    OnAdd();
}

// Opens an editor over the current cell: a text box for the resistance, a list for a node. The
// text is what the user typed to start the edit; when it is empty the box starts with the cell's
// own text. A node cell does not use it.
void CChipEditPage_DEL_Resistors::StartEdit(const QString& text)
{
    const int row = m_pGrid->GetRow();
    const int col = m_pGrid->GetCol();
    TResistorLink* link = LinkOfRow(row);
    if (IsReadOnly() || !link || col < 0 || col > kResistance)
        return;
    // The done handlers learn from these two which link and column the editor belongs to, as the
    // current cell may have changed by then.
    m_nEditRow = row;
    m_nEditColumn = col;
    QRect cell = m_pGrid->GetCellRect(row, col, this);
    if (col == kResistance) {
        auto* box = CInPlaceTextBox::CreateInPlace(this, cell, this, kResistanceEditor);
        box->setFont(m_pGrid->font());
        box->setText(text.isEmpty() ? m_pGrid->GetTextMatrix(row, col) : text);
        box->setCursorPosition(box->text().size());
        box->setFocus();
        return;
    }
    const int chosen = col == kNodeI ? link->nodeA : link->nodeB;
    const int other = col == kNodeI ? link->nodeB : link->nodeA;
    auto* combo = CInPlaceComboBox::CreateInPlace(this, cell, this);
    combo->setFont(m_pGrid->font());
    combo->setMaxVisibleItems(6);
    // A node is never linked to itself: the other column's node is not offered.
    for (int node = 1; node < kNetworkNodeCount && node < m_nodeNames.size(); ++node)
        if (node != other)
            combo->addItem(m_nodeNames[node], node);
    // An unset node, 0, is not among the items, so findData gives -1 and the list opens with
    // nothing chosen. Closed like that, it changes nothing in OnComboEditDone.
    combo->setCurrentIndex(combo->findData(chosen));
    combo->setFocus();
}

bool CChipEditPage_DEL_Resistors::OnComboEditDone(int reason, CInPlaceComboBox* comboBox)
{
    TResistorLink* link = LinkOfRow(m_nEditRow);
    const int col = m_nEditColumn;
    // Cleared before the early return too, so a cancelled edit leaves no target behind. The link
    // and column were taken just above for that reason.
    m_nEditRow = m_nEditColumn = -1;
    if (reason == CInPlaceComboBox::kEscape || !link || comboBox->currentIndex() < 0)
        return true;
    const int node = comboBox->currentData().toInt();
    (col == kNodeI ? link->nodeA : link->nodeB) = node;
    FillGrid();
    m_pGrid->setFocus();
    return true;
}

bool CChipEditPage_DEL_Resistors::OnTextEditDone(int reason, CInPlaceTextBox* textBox)
{
    const int row = m_nEditRow;
    const int col = m_nEditColumn;
    TResistorLink* link = LinkOfRow(row);
    m_nEditRow = m_nEditColumn = -1;
    if (reason == CInPlaceTextBox::kEscape || !link)
        return true;
    double value = 0.0;
    if (!ParseFieldNumber(textBox->text(), false, &value))
        return true; // not a number: the edit is dropped
    // Stored before OnAdd, which may append to m_links and so move the links in memory; the
    // pointer is not used after that.
    link->resistance = value;
    OnAdd();
    FillGrid();
    // OnAdd has moved the current cell to the last row; this brings it back to the cell just
    // edited.
    m_pGrid->SetCurrentCell(row, col);
    m_pGrid->setFocus();
    return true;
}

void CChipEditPage_DEL_Resistors::OnGridClick(CGridCtrl&)
{
    StartEdit(QString());
}

// True tells the grid that the key was dealt with here; other keys give false.
bool CChipEditPage_DEL_Resistors::OnGridKeyDown(CGridCtrl&, int key, Qt::KeyboardModifiers)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Insert:
        OnAdd();
        return true;
    case Qt::Key_Delete:
        OnRemove();
        return true;
    case Qt::Key_F2:
        StartEdit(QString());
        return true;
    case Qt::Key_Escape:
        // Posted: the owner may close and delete the page while the key is still being handled.
        if (auto* owner = dynamic_cast<CDialogBase*>(parentWidget()))
            QMetaObject::invokeMethod(
                owner, [guard = QPointer<CDialogBase>(owner)] {
                    if (guard)
                        guard->OnCancel();
                },
                Qt::QueuedConnection);
        return true;
    default:
        return false;
    }
}

// Typing on a cell starts the edit with that text already in the box, so the first character is
// not lost.
bool CChipEditPage_DEL_Resistors::OnGridKeyPress(CGridCtrl&, const QString& text)
{
    StartEdit(text);
    return true;
}

// The last link may be wholly blank, being the input row. A blank link further up, or a last one
// filled in part, is refused, and the current cell goes to its first missing value: with node 2 in
// the first column only, that is the second column.
bool CChipEditPage_DEL_Resistors::Validate()
{
    for (std::size_t i = 0; i < m_links.size(); ++i) {
        const TResistorLink& link = m_links[i];
        if (i + 1 == m_links.size() && IsEmptyLink(link))
            break;
        int missing = -1;
        if (link.nodeA <= 0)
            missing = kNodeI;
        else if (link.nodeB <= 0)
            missing = kNodeJ;
        else if (link.resistance == 0.0)
            missing = kResistance;
        if (missing >= 0) {
            AfxMessageBox(LoadString(IDP_NETWORK_LINK_INCOMPLETE), MB_OK | MB_ICONWARNING);
            m_pGrid->SetCurrentCell(static_cast<int>(i) + 1, missing);
            m_pGrid->setFocus();
            return false;
        }
    }
    return true;
}

bool CChipEditPage_DEL_Resistors::SaveToLayout(CChipObjLayout& layout)
{
    // The library's Update stores without the panel's checks: an incomplete link is refused here
    // too rather than lost.
    if (!Validate())
        return false;
    CChipObjLayout_DEL* net = AsNetworkLayout(layout);
    if (!net)
        return true;
    // The blank input row is dropped from a copy, so the grid and m_links keep it for further
    // typing. One pop is enough, as Validate has refused a blank link in any earlier place.
    std::vector<TResistorLink> links = m_links;
    if (!links.empty() && IsEmptyLink(links.back()))
        links.pop_back();
    net->links = std::move(links);
    return true;
}

// Replaces the page's whole list, including edits not yet stored; a layout of another type leaves
// it alone.
void CChipEditPage_DEL_Resistors::LoadFromLayout(CChipObjLayout& layout)
{
    CChipObjLayout_DEL* net = AsNetworkLayout(layout);
    if (!net)
        return;
    m_links = net->links;
    FillGrid();
}

// Greying sets the grid's look; the editing handlers test IsReadOnly themselves before they change
// a link.
void CChipEditPage_DEL_Resistors::SetReadOnly(bool readOnly)
{
    CChipEditPage::SetReadOnly(readOnly);
    if (m_pGrid)
        m_pGrid->SetGreyed(readOnly);
}

// ---- Panel ----------------------------------------------------------------------------------------

CChipPropsTabs_DEL::CChipPropsTabs_DEL() : CChipPropsTabs(g_lastDelPage)
{
    AddPageClass(std::make_unique<CChipEditPage_DEL_Package>(), IDS_PACKAGE_PAGE_PACKAGE);
    AddPageClass(std::make_unique<CChipEditPage_DEL_Resistors>(), IDS_PACKAGE_PAGE_NETWORK);
}

// No value on one page depends on the other, so the cross check passes for both and the pages' own
// Validate decides.
bool CChipPropsTabs_DEL::Validate()
{
    return ValidatePages([](int) { return true; });
}
