/*
 * Lets the user pick a material, and optionally a surface finish, from the built-in list and the
 * open library. FillLists fills both boxes and decides what is selected; OnMaterialChanged and
 * OnSurfaceChanged then read the boxes back into the chosen pointers and update the property panel
 * and the surface numbers, so both must follow each refill. The boxes and the chosen members hold
 * plain pointers to listed materials, which is why OnLibrary checks them again after the library
 * has been edited. RunSelectMaterialDlg wraps all this for callers and carries the last chosen
 * names from one run to the next.
 */
#include "document/ui/SelectMaterialDlg.h"

#include "document/MaterialsLib.h"
#include "document/ui/EditMaterialsDlg.h"
#include "foundation/AppFacade.h"
#include "foundation/AppServices.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/materials/BuiltInMaterials.h"
#include "model/materials/MaterialsContainer.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QComboBox>

#include <cfloat>

namespace {

// Each item carries its material's address as an integer in the item data; no selection gives
// null.
const CMaterialObj* SelectedMaterial(const QComboBox* box)
{
    return box && box->currentIndex() >= 0
               ? reinterpret_cast<const CMaterialObj*>(box->currentData().value<intptr_t>())
               : nullptr;
}

// A sorted drop-down list: the name goes before the first greater one (equal names keep their
// order of arrival).
void AddSorted(QComboBox* box, const CMaterialObj* material)
{
    // The end of the list is the default, used when no name is greater. With Aluminum and Iron
    // listed, Copper stops at Iron and goes in at 1.
    int at = box->count();
    for (int i = 0; i < box->count(); ++i)
        if (QString::compare(box->itemText(i), material->GetName(), Qt::CaseInsensitive) > 0) {
            at = i;
            break;
        }
    box->insertItem(at, material->GetName(), QVariant::fromValue(reinterpret_cast<intptr_t>(material)));
}

// Finds the item by address, not by name, so equal names stay distinct. A null or unlisted
// material falls back to the first item, and only an empty box ends with no selection.
void SelectData(QComboBox* box, const CMaterialObj* material)
{
    const int at = material ? box->findData(QVariant::fromValue(reinterpret_cast<intptr_t>(material))) : -1;
    box->setCurrentIndex(at >= 0 ? at : (box->count() > 0 ? 0 : -1));
}

bool IsSurface(const CMaterialObj& material)
{
    return material.IsKindOf(RUNTIME_CLASS(CMaterialSurface));
}

} // namespace

// The searches take a mask of what to ignore, so the compare mask is inverted: 0x3 becomes
// 0xFFFFFFFC.
CSelectMaterialDlg::CSelectMaterialDlg(QWidget* parent, const CMaterialObj* probe, bool surfaceChoice,
                                       const CMaterialObj* probeSurface, uint32_t compareMask)
    : CDialogBase(kTemplateId, parent), m_pProbe(probe), m_pProbeSurface(probeSurface), m_nIgnoreMask(~compareMask),
      m_bSurfaceChoice(surfaceChoice)
{
    for (int phase = 0; phase < CMaterialViewPage::kPhaseCount; ++phase)
        m_pages[phase] = std::make_unique<CMaterialViewPage>(static_cast<CMaterialViewPage::EPhase>(phase));
    MapNotify(kMaterialBox, CBN_SELCHANGE, [this] { OnMaterialChanged(); });
    MapNotify(kSurfaceBox, CBN_SELCHANGE, [this] { OnSurfaceChanged(); });
    MapCommand(kLibrary, [this] { OnLibrary(); });
}

// The pages go first, while the dialog's other members and the base class with its child widgets
// still exist.
CSelectMaterialDlg::~CSelectMaterialDlg()
{
    for (auto& page : m_pages)
        page.reset();
}

void CSelectMaterialDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("Select Material"));
    b.BeginRow();
    b.BeginColumn();
    b.Label(IDC_STATIC, QStringLiteral("&Material:"));
    b.DropList(kMaterialBox)->setMinimumWidth(260);
    b.Placeholder(kFrame);
    b.Label(kSurfaceLabel, QStringLiteral("Surface Material:"));
    b.DropList(kSurfaceBox);
    b.BeginGrid(2);
    b.Label(kEmissivityLabel, QStringLiteral("Emissivity:"));
    b.Edit(kEmissivity, EEdit::kReadOnly);
    b.Label(kAbsorptivityLabel, QStringLiteral("Absorptivity:"));
    b.Edit(kAbsorptivity, EEdit::kReadOnly);
    b.EndGrid();
    b.Stretch();
    b.EndColumn();
    b.BeginColumn();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.Button(kLibrary, QStringLiteral("Library..."));
    b.HiddenHelpButton();
    b.Stretch();
    b.EndColumn();
    b.EndRow();
}

bool CSelectMaterialDlg::OnInitDialog()
{
    // The pages must be created before OnMaterialChanged below shows one of them.
    for (auto& page : m_pages)
        page->Create(kFrame, this, this);
    FillLists(nullptr);
    auto* box = GetDlgItemAs<QComboBox>(kMaterialBox);
    EnableDlgItem(this, kMaterialBox, box && box->count() > 0);
    // Without a surface choice these controls stay in place but disabled, and OnSurfaceChanged
    // returns early, so the chosen surface remains null.
    if (!m_bSurfaceChoice)
        for (int id : {kSurfaceLabel, kSurfaceBox, kEmissivityLabel, kAbsorptivityLabel, kEmissivity, kAbsorptivity})
            EnableDlgItem(this, id, false);
    // Called directly so that the chosen pointers and the panel match the initial selection
    // without waiting for the user to change it.
    OnMaterialChanged();
    OnSurfaceChanged();
    return CDialogBase::OnInitDialog();
}

// Looked up afresh on each call, so a library opened or closed in the meantime is noticed. The
// second entry is null without a manager or a library of the expected type, hence the null checks
// in the loops over it.
std::array<const CMaterialsContainer*, 2> CSelectMaterialDlg::Lists() const
{
    auto* library = m_pManager ? dynamic_cast<CMaterialsLib*>(m_pManager->GetLibrary()) : nullptr;
    return {&GetBuiltInMaterials(), library ? library->GetContainer() : nullptr};
}

bool CSelectMaterialDlg::IsInLists(const CMaterialObj* material) const
{
    for (const CMaterialsContainer* list : Lists())
        if (list && list->IndexOf(material) >= 0)
            return true;
    return false;
}

bool CSelectMaterialDlg::IsClassAllowed(const CMaterialObj& material) const
{
    if (!m_pAllowedClasses)
        return true;
    for (const CRuntimeClass* const* cls = m_pAllowedClasses; *cls; ++cls)
        if (material.IsKindOf(*cls))
            return true;
    // Surfaces are let in even when the class list does not name them, or the surface box would be
    // empty. With only CMaterialSolid listed, a liquid is refused and a surface passes only if a
    // surface choice was asked for.
    return m_bSurfaceChoice && IsSurface(material);
}

