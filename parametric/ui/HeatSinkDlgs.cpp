#include "parametric/ui/HeatSinkDlgs.h"

#include "dialogs/UpDownArrows.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/kinds/Props_CTR.h"
#include "parametric/HeatSinkPinsObj.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>

#include <algorithm>

namespace {

constexpr int kLengthQuantity = CUnitsTable::qLength;

// The page slots of the two dialogs, for as long as the program runs.
int s_platePage = 0;
int s_pinPage = 0;

CFernixDoc* DocumentOf(const CDlgPanelBase& panel)
{
    auto* owner = dynamic_cast<CPropDlgBase*>(panel.GetOwner());
    return owner ? owner->GetDocument() : nullptr;
}

void Row(CDlgBuilder& b, int labelId, const char* label, int editId)
{
    b.Label(labelId, QString::fromUtf8(label));
    b.Edit(editId);
}

} // namespace

// ---- Panels ----------------------------------------------------------------------------------

bool CHeatSinkPanel::OnInitDialog()
{
    for (int id : m_labelIds) {
        auto label = std::make_unique<CUnitLabel>();
        label->Attach(this, id, kLengthQuantity, m_pUnitsTable, GetOwnerListener());
        label->UpdateUnitText();
        m_labels.push_back(std::move(label));
    }
    return CParametricPage::OnInitDialog();
}

void CHeatSinkPanel::AttachLengthLabel(int labelId)
{
    m_labelIds.push_back(labelId);
}

void CHeatSinkPanel::LoadFromModel()
{
    for (const auto& label : m_labels)
        label->UpdateUnitText();
}

CPropPanelHeatSinkBase::CPropPanelHeatSinkBase()
{
    AttachLengthLabel(kDimensionsLabel);
    MapCommand(kProperties,
               [this] { EditPropsCopy(*this, m_baseProps.Get(), DocumentOf(*this), [this] { LoadFromModel(); }); });
}

void CPropPanelHeatSinkBase::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    Row(b, IDC_STATIC, "&Name", kName);
    b.CheckBox(kCompact, QStringLiteral("&Use Compact Model"));
    b.Skip();
    b.EndGrid();
    b.BeginGroup(IDC_STATIC, QString());
    b.Label(kDimensionsLabel, QStringLiteral(" Base &Dimensions (%s)"));
    b.BeginGrid(2);
    Row(b, IDC_STATIC, "&Width", kWidth);
    Row(b, IDC_STATIC, "&Length", kLength);
    Row(b, IDC_STATIC, "&Thickness", kThickness);
    b.EndGrid();
    b.Button(kProperties, QStringLiteral("Properties..."));
    b.EndGroup();
}

void CPropPanelHeatSinkBase::Load(const CHeatSinkPinsLayout& layout)
{
    m_compact = layout.compact;
    m_width = layout.baseWidth;
    m_length = layout.baseLength;
    m_thickness = layout.baseThickness;
    m_baseProps = CloneLayoutProps(layout.baseProps.Get());
}

void CPropPanelHeatSinkBase::Apply(CHeatSinkPinsLayout& layout) const
{
    layout.compact = m_compact;
    layout.baseWidth = m_width;
    layout.baseLength = m_length;
    layout.baseThickness = m_thickness;
    if (m_baseProps)
        layout.baseProps = CloneLayoutProps(m_baseProps.Get());
}

void CPropPanelHeatSinkBase::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kName, m_name);
    DDX_Check(dx, kCompact, m_compact);
    DDX_UnitValue(dx, kWidth, m_width, m_pUnitsTable, kLengthQuantity);
    DDX_UnitValue(dx, kLength, m_length, m_pUnitsTable, kLengthQuantity);
    DDX_UnitValue(dx, kThickness, m_thickness, m_pUnitsTable, kLengthQuantity);
}

bool CPropPanelHeatSinkBase::Validate()
{
    return ValidateGreater(m_width, 0, m_pUnitsTable, kLengthQuantity, this, kWidth) &&
           ValidateGreater(m_length, 0, m_pUnitsTable, kLengthQuantity, this, kLength) &&
           ValidateGreater(m_thickness, 0, m_pUnitsTable, kLengthQuantity, this, kThickness);
}

