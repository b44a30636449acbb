/*
 * Edits an IC package object through one tab panel per package type, all laid over the same area,
 * with only the chosen type's panel shown. ShowLayout carries values from the working layout into
 * the pages. ApplyToModel lets the pages store into a clone of the working layout, and replaces
 * the layout and rebuilds the object only when something changed. Choosing another type or a
 * library package touches just the panels; the working layout follows at the next apply.
 */
#include "packages/ui/ChipObjPropsDlg.h"

#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/DlgItems.h"
#include "model/tree/GroupObj.h"
#include "packages/ChipObj.h"
#include "packages/ChipObjLayout.h"
#include "packages/ChipsLib.h"
#include "packages/ChipsManager.h"
#include "packages/ui/ChipPropsTabs.h"
#include "packages/ui/ChipsLibDlg.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

CChipObjPropsDlg::CChipObjPropsDlg(CChipObj* object, CFernixDoc* doc, QWidget* parent)
    : CParametricPropDlgBase(kTemplateId, object, doc, parent)
{
    // The array is indexed by package type while the factories are registered by page index, hence
    // the conversion. A type without a registered panel leaves a null slot, so code that goes
    // through the panels must test for null.
    for (int type = 0; type < kChipPageCount; ++type)
        m_panels[static_cast<std::size_t>(type)] = CreateChipPagesPanel(TypeToPageIndex(type));
    MapCommand(kApplyButton, [this] { OnApply(); });
    MapCommand(kLibraryButton, [this] { OnLibrary(); });
    MapCommand(kMaterial, [this] { OnMaterial(); });
    MapNotify(kType, CBN_SELCHANGE, [this] { OnTypeChanged(); });
}

CChipObjPropsDlg::~CChipObjPropsDlg()
{
    // The panels' pages are this dialog's children: they go before the dialog's window does.
    for (auto& panel : m_panels)
        panel.reset();
}

void CChipObjPropsDlg::BuildTemplate(CDlgBuilder& b)
{
    setWindowTitle(QStringLiteral("IC Package"));
    b.BeginRow();
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Name"));
    b.Edit(kName);
    b.Label(IDC_STATIC, QStringLiteral("&Type"));
    m_pType = b.DropList(kType);
    b.EndGrid();
    b.EndRow();
    b.BeginRow();
    b.Placeholder(kPanels, QSize(450, 330));
    b.BeginColumn();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.Button(kMaterial, QStringLiteral("Material..."));
    b.Button(kApplyButton, QStringLiteral("Apply"));
    b.Button(kLibraryButton, QStringLiteral("Library..."));
    b.HiddenHelpButton();
    b.Stretch();
    b.EndColumn();
    b.EndRow();
}

// Answers null for -1 as well, so callers can pass m_nCurrentType before a type has been chosen.
IChipPagesPanel* CChipObjPropsDlg::GetPanel(int packageType) const
{
    return packageType >= 0 && packageType < kChipPageCount ? m_panels[static_cast<std::size_t>(packageType)].get()
                                                            : nullptr;
}

// Null when no type is shown, when the type has no panel, or when its panel is some other
// implementation of IChipPagesPanel.
CChipPropsTabs* CChipObjPropsDlg::GetCurrentTabs() const
{
    return dynamic_cast<CChipPropsTabs*>(GetPanel(m_nCurrentType));
}

bool CChipObjPropsDlg::OnInitDialog()
{
    // Rows are added in type order, so a row number of the list can be used directly as a package
    // type.
    for (int type = 0; type < kChipPageCount; ++type)
        m_pType->addItem(LoadString(static_cast<uint32_t>(GetPackageTypeNameId(type))));
    for (auto& panel : m_panels)
        if (panel)
            panel->Create(kPanels, this);
    CParametricPropDlgBase::OnInitDialog();
    ShowLayout(false);
    EnableDlgItem(this, kLibraryButton, true);
    // Set only after the first ShowLayout: until then SelectTypePanel does not read the shown
    // panel and UpdateMaterialButton returns at once, so the button gets its first state from the
    // call below.
    m_bInitialised = true;
    UpdateMaterialButton();
    return true;
}

