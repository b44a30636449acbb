// CEnclosurePropertiesDlg, the room's dialog: its size (each axis optionally moving the contents
// and the package grid with the grown face) and the boundary kind of each of its six sides, with
// the properties of each side's kind. A package carrying submodel boundary data keeps the room as
// that data defines it while "&Use Submodel Data" stays checked. Nothing reaches the model before
// OK: a side's properties are edited on a copy, copied back by OK.
#pragma once

#include "dialogs/PropDlgBase.h"
#include "foundation/BoxGeometry.h"
#include "model/kinds/ModelProps.h"

#include <array>
#include <map>

class CEnclosureObj;
class CPackageObj;

class CEnclosurePropertiesDlg : public CPropDlgBase
{
public:
    static constexpr uint32_t kTemplateId = 194;
    enum : int {
        kSizeLabel = 10096, kSizeX = 10098, kSizeY = 10099, kSizeZ = 10100, kMoveX = 10081, kMoveY = 10082,
        kMoveZ = 10083, kUseSubmodel = 10097,
    };
    // Per side, in the enclosure's order (X min, X max, Y min, Y max, Z min, Z max).
    static constexpr std::array<int, 6> kComboIds = {10091, 10090, 10093, 10092, 10095, 10094};
    static constexpr std::array<int, 6> kPropertiesIds = {10085, 10084, 10087, 10086, 10089, 10088};
    // The kinds of the combo items "Wall", "Open", "Fan", "Vent", "Symmetry", "Cyclic".
    static constexpr std::array<int32_t, 6> kSideKinds = {7, 10, 9, 8, 11, 19};
    static constexpr int kCyclicItem = 5;

    CEnclosurePropertiesDlg(CPackageObj* package, CFernixDoc* doc, QWidget* parent);
    ~CEnclosurePropertiesDlg() override;

    bool OnInitDialog() override;
    void LoadFromModel() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool Validate() override;
    void ApplyToModel() override;

    void UpdatePropertiesButtons();
    // A side set to Cyclic makes the other side of its axis Cyclic too; a side leaving Cyclic
    // takes its partner along to its new kind.
    void PairCyclicSides(int side, int partner);
    // The copy of a side's kept set of that kind that "Properties..." edits; null for none.
    CModelProps* GetEditedProps(int side, int32_t kind) const;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void OnUseSubmodel();
    void EnableEditing(bool enable);
    void OnSideChanged(int side);
    void OnSideProperties(int side);
    int SelectedItem(int side) const;

    CPackageObj* m_pPackage;
    CEnclosureObj* m_pEnclosure;
    TPoint3d m_size;
    std::array<int, 3> m_move{};
    std::array<int, 6> m_items{};
    std::array<int, 6> m_openingItems{};
    int m_useSubmodel = 0;
    bool m_guard = false;
    // Per side, the edited copies of its kept sets by kind.
    std::array<std::map<int32_t, fx::RefPtr<CModelProps>>, 6> m_edited;
};
