// CFindObjectDlg: "Find Object", a search of the model and the open object library by name,
// component type and power. A listed object becomes current when clicked; the found objects can
// be marked as selected. The filter settings last for the run of the program.
#pragma once

#include "foundation/UnitLabelListener.h"
#include "foundation/ui/DialogBase.h"
#include "foundation/ui/UnitLabel.h"

#include <cstdint>
#include <vector>

class CFernixDoc;
class CGroupObj;
class CNodeObj;
class CUnitsTable;
class QTreeWidgetItem;

class CFindObjectDlg : public CDialogBase, public IUnitLabelListener
{
public:
    static constexpr uint32_t kTemplateId = 196;
    enum EControl : int {
        kTypeList = 10101,
        kTypeMode = 10102,
        kFoundCount = 10103,
        kNameText = 10104,
        kCaseSensitive = 10105,
        kNameMode = 10106,
        kThreshold = 10107,
        kPowerMode = 10108,
        kPowerLabel = 10109,
        kResults = 10110,
        kFind = 10111,
        kSelectFound = 11244,
    };
    enum ENameMode : int { kIgnoreName, kExactName, kPartialName, kPartialPath };
    enum EPowerMode : int { kIgnorePower, kNonZeroPower, kZeroPower, kPowerGreater, kPowerLess };
    // Item data of the type list entries that are not one kind and shape.
    static constexpr int32_t kTypeGridZone = 0x1FFFF;
    static constexpr int32_t kTypeCadImport = 0x2FFFF;

    CFindObjectDlg(CFernixDoc& doc, QWidget* parent = nullptr);

    void Find();
    // The settings back as at program start (tests).
    static void ResetSettings();
    // A listed node, kept by its object id, and the path the list shows.
    struct TFound
    {
        int32_t nodeId;
        QString path;
    };
    const std::vector<TFound>& GetFound() const { return m_found; }
    // The listed node of the id in the searched trees; null once it has left them.
    CNodeObj* FindListedNode(int32_t id) const;

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

    int OnUnitChanging() override;
    void OnUnitChanged() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    void SearchNode(CNodeObj* node, const QString& path);
    // The trees a search walks: the package, the components and the open object library.
    std::vector<CGroupObj*> SearchedRoots() const;
    bool Matches(CNodeObj* node, const QString& path) const;
    bool MatchesType(CNodeObj* node) const;
    bool MatchesPower(CNodeObj* node) const;
    void ApplySelection();
    void OnSelectFoundClicked();
    void OnRowChosen(QTreeWidgetItem* item);
    void EnableFields();

    CFernixDoc& m_doc;
    const CUnitsTable* m_pUnits;
    CUnitLabel m_powerLabel;
    bool m_firstTime = true;
    QString m_pattern;
    int32_t m_typeData = 0;
    std::vector<TFound> m_found;
};

// The application's Find Object command (32881).
void RunFindObjectDlg(CFernixDoc& doc, QWidget* parent);
