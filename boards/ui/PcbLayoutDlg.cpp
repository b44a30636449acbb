#include "boards/ui/PcbLayoutDlg.h"

#include "boards/PcbObj.h"
#include "boards/ui/PcbComponentsPage.h"
#include "boards/ui/PcbGeomPage.h"
#include "boards/ui/PcbPropsPage.h"
#include "boards/ui/PcbReportPage.h"
#include "dialogs/DocEditWrite.h"
#include "dialogs/PropDialogRegistry.h"
#include "document/DocEditScope.h"
#include "document/FernixDoc.h"
#include "model/tree/NodeTree.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <exception>
#include <memory>

CPcbLayoutDlg::CPcbLayoutDlg(CPcbObj* object, CFernixDoc* doc, QWidget* parent)
    : CPropertySheet(LoadString(IDS_PCB_LAYOUT), parent), m_object(object), m_doc(doc)
{
    m_openingName = object->GetName();
    m_openingLayout = object->HoldLayout();
    m_workingLayout = CloneLayoutRef(m_openingLayout.Get());
    AddPage(new CPcbGeomPage(*this));
    AddPage(new CPcbPropsPage(*this));
    AddPage(new CPcbComponentsPage(GetWorkingLayout(), doc));
    AddPage(new CPcbReportPage(*this));
    MapCommand(kApply, [this] { OnApply(); });
}

CPcbLayoutDlg::~CPcbLayoutDlg()
{
    m_modalChange.reset();
    // The pages point into the working layout: they go while it is still held.
    for (int i = GetPageCount() - 1; i >= 0; --i)
        delete GetPage(i);
    if (m_bInstalled && m_result == kNoResult)
        RestoreOpening();
}

CPcbLayout& CPcbLayoutDlg::GetWorkingLayout() const
{
    return static_cast<CPcbLayout&>(*m_workingLayout);
}

int CPcbLayoutDlg::DoModal()
{
    // Both trees: the placement page may change the project's components, which boards of
    // either place.
    if (m_doc)
        m_modalChange = std::make_unique<CDocEditScope>(*m_doc, 1);
    InstallWorkingLayout();
    const int result = CPropertySheet::DoModal();
    m_modalChange.reset(); // kept at OK, dropped otherwise
    return result;
}

void CPcbLayoutDlg::InstallWorkingLayout()
{
    // Equal values: the children still stem from the opening layout until the first Apply.
    m_object->SetLayout(m_workingLayout.Get());
    m_bInstalled = true;
}

bool CPcbLayoutDlg::CreateModeless()
{
    m_bModeless = true;
    InstallWorkingLayout();
    if (!CreateWindowModeless()) {
        m_bModeless = false;
        return false;
    }
    return true;
}

void CPcbLayoutDlg::RestoreOpening()
{
    m_object->SetName(m_openingName);
    m_object->SetLayout(m_openingLayout.Get());
}

void CPcbLayoutDlg::CarryFlagsDown()
{
    // The new children are shown as their board is: hidden with it, part of the current object
    // while it is current.
    const uint32_t shown = m_object->GetFlags() & (kNodeHidden | kNodeCurrent);
    if (m_doc && shown)
        ModifyFlagsRecursive(m_object.Get(), shown, 0);
}

bool CPcbLayoutDlg::RebuildObject()
{
    const auto rebuild = [this] {
        m_object->Rebuild();
        CarryFlagsDown();
    };
    if (!m_doc) {
        rebuild();
        return true;
    }
    if (WriteAsOneEdit(*m_doc, rebuild, kHintRebuilt))
        return true;
    // The model was put back by replacing its objects: this sheet's board is no longer in it.
    End(kResultCancel);
    return false;
}

bool CPcbLayoutDlg::ApplyPages()
{
    if (!CPropertySheet::ApplyPages() || !RebuildObject())
        return false;
    m_bApplied = true;
    return true;
}

void CPcbLayoutDlg::OnApply()
{
    if (!ReadAndApplyPages() || !m_doc)
        return;
    // What was applied is a step of its own: Cancel, which drops the change it ends, can no
    // longer lose it without trace.
    if (m_bModeless) {
        m_doc->CommitInteractiveEdit(this);
    } else if (m_modalChange) {
        m_modalChange->Commit();
        m_modalChange = std::make_unique<CDocEditScope>(*m_doc, 1);
    }
}

void CPcbLayoutDlg::OnOK()
{
    if (ReadAndApplyPages())
        End(kResultOk);
}

void CPcbLayoutDlg::OnCancel()
{
    RestoreOpening();
    if (m_doc && m_bApplied) {
        // The take-back follows the Apply's step and keeps none of its own.
        try {
            CDocEditScope write(*m_doc);
            m_object->Rebuild();
            CarryFlagsDown();
            write.Notify(kHintRebuilt);
            write.CommitWithoutStep();
        } catch (const std::exception& e) {
            ShowModelWriteError(WriteFailureReason(e), false);
        }
    } else {
        // Nothing applied: the children are the opening layout's already, but components the
        // placement page edited in the project may have changed under them.
        m_object->Rebuild();
        CarryFlagsDown();
        if (m_doc)
            m_doc->NotifyUpdate(nullptr, kHintRebuilt);
    }
    End(kResultCancel);
}

void CPcbLayoutDlg::End(EResult result)
{
    m_result = result;
    if (m_bModeless) {
        DestroyWindow(); // the interactive edit ends after the window
        return;
    }
    if (m_modalChange && result == kResultOk)
        m_modalChange->Commit();
    m_modalChange.reset();
    EndDialog(result == kResultOk ? IDOK : IDCANCEL);
}

void CPcbLayoutDlg::PostNcDestroy()
{
    if (!m_bModeless)
        return;
    if (m_doc)
        m_doc->EndInteractiveEdit(m_result != kResultCancel);
    deleteLater();
}

void RegisterPcbLayoutDlg()
{
    fx::RegisterNodeDialogOperations(
        CPcbObj::GetThisClass(),
        [](CObject& target, const TUiArgs& args) {
            TUiResult result;
            auto* board = static_cast<CPcbObj*>(&target);
            if (!board->GetPcbLayout())
                return result; // a damaged board without its layout has nothing to edit
            CPcbLayoutDlg sheet(board, fx::DocOfUiArgs(args), args.parent);
            result.code = sheet.DoModal() == IDOK ? 1 : 0;
            return result;
        },
        [](CObject& target, const TUiArgs& args) {
            TUiResult result;
            auto* board = static_cast<CPcbObj*>(&target);
            if (!board->GetPcbLayout())
                return result;
            auto sheet = std::make_unique<CPcbLayoutDlg>(board, fx::DocOfUiArgs(args), args.parent);
            if (!sheet->CreateModeless())
                return result; // the sheet goes, giving the board back
            result.code = 1;
            result.dialog = sheet.release(); // it deletes itself when its window is destroyed
            return result;
        });
}
