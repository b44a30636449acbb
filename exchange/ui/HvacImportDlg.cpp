/*
 * Asks for three HVAC tables and a merging threshold, reads the tables, and replaces the current
 * model with the result. The fields start from values remembered for the run; Import moves them
 * into the members, reads the tables into m_tables and closes the dialog only when all three
 * succeed. OnImportHvac then takes the tables and threshold from the closed dialog, asks for
 * consent and runs the import. The board-layout command at the end is separate and needs only a
 * file prompt.
 */
#include "exchange/ui/HvacImportDlg.h"

#include "document/FernixDoc.h"
#include "exchange/BoardLayoutImport.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/WindowHost.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <optional>

namespace {

// What the dialog remembers for the program's run.
struct TRememberedHvac
{
    QString blocks, inlets, exhausts;
    double threshold = 0;
};

// Empty until the first dialog is constructed and again after ForgetRemembered, which is how the
// constructor knows to set up default paths.
std::optional<TRememberedHvac>& Remembered()
{
    static std::optional<TRememberedHvac> remembered;
    return remembered;
}

void ShowTableFailure(uint32_t messageId, const QString& where)
{
    AfxMessageBox(LoadString(messageId) + QLatin1Char('\n') + where, MB_OK | MB_ICONERROR, messageId);
}

} // namespace

CHvacImportDlg::CHvacImportDlg(QWidget* parent) : CDialogBase(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("Import HVAC Model"));
    SetHelpSection(QStringLiteral("import-hvac"));
    // The defaults use the working directory at this moment; a later change of directory does not
    // move paths already remembered.
    if (!Remembered()) {
        const QString folder = QDir::currentPath();
        Remembered() = TRememberedHvac{folder + QStringLiteral("/block.csv"), folder + QStringLiteral("/supply.csv"),
                                       folder + QStringLiteral("/exhaust.csv"), 0};
    }
    m_blocksPath = Remembered()->blocks;
    m_inletsPath = Remembered()->inlets;
    m_exhaustsPath = Remembered()->exhausts;
    m_threshold = Remembered()->threshold;
}

void CHvacImportDlg::ForgetRemembered()
{
    Remembered().reset();
}

void CHvacImportDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGrid(3);
    // Each entry yields a label, an edit and a browse button, one full row of the three-column
    // grid. The threshold row has no button, so Skip fills its third cell.
    const struct
    {
        int field, browse;
        const char* label;
    } files[] = {{kBlocksFile, kBrowseBlocks, "Blocks File"},
                 {kInletsFile, kBrowseInlets, "Inlets File"},
                 {kExhaustsFile, kBrowseExhausts, "Exhausts File"}};
    for (const auto& f : files) {
        b.Label(IDC_STATIC, QString::fromLatin1(f.label));
        b.Edit(f.field)->setMinimumWidth(360);
        b.Button(f.browse, QStringLiteral("..."));
    }
    b.Label(IDC_STATIC, QStringLiteral("Inlet Merging Threshold (m)"));
    b.Edit(kThreshold);
    b.Skip();
    b.EndGrid();
    b.BeginRow();
    b.Stretch();
    b.Button(IDOK, QStringLiteral("Import"), EButton::kDefault);
    b.Button(IDCANCEL, QStringLiteral("Cancel"));
    b.HiddenHelpButton();
    b.EndRow();
    MapCommand(kBrowseBlocks, [this] { Browse(kBlocksFile, IDS_SELECT_HVAC_BLOCKS_FILE); });
    MapCommand(kBrowseInlets, [this] { Browse(kInletsFile, IDS_SELECT_HVAC_INLETS_FILE); });
    MapCommand(kBrowseExhausts, [this] { Browse(kExhaustsFile, IDS_SELECT_HVAC_EXHAUSTS_FILE); });
}

// Each readability check comes right after the transfer of its own path, so it tests the value
// just moved. Keep the pairs together when adding a file.
void CHvacImportDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Text(dx, kBlocksFile, m_blocksPath);
    DDV_FileReadable(dx, m_blocksPath);
    DDX_Text(dx, kInletsFile, m_inletsPath);
    DDV_FileReadable(dx, m_inletsPath);
    DDX_Text(dx, kExhaustsFile, m_exhaustsPath);
    DDV_FileReadable(dx, m_exhaustsPath);
    DDX_Number(dx, kThreshold, m_threshold);
}

// Changes only the text in the field; the member follows at the next UpdateData(true). A cancelled
// prompt returns an empty path and leaves the field as it was.
void CHvacImportDlg::Browse(int field, uint32_t titleId)
{
    const QString chosen =
        GetAppFacade().PromptOpenFileName(LoadString(IDS_HVAC_FILES_FILTER), GetDlgItemText(field), LoadString(titleId));
    if (!chosen.isEmpty())
        SetDlgItemText(field, chosen);
}

// Reads blocks, inlets and exhausts in that order and stops at the first failure, with the focus
// on the field of the file at fault. The dialog then stays open, and the next press starts again
// with the blocks.
void CHvacImportDlg::OnOK()
{
    if (!UpdateData(true))
        return;
    QString where;
    // A table that fails is read again on the next try.
    if (!ReadHvacBlocksFile(m_blocksPath, m_tables.blocks, where)) {
        ShowTableFailure(IDP_HVAC_BLOCKS_NOT_IMPORTED, where);
        FocusControl(kBlocksFile, true);
        return;
    }
    if (!ReadHvacOpeningsFile(m_inletsPath, m_tables.inlets, where)) {
        ShowTableFailure(IDP_HVAC_INLETS_NOT_IMPORTED, where);
        FocusControl(kInletsFile, true);
        return;
    }
    if (!ReadHvacOpeningsFile(m_exhaustsPath, m_tables.exhausts, where)) {
        ShowTableFailure(IDP_HVAC_EXHAUSTS_NOT_IMPORTED, where);
        FocusControl(kExhaustsFile, true);
        return;
    }
    // Reached only when all three tables were read, so a cancelled or failed attempt leaves the
    // remembered values alone.
    Remembered() = TRememberedHvac{m_blocksPath, m_inletsPath, m_exhaustsPath, m_threshold};
    EndDialog(IDOK);
}

// The question about erasing the model comes after the tables were read, so bad files are found
// before anything is at stake. Answering No leaves the document untouched, but the paths and
// threshold are already remembered.
void OnImportHvac(CFernixDoc& doc)
{
    CHvacImportDlg dialog(GetWindowHost().GetMainFrame());
    if (dialog.DoModal() != IDOK)
        return;
    if (AfxMessageBox(IDP_CURRENT_MODEL_ERASED, MB_YESNO) != IDYES)
        return;
    GetAppFacade().BeginWaitCursor();
    ImportHvacModel(doc, dialog.GetTables(), dialog.GetThreshold());
    GetAppFacade().EndWaitCursor();
}

// An empty path means the prompt was cancelled. Unlike the HVAC command, this one asks no question
// of its own before importing.
void OnImportBoardLayout(CFernixDoc& doc)
{
    const QString path = GetAppFacade().PromptOpenFileName(LoadString(IDS_PCB_LAYOUT_FILES_FILTER), QString(),
                                                           LoadString(IDS_IMPORT_PCBL_FILE));
    if (!path.isEmpty())
        ImportBoardLayout(doc, path);
}
