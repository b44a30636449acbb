// The document's modal dialogs on the current object or the document (local axes, enclosure,
// room settings, optimisation parameters, clone) and its modeless tool windows.
#include "document/FernixDoc.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/DocToolWindows.h"
#include "document/GlobalSettings.h"
#include "document/ObjectServices.h"
#include "document/RefPoints.h"
#include "foundation/AppFacade.h"
#include "model/services/UiOperations.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/GroupObj.h"
#include "platform/CommandIds.h"

#include <QtCore/QObject>

#include <utility>

namespace {

constexpr uint32_t kHintMeasureClosed = 0x4;
constexpr uint32_t kHintGlobalSettingsApplied = 0x11081;

struct TToolCommand
{
    uint32_t id;
    EDocTool tool;
    EUiOperation create;
};

constexpr TToolCommand kToolCommands[] = {
    {ID_MEASURE_DISTANCE, EDocTool::kMeasure, EUiOperation::CreateMeasureDlg},
    {ID_MEASURE_DISTANCE_TOOLKIT, EDocTool::kDistanceToolkit, EUiOperation::CreateDistanceToolkitDlg},
    {ID_MEASURE_SET_REFERENCE_POINT, EDocTool::kReferencePoint, EUiOperation::CreateRefPointDlg},
    {ID_RESISTOR_CONVERSION, EDocTool::kResistorConversion, EUiOperation::CreateResistorConversionDlg},
    {ID_ROOM_MODEL_CHECK, EDocTool::kModelCheck, EUiOperation::CreateModelCheckWnd},
    {ID_ROOM_GLOBAL_CONDITIONS, EDocTool::kGlobalConditions, EUiOperation::CreateGlobalSettingsSheet},
};

const TToolCommand* FindToolCommand(uint32_t id)
{
    for (const TToolCommand& c : kToolCommands)
        if (c.id == id)
            return &c;
    return nullptr;
}

const TToolCommand& ToolCommandOf(EDocTool tool)
{
    for (const TToolCommand& c : kToolCommands)
        if (c.tool == tool)
            return c;
    return kToolCommands[0];
}

TUiArgs DocArgs(CFernixDoc& doc, CObject* related = nullptr)
{
    TUiArgs args;
    args.doc = &doc;
    args.related = related;
    return args;
}

} // namespace

// ---- Modal dialogs --------------------------------------------------------------------------------

bool CFernixDoc::CanTransformLocalTriad() const
{
    const CNodeObj* node = GetCurrentNode();
    if (!node || !CUiOperations::IsHandled(*this, EUiOperation::EditLocalAxes))
        return false;
    if (const CCompObj* comp = node->AsCompObj())
        return comp->GetShapeIndex() == kShapeBox;
    const IDocObjectServices* services = TDocObjectServicesSlot::Get();
    return services && services->HasLocalTriad(*node);
}

void CFernixDoc::OnTransformLocalTriad()
{
    CDocEditScope change(*this);
    if (CUiOperations::Invoke(*this, EUiOperation::EditLocalAxes, DocArgs(*this)).code == 1)
        change.Commit();
}

void CFernixDoc::OnEnclosureProperties()
{
    CGroupObj* root = GetPackageRoot();
    if (!root)
        return;
    // An undoable change of the document whatever the current object: an edit without a step of
    // its own would be taken back by the Undo of the step before it.
    CDocEditScope change(*this, 1);
    if (!root->EditProps(this, nullptr))
        return;
    change.Notify(kHintAfterPropsDialog);
    change.Commit();
}

void CFernixDoc::OnRoomSettings()
{
    // Both trees: the room's floor and ceiling are rebuilt in the package tree whatever the mode.
    CDocEditScope change(*this, 1);
    if (CUiOperations::Invoke(*this, EUiOperation::EditRoomSettings, DocArgs(*this, m_roomSettings.get())).code != 1)
        return;
    change.Notify(kHintAfterPropsDialog);
    change.Commit();
}

void CFernixDoc::OnOptimizationParameters()
{
    // A session that changed the parameters is one step: the snapshots hold them, so without a
    // step the Undo of an earlier edit would take the session's work back.
    CDocEditScope change(*this, 1);
    if (CUiOperations::Invoke(*this, EUiOperation::EditOptimizationParameters, DocArgs(*this, GetCmdParametersLib()))
            .code == 1)
        change.Commit();
}

