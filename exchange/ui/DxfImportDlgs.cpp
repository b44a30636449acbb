/*
 * Runs a DXF model import from the prompts to the call that does the work. OnImportDxf asks for a
 * file, then for the import method, and passes both to ImportDxfModel with a CDXFCompTypeDlg. That
 * dialog is shown through AskKind, which sets the class and component for one question and leaves
 * the answer in m_result. The chosen kind and the assume-for-all flag are stored outside the
 * dialog's own fields, and the next question starts from them.
 */
#include "exchange/ui/DxfImportDlgs.h"

#include "document/FernixDoc.h"
#include "exchange/DxfReader.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "foundation/ui/WindowHost.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompObj.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

CDXFOptionsDlg::CDXFOptionsDlg(QWidget* parent) : CDialogBase(kTemplateId, parent)
{
    setWindowTitle(QStringLiteral("DXF Import Options"));
    // Wide enough for its caption.
    setMinimumWidth(280);
}

void CDXFOptionsDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QStringLiteral("Import Method :"));
    b.Radio(kLayers, QStringLiteral("&Layers"), ERadio::kFirstInGroup);
    b.Radio(kColors, QStringLiteral("&Colors"));
    b.Radio(kEntities, QStringLiteral("&Entities"));
    b.EndGroup();
    b.StandardButtons(false);
    if (auto* ok = GetDlgItemAs<QPushButton>(IDOK))
        ok->setText(QStringLiteral("&OK"));
}

void CDXFOptionsDlg::DoDataExchange(CDataExchange& dx)
{
    // The radio group is named by its first button, and m_method is the position within it, so the
    // order of the buttons must match the method values.
    DDX_Radio(dx, kLayers, m_method);
}

bool CDXFOptionsDlg::OnInitDialog()
{
    // Set before the base call, so each showing starts with the layer method whatever was chosen
    // last.
    m_method = kDxfByLayer;
    return CDialogBase::OnInitDialog();
}

CDXFCompTypeDlg::CDXFCompTypeDlg(CDocFacade* doc, QWidget* parent) : CDialogBase(kTemplateId, parent), m_doc(doc)
{
    setWindowTitle(QStringLiteral("Component Type"));
}

void CDXFCompTypeDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    b.Label(IDC_STATIC, QStringLiteral("DXF Component Name is"));
    b.Label(kComponentName, QString());
    b.Stretch();
    b.EndRow();
    b.BeginRow();
    QListWidget* list = b.ListBox(kKinds);
    list->setMinimumHeight(220);
    b.BeginColumn();
    b.Button(IDOK, QStringLiteral("&Continue"), EButton::kDefault);
    b.Button(IDCANCEL, QStringLiteral("&Stop"));
    b.Button(kProperties, QStringLiteral("&Properties..."));
    b.Stretch();
    b.EndColumn();
    b.EndRow();
    b.CheckBox(kAssumeForAll, QStringLiteral("&Assume this type for all components"));
    MapNotify(kKinds, LBN_SELCHANGE, [this] { OnSelectionChanged(); });
    // A double click on a kind does the same as Continue.
    MapNotify(kKinds, LBN_DBLCLK, [this] { OnOK(); });
    MapCommand(kProperties, [this] { OnProperties(); });
}

bool CDXFCompTypeDlg::OnInitDialog()
{
    if (!CDialogBase::OnInitDialog())
        return false;
    SetDlgItemText(kComponentName, m_component ? m_component->GetName() : QString());
    auto* list = GetDlgItemAs<QListWidget>(kKinds);
    list->clear();
    const int32_t chosen = GetChosenKind(m_class);
    // Rows hold just the kinds allowed for the class, so a row number is not a kind. If a class
    // allowed kinds 2 and 5, rows 0 and 1 would carry them in their data, which SelectedKind
    // reads.
    for (int32_t kind = 0; kind < kKindCount; ++kind) {
        if (!IsKindInDxfClass(m_class, kind))
            continue;
        auto* item = new QListWidgetItem(GetKindName(kind), list);
        item->setData(Qt::UserRole, kind);
        if (kind == chosen) {
            list->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    GetDlgItemAs<QCheckBox>(kAssumeForAll)->setChecked(IsAssumedForAll());
    // Called directly so that the Properties button is right even when no stored kind matched and
    // nothing is selected.
    OnSelectionChanged();
    return true;
}

// Gives -1 when nothing is selected or the list does not exist; OnOK tests for that.
int32_t CDXFCompTypeDlg::SelectedKind() const
{
    const auto* list = GetDlgItemAs<QListWidget>(kKinds);
    const QList<QListWidgetItem*> selected = list ? list->selectedItems() : QList<QListWidgetItem*>();
    return selected.isEmpty() ? -1 : selected.front()->data(Qt::UserRole).toInt();
}

void CDXFCompTypeDlg::OnSelectionChanged()
{
    const CModelProps* prototype = GetPrototype(SelectedKind());
    GetDlgItem(kProperties)->setEnabled(prototype && prototype->HasEditableProps());
}

void CDXFCompTypeDlg::OnProperties()
{
    if (CModelProps* prototype = GetPrototype(SelectedKind()))
        prototype->EditModal(m_component, m_doc, this);
}

void CDXFCompTypeDlg::OnOK()
{
    const int32_t kind = SelectedKind();
    // Without a selection the kind stored earlier for this class stays in force. The assume flag
    // is stored either way, and without regard to the class.
    if (kind >= 0)
        SetChosenKind(m_class, kind);
    SetAssumedForAll(GetDlgItemAs<QCheckBox>(kAssumeForAll)->isChecked());
    EndDialog(IDOK);
}

// The component is borrowed for the length of one DoModal and cleared afterwards, so no pointer to
// it outlives the question. The caller finds the button's result in m_result.
void CDXFCompTypeDlg::AskKind(int32_t kindClass, CCompObj& component)
{
    m_class = kindClass;
    m_component = &component;
    m_result = DoModal();
    m_component = nullptr;
}

// Cancelling the file prompt or the options returns before ImportDxfModel is called, so the
// document is not touched.
void OnImportDxf(CFernixDoc& doc)
{
    const QString path = GetAppFacade().PromptOpenFileName(LoadString(IDS_DXF_FILES_FILTER), QString(),
                                                           LoadString(IDS_IMPORT_DXF_FILE));
    if (path.isEmpty())
        return;
    CDXFOptionsDlg options;
    if (options.DoModal() != IDOK)
        return;
    // Only constructed here; it appears when AskKind is called on it.
    CDXFCompTypeDlg kinds(&doc, GetWindowHost().GetMainFrame());
    ImportDxfModel(doc, path, options.m_method, kinds);
}
