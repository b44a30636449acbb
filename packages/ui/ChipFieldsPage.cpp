/*
 * Runs a whole property page from a table of TChipField entries, with m_values holding one working
 * value at the same index as each field. The constructor sets defaults and commands, BuildTemplate
 * lays out the controls, and DoDataExchange moves numbers and counts between controls and
 * m_values. LoadMembers and SaveToLayout move values between m_values and the layout through each
 * field's accessor. Properties objects are cloned in both directions, so edits made on the page
 * reach the layout only through SaveToLayout.
 */
#include "foundation/ui/WindowHost.h"
#include "packages/ui/ChipFieldsPage.h"

#include "dialogs/kinds/KindPropDlgBase.h"
#include "dialogs/kinds/PropDlgSBL.h"
#include "foundation/AppFacade.h"
#include "foundation/NumberEntry.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/UnitLabel.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/Props_SBL.h"
#include "model/materials/MaterialObj.h"
#include "packages/ChipObjLayout.h"
#include "parametric/ui/ParametricPropDlgBase.h"

#include <QtGui/QIntValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

namespace {

// A result below zero makes DoDataExchange treat the number as plain, with no unit conversion.
// Counts, percentages and other kinds take the default.
int QuantityOf(EChipField kind)
{
    switch (kind) {
    case EChipField::kLength:
        return CUnitsTable::qLength;
    case EChipField::kConductivity:
        return CUnitsTable::qThermalConductivity;
    default:
        return CUnitsTable::qDimensionless;
    }
}

// A clone the page or the layout owns alone, so neither side's edit reaches the other.
fx::RefPtr<CModelProps> CloneOf(const fx::RefPtr<CModelProps>& props)
{
    return props ? fx::RefPtr<CModelProps>(props->Clone()) : fx::RefPtr<CModelProps>();
}

} // namespace

// m_values is sized from m_fields, since the parameter has been moved from by then. The two must
// keep the same length, as every loop here uses one index for both.
CChipFieldsPage::CChipFieldsPage(uint32_t templateId, int32_t packageType, std::vector<TChipField> fields,
                                 int moldField)
    : CChipEditPage(templateId), m_packageType(packageType), m_fields(std::move(fields)), m_values(m_fields.size())
{
    std::vector<int> editable;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const TChipField& field = m_fields[i];
        TValue& value = m_values[i];
        if (field.kind == EChipField::kProps) {
            value.props.Store(CreateModelProps(kKindSBL));
            if (auto* solid = dynamic_cast<CProps_SBL*>(value.props.Get())) {
                // The default goes both into the temperature-dependent conductivity and into the
                // three axis values, so the two descriptions agree from the start; OnMaterial also
                // sets both.
                solid->GetTemperatureConductivity().SetValue(field.defaultValue);
                solid->SetConductivity(field.defaultValue, field.defaultValue, field.defaultValue);
                if (static_cast<int>(i) == moldField) {
                    solid->SetEmissivity(CChipObjLayout::kPartEmissivity);
                    solid->SetInitialTemperature(293.15);
                }
            }
            // The command captures the index, not the references above, which end with this pass
            // of the loop.
            MapCommand(field.id, [this, i] { OnEditProps(i); });
        } else if (field.kind == EChipField::kMaterialPick) {
            MapCommand(field.id, [this, i] {
                // pickFor is the id of the number field that receives the picked value, looked up
                // when the button is pressed. With no such field nothing opens.
                std::size_t target = 0;
                if (Field(m_fields[i].pickFor, &target))
                    PickMaterialValues(*this, m_values[target].number, nullptr);
            });
        } else if (field.kind == EChipField::kCount || field.kind == EChipField::kCountList) {
            // The default is held as a double, and the cast drops any fraction.
            value.count = static_cast<int32_t>(field.defaultValue);
        } else {
            value.number = field.defaultValue;
        }
        editable.push_back(field.id);
        // IDC_STATIC marks a field without a caption of its own, so there is no label to enable or
        // disable with it.
        if (field.captionId != IDC_STATIC)
            editable.push_back(field.captionId);
    }
    SetEditableControls(std::move(editable));
}

CChipFieldsPage::~CChipFieldsPage() = default;

