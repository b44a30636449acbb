/*
 * Edits which sides of a rack air enters and leaves by, and the optional exhaust duct and cable
 * cutout. Load unpacks the layout's flow bits into one member per check box and Write packs them
 * again; the sizes are copied as they are. A click runs OnChoice, which rereads the boxes and
 * calls UpdateControls, and DoDataExchange calls UpdateControls too when it fills the page.
 * UpdateControls restricts which boxes can be ticked, while Validate refuses an empty group and
 * sizes out of range.
 */
#include "datacentre/ui/PropPanelRackFlowConf.h"

#include "datacentre/RackLayout.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "platform/StringIds.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <utility>

namespace {

// Indexed by ESide, as are the box ids and the flow bits, so the order here must match that enum.
constexpr const char* kRackSideNames[] = {"Front", "Rear", "Top", "Bottom"};
// Ends with kEndOfIds because EnableDlgItems gets no count. kDuct itself is not in the list: it
// depends on the top outlet, while these follow the box.
constexpr int kRackDuctIds[] = {CPropPanelRackFlowConf::kDuctA,          CPropPanelRackFlowConf::kDuctALabel,
                            CPropPanelRackFlowConf::kDuctB,          CPropPanelRackFlowConf::kDuctBLabel,
                            CPropPanelRackFlowConf::kDuctC,          CPropPanelRackFlowConf::kDuctCLabel,
                            CPropPanelRackFlowConf::kDuctD,          CPropPanelRackFlowConf::kDuctDLabel,
                            CPropPanelRackFlowConf::kDuctHeight,     CPropPanelRackFlowConf::kDuctHeightLabel,
                            CPropPanelRackFlowConf::kDuctPicture,    kEndOfIds};
// kCutout is left out, since disabling it with its fields would make it impossible to tick again.
constexpr int kRackCutoutIds[] = {CPropPanelRackFlowConf::kCutoutArea, CPropPanelRackFlowConf::kCutoutAreaLabel,
                              CPropPanelRackFlowConf::kCutoutPercent, CPropPanelRackFlowConf::kCutoutPercentLabel,
                              kEndOfIds};

// The duct's fields beside its picture keep room for a length.
constexpr int kRackDuctFieldWidth = 80; // pixels

int CheckedSideCount(const std::array<int, CPropPanelRackFlowConf::kSideCount>& boxes)
{
    return static_cast<int>(std::count_if(boxes.begin(), boxes.end(), [](int checked) { return checked != 0; }));
}

} // namespace

CPropPanelRackFlowConf::CPropPanelRackFlowConf()
{
    // The box ids are reached by adding the side to the first one, so each group's four ids must
    // stay consecutive: kFromFront + kTop is 14112 + 2 = 14114, which is kFromTop.
    for (int side = 0; side < kSideCount; ++side) {
        MapCommand(kFromFront + side, [this] { OnChoice(); });
        MapCommand(kToFront + side, [this] { OnChoice(); });
    }
    MapCommand(kDuct, [this] { OnChoice(); });
    MapCommand(kCutout, [this] { OnChoice(); });
}

void CPropPanelRackFlowConf::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    // Both groups are built by the same loop; first selects the title and the base id.
    for (int first : {int(kFromFront), int(kToFront)}) {
        b.BeginGroup(IDC_STATIC, first == kFromFront ? QStringLiteral("From") : QStringLiteral("To"));
        for (int side = 0; side < kSideCount; ++side)
            b.CheckBox(first + side, QString::fromLatin1(kRackSideNames[side]));
        b.EndGroup();
    }
    b.EndRow();
    b.BeginGroup(IDC_STATIC, QString());
    b.CheckBox(kDuct, QStringLiteral("Top Exhaust Duct"));
    b.BeginRow();
    b.BeginGrid(2);
    b.Label(kDuctALabel, QStringLiteral("A (%s)"));
    b.Edit(kDuctA)->setMinimumWidth(kRackDuctFieldWidth);
    b.Label(kDuctBLabel, QStringLiteral("B (%s)"));
    b.Edit(kDuctB)->setMinimumWidth(kRackDuctFieldWidth);
    b.Label(kDuctCLabel, QStringLiteral("C (%s)"));
    b.Edit(kDuctC)->setMinimumWidth(kRackDuctFieldWidth);
    b.Label(kDuctDLabel, QStringLiteral("D (%s)"));
    b.Edit(kDuctD)->setMinimumWidth(kRackDuctFieldWidth);
    b.Label(kDuctHeightLabel, QStringLiteral("Height (%s)"));
    b.Edit(kDuctHeight)->setMinimumWidth(kRackDuctFieldWidth);
    b.EndGrid();
    b.Picture(kDuctPicture, DimensionPicture("rack-top-exhaust-duct"));
    b.EndRow();
    b.EndGroup();
    b.BeginGroup(IDC_STATIC, QString());
    b.CheckBox(kCutout, QStringLiteral("Cable Cutout"));
    b.BeginGrid(2);
    b.Label(kCutoutAreaLabel, QStringLiteral("Area (%s)"));
    b.Edit(kCutoutArea);
    b.Label(kCutoutPercentLabel, QStringLiteral("Percent Open"));
    b.Edit(kCutoutPercent);
    b.EndGrid();
    b.EndGroup();
}