CPropPanelHeatSinkFins::CPropPanelHeatSinkFins(bool pins) : m_bPins(pins)
{
    AttachLengthLabel(kDimensionsLabel);
    MapCommand(kTapered, [this] {
        auto* box = GetDlgItemAs<QAbstractButton>(kTapered);
        EnableDlgItem(this, kTipWidth, box && box->isChecked());
    });
}

void CPropPanelHeatSinkFins::CountLine(CDlgBuilder& b, const char* label, int edit, int spin)
{
    b.Label(IDC_STATIC, QString::fromUtf8(label));
    b.BeginRow();
    b.Edit(edit);
    int32_t& count = edit == kWidthwise ? m_widthwise : m_lengthwise;
    b.Add(spin, new CUpDownArrows(Qt::Vertical))->SetStepHandler([this, edit, &count](int step) {
        StepIntegerField(*this, edit, count, step, kSpinMinimum, kSpinMaximum);
    });
    b.EndRow();
}

void CPropPanelHeatSinkFins::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    if (m_bPins) {
        b.Label(IDC_STATIC, QStringLiteral("&Type"));
        b.DropList(kShape)->addItems({QStringLiteral("Solid Block"), QStringLiteral("Cylinder")});
        CountLine(b, "Number &Widthwise", kWidthwise, kWidthwiseSpin);
        CountLine(b, "Number &Lengthwise", kLengthwise, kLengthwiseSpin);
    } else {
        CountLine(b, "&Number of Plates", kWidthwise, kWidthwiseSpin);
    }
    b.EndGrid();
    b.BeginGroup(IDC_STATIC, QString());
    b.Label(kDimensionsLabel, m_bPins ? QStringLiteral(" Pins &Dimensions (%s)") : QStringLiteral(" Plate &Dimensions (%s)"));
    b.BeginGrid(2);
    Row(b, IDC_STATIC, m_bPins ? "Height" : "Fin &Height", kHeight);
    if (m_bPins)
        Row(b, IDC_STATIC, "Length", kFinLength);
    Row(b, IDC_STATIC, m_bPins ? "Width" : "Fin &Width", kFinWidth);
    b.CheckBox(kTapered, m_bPins ? QStringLiteral("Tapered") : QStringLiteral("&Tapered"));
    b.Skip();
    Row(b, IDC_STATIC, m_bPins ? "Tip Width" : "T&ip Width", kTipWidth);
    b.EndGrid();
    b.EndGroup();
}

bool CPropPanelHeatSinkFins::OnInitDialog()
{
    if (!CHeatSinkPanel::OnInitDialog())
        return false;
    EnableDlgItem(this, kTipWidth, m_tapered != 0);
    return true;
}

void CPropPanelHeatSinkFins::Load(const CHeatSinkPinsLayout& layout)
{
    m_widthwise = layout.numberWidthwise;
    m_lengthwise = layout.numberLengthwise;
    // A shape the list does not offer leaves the choice as it was.
    if (layout.finShape == CHeatSinkPinsLayout::kShapeBox)
        m_shapeIndex = 0;
    else if (layout.finShape == CHeatSinkPinsLayout::kShapeCylinder)
        m_shapeIndex = 1;
    m_height = layout.finSize.z;
    m_finLength = layout.finSize.y;
    m_finWidth = layout.finSize.x;
    m_tapered = layout.tapered;
    m_tipWidth = layout.tipWidth;
}

void CPropPanelHeatSinkFins::Apply(CHeatSinkPinsLayout& layout) const
{
    layout.numberWidthwise = m_widthwise;
    if (m_bPins) {
        layout.numberLengthwise = m_lengthwise;
        layout.finShape = m_shapeIndex == 1 ? CHeatSinkPinsLayout::kShapeCylinder : CHeatSinkPinsLayout::kShapeBox;
        layout.finSize.y = m_finLength;
    }
    layout.finSize.x = m_finWidth;
    layout.finSize.z = m_height;
    layout.tapered = m_tapered;
    layout.tipWidth = m_tipWidth;
}

