/*
 * Implements the project description dialog and the button-only internal settings dialog, and
 * connects dialogs to the model through a table of operations. Model code asks for an operation on
 * an object, and the function registered for that object's class opens the matching dialog and
 * reports 1 when it was confirmed or 0 otherwise. The description dialog edits copies of the five
 * texts, so the project itself is untouched until OK.
 */
#include "app/DocumentDialogs.h"

#include "app/DocumentToolWindows.h"
#include "app/WriteReportDlg.h"
#include "document/DocProperties.h"
#include "document/ReportFileSettings.h"
#include "document/SolverSettings.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/services/UiOperations.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "views/VisualPropsDlg.h"

#include <algorithm>
#include <iterator>

// Keeps a reference to the properties, which must therefore outlive the dialog.
CDocPropertiesDlg::CDocPropertiesDlg(CDocProperties& properties, QWidget* parent)
    : CDialogBase(kTemplateId, parent), m_properties(properties)
{
    setWindowTitle(QStringLiteral("Project Properties"));
}

void CDocPropertiesDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(2);
    b.Label(IDC_STATIC, QStringLiteral("&Title:"));
    b.Edit(kTitle);
    b.Label(IDC_STATIC, QStringLiteral("&Subject:"));
    b.Edit(kSubject);
    b.Label(IDC_STATIC, QStringLiteral("&Author:"));
    b.Edit(kAuthor);
    b.Label(IDC_STATIC, QStringLiteral("&Company:"));
    b.Edit(kCompany);
    b.EndGrid();
    b.Label(IDC_STATIC, QStringLiteral("C&omments"));
    b.MultiLineEdit(kComments);
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.Button(ID_HELP, QStringLiteral("Help"));
    b.EndRow();
}

// The texts are copied before the base class initialises the dialog, so they are already in place
// when the controls are filled from them.
bool CDocPropertiesDlg::OnInitDialog()
{
    const CDocProperties& p = m_properties;
    const QString texts[5] = {p.m_strTitle, p.m_strSubject, p.m_strAuthor, p.m_strCompany, p.m_strComments};
    std::copy(std::begin(texts), std::end(texts), std::begin(m_texts));
    return CDialogBase::OnInitDialog();
}

// The same exchange serves both directions, as dx decides. Position i must mean the same text
// here, in OnInitDialog and in OnOK: index 3, for instance, is kCompany here and m_strCompany
// there. The control ids do not follow this order, so they cannot be computed from i.
void CDocPropertiesDlg::DoDataExchange(CDataExchange& dx)
{
    const int ids[5] = {kTitle, kSubject, kAuthor, kCompany, kComments};
    for (int i = 0; i < 5; ++i)
        DDX_Text(dx, ids[i], m_texts[i]);
}

void CDocPropertiesDlg::OnOK()
{
    // Reads the controls into m_texts. If that fails, the dialog stays open and the project keeps
    // its old texts.
    if (!UpdateData(true))
        return;
    EndDialog(IDOK);
    CDocProperties& p = m_properties;
    QString* fields[5] = {&p.m_strTitle, &p.m_strSubject, &p.m_strAuthor, &p.m_strCompany, &p.m_strComments};
    // m_texts belongs to the dialog object, not to its controls, so it can still be read after
    // EndDialog.
    for (int i = 0; i < 5; ++i)
        *fields[i] = m_texts[i];
}

CInternalSettingsDlg::CInternalSettingsDlg(QWidget* parent) : CDialogBase(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Internal Settings"));
}

void CInternalSettingsDlg::BuildTemplate(CDlgBuilder& b)
{
    b.StandardButtons(false);
}

// Each registration ties a runtime class to one operation, which is why the functions may cast the
// target with static_cast. The first member of the result is true even on Cancel; the second tells
// whether the user confirmed.
void RegisterAppDialogs()
{
    RegisterDocumentToolWindows();
    InstallVisualPropsDialogs();
    CUiOperations::Register(RUNTIME_CLASS(CDocProperties), EUiOperation::EditModal,
                            [](CObject& target, const TUiArgs& args) {
                                CDocPropertiesDlg dialog(static_cast<CDocProperties&>(target), args.parent);
                                return TUiResult{true, dialog.DoModal() == IDOK ? 1 : 0};
                            });
    CUiOperations::Register(RUNTIME_CLASS(CSolverSettings), EUiOperation::EditInternal,
                            [](CObject&, const TUiArgs& args) {
                                // The target is ignored, as this dialog has no fields to load or
                                // store.
                                CInternalSettingsDlg dialog(args.parent);
                                return TUiResult{true, dialog.DoModal() == IDOK ? 1 : 0};
                            });
    CUiOperations::Register(RUNTIME_CLASS(CReportFileSettings), EUiOperation::ChooseFile,
                            [](CObject& target, const TUiArgs& args) {
                                auto& settings = static_cast<CReportFileSettings&>(target);
                                CWriteReportDlg dialog(settings.GetName(), settings.m_nFormat, args.parent);
                                if (!dialog.DoModal() || dialog.GetSelectedFormat() < 0)
                                    return TUiResult{true, 0};
                                // Name and format are written together and only after the checks
                                // above, so a cancelled dialog or a negative format leaves both
                                // settings as they were.
                                settings.SetName(dialog.GetPathName());
                                settings.m_nFormat = dialog.GetSelectedFormat();
                                return TUiResult{true, 1};
                            });
}
