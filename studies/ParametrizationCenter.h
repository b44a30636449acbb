// The document's parametric batch study: rows that bind an object's parameter to a list of values,
// the cases expanded from them (selected or not, each named after its case file), and the column
// widths of the study's table.
#pragma once

#include "foundation/Arrays.h"
#include "foundation/UpdateListener.h"
#include "platform/RuntimeClass.h"
#include "studies/GridSettingsUpdater.h"
#include "studies/OptCaseInstance.h"
#include "studies/OptCenterCase.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstdint>
#include <vector>

class CAppFacade;
class CFernixDoc;

class CParametrizationCenter : public CObject, public IUpdateListener
{
    FX_DECLARE_SERIAL(CParametrizationCenter)

public:
    static constexpr uint32_t kSchema = 0;

    // Case states of this study.
    enum : int32_t { kCaseNotSelected = 0, kCaseSelected = 1 };

    // Listens to the application, so rows and cases follow the model.
    CParametrizationCenter();
    ~CParametrizationCenter() override;
    CParametrizationCenter(const CParametrizationCenter&) = delete;
    CParametrizationCenter& operator=(const CParametrizationCenter&) = delete;

    // Loading empties the study first (ClearAll) and takes the archive's document.
    void Serialize(CArchive& ar) override;

    // The document whose model the cases change and whose file they copy; not owned.
    CFernixDoc* GetDocument() const { return m_doc; }
    void SetDocument(CFernixDoc* doc) { m_doc = doc; }

    // ---- Rows ---------------------------------------------------------------------------------
    // A new row (no object, no parameter type, a new empty parameter of its own) at position; -1
    // or past the end appends.
    COptCaseInstance* InsertDefinition(int32_t position);
    void RemoveDefinition(int32_t index);
    void RemoveAllDefinitions();
    COptCaseInstance* GetDefinition(int32_t index) const { return m_rows[size_t(index)].get(); }
    int32_t GetDefinitionCount() const { return int32_t(m_rows.size()); }

    // ---- Cases --------------------------------------------------------------------------------
    COptCenterCase* GetCase(int32_t index) const { return m_cases[size_t(index)].get(); }
    int32_t GetCaseCount() const { return int32_t(m_cases.size()); }
    void AddCase(COptCenterCase* optCase); // owned from now on
    void ClearCases();
    int32_t CountSelectedCases() const;
    // Deletes the cases, the rows, the history and the model-state records.
    void ClearAll();

    // Every combination of the values of the rows that vary something (an object that offers the
    // row's parameter type, and values), the last row turning fastest; repeated combinations
    // once; each case selected and named "<project>-<k>.hqd". More combinations than a batch list
    // holds make no cases: false, with the reason.
    bool BuildCases(QString* reason = nullptr);
    // Takes out every case equal to an earlier one (same objects, types and values, exactly).
    void RemoveDuplicateCases();

    // Writes a project file for each selected case beside the batch file, with its values applied
    // (the model is put back after each), then the batch list of the files written and the case
    // map page. A case that cannot be written is deselected and its reason added to *problems, as
    // is a batch file or page that cannot be written. The number of case files written.
    int32_t WriteCaseFiles(const QString& batchPath, QStringList* problems = nullptr);
    // "<project>-batch.kbf"; "-batch.kbf" for a document never saved.
    QString GetDefaultBatchFileName() const;
    // The page beside the case files: "<folder>/<project>-map.htm".
    QString GetCaseMapPath(const QString& folder) const;
    // The page of the selected cases; false, with the reason, when it could not be written (the
    // file there stays as it was).
    bool WriteCaseMap(const QString& path, QString* error = nullptr) const;
    // The page's bytes, as WriteCaseMap writes them.
    QByteArray GetCaseMapBytes() const;

    // The model state around one case: its parts' current values, and every grid of the package
    // tree recorded and switched to automatic generation; false when a value cannot be read.
    bool SaveModelState(const COptCenterCase& optCase);
    // The values and grid settings back, and the model data rebuilt and announced (0x200).
    void RestoreModelState();
    const CCaseModelState& GetModelState() const { return m_modelState; }

    // ---- Edit history of the rows and column widths (at most kHistorySize states) ---------------
    static constexpr int32_t kHistorySize = 10;
    void PushHistory();
    bool Undo();
    bool Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    void ClearHistory();

    // The widths (twips) of the study table's columns, first column first.
    const TIntArray& GetColumnWidths() const { return m_columnWidths; }
    void SetColumnWidths(const TIntArray& widths) { m_columnWidths = widths; }

    // A destroyed node, or one that no longer offers a row's parameter type, takes its rows and
    // the cases with it.
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

private:
    struct THistoryState
    {
        fx::TOwnedList<COptCaseInstance> rows;
        TIntArray columnWidths;
    };
    // The project's name without folder and extension; "Untitled" when never saved.
    QString GetProjectName() const;
    void TakeHistoryState(int32_t index);
    void DropCasesAfterModelChange();
    // Why the case cannot be written into the folder, or empty.
    QString CheckCaseFile(const COptCenterCase& optCase, const QString& path, const QStringList& taken) const;
    // Applies, rebuilds and saves one case; empty, or why it was not written.
    QString WriteCaseFile(COptCenterCase& optCase, const QString& path);

    fx::TOwnedList<COptCaseInstance> m_rows;
    fx::TOwnedList<COptCenterCase> m_cases;
    TIntArray m_columnWidths;
    std::vector<THistoryState> m_history;
    int32_t m_historyIndex = -1;
    CCaseModelState m_modelState;
    bool m_writingCases = false;
    bool m_casesOutdated = false; // a notice during the write made the cases stale
    CAppFacade* m_app; // the application whose listeners this study joined
    CFernixDoc* m_doc = nullptr;
};

// A copy of a definition row for the edit history: the same object and type, and a new parameter
// of its own with the same values.
std::unique_ptr<COptCaseInstance> CopyDefinitionRow(const COptCaseInstance& row);

// A case's file name that stays in the batch file's folder as one plain file.
bool IsPlainCaseFileName(const QString& name);

CArchive& operator>>(CArchive& ar, CParametrizationCenter*& study);