void CPropPanelHeatSinkFins::DoDataExchange(CDataExchange& dx)
{
    if (m_bPins)
        DDX_CBIndex(dx, kShape, m_shapeIndex);
    DDX_Int(dx, kWidthwise, m_widthwise);
    if (m_bPins)
        DDX_Int(dx, kLengthwise, m_lengthwise);
    DDX_UnitValue(dx, kHeight, m_height, m_pUnitsTable, kLengthQuantity);
    if (m_bPins)
        DDX_UnitValue(dx, kFinLength, m_finLength, m_pUnitsTable, kLengthQuantity);
    DDX_UnitValue(dx, kFinWidth, m_finWidth, m_pUnitsTable, kLengthQuantity);
    DDX_Check(dx, kTapered, m_tapered);
    DDX_UnitValue(dx, kTipWidth, m_tipWidth, m_pUnitsTable, kLengthQuantity);
}

bool CPropPanelHeatSinkFins::Validate()
{
    if (!(m_widthwise > 1))
        return RefuseField(kWidthwise, IDP_ENTER_NUMBER_GREATER_THAN_1);
    if (m_bPins && !(m_lengthwise > 1))
        return RefuseField(kLengthwise, IDP_ENTER_NUMBER_GREATER_THAN_1);
    // The parts a build would make must fit the model's counts (10^5 x 10^5 would never end).
    const bool boxFins = !m_bPins || m_shapeIndex != 1;
    if (!CHeatSinkPinsLayout::CountsFit(m_widthwise, m_bPins ? m_lengthwise : 1, m_tapered != 0 && boxFins))
        return RefuseField(m_bPins ? kLengthwise : kWidthwise, IDP_HS_TOO_MANY_FINS);
    if (m_bPins) {
        if (!(m_finWidth > 0))
            return RefuseField(kFinWidth, IDP_ENTER_NUMBER_POSITIVE);
        if (!(m_finLength > 0))
            return RefuseField(kFinLength, IDP_ENTER_NUMBER_POSITIVE);
        if (!(m_height > 0))
            return RefuseField(kHeight, IDP_ENTER_NUMBER_POSITIVE);
    } else {
        if (!(m_finWidth > 0))
            return RefuseField(kFinWidth, IDP_ENTER_NUMBER_POSITIVE);
        if (!(m_height > 0))
            return RefuseField(kHeight, IDP_ENTER_NUMBER_POSITIVE);
    }
    if (m_tapered) {
        if (!(m_finWidth >= m_tipWidth))
            return RefuseField(kTipWidth, IDP_TIP_WIDTH_LESS_THAN_FIN_WIDTH);
        // A box fin is modelled at its tip's width, a cylinder at the mean of both.
        if (!(m_tipWidth >= 0))
            return RefuseField(kTipWidth, IDP_SPECIFY_NUMBER_NOT_NEGATIVE);
        if (boxFins && !(m_tipWidth > 0))
            return RefuseField(kTipWidth, IDP_ENTER_NUMBER_POSITIVE);
    }
    return true;
}

CPropPanelHeatSinkType::CPropPanelHeatSinkType()
{
    MapCommand(kExtruded, [this] { UpdateBonded(); });
    MapCommand(kBonded, [this] { UpdateBonded(); });
    MapCommand(kMaterial, [this] { OnMaterial(); });
    MapCommand(kFinProperties,
               [this] { EditPropsCopy(*this, m_finProps.Get(), DocumentOf(*this), [this] { LoadFromModel(); }); });
}

void CPropPanelHeatSinkType::BuildTemplate(CDlgBuilder& b)
{
    b.Radio(kExtruded, QStringLiteral("&Extruded/Cast"), ERadio::kFirstInGroup);
    b.Radio(kBonded, QStringLiteral("&Bonded"));
    b.BeginGrid(2);
    Row(b, kGrooveWidthLabel, "Groove &Width (%s)", kGrooveWidth);
    Row(b, kGrooveDepthLabel, "Groove &Depth (%s)", kGrooveDepth);
    Row(b, kAdhesiveLabel, "&Thermal Conductivity,\n&Adhesive (%s)", kAdhesive);
    b.Skip();
    b.Button(kMaterial, QStringLiteral("Material..."));
    b.EndGrid();
    b.BeginGroup(IDC_STATIC, QStringLiteral("&Fin Material"));
    b.Button(kFinProperties, QStringLiteral("Properties..."));
    b.EndGroup();
}

