// The IDF import wizard's last page: the placed parts that have a definition, picked by hand or
// by a filter, the precisions and what to build; Finish builds it (IdfBoardBuild.h).
#pragma once

#include "dialogs/PropertyPage.h"
#include "exchange/IdfBoardBuild.h"
#include "foundation/UnitLabelListener.h"
#include "foundation/ui/UnitLabel.h"

#include <array>
#include <vector>

class QTreeWidget;

// Besides being a wizard page, the class listens to its own unit labels: it is passed to them as
// listener and gets OnUnitChanging before a unit change and OnUnitChanged after it.
class CIdfImportSettingsPage : public CPropertyPage, public IUnitLabelListener
{
public:
    static constexpr uint32_t kTemplateId = 206;
    // Each id links a control made in BuildTemplate to its exchange, command or lookup, so an id
    // must stay unique within the page.
    static constexpr int kBoardName = 10245;
    static constexpr int kComponents = 10246;
    static constexpr int kSelect = 10247;
    static constexpr int kUnselect = 10248;
    static constexpr int kFilter = 10254;
    static constexpr int kPrecision = 10255;
    static constexpr int kFilterText = 10258;
    static constexpr int kHolesPrecision = 11323;
    static constexpr int kConvertToPcb = 11117;
    static constexpr int kPreciseOutline = 11119;
    static constexpr int kImportHoles = 10929;
    static constexpr int kImportCutouts = 11118;
    static constexpr int kImportVias = 11393;
    static constexpr int kPrecisionLabel = 11320;
    static constexpr int kHolesPrecisionLabel = 11321;

    CIdfImportSettingsPage();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    bool OnWizardFinish() override;
    void DoDataExchange(CDataExchange& dx) override;

    int OnUnitChanging() override;
    void OnUnitChanged() override;

    // With every record that passes the filter's test.
    void SelectComponents(bool select);
    void OnFilterChange();
    void RefreshFilterTexts();

    const std::vector<TIdfComponentRecord>& GetRecords() const { return m_records; }
    const TIdfBuildOptions& GetOptions() const { return m_options; }

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    QTreeWidget* List() const;
    void RebuildList();
    void ChecksToRecords();
    void RecordsToChecks();
    void EnableDependentBoxes();

    QString m_boardName;
    // Entry i belongs to row i of the tree. The selected flags may lag behind the check marks
    // until ChecksToRecords runs.
    std::vector<TIdfComponentRecord> m_records;
    int m_filterMode = 0;
    // One remembered text for each filter mode; entry 0 stays unused, as the "All" mode takes no
    // text.
    std::array<QString, 4> m_filterTexts;
    TIdfBuildOptions m_options;
    // True while the list must be filled again at the next activation; RebuildList clears it last.
    bool m_rebuild = true;
    std::array<CUnitLabel, 2> m_labels;
};