void CChipFieldsPage::BuildTemplate(CDlgBuilder& b)
{
    bool inGroup = false;
    bool inGrid = false;
    // A grid has to end before the group around it does, so this runs ahead of every EndGroup and
    // does nothing when no grid is open.
    const auto closeGrid = [&] {
        if (inGrid)
            b.EndGrid();
        inGrid = false;
    };
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const TChipField& field = m_fields[i];
        // A field with a group name opens a new box and closes the one before, so groups follow
        // one another and never nest. Fields without a name stay in the current group.
        if (field.group) {
            closeGrid();
            if (inGroup)
                b.EndGroup();
            b.BeginGroup(IDC_STATIC, QString::fromUtf8(field.group));
            inGroup = true;
        }
        if (!inGrid) {
            // Each row fills three cells: caption, control and a blank. Every path below must
            // therefore add exactly three, or later rows would shift.
            b.BeginGrid(3);
            inGrid = true;
        }
        if (field.besideLast)
            continue; // placed with the field before it
        // Only a field drawn as an edit box can have a partner beside it. The button and list
        // branches continue before the pair is used, and the partner's own pass is skipped above.
        const bool pairNext = i + 1 < m_fields.size() && m_fields[i + 1].besideLast;
        if (field.captionId != IDC_STATIC)
            b.Label(field.captionId, QString::fromUtf8(field.caption));
        else
            b.Skip();
        if (field.kind == EChipField::kMaterialPick) {
            b.Button(field.id, QStringLiteral("Material"));
            b.Skip();
            continue;
        }
        if (field.kind == EChipField::kProps) {
            b.Button(field.id, QStringLiteral("Edit..."));
            b.Skip();
            continue;
        }
        if (field.kind == EChipField::kCountList) {
            QComboBox* list = b.DropList(field.id);
            // The number is also stored as item data, so DoDataExchange finds a choice by value
            // and not by its position or text.
            for (int c = 0; c < field.choiceCount; ++c)
                list->addItem(QString::number(field.choices[c]), field.choices[c]);
            b.Skip();
            continue;
        }
        if (pairNext) {
            b.BeginRow();
            b.Edit(field.id);
            b.Label(IDC_STATIC, QStringLiteral("x"));
            b.Edit(m_fields[i + 1].id);
            b.EndRow();
        } else {
            b.Edit(field.id);
        }
        b.Skip();
    }
    closeGrid();
    if (inGroup)
        b.EndGroup();
    if (m_picture)
        b.Picture(kPicture, DimensionPicture(m_picture));
    b.Stretch();
}

bool CChipFieldsPage::OnInitDialog()
{
    for (const TChipField& field : m_fields) {
        // The upper limit matches the int32_t that holds the count. The validator is a child of
        // the edit box, which deletes it.
        if (field.kind == EChipField::kCount)
            if (auto* edit = GetDlgItemAs<QLineEdit>(field.id))
                edit->setValidator(new QIntValidator(0, INT32_MAX, edit));
        // Only captions with a %s placeholder have a unit to show; the others keep their fixed
        // text.
        if (field.captionId == IDC_STATIC || !QString::fromUtf8(field.caption).contains(QLatin1String("%s")))
            continue;
        // Held by pointer, so a label attached to the page keeps its address while m_labels grows.
        auto label = std::make_unique<CUnitLabel>();
        label->Attach(this, field.captionId, QuantityOf(field.kind), m_pUnitsTable, GetOwnerListener());
        m_labels.push_back(std::move(label));
    }
    CChipEditPage::OnInitDialog();
    CDialogBase::UpdateData(false);
    RefreshUnitLabels();
    return true;
}

void CChipFieldsPage::RefreshUnitLabels()
{
    for (auto& label : m_labels)
        label->UpdateUnitText();
}