bool CPropPanelHeatSinkType::OnInitDialog()
{
    SetUnitText(kGrooveWidthLabel, QStringLiteral("Groove &Width (%s)"), kLengthQuantity);
    SetUnitText(kGrooveDepthLabel, QStringLiteral("Groove &Depth (%s)"), kLengthQuantity);
    SetUnitText(kAdhesiveLabel, QStringLiteral("&Thermal Conductivity,\n&Adhesive (%s)"),
                CUnitsTable::qThermalConductivity);
    if (!CHeatSinkPanel::OnInitDialog())
        return false;
    UpdateBonded();
    return true;
}

void CPropPanelHeatSinkType::UpdateBonded()
{
    auto* bonded = GetDlgItemAs<QAbstractButton>(kBonded);
    const bool on = bonded ? bonded->isChecked() : m_construction == CHeatSinkPinsLayout::kBonded;
    for (int id : {kGrooveWidth, kGrooveDepth, kFinProperties, kMaterial, kAdhesive, kGrooveWidthLabel,
                   kGrooveDepthLabel, kAdhesiveLabel})
        EnableDlgItem(this, id, on);
}

void CPropPanelHeatSinkType::OnMaterial()
{
    if (UpdateData(true) && Validate() && SelectSolidConductivity(this, m_adhesiveConductivity))
        UpdateData(false);
}

void CPropPanelHeatSinkType::Load(const CHeatSinkPinsLayout& layout)
{
    m_construction = layout.construction == CHeatSinkPinsLayout::kBonded ? 1 : 0;
    m_grooveWidth = layout.grooveWidth;
    m_grooveDepth = layout.grooveDepth;
    if (const auto* glue = dynamic_cast<const CProps_CTR*>(layout.adhesiveProps.Get()))
        m_adhesiveConductivity = glue->GetInterfaceConductivity();
    m_finProps = CloneLayoutProps(layout.finProps.Get());
}

void CPropPanelHeatSinkType::Apply(CHeatSinkPinsLayout& layout) const
{
    layout.construction = m_construction ? CHeatSinkPinsLayout::kBonded : CHeatSinkPinsLayout::kExtruded;
    layout.grooveWidth = m_grooveWidth;
    layout.grooveDepth = m_grooveDepth;
    if (auto* glue = dynamic_cast<CProps_CTR*>(layout.adhesiveProps.Get()))
        glue->SetInterfaceConductivity(m_adhesiveConductivity);
    if (m_finProps)
        layout.finProps = CloneLayoutProps(m_finProps.Get());
}

void CPropPanelHeatSinkType::DoDataExchange(CDataExchange& dx)
{
    DDX_Radio(dx, kExtruded, m_construction);
    DDX_UnitValue(dx, kGrooveWidth, m_grooveWidth, m_pUnitsTable, kLengthQuantity);
    DDX_UnitValue(dx, kGrooveDepth, m_grooveDepth, m_pUnitsTable, kLengthQuantity);
    DDX_UnitValue(dx, kAdhesive, m_adhesiveConductivity, m_pUnitsTable, CUnitsTable::qThermalConductivity);
    if (!dx.m_bSaveAndValidate)
        UpdateBonded();
}

bool CPropPanelHeatSinkType::Validate()
{
    if (m_construction != CHeatSinkPinsLayout::kBonded)
        return true;
    if (!(m_grooveWidth > 0))
        return RefuseField(kGrooveWidth, IDP_ENTER_NUMBER_POSITIVE);
    if (!(m_grooveDepth > 0))
        return RefuseField(kGrooveDepth, IDP_ENTER_NUMBER_POSITIVE);
    if (!(m_adhesiveConductivity > 0))
        return RefuseField(kAdhesive, IDP_ENTER_NUMBER_POSITIVE);
    return true;
}

