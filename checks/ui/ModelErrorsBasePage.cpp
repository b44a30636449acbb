/*
 * Holds what the pages of the Model Check dialog share: the document, its findings store and the
 * jump from a finding to its object. The base Refresh only applies the settings, so a page with a
 * list overrides it and fills its controls after that call succeeds.
 */
#include "checks/ui/ModelErrorsBasePage.h"

#include "checks/ModelErrorSettings.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeTree.h"
#include "platform/CommandIds.h"

CModelErrorsBasePage::CModelErrorsBasePage(CFernixDoc& doc) : m_doc(doc), m_pStore(GetModelErrorSettings(&doc)) {}

bool CModelErrorsBasePage::Refresh()
{
    return ApplySettings();
}

bool CModelErrorsBasePage::ApplySettings()
{
    return true;
}

bool CModelErrorsBasePage::OnInitDialog()
{
    return CDlgPanelBase::OnInitDialog();
}

CNodeObj* CModelErrorsBasePage::FindBelowCurrent(const QString& path) const
{
    CGroupObj* container = m_doc.GetCurrentContainer();
    return container && !path.isEmpty() ? FindNodeByPath(container, path) : nullptr;
}

void CModelErrorsBasePage::GoToObject(const QString& path, bool skipInBoard)
{
    CNodeObj* node = FindBelowCurrent(path);
    if (!node)
        return;
    CNodeObj* parametric = nullptr;
    bool inBoard = false;
    // The walk runs up to the root without stopping early: the first parametric object met is the
    // nearest one and is kept, while a board may sit at any level above it, even above that
    // object.
    for (CNodeObj* n = node; n; n = n->GetParent()) {
        if (!parametric && n->AsParametricObj())
            parametric = n;
        inBoard = inBoard || n->AsNewPcbObj();
    }
    if (parametric)
        m_doc.SetCurrentNode(parametric, true, true, true);
    else
        m_doc.SelectNodeByPath(path);
    if (!(skipInBoard && inBoard))
        GetAppFacade().PostMainWindowCommand(ID_OBJECT_PROPERTIES);
}

CModelErrorsDummyPage::CModelErrorsDummyPage(CFernixDoc& doc, uint32_t category)
    : CModelErrorsBasePage(doc), m_category(category)
{
}

void CModelErrorsDummyPage::BuildTemplate(CDlgBuilder& b)
{
    b.BeginGroup(IDC_STATIC, QString());
    b.Label(IDC_STATIC, QStringLiteral("Please select a subcategory"));
    b.Stretch();
    b.EndGroup();
}

bool CModelErrorsDummyPage::Refresh()
{
    update();
    return true;
}