bool CPropPanelRackFlowConf::OnInitDialog()
{
    const std::pair<int, int> labels[] = {{kDuctALabel, CUnitsTable::qLength},      {kDuctBLabel, CUnitsTable::qLength},
                                          {kDuctCLabel, CUnitsTable::qLength},      {kDuctDLabel, CUnitsTable::qLength},
                                          {kDuctHeightLabel, CUnitsTable::qLength}, {kCutoutAreaLabel, CUnitsTable::qArea}};
    // The table must have as many rows as m_labels has elements, here 6. The percentage has no
    // unit, so its label is not attached.
    for (size_t i = 0; i < m_labels.size(); ++i)
        m_labels[i].Attach(this, labels[i].first, labels[i].second, m_pUnitsTable, GetOwnerListener());
    return CParametricPage::OnInitDialog();
}

void CPropPanelRackFlowConf::LoadFromModel()
{
    for (CUnitLabel& label : m_labels)
        label.UpdateUnitText();
}

// Each side's bit is found by shifting the Front bit: the top inlet, side 2, is kInFront << 2. The
// members hold 1 or 0 because the check boxes are exchanged as int.
void CPropPanelRackFlowConf::Load(const CRackLayout& layout)
{
    for (int side = 0; side < kSideCount; ++side) {
        m_from[side] = (layout.FlowConfiguration & (CRackLayout::kInFront << side)) ? 1 : 0;
        m_to[side] = (layout.FlowConfiguration & (CRackLayout::kOutFront << side)) ? 1 : 0;
    }
    m_hasDuct = layout.HasTopExhaustDuct ? 1 : 0;
    m_ductA = layout.DuctA;
    m_ductB = layout.DuctB;
    m_ductC = layout.DuctC;
    m_ductD = layout.DuctD;
    m_ductHeight = layout.DuctHeight;
    m_hasCutout = layout.HasCableCutout ? 1 : 0;
    m_cutoutArea = layout.CableCutoutArea;
    m_cutoutPercent = layout.CableCutoutPercentOpen;
}

void CPropPanelRackFlowConf::Write(CRackLayout& layout) const
{
    // Built up from 0, so that a box which is no longer ticked also loses its bit. With From Front
    // and To Rear ticked the result is kInFront | (kOutFront << 1).
    int32_t configuration = 0;
    for (int side = 0; side < kSideCount; ++side) {
        if (m_from[side])
            configuration |= CRackLayout::kInFront << side;
        if (m_to[side])
            configuration |= CRackLayout::kOutFront << side;
    }
    layout.FlowConfiguration = configuration;
    layout.HasTopExhaustDuct = m_hasDuct != 0;
    layout.DuctA = m_ductA;
    layout.DuctB = m_ductB;
    layout.DuctC = m_ductC;
    layout.DuctD = m_ductD;
    layout.DuctHeight = m_ductHeight;
    layout.HasCableCutout = m_hasCutout != 0;
    layout.CableCutoutArea = m_cutoutArea;
    layout.CableCutoutPercentOpen = m_cutoutPercent;
}

void CPropPanelRackFlowConf::DoDataExchange(CDataExchange& dx)
{
    for (int side = 0; side < kSideCount; ++side) {
        DDX_Check(dx, kFromFront + side, m_from[side]);
        DDX_Check(dx, kToFront + side, m_to[side]);
    }
    DDX_Check(dx, kDuct, m_hasDuct);
    const CUnitsTable* units = m_pUnitsTable;
    DDX_UnitValue(dx, kDuctA, m_ductA, units, CUnitsTable::qLength);
    DDX_UnitValue(dx, kDuctB, m_ductB, units, CUnitsTable::qLength);
    DDX_UnitValue(dx, kDuctC, m_ductC, units, CUnitsTable::qLength);
    DDX_UnitValue(dx, kDuctD, m_ductD, units, CUnitsTable::qLength);
    DDX_UnitValue(dx, kDuctHeight, m_ductHeight, units, CUnitsTable::qLength);
    DDX_Check(dx, kCutout, m_hasCutout);
    DDX_UnitValue(dx, kCutoutArea, m_cutoutArea, units, CUnitsTable::qArea, true);
    DDX_Number(dx, kCutoutPercent, m_cutoutPercent);
    // Filling the page can change any box, so the enabled state is worked out again. Saving only
    // reads the controls and leaves their state alone.
    if (!dx.m_bSaveAndValidate)
        UpdateControls();
}