void CPropPanelHeatSinkPlateOptions::BuildTemplate(CDlgBuilder& b)
{
    AttachLengthLabel(kMarginsLabel);
    b.Label(kMarginsLabel, QStringLiteral(" &Margins (%s)"));
    b.BeginGrid(4);
    Row(b, IDC_STATIC, "Left", kLeft);
    Row(b, IDC_STATIC, "Right", kRight);
    Row(b, IDC_STATIC, "Front", kFront);
    Row(b, IDC_STATIC, "Back", kBack);
    b.EndGrid();
    b.Picture(m_bOffsets ? kPinMarginsPicture : kMarginsPicture,
              DimensionPicture(m_bOffsets ? "pin-fin-margins" : "plate-fin-margins"));
    if (m_bOffsets) {
        AttachLengthLabel(kOffsetsLabel);
        b.Label(kOffsetsLabel, QStringLiteral(" &Offsets (%s)"));
        b.BeginGrid(4);
        Row(b, IDC_STATIC, "Widthwise", kOffsetWidthwise);
        Row(b, IDC_STATIC, "Lengthwise", kOffsetLengthwise);
        b.EndGrid();
        b.Picture(kOffsetsPicture, DimensionPicture("pin-fin-offsets"));
    }
}

void CPropPanelHeatSinkPlateOptions::Load(const CHeatSinkPinsLayout& layout)
{
    m_left = layout.marginLeft;
    m_right = layout.marginRight;
    m_front = layout.marginFront;
    m_back = layout.marginBack;
    m_offsetWidthwise = layout.offsetWidthwise;
    m_offsetLengthwise = layout.offsetLengthwise;
}

void CPropPanelHeatSinkPlateOptions::Apply(CHeatSinkPinsLayout& layout) const
{
    layout.marginLeft = m_left;
    layout.marginRight = m_right;
    layout.marginFront = m_front;
    layout.marginBack = m_back;
    if (m_bOffsets) {
        layout.offsetWidthwise = m_offsetWidthwise;
        layout.offsetLengthwise = m_offsetLengthwise;
    }
}

void CPropPanelHeatSinkPlateOptions::DoDataExchange(CDataExchange& dx)
{
    DDX_UnitValue(dx, kLeft, m_left, m_pUnitsTable, kLengthQuantity);
    DDX_UnitValue(dx, kRight, m_right, m_pUnitsTable, kLengthQuantity);
    DDX_UnitValue(dx, kFront, m_front, m_pUnitsTable, kLengthQuantity);
    DDX_UnitValue(dx, kBack, m_back, m_pUnitsTable, kLengthQuantity);
    if (m_bOffsets) {
        DDX_UnitValue(dx, kOffsetWidthwise, m_offsetWidthwise, m_pUnitsTable, kLengthQuantity);
        DDX_UnitValue(dx, kOffsetLengthwise, m_offsetLengthwise, m_pUnitsTable, kLengthQuantity);
    }
}

bool CPropPanelHeatSinkPlateOptions::Validate()
{
    const std::pair<double, int> margins[] = {{m_left, kLeft}, {m_right, kRight}, {m_front, kFront}, {m_back, kBack}};
    for (const auto& [value, id] : margins)
        if (!(value >= 0))
            return RefuseField(id, IDP_SPECIFY_NUMBER_NOT_NEGATIVE);
    if (m_bOffsets && m_offsetWidthwise != 0 && m_offsetLengthwise != 0)
        return RefuseField(kOffsetWidthwise, IDP_ONE_OFFSET_ZERO);
    return true;
}

void CPropPanelHeatSinkGridOptions::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(kPlateGroup, QString());
    b.EndGroup();
    b.BeginGroup(kPinGroup, QString());
    b.EndGroup();
    b.BeginGrid(2);
    b.Label(kBetweenPlates, QStringLiteral("&Between Plates"));
    b.Label(kBetweenPins, QStringLiteral("Between Pins"));
    b.Edit(kBetween);
    b.Label(kAlongPlateHeight, QStringLiteral("&Along Plate Height"));
    b.Label(kAlongPinHeight, QStringLiteral("Along Pin Height"));
    b.Edit(kAlongHeight);
    b.Label(kAlongPlateLength, QStringLiteral("Along &Plate Length"));
    b.Skip();
    b.Edit(kAlongLength);
    b.EndGrid();
}

bool CPropPanelHeatSinkGridOptions::OnInitDialog()
{
    for (int id : {kPlateGroup, kBetweenPlates, kAlongPlateHeight, kAlongPlateLength, kAlongLength})
        ShowDlgItem(this, id, !m_bPins);
    for (int id : {kPinGroup, kBetweenPins, kAlongPinHeight})
        ShowDlgItem(this, id, m_bPins);
    return CHeatSinkPanel::OnInitDialog();
}