// Renews only the unit texts and the read-only state of the panels, hidden ones included. The
// values come from ShowLayout or from UpdateData(false).
void CChipObjPropsDlg::LoadFromModel()
{
    for (auto& panel : m_panels)
        if (panel)
            panel->RefreshUnits();
}

void CChipObjPropsDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kName, m_name);
    // With no type chosen only the name is exchanged. A panel that cannot exchange its fields
    // fails the dialog's whole exchange.
    if (IChipPagesPanel* panel = GetPanel(m_nCurrentType); panel && !panel->UpdateData(dx.m_bSaveAndValidate)) {
        dx.PrepareCtrl(0);
        dx.Fail();
    }
}

bool CChipObjPropsDlg::Validate()
{
    CParametricObj* object = GetObject();
    const QString name = m_name.trimmed();
    if (object && name != object->GetName()) {
        // A "/" would break node paths: the name takes Rename's rule.
        if (name.isEmpty() || name.contains('/') || name.contains('\\') || name.contains('"'))
            return RefuseField(kName, IDP_INVALID_NAME);
        // Siblings are compared by exact name, and the object itself is skipped so that it is
        // never its own conflict.
        if (const CGroupObj* parent = object->GetParent())
            for (const CNodeObj* sibling : parent->GetChildren())
                if (sibling != object && sibling->GetName() == name)
                    return RefuseField(kName, IDP_NAME_CONFLICT);
        m_name = name;
    }
    CChipPropsTabs* tabs = GetCurrentTabs();
    return !tabs || tabs->Validate();
}

void CChipObjPropsDlg::ApplyToModel()
{
    auto* working = WorkingLayoutAs<CChipObjLayout>();
    const int beforeType = working ? working->GetPackageType() : -1;
    // A type chosen in the list takes effect here: the working layout is replaced by a fresh one
    // with the document's defaults, and the pointer is fetched again because the old one refers to
    // the replaced layout. With -1 as the type, an existing layout is kept.
    if (m_nCurrentType >= 0 && (!working || working->GetPackageType() != m_nCurrentType)) {
        fx::RefPtr<CObjLayout> fresh(NewPackageLayout(m_nCurrentType));
        if (fresh) {
            fresh->SetDefaults(GetDocument());
            ReplaceWorkingLayout(fresh.Get());
            working = WorkingLayoutAs<CChipObjLayout>();
        }
    }
    if (!working)
        return; // no package layout and no type chosen: nothing to store
    // The pages write into a copy. A copy that stores what the layout stores leaves the object's
    // own layout in place, with the parts its package shares with it; only a change is taken.
    const fx::RefPtr<CObjLayout> edited = CloneLayoutRef(working);
    auto* layout = static_cast<CChipObjLayout*>(edited.Get());
    // The layout keeps its own (library) name until the object is renamed: opening and OK
    // rebuild nothing.
    if (GetObject() && m_name != GetObject()->GetName())
        layout->name = m_name;
    if (IChipPagesPanel* panel = GetPanel(m_nCurrentType))
        panel->SaveToLayout(*layout);
    // After a type switch the working layout is already the fresh one, so comparing contents alone
    // could find them alike and skip the rebuild. beforeType catches this: opened as one type and
    // switched to another, the two types differ and the rebuild goes ahead.
    const bool renamed = GetObject() && m_name != GetObject()->GetName();
    if (!renamed && beforeType == working->GetPackageType() && StoreAlike(*layout, *working))
        return;
    ReplaceWorkingLayout(layout);
    RebuildObject();
    ShowLayout(true);
}

