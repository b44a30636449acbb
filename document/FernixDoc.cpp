#include "document/FernixDoc.h"
#include "document/ObjectServices.h"
#include "platform/StringIds.h"

#include "document/DocEditScope.h"
#include "document/DocHints.h"
#include "document/DocClipboard.h"
#include "document/DocEditScope.h"
#include "document/DocHistory.h"
#include "document/DocToolWindows.h"
#include "document/DocManipulator.h"
#include "document/DocViewState.h"
#include "document/DocMembers.h"
#include "document/DocMonitorData.h"
#include "document/DocProperties.h"
#include "document/GlobalSettings.h"
#include "document/GridEditingTarget.h"
#include "document/ProjectSettings.h"
#include "document/RefPoints.h"
#include "document/SolverSettings.h"
#include "document/GridPipeline.h"
#include "document/LoadTimeUpdaters.h"
#include "document/PreprocModelData.h"
#include "document/UndoStore.h"
#include "foundation/AppFacade.h"
#include "foundation/Paths.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/tree/GroupObj.h"
#include "model/kinds/ModelProps.h"
#include "model/tree/NodeTree.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"
#include "model/kinds/Props_EWP.h"
#include "platform/MemFileEx.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>

FX_IMPLEMENT_DYNAMIC(CFernixDoc, CObject)

namespace {

} // namespace

CFernixDoc::CFernixDoc() : CFernixDoc(GetAppFacade().Services()) {}

TModelServices ServicesOf(const CObject* document)
{
    if (const auto* doc = dynamic_cast<const CFernixDoc*>(document))
        return doc->Services();
    return GetAppFacade().Services();
}

CFernixDoc::CFernixDoc(const TModelServices& services)
    : m_services(services),
      m_currentModelData(CreatePreprocModelData(*this)),
      m_packageModelData(CreatePreprocModelData(*this)),
      m_gridPipeline(CreateGridPipeline(*this)),
      m_viewState(std::make_unique<CDocViewState>(*this)),
      m_undo(std::make_unique<CUndoStore>()),
      m_snapshotMemory(std::make_unique<CMemFileEx>(kSnapshotGrowth)),
      m_tools(std::make_unique<CDocToolWindows>([this](EDocTool tool) { OnToolWindowClosed(tool); }))
{
    m_batchStack.reserve(kMaxBatchDepth);
    // The pipeline exists before the slot is initialised, so the slot is filled here.
    m_gridEditing = FindGridEditingTarget(*m_gridPipeline);
    m_lastAutosave = GetAppFacade().GetTickCount();
    m_services.Log().GetIdleListeners().Add(this);
    IProgramInstallation& program = m_services.Installation();
    // Without a private folder the undo store stays closed and edits make no steps.
    m_undo->Open(program.GetPrivateTempDir(), QString::fromLatin1(kOlderUndoFile), QString::fromLatin1(kNewerUndoFile));
    m_programVersion = program.GetProgramVersion();
    m_fileVersion = m_programVersion;
}

CFernixDoc::~CFernixDoc()
{
    m_services.Log().GetIdleListeners().Remove(this);
    DeleteContents();
    m_undo->Close();
}

void CFernixDoc::DeleteContents()
{
    AbandonInteractiveEdit();
    // The tool windows show objects of the trees about to go; the sheet's change goes with them.
    m_tools->DestroyAll();
    m_globalConditionsEdit.reset();
    SetEditInProgress(false);
    m_ready = false;
    m_batchStack.clear();
    m_gridPipeline->InvalidateAll();
    // No record may outlive the trees deleted below.
    m_currentModelData->Build(nullptr);
    m_packageModelData->Build(nullptr);
    ResetUndoStore();
    SetManipulating(false);
    DeleteMembers();
    m_pathName.clear();
    m_baseName.clear();
    m_elementsDisplay = false;
    CDocFacade::SetCurrentNode(nullptr);
    m_currentTreeKind = kTreeNone;
    SetCurrentContainer(nullptr);
    m_rememberedContainer = nullptr;
    m_selectionAnchor = nullptr;
}

void CFernixDoc::DeleteMembers()
{
    DeleteRoots();
    m_pcbComps.reset();
    m_globalSettings.reset();
    m_projectSettings.reset();
    m_solverSettings.reset();
    m_docProperties.reset();
    m_roomSettings.reset();
    m_monitorData.reset();
    m_history.reset();
    m_refPoints.reset();
    m_modelErrorSettings.reset();
    m_cmdParameters.reset();
    m_optCenter.reset();
    m_parametrizationCenter.reset();
}

void CFernixDoc::DeleteRoots()
{
    // The pointers into the trees go before the trees, so nothing points into freed nodes.
    CDocFacade::SetCurrentNode(nullptr);
    SetCurrentContainer(nullptr);
    m_rememberedContainer = nullptr;
    m_selectionAnchor = nullptr;
    m_copiedNode = nullptr;
    SetPackageRootOwned(nullptr);
    SetComponentsRootOwned(nullptr);
}

