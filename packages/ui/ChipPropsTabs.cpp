/*
 * Provides the behaviour shared by package pages and the tabbed panel that holds them. The panel
 * creates its pages as children of the owner dialog, passes loads, stores, unit changes and the
 * read-only state on to each of them, and posts page changes to the owner. Pages must be added
 * before the panel is created, because tabs and page windows are made in OnInitDialog. The page
 * last shown is kept through a reference to an integer held outside the panel, which must outlive
 * it.
 */
#include "foundation/ui/WindowHost.h"
#include "packages/ui/ChipPropsTabs.h"

#include "foundation/AppFacade.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/materials/MaterialObj.h"
#include "packages/ui/ChipsLibDlg.h"
#include "parametric/ui/ParametricPropDlgBase.h"
#include "platform/Prompt.h"
#include "platform/StringTable.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <algorithm>

// ---- Page -----------------------------------------------------------------------------------------

CChipEditPage::CChipEditPage(uint32_t templateId) : m_templateId(templateId) {}

bool CChipEditPage::CreatePage(QWidget* owner)
{
    m_bInLibrary = dynamic_cast<CChipsLibDlg*>(owner) != nullptr;
    if (!CreatePanel(m_templateId, owner))
        return false;
    hide();
    return true;
}

// Only the controls listed in m_editableIds are switched; the state of the others is left alone.
void CChipEditPage::SetReadOnly(bool readOnly)
{
    m_bReadOnly = readOnly;
    for (int id : m_editableIds)
        EnableDlgItem(this, id, !readOnly);
}

bool CChipEditPage::FocusControl(int controlId, bool selectAll)
{
    RevealDlgItem(*this, controlId);
    return CDlgPanelBase::FocusControl(controlId, selectAll);
}

void CChipEditPage::showEvent(QShowEvent* event)
{
    // Writes the fields that were put off while the page was hidden, before the base class handles
    // the event. The flag is cleared first, so one delayed load is written once.
    if (m_bFieldsBehind) {
        m_bFieldsBehind = false;
        CDialogBase::UpdateData(false);
    }
    CDlgPanelBase::showEvent(event);
}

void CChipEditPage::RefreshUnitLabels()
{
    RefreshUnitTexts();
}

// Reads the fields, runs the child, then shows units and values again. A failed read returns false
// without running the child; true means only that the child ran, not that the user chose something
// in it. Without an owner listener the page does both steps for itself alone.
bool CChipEditPage::RunChildDialog(const std::function<void()>& child)
{
    // The owner reads and shows every page, not only this one: a hidden page left with the old
    // unit's numbers would be read in the new unit.
    IUnitLabelListener* owner = GetOwnerListener();
    if (owner ? owner->OnUnitChanging() == 0 : !CDialogBase::UpdateData(true))
        return false;
    child();
    if (owner) {
        owner->OnUnitChanged();
    } else {
        RefreshUnitLabels();
        CDialogBase::UpdateData(false);
    }
    return true;
}

// ---- Panel ----------------------------------------------------------------------------------------

CChipPropsTabs::CChipPropsTabs(int& lastPage) : m_lastPage(lastPage) {}

CChipPropsTabs::~CChipPropsTabs()
{
    // The pages are children of the owner's window: they go before the panel does.
    m_pages.clear();
}

// Pages and title ids are parallel lists in tab order, so both must grow together.
void CChipPropsTabs::AddPageClass(std::unique_ptr<CChipEditPage> page, uint32_t titleId)
{
    m_pages.push_back(std::move(page));
    m_titleIds.push_back(titleId);
}

CChipEditPage* CChipPropsTabs::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[static_cast<std::size_t>(index)].get() : nullptr;
}

void CChipPropsTabs::BuildTemplate(CDlgBuilder& b)
{
    m_pTabs = b.Add(kTabs, new CTabPageSelector);
    b.Placeholder(kPageArea);
}

bool CChipPropsTabs::Create(int placeholderId, QWidget* owner)
{
    m_pOwnerDialog = owner;
    // The types' panels take turns in the owner's page area: a change of type resizes nothing.
    KeepSizeWhenHidden(*this);
    return CreateAtPlaceholder(kTemplateId, placeholderId, owner, false);
}

bool CChipPropsTabs::OnInitDialog()
{
    CDlgPanelBase::OnInitDialog();
    // Page changes reach the panel, which passes them on to the owner.
    m_adaptor.Attach(m_pTabs, this, kPageArea, true);
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        CChipEditPage& page = *m_pages[i];
        page.CreatePage(m_pOwnerDialog ? m_pOwnerDialog : this);
        m_adaptor.AddPage(LoadString(m_titleIds[i]), &page);
    }
    // The remembered index may come from a panel with more pages, so it is clamped: with 3 pages,
    // a remembered 4 selects page 2.
    if (GetPageCount() > 0)
        m_adaptor.SelectPage(std::clamp(m_lastPage, 0, GetPageCount() - 1));
    CDlgPanelBase::UpdateData(false);
    RefreshUnits();
    return true;
}

