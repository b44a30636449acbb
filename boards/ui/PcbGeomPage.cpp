/*
 * Keeps two kinds of edit side by side. The name, outline and thickness wait in members until
 * DoDataExchange saves them, while the cutout buttons change the working layout's vector directly.
 * List row i stands for cutouts[i], so a handler that adds or removes a cutout must change the
 * vector and the list together. The handlers fetch the geometry afresh through Geometry(), and
 * without one the page is reduced to editing the name.
 */
#include "boards/ui/PcbGeomPage.h"

#include "boards/PcbObj.h"
#include "boards/ui/PcbCutoutDlg.h"
#include "boards/ui/PcbLayoutDlg.h"
#include "boards/ui/PcbSheetControls.h"
#include "boards/ui/PcbSheetMessages.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "foundation/ui/ListControls.h"
#include "model/services/UiOperations.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

constexpr TPcbRectFieldIds kOutlineIds = {CPcbGeomPage::kXMin, CPcbGeomPage::kXMax, CPcbGeomPage::kYMin,
                                          CPcbGeomPage::kYMax};
// These are switched off when the board has no usable geometry. kName is left out because the name
// belongs to the board object and can still be edited then. kEndOfIds closes the array.
const int kGeometryValueIds[] = {CPcbGeomPage::kXMin, CPcbGeomPage::kXMax, CPcbGeomPage::kYMin,
                         CPcbGeomPage::kYMax, CPcbGeomPage::kThickness, CPcbGeomPage::kCutouts,
                         CPcbGeomPage::kAdd, CPcbGeomPage::kEdit, CPcbGeomPage::kRemove,
                         CPcbGeomPage::kRemoveAll, kEndOfIds};

} // namespace

CPcbGeomPage::CPcbGeomPage(CPcbLayoutDlg& sheet)
    : CPropertyPage(IDD_PCB_BOARD_GEOMETRY, LoadString(IDD_PCB_BOARD_GEOMETRY)), m_sheet(sheet)
{
    MapCommand(kAdd, [this] { OnAdd(); });
    MapCommand(kEdit, [this] { OnEdit(); });
    MapCommand(kRemove, [this] { OnRemove(); });
    MapCommand(kRemoveAll, [this] { OnRemoveAll(); });
}

// Tests board, geometry and outline in turn, so after one null check a caller may dereference
// geometry->outline as well.
CPcbBoardGeom* CPcbGeomPage::Geometry() const
{
    const CPcbLayout& layout = m_sheet.GetWorkingLayout();
    CPcbBoardGeom* geometry = layout.board ? layout.board->geometry.get() : nullptr;
    return geometry && geometry->outline ? geometry : nullptr;
}

QTreeWidget* CPcbGeomPage::GetList() const
{
    return GetDlgItemAs<QTreeWidget>(kCutouts);
}

void CPcbGeomPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.Label(IDC_STATIC, QStringLiteral("&Name"));
    b.Edit(kName);
    b.EndRow();
    b.BeginGroup(kDimensions, QStringLiteral(" Dimensions (%s) "));
    BuildRectFields(b, kOutlineIds);
    b.BeginRow();
    b.Label(IDC_STATIC, QStringLiteral("Thickness"));
    b.Edit(kThickness);
    b.Stretch();
    b.EndRow();
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QStringLiteral(" Cutouts "));
    b.BeginRow();
    b.ListView(kCutouts, {LoadString(IDS_PCB_COLUMN_NAME), LoadString(IDS_PCB_COLUMN_X_MIN), LoadString(IDS_PCB_COLUMN_X_MAX), LoadString(IDS_PCB_COLUMN_Y_MIN),
                          LoadString(IDS_PCB_COLUMN_Y_MAX)});
    b.BeginColumn();
    // In a QDialog an auto-default button can become the one that Enter presses. With this off,
    // Enter typed in a field does not start a cutout command.
    b.Button(kAdd, QStringLiteral("A&dd"))->setAutoDefault(false);
    b.Button(kEdit, QStringLiteral("&Edit"))->setAutoDefault(false);
    b.Button(kRemove, QStringLiteral("&Remove"))->setAutoDefault(false);
    b.Button(kRemoveAll, QStringLiteral("Remove A&ll"))->setAutoDefault(false);
    b.Stretch();
    b.EndColumn();
    b.EndRow();
    b.EndGroup();
}

bool CPcbGeomPage::OnInitDialog()
{
    SetUnitText(kDimensions, QStringLiteral(" Dimensions (%s) "), CUnitsTable::qLength);
    m_name = m_sheet.GetObject().GetName();
    QTreeWidget* list = GetList();
    list->setColumnWidth(0, 70);
    for (int column = 1; column < 5; ++column)
        list->setColumnWidth(column, 90);
    list->setMinimumWidth(70 + 4 * 90 + 8); // every column in view
    RouteListKeys(*this, *list, kAdd, kRemove, kEdit);
    if (const CPcbBoardGeom* geometry = Geometry()) {
        m_outline = *geometry->outline;
        m_thickness = geometry->thickness;
        for (const auto& cutout : geometry->cutouts) {
            // The empty item goes in first because ShowRow looks its row up in the list. The new
            // row is the count less one, so the third cutout lands in row 2.
            list->addTopLevelItem(new QTreeWidgetItem);
            ShowRow(list->topLevelItemCount() - 1, *cutout);
        }
    } else {
        EnableDlgItems(this, kGeometryValueIds, false);
    }
    return CPropertyPage::OnInitDialog();
}

