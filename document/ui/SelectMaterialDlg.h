// CSelectMaterialDlg, the Select Material dialog of the kinds' property dialogs: a material of the
// built-in list or of the open materials library, preselected as the one nearest to the
// component's values, and optionally a surface finish beside it.
#pragma once

#include "document/ui/MaterialViewPage.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/ui/DialogBase.h"

#include <array>
#include <cstdint>
#include <memory>

class CMaterialObj;
class CMaterialsContainer;
class IAppLibraryManager;
struct CRuntimeClass;

class CSelectMaterialDlg : public CDialogBase, public IUnitLabelListener
{
public:
    static constexpr uint32_t kTemplateId = 4505;
    enum : int {
        kMaterialBox = 12510,
        kSurfaceBox = 12513,
        kFrame = 12523,
        kLibrary = 12529,
        kSurfaceLabel = 12540,
        kEmissivityLabel = 12538,
        kAbsorptivityLabel = 12539,
        kEmissivity = 12536,
        kAbsorptivity = 12537,
    };

    // The probes are not owned and may be null; the compare mask's complement is ignored.
    CSelectMaterialDlg(QWidget* parent, const CMaterialObj* probe, bool surfaceChoice, const CMaterialObj* probeSurface,
                       uint32_t compareMask);
    ~CSelectMaterialDlg() override;

    // The materials library's manager, whose library is listed and edited through "Library...".
    void SetMaterialsManager(IAppLibraryManager* manager) { m_pManager = manager; }
    // The names chosen last, selected when there is no probe.
    void SetRememberedNames(const QString& material, const QString& surface)
    {
        m_strRememberedMaterial = material;
        m_strRememberedSurface = surface;
    }
    // A null-terminated list of the material classes offered (null: every class).
    void SetAllowedClasses(const CRuntimeClass* const* classes) { m_pAllowedClasses = classes; }

    const CMaterialObj* GetChosenMaterial() const { return m_pChosenMaterial; }
    const CMaterialObj* GetChosenSurface() const { return m_pChosenSurface; }

    bool IsClassAllowed(const CMaterialObj& material) const;
    // Refills both boxes; a given material is the one selected, else the nearest to the probes.
    void FillLists(const CMaterialObj* given);
    void OnMaterialChanged();
    void OnSurfaceChanged();
    void OnLibrary();

    CMaterialViewPage* GetPage(int phase) const { return m_pages[phase].get(); }
    // The phase panel shown, -1 for none.
    int GetShownPage() const { return m_nShownPage; }

    bool OnInitDialog() override;
    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    // The built-in list and, when a library is open, its list.
    std::array<const CMaterialsContainer*, 2> Lists() const;
    bool IsInLists(const CMaterialObj* material) const;

    IAppLibraryManager* m_pManager = nullptr;
    QString m_strRememberedMaterial;
    QString m_strRememberedSurface;
    const CMaterialObj* m_pChosenMaterial = nullptr;
    const CMaterialObj* m_pChosenSurface = nullptr;
    const CMaterialObj* m_pProbe;
    const CMaterialObj* m_pProbeSurface;
    uint32_t m_nIgnoreMask;
    const CRuntimeClass* const* m_pAllowedClasses = nullptr;
    bool m_bSurfaceChoice;
    std::array<std::unique_ptr<CMaterialViewPage>, CMaterialViewPage::kPhaseCount> m_pages;
    int m_nShownPage = -1;
};

// The hook of the kinds' "Material..." buttons: the dialog started at the names chosen last, which
// it updates on OK. Null (and *surface null) on Cancel.
const CMaterialObj* RunSelectMaterialDlg(IAppLibraryManager* materialsManager, QWidget* parent,
                                         const CMaterialObj** surface, bool withSurface,
                                         const CRuntimeClass* const* allowedClasses, const CMaterialObj* probeSolid,
                                         const CMaterialObj* probeSurface, uint32_t compareMask, QString& lastSolid,
                                         QString& lastSurface);
// The materials library command: the Materials Library dialog.
void RunEditMaterialsDlg(IAppLibraryManager* materialsManager, QWidget* parent);