bool CChipPropsTabs::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    if (message == kMsgPageChanged) {
        // Posted rather than handled here, because the owner's Material button depends on the page
        // in front. The message counts as handled even without such an owner.
        if (auto* owner = dynamic_cast<CDialogBase*>(m_pOwnerDialog))
            owner->PostDlgMessage(kMsgPageChanged, wParam, lParam);
        return true;
    }
    return CDlgPanelBase::OnDlgMessage(message, wParam, lParam);
}

void CChipPropsTabs::DoDataExchange(CDataExchange& dx)
{
    if (dx.m_bSaveAndValidate) {
        // Every page is read, each as though in front, as ValidatePages checks them: a page that
        // refuses a field is left in front. The panel's owner only follows the current page.
        const int remembered = GetCurrentPage();
        for (int i = 0; i < GetPageCount(); ++i)
            m_adaptor.VisitPage(i, [&] {
                DDX_ChildDialog(dx, *GetPage(i));
                return true;
            });
        SelectPage(remembered);
    } else {
        m_adaptor.UpdatePagesData(dx, true);
    }
    // Hiding the panel also reads its fields, so this is where the page in front is remembered for
    // the next Show.
    if (dx.m_bSaveAndValidate && GetPageCount() > 0)
        m_lastPage = std::clamp(GetCurrentPage(), 0, GetPageCount() - 1);
}

void CChipPropsTabs::LoadFromLayout(CChipObjLayout& layout)
{
    for (auto& page : m_pages)
        page->LoadFromLayout(layout);
}

// The page in front writes its fields at once; the others are loaded behind and catch up in
// showEvent when their tab is opened.
void CChipPropsTabs::ReloadAfterApply(CChipObjLayout& layout)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (i == GetCurrentPage())
            m_pages[static_cast<std::size_t>(i)]->LoadFromLayout(layout);
        else
            m_pages[static_cast<std::size_t>(i)]->LoadFromLayoutBehind(layout);
    }
}

// Pages before the failing one have already stored by then, so on false the layout may hold a mix
// of new and old values.
bool CChipPropsTabs::SaveToLayout(CChipObjLayout& layout)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        if (!m_pages[static_cast<std::size_t>(i)]->SaveToLayout(layout)) {
            SelectPage(i);
            return false;
        }
    }
    return true;
}

void CChipPropsTabs::SetReadOnly(bool readOnly)
{
    m_bReadOnly = readOnly;
    for (auto& page : m_pages)
        page->SetReadOnly(readOnly);
}

void CChipPropsTabs::RefreshUnits()
{
    for (auto& page : m_pages)
        page->RefreshUnitLabels();
    SetReadOnly(m_bReadOnly);
}

void CChipPropsTabs::Show(bool show)
{
    // Hiding reads the fields into the members, and showing writes the members back before the
    // panel becomes visible.
    CDlgPanelBase::UpdateData(!show);
    setVisible(show);
    if (show && GetPageCount() > 0) {
        const int page = m_lastPage >= 0 && m_lastPage < GetPageCount() ? m_lastPage : 0;
        m_adaptor.SelectPage(page);
    }
}

void CChipPropsTabs::OnMaterialCommand()
{
    if (CChipEditPage* page = GetPage(GetCurrentPage()))
        page->OnMaterial();
}

// ---- Shared operations ---------------------------------------------------------------------------

void WarnAndFocus(CChipEditPage* page, uint32_t stringId, int controlId)
{
    AfxMessageBox(LoadString(stringId), MB_OK | MB_ICONWARNING);
    // The focus moves only after the message box has closed, and only if the page exists and has
    // that control.
    if (page && page->GetDlgItem(controlId))
        page->FocusControl(controlId, true);
}

// Fills a conductivity, and an emissivity if one is asked for, from a material the user picks.
// Fields that do not read or fail the page's checks keep the picker from opening.
bool PickMaterialValues(CChipEditPage& page, double& conductivity, double* emissivity)
{
    if (!page.CDlgPanelBase::UpdateData(true) || !page.Validate())
        return false;
    CMaterialSolid probeSolid;
    // The probes carry the present values to the picker; the single conductivity is used for all
    // three axes. They are filled after the read above, so values bound to fields are the ones
    // just typed.
    probeSolid.Init(nullptr, conductivity, conductivity, conductivity, 1.0, 1.0, kCategoryOthers);
    CMaterialSurface probeSurface;
    if (emissivity)
        probeSurface.Init(nullptr, *emissivity, 0.9);
    static const CRuntimeClass* const kSolids[] = {CMaterialSolid::GetThisClass(), nullptr};
    const CMaterialObj* surface = nullptr;
    const CMaterialObj* solid = nullptr;
    if (!page.RunChildDialog([&] {
            solid = GetWindowHost().SelectMaterials(&page, emissivity ? &surface : nullptr, emissivity != nullptr,
                                                   kSolids, &probeSolid, emissivity ? &probeSurface : nullptr, 97);
        }))
        return false;
    // Only the X conductivity is taken from the solid. A null solid or surface leaves its number
    // as it was.
    if (solid)
        GetMaterialPropDouble(solid, kMatPropConductivityX, conductivity);
    if (emissivity && surface)
        GetMaterialPropDouble(surface, kMatPropEmissivity, *emissivity);
    // RunChildDialog has already shown the old values again, so the new ones need this second
    // write. The result tells whether the fields were shown, not whether a material was picked.
    return page.CDlgPanelBase::UpdateData(false);
}