void CPcbGeomPage::DoDataExchange(CDataExchange& dx)
{
    CPcbBoardGeom* geometry = Geometry();
    DDX_Text(dx, kName, m_name);
    if (geometry) {
        DDX_PcbRect(dx, kOutlineIds, m_outline, GetUnitsTable());
        DDX_UnitValue(dx, kThickness, m_thickness, GetUnitsTable(), CUnitsTable::qLength);
    }
    if (!dx.m_bSaveAndValidate)
        return;
    // Without a geometry the thickness field was not read and m_thickness still holds 0.0, so
    // testing it then would keep a damaged board's name from being saved.
    if (geometry && m_thickness <= 0.0)
        DDX_FailWithMessage(dx, kThickness, IDP_PCB_THICKNESS);
    if (m_name.isEmpty())
        DDX_FailWithMessage(dx, kName, IDP_PCB_VALID_NAME);
    // The name is the board's own; the rest belongs to the layout.
    m_sheet.GetObject().SetName(m_name);
    // The name has been stored by now; a board without geometry has nothing more to write.
    if (!geometry)
        return;
    geometry->thickness = m_thickness;
    static_cast<TPcbRect&>(*geometry->outline) = m_outline;
}

// Fills a row that must already exist. The column order, x min, x max, y min, y max, has to match
// the headings given in BuildTemplate.
void CPcbGeomPage::ShowRow(int row, const CPcbBoardCutout_Rect& cutout)
{
    QTreeWidgetItem* item = GetList()->topLevelItem(row);
    const CUnitsTable* units = GetUnitsTable();
    item->setText(0, cutout.name);
    item->setText(1, ListUnitText(cutout.xMin, units, CUnitsTable::qLength));
    item->setText(2, ListUnitText(cutout.xMax, units, CUnitsTable::qLength));
    item->setText(3, ListUnitText(cutout.yMin, units, CUnitsTable::qLength));
    item->setText(4, ListUnitText(cutout.yMax, units, CUnitsTable::qLength));
}

// Returns an index that is valid in the cutouts vector, or -1 for no selection, no geometry or a
// row past the vector's end. Since -1 covers the missing geometry too, OnEdit and OnRemove may
// dereference Geometry() without a test of their own.
int CPcbGeomPage::SelectedRow() const
{
    CPcbBoardGeom* geometry = Geometry();
    const int row = GetListViewSelRow(GetList());
    return geometry && row >= 0 && row < static_cast<int>(geometry->cutouts.size()) ? row : -1;
}

void CPcbGeomPage::OnAdd()
{
    CPcbBoardGeom* geometry = Geometry();
    if (!geometry)
        return;
    // The new cutout stays outside the layout until the dialog returns IDOK, so on Cancel the
    // unique_ptr frees it and neither the vector nor the list has changed.
    auto cutout = std::make_unique<CPcbBoardCutout_Rect>();
    cutout->name = LoadString(IDS_DEFAULT_CUTOUT_NAME);
    cutout->xMax = cutout->yMax = 0.01;
    CPcbCutoutDlg dialog(*cutout, this);
    if (dialog.DoModal() != IDOK)
        return;
    geometry->cutouts.push_back(std::move(cutout));
    QTreeWidget* list = GetList();
    list->addTopLevelItem(new QTreeWidgetItem);
    const int row = list->topLevelItemCount() - 1;
    ShowRow(row, *geometry->cutouts.back());
    SelectListViewRow(list, row);
}

void CPcbGeomPage::OnEdit()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    // The dialog writes into this very element on OK, so only the text of its row has to be
    // refreshed.
    CPcbBoardCutout_Rect& cutout = *Geometry()->cutouts[static_cast<size_t>(row)];
    CPcbCutoutDlg dialog(cutout, this);
    if (dialog.DoModal() == IDOK)
        ShowRow(row, cutout);
}

void CPcbGeomPage::OnRemove()
{
    const int row = SelectedRow();
    if (row < 0 || !AskYesNo(this, IDP_PCB_DELETE_CUTOUT))
        return;
    TPcbCutouts& cutouts = Geometry()->cutouts;
    cutouts.erase(cutouts.begin() + row);
    QTreeWidget* list = GetList();
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
    delete list->takeTopLevelItem(row);
    // Selects the row that moved up, or the new last one. Removing row 2 of three leaves two rows,
    // and min(2, 1) gives 1; removing the sole row gives min(0, -1), which is -1.
    SelectListViewRow(list, std::min(row, list->topLevelItemCount() - 1));
}

void CPcbGeomPage::OnRemoveAll()
{
    CPcbBoardGeom* geometry = Geometry();
    if (!geometry || geometry->cutouts.empty() || !AskYesNo(this, IDP_PCB_DELETE_ALL_CUTOUTS))
        return;
    geometry->cutouts.clear();
    GetList()->clear();
}