void CFernixDoc::OnClone()
{
    if (!CanClone())
        return;
    // The dialog places the copies and makes the current object; the step is kept on OK.
    CDocEditScope change(*this);
    if (CUiOperations::Invoke(*this, EUiOperation::EditClone, DocArgs(*this, GetCurrentNode())).code == 1)
        change.Commit();
}

// ---- Tool windows ---------------------------------------------------------------------------------

bool CFernixDoc::CanOpenToolWindow(uint32_t id) const
{
    const TToolCommand* command = FindToolCommand(id);
    if (!command)
        return false;
    // An open window is always brought to the front.
    if (m_tools->IsOpen(command->tool))
        return true;
    if (!CUiOperations::IsHandled(*this, command->create))
        return false;
    // The sheet holds the editing state itself: it opens only when nothing else holds it.
    if (command->tool == EDocTool::kGlobalConditions)
        return CanStartEdit();
    if (command->tool == EDocTool::kResistorConversion) {
        const CNodeObj* node = GetCurrentNode();
        return node && node->AsGroupObj() && !node->HasFlags(0x5080);
    }
    return true;
}

bool CFernixDoc::IsToolWindowOpen(uint32_t id) const
{
    const TToolCommand* command = FindToolCommand(id);
    return command && m_tools->IsOpen(command->tool);
}

QObject* CFernixDoc::GetToolWindow(EDocTool tool) const
{
    return m_tools->Get(tool);
}

void CFernixDoc::OnToolWindowCommand(uint32_t id)
{
    const TToolCommand* command = FindToolCommand(id);
    if (!command)
        return;
    // The check sees the radiation switches the model's sizes call for.
    if (command->tool == EDocTool::kModelCheck)
        UpdateEmissivities();
    ShowToolWindow(command->tool);
}

void CFernixDoc::ShowToolWindow(EDocTool tool)
{
    const bool sheet = tool == EDocTool::kGlobalConditions;
    const int32_t page = sheet ? std::exchange(GlobalSettingsSheetStartPage(), -1) : -1;
    if (QObject* open = m_tools->Get(tool)) {
        TUiArgs args = DocArgs(*this);
        args.window = open;
        args.page = page;
        CUiOperations::Invoke(*this, EUiOperation::ActivateWindow, args);
        return;
    }
    const TToolCommand& command = ToolCommandOf(tool);
    const bool holdsEditing = sheet || tool == EDocTool::kResistorConversion;
    if (sheet)
        m_globalConditionsEdit = std::make_unique<CDocEditScope>(*this, 1, EEditRollback::kSnapshot);
    if (holdsEditing)
        SetEditInProgress(true);
    TUiArgs args = DocArgs(*this, sheet ? static_cast<CObject*>(m_globalSettings.get()) : GetCurrentNode());
    args.page = page;
    QObject* window = CUiOperations::Invoke(*this, command.create, args).dialog;
    if (!window) {
        // Nothing opened: nothing is held.
        m_globalConditionsEdit.reset();
        if (holdsEditing)
            SetEditInProgress(false);
        return;
    }
    m_tools->Adopt(tool, window);
}

void CFernixDoc::CloseToolWindow(EDocTool tool)
{
    m_tools->Close(tool);
}

void CFernixDoc::CloseMeasureDlg()
{
    CloseToolWindow(EDocTool::kMeasure);
}

void CFernixDoc::CloseResistorDlg()
{
    CloseToolWindow(EDocTool::kResistorConversion);
}

void CFernixDoc::OnToolWindowClosed(EDocTool tool)
{
    switch (tool) {
    case EDocTool::kMeasure:
        if (m_refPoints)
            m_refPoints->ResetMeasure();
        GetUpdateListeners().NotifyAll(&IUpdateListener::OnDocUpdate, static_cast<const void*>(nullptr),
                                       kHintMeasureClosed, uint32_t{0}, static_cast<CObject*>(nullptr));
        break;
    case EDocTool::kResistorConversion:
        SetEditInProgress(false);
        break;
    case EDocTool::kGlobalConditions: {
        // The sheet has written its values into the global settings before it went.
        std::unique_ptr<CDocEditScope> change = std::move(m_globalConditionsEdit);
        SetEditInProgress(false);
        // The views draw the sun where the settings now put it.
        if (m_globalSettings)
            m_globalSettings->UpdateSolarDirection();
        // A sheet cancelled, or closed with nothing changed, leaves no undo step and the
        // project unmodified.
        if (change)
            change->CommitIfChanged();
        else
            SetModifiedFlag(true);
        m_services.Log().NotifyUpdate(nullptr, kHintGlobalSettingsApplied, 0, nullptr);
        break;
    }
    default: break;
    }
}