void CPropPanelRackFlowConf::OnChoice()
{
    // The number fields are not read here, so a click on a box works while one of them is half
    // typed.
    const auto checked = [this](int id) { return IsDlgButtonChecked(this, id) ? 1 : 0; };
    for (int side = 0; side < kSideCount; ++side) {
        m_from[side] = checked(kFromFront + side);
        m_to[side] = checked(kToFront + side);
    }
    m_hasDuct = checked(kDuct);
    m_hasCutout = checked(kCutout);
    UpdateControls();
}

void CPropPanelRackFlowConf::UpdateControls()
{
    // Counted once before the loop, which changes only the enabled state and not the members.
    const int fromCount = CheckedSideCount(m_from);
    const int toCount = CheckedSideCount(m_to);
    for (int side = 0; side < kSideCount; ++side) {
        // A box is disabled when the opposite group holds its side, or when it would be the fourth
        // in its own group. With From Front, Rear and Top ticked, fromCount is 3 and From Bottom
        // is disabled, which leaves the bottom as a possible outlet. The !m_from[side] test keeps
        // the count from locking the three ticked boxes, so they can be cleared.
        EnableDlgItem(this, kFromFront + side, !m_to[side] && !(fromCount == 3 && !m_from[side]));
        EnableDlgItem(this, kToFront + side, !m_from[side] && !(toCount == 3 && !m_to[side]));
    }
    // The duct stands over the top outlet: without one it has nothing to carry.
    if (!m_to[kTop] && m_hasDuct) {
        m_hasDuct = 0;
        if (auto* box = GetDlgItemAs<QAbstractButton>(kDuct))
            box->setChecked(false);
    }
    // Comes after the duct has been dropped: m_hasDuct is then already 0 and the duct's fields are
    // disabled in the same pass.
    EnableDlgItem(this, kDuct, m_to[kTop] != 0);
    EnableDlgItems(this, kRackDuctIds, m_hasDuct != 0);
    EnableDlgItems(this, kRackCutoutIds, m_hasCutout != 0);
}

// The result is false in each case, so Validate can return the call directly.
bool CPropPanelRackFlowConf::RefuseGroup(int firstId, uint32_t messageId)
{
    AfxMessageBox(messageId, MB_OK | MB_ICONWARNING);
    // The first box may be disabled because the other group holds that side. With To Front ticked
    // and nothing under From, kFromFront is skipped and the focus goes to kFromRear.
    for (int side = 0; side < kSideCount; ++side)
        if (IsDlgItemEnabled(this, firstId + side)) {
            FocusControl(firstId + side, false);
            break;
        }
    return false;
}

// Stops at the first refusal, so the user deals with one field at a time. Duct and cutout sizes
// are checked only while their boxes are ticked. The cutout's open percentage must be above 0 and
// may be exactly 100.
bool CPropPanelRackFlowConf::Validate()
{
    if (CheckedSideCount(m_from) == 0)
        return RefuseGroup(kFromFront, IDP_DC_RACK_NO_FROM);
    if (CheckedSideCount(m_to) == 0)
        return RefuseGroup(kToFront, IDP_DC_RACK_NO_TO);
    const CUnitsTable* units = m_pUnitsTable;
    const int length = CUnitsTable::qLength;
    // A and B span the opening and must be above 0; the height and the offsets C and D may be 0.
    if (m_hasDuct && (!ValidateGreaterOrEqual(m_ductHeight, 0, units, length, this, kDuctHeight) ||
                      !ValidateGreater(m_ductA, 0, units, length, this, kDuctA) ||
                      !ValidateGreater(m_ductB, 0, units, length, this, kDuctB) ||
                      !ValidateGreaterOrEqual(m_ductC, 0, units, length, this, kDuctC) ||
                      !ValidateGreaterOrEqual(m_ductD, 0, units, length, this, kDuctD)))
        return false;
    // The cutout's loss coefficient divides by its open share, and an area of 0 is no cutout.
    return !m_hasCutout ||
           (ValidateGreater(m_cutoutArea, 0, units, CUnitsTable::qArea, this, kCutoutArea) &&
            ValidateGreater(m_cutoutPercent, 0, units, CUnitsTable::qDimensionless, this, kCutoutPercent) &&
            ValidateLessOrEqual(m_cutoutPercent, 100, units, CUnitsTable::qDimensionless, this, kCutoutPercent));
}