void CChipFieldsPage::DoDataExchange(CDataExchange& dx)
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const TChipField& field = m_fields[i];
        TValue& value = m_values[i];
        switch (field.kind) {
        case EChipField::kLength:
        case EChipField::kConductivity:
        case EChipField::kNumber:
            if (const int q = QuantityOf(field.kind); q < 0)
                DDX_Number(dx, field.id, value.number);
            else
                DDX_UnitValue(dx, field.id, value.number, m_pUnitsTable, q);
            break;
        case EChipField::kCount:
            DDX_Int(dx, field.id, value.count);
            break;
        case EChipField::kCountList:
            // A count that is not among the choices selects nothing, and saving with nothing
            // selected keeps the old value. With choices 8 and 16, a loaded 12 shows an empty list
            // and is still 12 after OK.
            if (auto* list = GetDlgItemAs<QComboBox>(field.id)) {
                if (!dx.m_bSaveAndValidate)
                    list->setCurrentIndex(list->findData(value.count));
                else if (list->currentIndex() >= 0)
                    value.count = list->currentData().toInt();
            }
            break;
        // These kinds are buttons with no text to exchange; their commands change m_values
        // directly.
        case EChipField::kProps:
        case EChipField::kMaterialPick:
            break;
        }
    }
}

bool CChipFieldsPage::Validate()
{
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const TChipField& field = m_fields[i];
        if (field.kind == EChipField::kProps || field.kind == EChipField::kMaterialPick ||
            field.check == EChipCheck::kNone)
            continue;
        // Counts are widened to double so that they share the checks below with the other numbers;
        // an int32_t fits exactly.
        const bool counted = field.kind == EChipField::kCount || field.kind == EChipField::kCountList;
        const double value = counted ? double(m_values[i].count) : m_values[i].number;
        const int q = QuantityOf(field.kind);
        bool ok = true;
        switch (field.check) {
        case EChipCheck::kGreaterThanZero:
            ok = ValidateGreater(value, 0.0, m_pUnitsTable, q, this, field.id);
            break;
        case EChipCheck::kAtLeastZero:
            ok = ValidateGreaterOrEqual(value, 0.0, m_pUnitsTable, q, this, field.id);
            break;
        case EChipCheck::kPercent:
            // Both ends are allowed: 0 and 100 pass, 100.5 fails the second test, and -1 fails the
            // first, so the second is not run.
            ok = ValidateGreaterOrEqual(value, 0.0, m_pUnitsTable, q, this, field.id) &&
                 ValidateLessOrEqual(value, 100.0, m_pUnitsTable, q, this, field.id);
            break;
        case EChipCheck::kNone:
            break;
        }
        // Stops at the first failing field, so at most one field is reported at a time.
        if (!ok)
            return false;
    }
    return true;
}

bool CChipFieldsPage::SaveToLayout(CChipObjLayout& layout)
{
    // The controls are read first, so the members may change even when the layout is refused for
    // its type. No accessor is called on a layout of another package type.
    if (!CDialogBase::UpdateData(true) || layout.GetPackageType() != m_packageType)
        return false;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const TChipField& field = m_fields[i];
        if (field.props) {
            // Properties equal to the layout's stay the layout's own object, which the package's
            // generated parts share: an OK that changed nothing replaces nothing.
            fx::RefPtr<CModelProps>& stored = field.props(layout);
            // If either side is missing the two count as different, and an empty page value then
            // clears the layout's.
            const fx::RefPtr<CModelProps>& edited = m_values[i].props;
            if (!stored || !edited || !stored->IsEqual(*edited))
                stored = CloneOf(edited);
        } else if (field.count)
            field.count(layout) = m_values[i].count;
        else if (field.number)
            field.number(layout) = m_values[i].number;
    }
    return true;
}

void CChipFieldsPage::LoadFromLayout(CChipObjLayout& layout)
{
    // With a layout of another type neither the members nor the controls change.
    if (LoadMembers(layout))
        CDialogBase::UpdateData(false);
}

void CChipFieldsPage::LoadFromLayoutBehind(CChipObjLayout& layout)
{
    // The members take the new values but the controls are not written here; the fields are only
    // marked.
    if (LoadMembers(layout))
        MarkFieldsBehind();
}