// The document holds its trees by counted references like every other holder: a value bound to a
// node of the other tree (or to a root) keeps it alive instead of having it freed twice.
void CFernixDoc::SetPackageRootOwned(CGroupObj* root)
{
    const fx::RefPtr<CGroupObj> old = std::exchange(m_packageRootRef, fx::RefPtr<CGroupObj>(root));
    SetPackageRoot(root);
}

void CFernixDoc::SetComponentsRootOwned(CGroupObj* root)
{
    const fx::RefPtr<CGroupObj> old = std::exchange(m_componentsRootRef, fx::RefPtr<CGroupObj>(root));
    SetComponentsRoot(root);
}

void CFernixDoc::SetGlobalSettings(CGlobalSettings* settings)
{
    if (settings != m_globalSettings.get())
        m_globalSettings.reset(settings);
}

void CFernixDoc::SetProjectSettings(CProjectSettings* settings)
{
    if (settings != m_projectSettings.get())
        m_projectSettings.reset(settings);
}

void CFernixDoc::SetSolverSettings(CSolverSettings* settings)
{
    if (settings != m_solverSettings.get())
        m_solverSettings.reset(settings);
}

void CFernixDoc::SetRoomSettings(CObject* settings)
{
    if (settings != m_roomSettings.get())
        m_roomSettings.reset(settings);
}

void CFernixDoc::SetMonitorData(CObject* data)
{
    if (data != m_monitorData.get())
        m_monitorData.reset(data);
}

CObject* CFernixDoc::GetOptCenter()
{
    if (!m_optCenter)
        m_optCenter.reset(CreateDocMember("COptCenter", this));
    return m_optCenter.get();
}

CObject* CFernixDoc::GetCmdParametersLib()
{
    if (!m_cmdParameters)
        m_cmdParameters.reset(CreateDocMember("CCmdParametersLib", this));
    return m_cmdParameters.get();
}

CObject* CFernixDoc::GetParametrizationCenter()
{
    if (!m_parametrizationCenter)
        m_parametrizationCenter.reset(CreateDocMember("CParametrizationCenter", this));
    return m_parametrizationCenter.get();
}

CObject* CFernixDoc::GetPcbCompsContainer()
{
    if (!m_pcbComps)
        m_pcbComps.reset(CreateDocMember("CPcbCompsContainer", this));
    return m_pcbComps.get();
}

void CFernixDoc::CreateDefaultContents()
{
    DeleteMembers();
    auto* package = new CPackageObj;
    package->CreateRoom(m_services.Profile().GetDefaultRoomSize());
    SetPackageRootOwned(package);
    auto* components = new CContainerObj;
    components->SetName(LoadString(IDS_PROJECT_OBJECTS));
    SetComponentsRootOwned(components);
    m_globalSettings = std::make_unique<CGlobalSettings>(this);
    m_projectSettings = std::make_unique<CProjectSettings>(this);
    m_solverSettings = std::make_unique<CSolverSettings>(this);
    CreateMissingMembers();
    m_mode = kModePackage;
    CDocFacade::SetCurrentNode(nullptr);
    m_currentTreeKind = kTreeNone;
    SetCurrentContainer(GetPackageRoot());
    m_selectionAnchor = nullptr;
}

void CFernixDoc::CreateMissingMembers()
{
    if (!m_history) {
        m_history = std::make_unique<CDocHistory>(this);
        m_history->Reset(m_services.Profile().GetDefaultRoomSize(), std::nullopt); // the default tile
    }
    if (!m_docProperties)
        m_docProperties = std::make_unique<CDocProperties>(this);
    if (!m_refPoints)
        m_refPoints = std::make_unique<CRefPoints>(this);
    // Classes of the subsystems above: none when the program does not link them.
    const std::pair<std::unique_ptr<CObject>*, const char*> byName[] = {
        {&m_pcbComps, "CPcbCompsContainer"},       {&m_monitorData, kMonitorDataClassName},
        {&m_roomSettings, "CRoomSettings"},         {&m_modelErrorSettings, "CModelErrorSettings"},
        {&m_cmdParameters, "CCmdParametersLib"},   {&m_optCenter, "COptCenter"},
        {&m_parametrizationCenter, "CParametrizationCenter"},
    };
    for (const auto& [member, className] : byName)
        if (!*member)
            member->reset(CreateDocMember(className, this));
}