// The selection in each box is decided in this order: the given material, the nearest to the
// probe, the remembered name if there is no probe, the material chosen before, and finally the
// first item.
void CSelectMaterialDlg::FillLists(const CMaterialObj* given)
{
    auto* materials = GetDlgItemAs<QComboBox>(kMaterialBox);
    auto* surfaces = GetDlgItemAs<QComboBox>(kSurfaceBox);
    if (!materials || !surfaces)
        return;
    materials->clear();
    surfaces->clear();
    const CMaterialObj* materialSel = nullptr;
    const CMaterialObj* surfaceSel = nullptr;
    // A given material settles only the box of its own kind; the other box falls back to what was
    // chosen there before.
    if (given) {
        (IsSurface(*given) ? surfaceSel : materialSel) = given;
    } else {
        // The built-in list wins ties: a later list must be strictly nearer.
        double bestMaterial = DBL_MAX;
        double bestSurface = DBL_MAX;
        for (const CMaterialsContainer* list : Lists()) {
            if (!list)
                continue;
            double distance = DBL_MAX;
            // With the built-in hit at distance 0.2, a library hit at 0.2 is passed over and one
            // at 0.1 replaces it.
            if (const CMaterialObj* hit = list->FindNearest(m_pProbe, m_nIgnoreMask, &distance);
                hit && distance < bestMaterial) {
                materialSel = hit;
                bestMaterial = distance;
            }
            // Reset so that the result of the material search cannot carry over into the surface
            // search.
            distance = DBL_MAX;
            if (const CMaterialObj* hit = list->FindNearest(m_pProbeSurface, m_nIgnoreMask, &distance);
                hit && distance < bestSurface) {
                surfaceSel = hit;
                bestSurface = distance;
            }
        }
    }
    for (const CMaterialsContainer* list : Lists()) {
        if (!list)
            continue;
        for (int32_t i = 0; i < list->GetCount(); ++i) {
            const CMaterialObj* material = list->GetAt(i);
            if (!IsClassAllowed(*material))
                continue;
            if (IsSurface(*material)) {
                AddSorted(surfaces, material);
                // The name must match exactly, although the sorting ignores case. A later match
                // overwrites an earlier one, so a name present in both lists selects the library's
                // entry.
                if (!given && !m_pProbeSurface && material->GetName() == m_strRememberedSurface)
                    surfaceSel = material;
            } else {
                AddSorted(materials, material);
                if (!given && !m_pProbe && material->GetName() == m_strRememberedMaterial)
                    materialSel = material;
            }
        }
    }
    // On the first fill nothing has been chosen yet, so without a match SelectData receives null
    // and takes the first item.
    SelectData(materials, materialSel ? materialSel : m_pChosenMaterial);
    SelectData(surfaces, surfaceSel ? surfaceSel : m_pChosenSurface);
}

void CSelectMaterialDlg::OnMaterialChanged()
{
    m_pChosenMaterial = SelectedMaterial(GetDlgItemAs<QComboBox>(kMaterialBox));
    // Stays -1 for no material or one that is not a solid, liquid or gas; the loop below then
    // hides every panel.
    int phase = -1;
    if (m_pChosenMaterial) {
        if (m_pChosenMaterial->IsKindOf(RUNTIME_CLASS(CMaterialSolid)))
            phase = CMaterialViewPage::kSolid;
        else if (m_pChosenMaterial->IsKindOf(RUNTIME_CLASS(CMaterialLiquid)))
            phase = CMaterialViewPage::kLiquid;
        else if (m_pChosenMaterial->IsKindOf(RUNTIME_CLASS(CMaterialGas)))
            phase = CMaterialViewPage::kGas;
    }
    for (int i = 0; i < CMaterialViewPage::kPhaseCount; ++i)
        m_pages[i]->setVisible(i == phase);
    if (phase < 0) {
        m_nShownPage = -1;
        return;
    }
    CMaterialViewPage& page = *m_pages[phase];
    // The units are set up only when a different panel comes up, while the values are written on
    // every change. Storing -1 above makes the next panel shown set its units again.
    if (phase != m_nShownPage)
        page.SetUnitQuantities(GetAppFacade().GetUnitsTable());
    m_nShownPage = phase;
    page.ShowValues(m_pChosenMaterial, GetAppFacade().GetUnitsTable());
}

void CSelectMaterialDlg::OnSurfaceChanged()
{
    // Leaves the chosen surface and the disabled number fields alone when no surface is asked for.
    if (!m_bSurfaceChoice)
        return;
    m_pChosenSurface = SelectedMaterial(GetDlgItemAs<QComboBox>(kSurfaceBox));
    for (auto [id, index] : {std::pair{kEmissivity, kMatPropEmissivity}, std::pair{kAbsorptivity, kMatPropAbsorptivity}}) {
        double value = 0.0;
        // A property that cannot be read shows the "not defined" text instead of a misleading 0.
        if (GetMaterialPropDouble(m_pChosenSurface, index, value))
            SetDlgItemNumber(this, id, value);
        else
            SetDlgItemText(id, LoadString(IDS_NOT_DEFINED));
    }
}