void CChipObjPropsDlg::ShowLayout(bool afterApply)
{
    SetDlgItemText(kName, m_name);
    auto* working = WorkingLayoutAs<CChipObjLayout>();
    const int type = working ? working->GetPackageType() : -1;
    {
        // The list's signal is held back so that the change is handled once, by the explicit
        // OnTypeChanged call below. A type outside the list clears the selection, and
        // OnTypeChanged then leaves the shown panel alone.
        const QSignalBlocker quiet(m_pType);
        m_pType->setCurrentIndex(type >= 0 && type < kChipPageCount ? type : -1);
    }
    OnTypeChanged();
    if (IChipPagesPanel* panel = GetPanel(m_nCurrentType); panel && working) {
        if (afterApply) {
            // The panel stays editable through an Apply: only its values are shown again.
            panel->ReloadAfterApply(*working);
            return;
        }
        panel->LoadFromLayout(*working);
        panel->SetReadOnly(false);
    }
}

void CChipObjPropsDlg::OnTypeChanged()
{
    if (m_pType->currentIndex() >= 0)
        SelectTypePanel(m_pType->currentIndex());
}

bool CChipObjPropsDlg::SelectTypePanel(int packageType)
{
    if (packageType == m_nCurrentType)
        return true;
    // The shown panel is read first: a field that does not read keeps the panel and the focus.
    if (IChipPagesPanel* shown = GetPanel(m_nCurrentType); shown && m_bInitialised && !shown->UpdateData(true)) {
        const QSignalBlocker quiet(m_pType);
        m_pType->setCurrentIndex(m_nCurrentType);
        return false;
    }
    // Only the shown type changes here. Show(false) makes a panel read its fields into its
    // members, so switching away and back brings the typed values back.
    m_nCurrentType = packageType;
    for (int type = 0; type < kChipPageCount; ++type)
        if (IChipPagesPanel* panel = GetPanel(type))
            panel->Show(type == packageType);
    UpdateMaterialButton();
    return true;
}

bool CChipObjPropsDlg::OnDlgMessage(uint32_t message, intptr_t wParam, intptr_t lParam)
{
    if (message == kMsgPageChanged) {
        UpdateMaterialButton();
        return true;
    }
    return CParametricPropDlgBase::OnDlgMessage(message, wParam, lParam);
}

void CChipObjPropsDlg::UpdateMaterialButton()
{
    if (!m_bInitialised)
        return;
    CChipPropsTabs* tabs = GetCurrentTabs();
    EnableDlgItem(this, kMaterial, tabs && tabs->CurrentPageHasMaterial());
}

void CChipObjPropsDlg::OnMaterial()
{
    if (CChipPropsTabs* tabs = GetCurrentTabs())
        tabs->OnMaterialCommand();
}

bool CChipObjPropsDlg::ReadBeforeChild()
{
    return UpdateData(true);
}

// The unit texts are renewed first, then the numbers are written from the members, so both follow
// the unit in force after the child dialog.
void CChipObjPropsDlg::ShowAfterChild()
{
    RefreshUnitTexts();
    LoadFromModel();
    UpdateData(false);
}

void CChipObjPropsDlg::OnLibrary()
{
    CChipsManager* manager = GetChipsManager();
    // Fields that do not read stop the command before the library opens, since a unit change there
    // would leave their text unconverted.
    if (!manager || !ReadBeforeChild())
        return;
    CChipsLibDlg library(*manager, this, true);
    const bool chosen = library.DoModal() == IDOK;
    CChipObjLayout* selected = chosen ? library.GetSelectedLayout() : nullptr;
    // Needed after a cancel too, because the units may have changed even though no package was
    // chosen.
    ShowAfterChild();
    if (!selected)
        return;
    const int type = selected->GetPackageType();
    if (type < 0 || type >= kChipPageCount)
        return;
    {
        const QSignalBlocker quiet(m_pType);
        m_pType->setCurrentIndex(type);
    }
    // May still refuse when the shown panel does not read; it then puts the list back on the old
    // type and nothing is loaded.
    if (!SelectTypePanel(type))
        return;
    // A clone: the pages never share a properties object with the library.
    const fx::RefPtr<CObjLayout> copy = selected->Clone();
    // Only the pages take the library values: the name field stays as it is, and the working
    // layout is unchanged until the next apply.
    if (IChipPagesPanel* panel = GetPanel(type)) {
        panel->LoadFromLayout(static_cast<CChipObjLayout&>(*copy));
        panel->SetReadOnly(false);
    }
}
