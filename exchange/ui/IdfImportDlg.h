// The IDF import wizard: the board file and its library files, their reading with a progress bar
// and a log, then the settings page that builds the group or layered board. The built object is
// the wizard's result; the command adds it to the model.
#pragma once

#include "dialogs/PropertyPage.h"
#include "dialogs/PropertySheet.h"
#include "exchange/IdfModel.h"
#include "foundation/ProgressListener.h"
#include "model/tree/NodeObj.h"

#include <QtCore/QStringList>

#include <optional>

class CIdfImportSettingsPage;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;

class CIdfImportFilesPage : public CPropertyPage
{
public:
    static constexpr uint32_t kTemplateId = 207;
    static constexpr int kBoardFile = 10243;
    static constexpr int kBrowse = 10244;
    static constexpr int kAdd = 10249;
    static constexpr int kLibraries = 10250;
    static constexpr int kRemove = 10251;
    static constexpr int kRemoveAll = 10252;

    CIdfImportFilesPage();

    const QString& GetBoardPath() const { return m_boardPath; }
    const QStringList& GetLibraryPaths() const { return m_libraries; }

    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardNext() override;
    void DoDataExchange(CDataExchange& dx) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    QListWidget* List() const;
    void OnBrowse();
    void OnAdd();
    void OnRemove();
    void OnRemoveAll();
    void UpdateButtons();

    QString m_boardPath;
    QStringList m_libraries; // line i of the list box
};

class CIdfImportProgressPage : public CPropertyPage, public IYieldControlListener
{
public:
    static constexpr uint32_t kTemplateId = 208;
    static constexpr int kProgress = 10257;
    static constexpr int kLog = 10259;

    CIdfImportProgressPage();

    bool OnInitDialog() override;
    bool OnSetActive() override;
    int OnWizardBack() override;
    bool OnYield() override;

    // Reads the files page's files with the installed loader; the log tells each step.
    void StartLoading();
    // Only after a successful load.
    const std::optional<TIdfLoadedModel>& GetLoadedModel() const { return m_model; }
    TIdfBoardPtr GetBoard() const { return m_model ? m_model->board : nullptr; }
    bool AllDefined() const { return m_allDefined; }
    QString GetLogText() const;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;

private:
    bool LoadLibraries(IIdfModelLoader& loader, const QStringList& paths, class CProgressBarAdaptor& adaptor);
    bool LoadBoard(IIdfModelLoader& loader, const QString& path, class CProgressBarAdaptor& adaptor);
    void AppendLogMessage(const QString& text);

    std::optional<TIdfLoadedModel> m_model;
    bool m_allDefined = true;
    QProgressBar* m_pBar = nullptr;
    QPlainTextEdit* m_pLog = nullptr;
};

class CIdfImportDlg : public CPropertySheet
{
public:

    explicit CIdfImportDlg(QWidget* parent = nullptr);
    ~CIdfImportDlg() override;

    // The pages answer each other through these (the sheet's sibling queries 207 and 208).
    CIdfImportFilesPage& GetFilesPage() const { return *m_pFiles; }
    CIdfImportProgressPage& GetProgressPage() const { return *m_pProgress; }
    CIdfImportSettingsPage& GetSettingsPage() const { return *m_pSettings; }

    void SetResult(CNodeObj* object, const QStringList& notices);
    fx::RefPtr<CNodeObj> GetResult() const { return m_result; }
    // What the build told besides the result (an outline that was not converted).
    const QStringList& GetNotices() const { return m_notices; }

private:
    CIdfImportFilesPage* m_pFiles;
    CIdfImportProgressPage* m_pProgress;
    CIdfImportSettingsPage* m_pSettings;
    fx::RefPtr<CNodeObj> m_result;
    QStringList m_notices;
};

class CFernixDoc;
// The File menu's IDF import: the wizard, then the result added as one undo step.
void OnImportIdf(CFernixDoc& doc);