bool CChipFieldsPage::LoadMembers(CChipObjLayout& layout)
{
    if (layout.GetPackageType() != m_packageType)
        return false;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const TChipField& field = m_fields[i];
        if (field.props) {
            // A layout without the part's properties keeps the page's own.
            if (field.props(layout))
                m_values[i].props = CloneOf(field.props(layout));
        } else if (field.count) {
            // Accessors are tried in the same order as in SaveToLayout: properties, count, number.
            // A field with none of them is passed over.
            m_values[i].count = field.count(layout);
        } else if (field.number) {
            m_values[i].number = field.number(layout);
        }
    }
    return true;
}

const TChipField* CChipFieldsPage::Field(int id, std::size_t* index) const
{
    // The first match wins if an id occurs twice. The index is written only on success, so callers
    // must test the result before using it.
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].id == id) {
            if (index)
                *index = i;
            return &m_fields[i];
        }
    return nullptr;
}

// Gives the page's member, not the control: a caller has to exchange data to see typed text or to
// show a change. The field's kind is not checked, so asking for a count field's number returns a
// value that field does not use.
double& CChipFieldsPage::Number(int id)
{
    std::size_t i = 0;
    if (!Field(id, &i))
        throw std::out_of_range("no field " + std::to_string(id));
    return m_values[i].number;
}

int32_t& CChipFieldsPage::Count(int id)
{
    std::size_t i = 0;
    if (!Field(id, &i))
        throw std::out_of_range("no field " + std::to_string(id));
    return m_values[i].count;
}

// Unlike Number and Count, an unknown id gives null instead of an exception. The page keeps
// ownership, and LoadMembers may replace the object, so the pointer should not be kept across a
// load.
CModelProps* CChipFieldsPage::Props(int id) const
{
    std::size_t i = 0;
    return Field(id, &i) ? m_values[i].props.Get() : nullptr;
}

void CChipFieldsPage::OnEditProps(std::size_t index)
{
    // The dialog edits the page's own copy in place, hence the working-copy role; the layout sees
    // the result only on SaveToLayout.
    auto* solid = dynamic_cast<CProps_SBL*>(m_values[index].props.Get());
    if (!solid)
        return;
    RunChildDialog([&] {
        CPropDlgSBL dialog(solid, nullptr, nullptr, this, EDocRole::kWorkingCopy);
        dialog.DoModal();
    });
}

void CChipFieldsPage::OnMaterial()
{
    // Handles the first properties field that holds a CProps_SBL and returns, so later parts are
    // not changed.
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        auto* solid = dynamic_cast<CProps_SBL*>(m_values[i].props.Get());
        if (m_fields[i].kind != EChipField::kProps || !solid)
            continue;
        const double* k = solid->GetConductivity();
        // Carries the part's present values into the picker. It lives on the stack, so it is valid
        // only while this pass of the loop runs.
        CMaterialSolid probe;
        probe.Init(nullptr, k[0], k[1], k[2], solid->GetDensity(), solid->GetSpecificHeat(), kCategoryOthers);
        static const CRuntimeClass* const kSolids[] = {CMaterialSolid::GetThisClass(), nullptr};
        const CMaterialObj* chosen = nullptr;
        // A cancelled dialog and an empty choice both leave the part as it was.
        if (!RunChildDialog([&] {
                chosen = GetWindowHost().SelectMaterials(this, nullptr, false, kSolids, &probe, nullptr, 97);
            }) ||
            !chosen)
            return;
        // Starts from the present values, so a property that the calls below leave unset keeps its
        // old value.
        double kx = k[0], ky = k[1], kz = k[2];
        double density = solid->GetDensity(), heatCapacity = solid->GetSpecificHeat();
        GetMaterialPropDouble(chosen, kMatPropConductivityX, kx);
        GetMaterialPropDouble(chosen, kMatPropConductivityY, ky);
        GetMaterialPropDouble(chosen, kMatPropConductivityZ, kz);
        GetMaterialPropDouble(chosen, kMatPropDensity, density);
        GetMaterialPropDouble(chosen, kMatPropHeatCapacity, heatCapacity);
        // The temperature-dependent conductivity takes a single value, the X one. For a material
        // with 20, 20 and 0.3 it becomes 20, while the axis values keep all three.
        solid->GetTemperatureConductivity().SetValue(kx);
        solid->SetConductivity(kx, ky, kz);
        solid->SetDensity(density);
        solid->SetSpecificHeat(heatCapacity);
        return;
    }
}
