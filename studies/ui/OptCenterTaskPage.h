// COptCenterTaskPage: "Case Map", the last page of the study dialog. It builds the case map, lists
// every case (state, where it ran, its parameter values and its results), starts and stops the
// runs locally or on solver servers, follows the study's progress notices, and lets the user queue
// or skip a case by its state icon, sort by an objective, copy the table, open a case's project
// in a second program window and plot its results. The best case is drawn red on yellow.
#pragma once

#include "dialogs/PropertyPage.h"

#include <QtCore/QStringList>

#include <functional>
#include <vector>

class CCommandRouter;
class CFernixDoc;
class COptCenter;
class COptCenterDlg;
class CSortedHeaderCtrl;
class CUnitsTable;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;

class COptCenterTaskPage : public CPropertyPage
{
public:
    static constexpr uint32_t kTemplateId = 311;
    enum EControl : int {
        kList = 10884, kDetailsEdit = 10887, kBuildMap = 10883, kDetails = 10885, kStart = 10891, kStop = 10893,
        kCopy = 10892, kViewCase = 10911, kViewPlot = 10912,
        kNetwork = 11081, 
    };
    static constexpr int kFirstColumnWidth = 70;
    static constexpr int kSecondColumnWidth = 45;
    static constexpr int kHeaderHeight = 26;

    // How a second program window is started: the program, its arguments, its working folder.
    using ProcessStarter = std::function<bool(const QString&, const QStringList&, const QString&)>;

    COptCenterTaskPage(CFernixDoc& doc, COptCenter& study, COptCenterDlg& dialog);
    ~COptCenterTaskPage() override;

    QTreeWidget* GetList() const { return m_pList; }
    CSortedHeaderCtrl* GetHeader() const { return m_pHeader; }
    QPlainTextEdit* GetDetailsEdit() const { return m_pDetails; }
    bool IsRunning() const { return m_bRunning; }
    int GetPartColumnCount(int kind) const; // 0 parameters, 1 objectives, 2 constraints
    // The row of a case, found by its item data; null for none.
    QTreeWidgetItem* FindRow(int32_t caseIndex) const;

    // ---- What the study and the dialog call ---------------------------------------------------
    void OnCaseStateNotice(int32_t state, int32_t index);
    void FillCaseList();
    void ClearDetails();
    void AppendDetails(const QString& line);
    void UpdateCommandUi(CCommandRouter& router);

    // ---- Buttons and list ---------------------------------------------------------------------
    void OnBuildMap();
    void OnStart();
    void OnStop();
    void OnDetails();
    void OnCopy();
    void OnViewCase();
    void OnViewPlot();
    void OnNetwork();
    void OnServers();
    // A click on the state icon of a row.
    void OnStateIconClicked(QTreeWidgetItem* item);
    // A click on the header of a column.
    void SortByColumn(int column);
    // The first two columns' width before the user sets one.
    int DefaultColumnWidth(int column) const;
    void SaveColumnWidths();
    void ShowDetails(bool shown);
    // The selection changed: the file buttons follow the selected case's files.
    void OnSelectionChanged();

    // The comparison of two rows for the list's sort (column, ascending).
    int CompareCaseRows(int32_t a, int32_t b, int column) const;

    // Tests start nothing: the starter records the start instead.
    static void SetProcessStarter(ProcessStarter starter);

    bool OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnKillActive() override;
    // Every showing after the first loads the page again: Start follows the map's state.
    bool OnSetActive() override;
    void OnOK() override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString FormatPart(int32_t quantity, double si) const;
    QString CasePath(const QTreeWidgetItem* item, const char* extension) const;
    QTreeWidgetItem* SelectedRow() const;
    void SetResultCells(QTreeWidgetItem* item, int32_t caseIndex, bool undefinedTest);
    // The objective and constraint cells of a case, appended to texts.
    void ResultTexts(int32_t caseIndex, bool undefinedTest, QStringList& texts) const;
    void SetServerCell(QTreeWidgetItem* item, int32_t caseIndex);
    bool IsStudyRunning() const;

    CFernixDoc& m_doc;
    COptCenter& m_study;
    COptCenterDlg& m_dialog;
    const CUnitsTable* m_pUnits;
    QTreeWidget* m_pList = nullptr;
    CSortedHeaderCtrl* m_pHeader = nullptr;
    QPlainTextEdit* m_pDetails = nullptr;
    int m_details = 1;
    int m_network = 0;
    int m_paramColumns = 0;
    int m_objectiveColumns = 0;
    int m_constraintColumns = 0;
    std::vector<int> m_widths;
    QStringList m_pendingLog;
    bool m_bDragged = false;
    bool m_bInitialised = false;
    bool m_bFilling = false;
    bool m_bRunning = false;
};