void CPropPanelHeatSinkGridOptions::Load(const CHeatSinkPinsLayout& layout)
{
    m_between = layout.cellsBetweenFins;
    m_alongHeight = layout.cellsAlongHeight;
    m_alongLength = layout.cellsAlongLength;
}

void CPropPanelHeatSinkGridOptions::Apply(CHeatSinkPinsLayout& layout) const
{
    layout.cellsBetweenFins = m_between;
    layout.cellsAlongHeight = m_alongHeight;
    layout.cellsAlongLength = m_alongLength;
}

void CPropPanelHeatSinkGridOptions::DoDataExchange(CDataExchange& dx)
{
    DDX_Int(dx, kBetween, m_between);
    DDX_Int(dx, kAlongHeight, m_alongHeight);
    DDX_Int(dx, kAlongLength, m_alongLength);
}

bool CPropPanelHeatSinkGridOptions::Validate()
{
    if (!(m_between > 0))
        return RefuseField(kBetween, IDP_ENTER_NUMBER_POSITIVE);
    if (!(m_alongHeight > 0))
        return RefuseField(kAlongHeight, IDP_ENTER_NUMBER_POSITIVE);
    // The pins have no plate length: their hidden field is not checked.
    if (!m_bPins && !(m_alongLength > 0))
        return RefuseField(kAlongLength, IDP_ENTER_NUMBER_POSITIVE);
    return true;
}

// ---- Dialogs -----------------------------------------------------------------------------------

CFinHeatSinkDlg::CFinHeatSinkDlg(uint32_t templateId, CHeatSinkPinsObj* sink, CFernixDoc* doc, QWidget* parent,
                                 bool pins, int& rememberedPage)
    : CParametricPagedDlg(templateId, sink, doc, parent, kTabs, kPlaceholder, rememberedPage), m_grid(pins)
{
    SetKeepsAppliedNameOnRevert(true);
}

void CFinHeatSinkDlg::BuildTemplate(CDlgBuilder& b)
{
    BuildPagesArea(b);
    BuildButtons(b);
}

std::vector<CHeatSinkPanel*> CFinHeatSinkDlg::AllPanels()
{
    std::vector<CHeatSinkPanel*> panels;
    for (const CHeatSinkPanel* panel : CheckedPanels())
        panels.push_back(const_cast<CHeatSinkPanel*>(panel));
    if (std::find(panels.begin(), panels.end(), &m_grid) == panels.end())
        panels.push_back(&m_grid);
    return panels;
}

void CFinHeatSinkDlg::LoadPanels()
{
    if (const auto* layout = WorkingLayoutAs<CHeatSinkPinsLayout>())
        for (CHeatSinkPanel* panel : AllPanels())
            panel->Load(*layout);
    m_base.m_name = m_name;
}

bool CFinHeatSinkDlg::OnInitDialog()
{
    LoadPanels();
    return CParametricPagedDlg::OnInitDialog();
}

bool CFinHeatSinkDlg::Validate()
{
    if (!CParametricPagedDlg::Validate())
        return false;
    const auto* working = WorkingLayoutAs<CHeatSinkPinsLayout>();
    if (!working)
        return false;
    // The fits move pitches and plate lengths: tried on a scratch clone, the model untouched.
    CHeatSinkPinsLayout scratch(*working);
    for (const CHeatSinkPanel* panel : CheckedPanels())
        panel->Apply(scratch);
    if (!Fit(scratch)) {
        AfxMessageBox(LoadString(IDP_HS_SETTINGS_DONT_FIT), MB_OK, IDP_HS_SETTINGS_DONT_FIT);
        return false;
    }
    return CheckFitted(scratch);
}

void CFinHeatSinkDlg::ApplyToModel()
{
    auto* layout = WorkingLayoutAs<CHeatSinkPinsLayout>();
    if (!layout)
        return;
    for (CHeatSinkPanel* panel : AllPanels())
        panel->Apply(*layout);
    Fit(*layout);
    m_name = m_base.m_name;
    RebuildObject();
}

