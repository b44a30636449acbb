/*
 * Implements a recording property dialog for a block's initial temperature and the fixture that
 * sets up a document around it. Opening the dialog loads the temperature from the model, data
 * exchange moves it between the field and a kelvin member, and ApplyToModel writes it back, each
 * protocol call being logged for the tests. Static switches make it refuse or fail, and a static
 * instance count lets the fixture detect a dialog that was never deleted.
 */
#include "PropDlgTestSupport.h"

#include "dialogs/PropDialogRegistry.h"
#include "document/UndoStore.h"
#include "foundation/UnitsTable.h"
#include "foundation/ui/DataExchange.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/kinds/ObjKinds.h"
#include "model/kinds/PropHandles.h"
#include "model/kinds/Props_SBL.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeFrame.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/PackageObj.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>

#include <stdexcept>

namespace fxtest {

namespace {

// Gives -1 for null properties or when there is no such property, a value that no test sets as a
// temperature.
double InitialTemperature(CModelProps* props)
{
    fx::RefPtr<IScalarProp> handle;
    return props && props->GetInitialTemperatureProp(handle) ? handle->GetValue() : -1;
}

// Does nothing when the property is missing; a test then notices by reading -1.
void SetInitialTemperature(CModelProps* props, double kelvin)
{
    fx::RefPtr<IScalarProp> handle;
    if (props && props->GetInitialTemperatureProp(handle))
        handle->SetValue(kelvin);
}

} // namespace

// Holds a counted reference to the properties, and leaves the node argument unused.
CTestPropDlg::CTestPropDlg(CProps_SBL* props, CNodeObj*, CFernixDoc* doc, QWidget* parent)
    : CPropDlgBase(kTemplateId, doc, parent), m_props(props)
{
    ++s_instances;
}

CTestPropDlg::~CTestPropDlg()
{
    --s_instances;
}

void CTestPropDlg::BuildTemplate(CDlgBuilder& b)
{
    b.BeginRow();
    // The unit label fills in the %s once it is attached in OnInitDialog.
    b.Label(kTemperatureLabel, QStringLiteral("&Temperature (%s)"));
    b.Edit(kTemperature);
    b.EndRow();
    b.BeginRow();
    b.Button(kApply, QStringLiteral("&Apply"));
    b.Button(kUnits, QStringLiteral("&Units..."));
    b.EndRow();
    b.StandardButtons(false);
}

bool CTestPropDlg::OnInitDialog()
{
    m_label.Attach(this, kTemperatureLabel, CUnitsTable::qTemperature, m_pUnitsTable, this);
    m_label.UpdateUnitText();
    return CPropDlgBase::OnInitDialog();
}

void CTestPropDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_UnitValue(dx, kTemperature, m_temperature, m_pUnitsTable, CUnitsTable::qTemperature);
}

bool CTestPropDlg::Validate()
{
    // Logged before the answer, so refused attempts are counted too.
    calls.push_back("Validate");
    return !s_refuse;
}

void CTestPropDlg::LoadFromModel()
{
    calls.push_back("LoadFromModel");
    m_temperature = InitialTemperature(m_props.Get());
}

void CTestPropDlg::ApplyToModel()
{
    calls.push_back("ApplyToModel");
    // The write comes before the throw on purpose: a failure must leave a changed model behind for
    // the rollback to have something to restore.
    SetInitialTemperature(m_props.Get(), m_temperature);
    if (s_failWrite)
        throw std::runtime_error("the disk is full");
}

void CTestPropDlg::RevertModel()
{
    // Restores nothing itself, so a model that is back to its old values was not put right by this
    // override.
    calls.push_back("RevertModel");
}

void CTestPropDlg::EndEdit(bool committed)
{
    // Recorded before the base class acts, so the entry exists whatever ending the edit sets off.
    endEdits.push_back(committed);
    CPropDlgBase::EndEdit(committed);
}

PropDialogFixture::PropDialogFixture()
{
    // Statics outlive a test, so a switch left on by a failed one is cleared here.
    CTestPropDlg::s_refuse = false;
    CTestPropDlg::s_failWrite = false;
    app.SetUndoDepth(100);
    CDocFacade::SetActive(&doc);
    doc.InitNewDocument();
    CGroupObj* room = doc.GetPackage()->GetInterior();
    for (int i = 0; i < 3; ++i) {
        fx::RefPtr<CCompObj> block = CreateCompObj(kKindSBL, kShapeBox);
        block->SetName(QStringLiteral("Block%1").arg(i + 1));
        block->SetSize(0.1, 0.1, 0.1);
        NodeFrame frame;
        // Places the blocks at x = 0, 0.2 and 0.4; being 0.1 wide, they do not touch.
        frame.translation = {0.2 * i, 0, 0};
        block->SetFrame(frame);
        room->AddChild(block);
    }
    for (int i = 0; i < 3; ++i)
        SetTemperature(i, 300 + i);
    doc.SetModifiedFlag(false);
    doc.ResetUndoStore();
    RegisterPropDialog<CProps_SBL, CTestPropDlg>();
    // Added last, so nothing from the setup is counted.
    doc.GetUpdateListeners().Add(&hints);
}

// The counter is removed while the document still exists. Contents and pending deletions go next,
// and the instance count is checked last, once no dialog should remain.
PropDialogFixture::~PropDialogFixture()
{
    doc.GetUpdateListeners().Remove(&hints);
    doc.DeleteContents(); // an open dialog goes first
    FlushDeletes();
    CDocFacade::SetActive(nullptr);
    EXPECT_EQ(CTestPropDlg::s_instances, 0) << "a property dialog was left behind";
}

CCompObj* PropDialogFixture::Block(int index) const
{
    CNodeObj* node = doc.GetPackage()->GetInterior()->GetChildAt(index);
    return node ? node->AsCompObj() : nullptr;
}

double PropDialogFixture::Temperature(int index) const
{
    CCompObj* block = Block(index);
    return block ? InitialTemperature(block->GetProps()) : -1;
}

void PropDialogFixture::SetTemperature(int index, double kelvin)
{
    // Needs a valid index, as the block is not checked for null. The write goes straight to the
    // property, past the dialog protocol.
    SetInitialTemperature(Block(index)->GetProps(), kelvin);
}

CTestPropDlg* PropDialogFixture::OpenDialog() const
{
    // Null when no dialog is open or when it is of another class.
    return dynamic_cast<CTestPropDlg*>(doc.GetPropsDialog());
}

CTestPropDlg* PropDialogFixture::OpenModeless()
{
    // Object Properties works on the current node, so the block has to be selected first.
    doc.SetCurrentNode(Block(0), false, true, false);
    doc.OnObjectProperties();
    return OpenDialog();
}

void PropDialogFixture::FlushDeletes()
{
    // Objects released with deleteLater wait for an event loop, which the tests do not run; this
    // delivers the pending deletions for all receivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int PropDialogFixture::UndoSteps() const
{
    return doc.GetUndoStore().GetPosition();
}

} // namespace fxtest