void CSelectMaterialDlg::OnLibrary()
{
    // Read from the box again so that the library dialog opens at what is selected now.
    m_pChosenMaterial = SelectedMaterial(GetDlgItemAs<QComboBox>(kMaterialBox));
    CEditMaterialsDlg library(m_pManager, this);
    library.SetSelectedMaterial(m_pChosenMaterial);
    library.DoModal();
    // The library dialog may have removed, replaced or closed what was chosen here.
    if (!IsInLists(m_pChosenMaterial))
        m_pChosenMaterial = nullptr;
    // Both pointers must be cleared before FillLists, which falls back to them when it finds
    // nothing better.
    if (!IsInLists(m_pChosenSurface))
        m_pChosenSurface = nullptr;
    const CMaterialObj* selected = library.GetSelectedMaterial();
    // The library's own selection is used only if it is still listed; otherwise the probes or
    // remembered names decide again. If a surface was selected there, only the surface box follows
    // it and the material box keeps its earlier choice.
    FillLists(IsInLists(selected) ? selected : nullptr);
    auto* box = GetDlgItemAs<QComboBox>(kMaterialBox);
    // Editing the library may have emptied the box or given it its first entry.
    EnableDlgItem(this, kMaterialBox, box && box->count() > 0);
    OnMaterialChanged();
    OnSurfaceChanged();
}

int CSelectMaterialDlg::OnUnitChanging()
{
    return 0;
}

void CSelectMaterialDlg::OnUnitChanged()
{
    // The application is told first, so that the units table is read after the change. The panel's
    // units are set here explicitly because OnMaterialChanged skips that step while the same panel
    // stays up.
    GetAppFacade().OnUnitsChanged();
    if (!m_pChosenMaterial || m_nShownPage < 0)
        return;
    CMaterialViewPage& page = *m_pages[m_nShownPage];
    page.SetUnitQuantities(GetAppFacade().GetUnitsTable());
    page.ShowValues(m_pChosenMaterial, GetAppFacade().GetUnitsTable());
}

// ---- The hooks ------------------------------------------------------------------------------------

const CMaterialObj* RunSelectMaterialDlg(IAppLibraryManager* materialsManager, QWidget* parent,
                                         const CMaterialObj** surface, bool withSurface,
                                         const CRuntimeClass* const* allowedClasses, const CMaterialObj* probeSolid,
                                         const CMaterialObj* probeSurface, uint32_t compareMask, QString& lastSolid,
                                         QString& lastSurface)
{
    if (surface)
        *surface = nullptr;
    CSelectMaterialDlg dialog(parent, probeSolid, withSurface, probeSurface, compareMask);
    // All of this must be set before DoModal, since OnInitDialog fills the lists from the manager,
    // the names and the classes.
    dialog.SetMaterialsManager(materialsManager);
    dialog.SetRememberedNames(lastSolid, lastSurface);
    dialog.SetAllowedClasses(allowedClasses);
    // On Cancel the remembered names keep their old values.
    if (dialog.DoModal() != IDOK)
        return nullptr;
    const CMaterialObj* chosen = dialog.GetChosenMaterial();
    const CMaterialObj* chosenSurface = withSurface ? dialog.GetChosenSurface() : nullptr;
    // OK with an empty list gives no material, and the last name is then kept for the next run.
    if (chosen)
        lastSolid = chosen->GetName();
    if (chosenSurface)
        lastSurface = chosenSurface->GetName();
    if (surface)
        *surface = chosenSurface;
    // The result points to the listed material itself, not to a copy, so it is usable only as long
    // as that list keeps it.
    return chosen;
}

void RunEditMaterialsDlg(IAppLibraryManager* materialsManager, QWidget* parent)
{
    // Run on its own, the library dialog gets no starting selection and its final one is not read.
    CEditMaterialsDlg dialog(materialsManager, parent);
    dialog.DoModal();
}