void CFernixDoc::InitNewDocument()
{
    DeleteContents();
    m_baseName = LoadString(IDS_UNTITLED);
    SetTitle(m_baseName);
    m_pathName = QDir::currentPath() + u'/' + m_baseName + m_services.Installation().GetDocExtension();
    SetBuildingNewDocument(true);
    CreateDefaultContents();
    SetBuildingNewDocument(false);
    SetCurrentNode(GetPackageRoot());
    ModifyFlagsRecursive(GetPackageRoot(), kNodeCurrent, 0);
    SetCurrentContainer(GetPackageRoot());
    // A new project has no file: the version of the one opened before must not pick updaters
    // for it (the room sides' pressures would be shifted by the ambient pressure).
    m_fileVersion = m_programVersion;
    UpgradeLoadedModel();
    // A wall patch that a new room's side turns into loses heat to the ambient air.
    if (CPackageObj* package = GetPackage()) {
        if (CEnclosureObj* enclosure = package->GetEnclosure()) {
            for (int face = 0; face < 6; ++face) {
                CESideObj* side = enclosure->GetSide(face / 2, face % 2);
                if (auto* wall = side ? dynamic_cast<CProps_EWP*>(side->FindStoredProps(kKindEWP)) : nullptr)
                    wall->SetPatchType(CProps_EWP::kHeatTransferCoefficient);
            }
        }
    }
    // The room settings fitted to the package with a raised floor of 0.3048 m: the data-centre
    // floor and ceiling objects.
    if (IDocObjectServices* services = TDocObjectServicesSlot::Get())
        services->ApplyNewDocumentRoom(*this);
    NotifyUpdate(nullptr, kHintAfterPropsDialog);
    SetModifiedFlag(false);
}

void CFernixDoc::UpgradeLoadedModel()
{
    ResetModelData();
    TLoadTimeUpgradeContext context;
    context.componentsRoot = GetComponentsRoot();
    context.packageRoot = GetPackageRoot();
    if (m_globalSettings) {
        context.ambientPressure = m_globalSettings->m_dRefPressure;
        context.fluidDensity = m_globalSettings->GetFluidDensity();
    }
    context.doc = this;
    context.rebuildImportedObjects = [this](CNodeObj* root) { RebuildImportedGeometry(root); };
    bool converted = false;
    context.convertToComplexObject = [this, &converted](CNodeObj* node) {
        SetCurrentNode(node, true, true, true);
        OnConvertToComplexObject();
        converted = true;
    };
    // One broadcast carries 0x20 with whatever the updaters raised.
    CDocUpdateBatch batch(this);
    CLoadTimeUpgrade(context).Run(m_fileVersion);
    // The file's old objects cannot come back: the conversions are no steps to undo.
    if (converted)
        ResetUndoStore();
    m_backupPending = true;
    m_ready = true;
    m_editorLock = false;
    NotifyUpdate(nullptr, kHintDocReplaced);
    batch.Send();
}

void CFernixDoc::SetPathName(const QString& path, bool addToRecent)
{
    m_folder = path.left(FindFileNamePart(path));
    QString name = path.mid(m_folder.size());
    // The spelling on disk wins, so the title and the folder match the file the user sees.
    const QFileInfo info(path);
    if (info.exists())
        name = info.fileName();
    const qsizetype ext = FindExtensionPart(name);
    m_baseName = name.left(ext);
    m_pathName = m_folder + name;
    SetTitle(m_baseName);
    if (addToRecent)
        GetAppFacade().AddToRecentFileList(m_pathName);
}

void CFernixDoc::SetCurrentNode(CNodeObj* node)
{
    CDocFacade::SetCurrentNode(node);
    m_currentTreeKind = GetTreeKind(node);
}

std::optional<TDocGlobalValues> CFernixDoc::GetGlobalValues() const
{
    if (!m_globalSettings)
        return std::nullopt;
    TDocGlobalValues values;
    values.ambientTemperature = m_globalSettings->m_dRefTemperature;
    values.ambientPressure = m_globalSettings->m_dRefPressure;
    values.kinematicViscosity = m_globalSettings->GetKinematicViscosity();
    values.fluidConductivity = m_globalSettings->GetFluidConductivity();
    values.fluidDensity = m_globalSettings->GetFluidDensity();
    // Slot: the turbulence-intensity form, once the global settings name it.
    return values;
}

bool CFernixDoc::IsTransient() const
{
    return m_solverSettings && m_solverSettings->IsTransient();
}

std::optional<double> CFernixDoc::GetMinObjectSize() const
{
    if (!m_projectSettings)
        return std::nullopt;
    return m_projectSettings->GetMinObjectSize();
}

double CFernixDoc::GetDefaultHtcRefTemperature() const
{
    const double ambient = m_globalSettings ? m_globalSettings->m_dRefTemperature : 293.15;
    return std::max(0.0, ambient - 1.0);
}

double CFernixDoc::GetConvergencePrecision() const
{
    return m_solverSettings ? m_solverSettings->m_dConvergencePrecision : CSolverSettings::kDefaultPrecision;
}

CFernixDoc* GetActiveFernixDoc()
{
    return dynamic_cast<CFernixDoc*>(CDocFacade::GetActive());
}
