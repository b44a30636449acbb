// CPcbComponentsPage, "Components Placement": the placements of the board a sheet edits. Its
// buttons (Add, Clone, Update, Remove, Remove All) change the sheet's working layout at once; what
// is typed into the fields and not applied with one of them is not kept. Components come from the
// project's container, reached through the library dialog in select mode.
#pragma once

#include "boards/PcbCompInstance.h"
#include "dialogs/PropertyPage.h"
#include "model/tree/ObjBase.h"

#include <cstdint>
#include <memory>

class CFernixDoc;
class CPcbCompsContainer;
class CPcbLayout;
class CVisualProps;
class QTreeWidget;

class CPcbComponentsPage : public CPropertyPage
{
public:
    enum EControl : int {
        kClone = 12302,
        kLibrary = 12303,
        kComponent = 12305,
        kAdd = 12306,
        kRemove = 12307,
        kRemoveAll = 12308,
        kUpdate = 12309,
        kGapType = 12318,
        kGapHeight = 12319,
        kGapHeightLabel = 12320,
        kList = 12321,
        kPositionGroup = 12331,
        kPower = 12332,
        kOverride = 12333,
        kPowerLabel = 12334,
        kRefDes = 12337,
        kRotation = 12341,
        kSide = 12342,
        kGapK = 12343,
        kMaterials = 12344,
        kGapKLabel = 12345,
        kX = 12375,
        kY = 12383,
        kColor = 12398,
        kColorLabel = 12408,
    };

    // The document may be null: then no component is offered and the library stays closed.
    CPcbComponentsPage(CPcbLayout& workingLayout, CFernixDoc* doc);
    ~CPcbComponentsPage() override;

    QTreeWidget* GetList() const { return m_pList; }
    // The look the colour button shows and edits; placements read from the fields copy it.
    const CVisualProps* GetLook() const { return m_look.Get(); }
    // Whether a button changed the working layout.
    bool IsModified() const { return m_bModified; }

    // ---- Commands (the buttons') -----------------------------------------------------------------
    void OnAdd();
    void OnClone();
    void OnUpdate();
    void OnRemove();
    void OnRemoveAll();
    void OnLibrary();
    void OnMaterials();
    void OnColor();

    bool OnInitDialog() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    CPcbCompsContainer* ProjectContainer() const;
    void FillComponentCombo();
    CPcbComp_Box* SelectedComponent() const;
    int SelectedRow() const;

    // ---- The list ------------------------------------------------------------------------------
    void InsertListColumns();
    QStringList RowTexts(const CPcbCompInstance& placement) const;
    // The placements go in at the index (the end when out of range), their rows with them.
    void InsertPlacements(int at, TPcbPlacements placements);
    // Rows for the placements from index first on, count of them, at the same place.
    void InsertRows(int first, int count);
    // The row shows its placement as it is now.
    void WriteRow(int row);
    // Selects the row (-1: none) and shows its placement.
    void SelectRow(int row);

    // ---- The fields ----------------------------------------------------------------------------
    void ShowPlacement(const CPcbCompInstance& placement);
    // The fields into the placement, in the order the refusals are given; false (message shown,
    // field focused) leaves it unchanged. Self is the placement updated, null for a new one.
    bool ReadFields(CPcbCompInstance& placement, const CPcbCompInstance* self);
    bool RefuseField(int id, uint32_t messageId);
    // A new placement of the selected component read from the fields, or null.
    std::unique_ptr<CPcbCompInstance> ReadNewPlacement();
    void WritePower(double power);
    void ShowGapFields();
    void KeepTypedGapValues();
    void CopyLook(const CVisualProps* look);
    void ShowLookColor();
    void MarkModified() { m_bModified = true; }

    void OnListSelection();
    void OnComponentChanged();
    void OnGapTypeChanged();
    void OnPowerEdited();
    void OnOverrideClicked();

    CPcbLayout& m_layout;
    CFernixDoc* m_pDoc;
    fx::RefPtr<CVisualProps> m_look;
    QTreeWidget* m_pList = nullptr;
    // The gap's values as last typed, kept while a gap type hides their fields.
    int32_t m_gapType = 0;
    double m_gapHeight = 0.001;
    double m_gapK = 38.7;
    // Set while the page writes the power field: only the user's typing sets Override.
    bool m_bWritingPower = false;
    bool m_bModified = false;
};