CPlateFinHeatSinkDlg::CPlateFinHeatSinkDlg(CHeatSinkPinsObj* sink, CFernixDoc* doc, QWidget* parent)
    : CFinHeatSinkDlg(kTemplateId, sink, doc, parent, false, s_platePage)
{
    setWindowTitle(QStringLiteral("Plate Fin Heat Sink"));
    AddPage(1297, CPropPanelHeatSinkBase::kTemplateId, &m_base);
    AddPage(1301, CPropPanelHeatSinkPlateFins::kTemplateId, &m_fins);
    AddPage(1298, CPropPanelHeatSinkType::kTemplateId, &m_type);
    AddPage(1300, CPropPanelHeatSinkPlateOptions::kTemplateId, &m_margins);
    AddPage(1564, CPropPanelHeatSinkGridOptions::kTemplateId, &m_grid);
    MapCommand(kLibrary, [this] { OnLibrary(); });
}

void CPlateFinHeatSinkDlg::BuildTemplate(CDlgBuilder& b)
{
    BuildPagesArea(b);
    BuildButtons(b, {{kLibrary, "&Library"}});
}

std::vector<const CHeatSinkPanel*> CPlateFinHeatSinkDlg::CheckedPanels() const
{
    return {&m_base, &m_fins, &m_type, &m_margins, &m_grid};
}

bool CPlateFinHeatSinkDlg::Fit(CHeatSinkPinsLayout& layout) const
{
    return layout.FitPitchX() && layout.FitPlateLength();
}

bool CPlateFinHeatSinkDlg::CheckFitted(const CHeatSinkPinsLayout& layout)
{
    if (layout.construction == CHeatSinkPinsLayout::kBonded && !(layout.finSize.x < layout.grooveWidth)) {
        ShowPageOf(m_type);
        AfxMessageBox(LoadString(IDP_GROOVE_WIDTH_GREATER_THAN_FIN_WIDTH), MB_OK | MB_ICONERROR, IDP_GROOVE_WIDTH_GREATER_THAN_FIN_WIDTH);
        m_type.FocusControl(CPropPanelHeatSinkType::kGrooveWidth, true);
        return false;
    }
    return true;
}

void CPlateFinHeatSinkDlg::OnLibrary()
{
    PickFromLibrary(QStringLiteral("Heatsinks.hdb"), RUNTIME_CLASS(CHeatSinkPinsObj), RUNTIME_CLASS(CHeatSinkPinsLayout),
                    [this](CParametricObj& picked) {
                        const auto& from = static_cast<const CHeatSinkPinsLayout&>(*picked.GetLayout());
                        m_base.m_name = picked.GetName();
                        m_base.m_width = from.baseWidth;
                        m_base.m_length = from.baseLength;
                        m_base.m_thickness = from.baseThickness;
                        m_base.m_baseProps = CloneLayoutProps(from.baseProps.Get());
                        m_fins.m_widthwise = from.numberWidthwise;
                        m_fins.m_finWidth = from.finSize.x;
                        m_fins.m_height = from.finSize.z;
                        m_fins.m_tapered = from.tapered;
                        m_fins.m_tipWidth = from.tipWidth;
                        m_margins.Load(from);
                    });
}

CPinFinHeatSinkDlg::CPinFinHeatSinkDlg(CHeatSinkPinsObj* sink, CFernixDoc* doc, QWidget* parent)
    : CFinHeatSinkDlg(kTemplateId, sink, doc, parent, true, s_pinPage)
{
    setWindowTitle(QStringLiteral("Pin Fin Heat Sink"));
    AddPage(1297, CPropPanelHeatSinkBase::kTemplateId, &m_base);
    AddPage(1302, CPropPanelHeatSinkPinFins::kTemplateId, &m_fins);
    AddPage(1303, CPropPanelHeatSinkPinOptions::kTemplateId, &m_options);
    AddPage(1564, CPropPanelHeatSinkGridOptions::kTemplateId, &m_grid);
}

std::vector<const CHeatSinkPanel*> CPinFinHeatSinkDlg::CheckedPanels() const
{
    return {&m_base, &m_fins, &m_options};
}

bool CPinFinHeatSinkDlg::Fit(CHeatSinkPinsLayout& layout) const
{
    return layout.FitPitchX() && layout.FitPitchY();
}
