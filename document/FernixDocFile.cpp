// The project file of the document: header and preview block, the body in both directions, and
// the file operations around them (open, new, save, the backup copy and the direct reads and
// writes of the solver's end of run).
#include "document/FernixDoc.h"

#include "document/DocHistory.h"
#include "document/DocMembers.h"
#include "document/DocMonitorData.h"
#include "document/DocProperties.h"
#include "document/GlobalSettings.h"
#include "document/GridPipeline.h"
#include "document/LegacyDocumentTarget.h"
#include "document/LegacyRecords.h"
#include "document/ProjectFile.h"
#include "document/ProjectFileServices.h"
#include "document/ProjectSettings.h"
#include "document/RefPoints.h"
#include "document/SolverSettings.h"
#include "document/SupportArchive.h"
#include "foundation/AppFacade.h"
#include "foundation/FileHeader.h"
#include "foundation/UnitsTable.h"
#include "model/tree/GroupObj.h"
#include "model/tree/NodeNotesBlock.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "model/tree/SmBoundaryData.h"
#include "foundation/ArchiveHelpers.h"
#include "platform/Archive.h"
#include "platform/ArchiveFile.h"
#include "platform/Exceptions.h"
#include "platform/SafeSave.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

// A class that nothing derives from: asked for where the member's own class is not linked, it
// refuses every object (bad class, naming the class the file holds) and accepts only null.
class CUnlinkedMember : public CObject
{
    FX_DECLARE_DYNAMIC(CUnlinkedMember)
};
FX_IMPLEMENT_DYNAMIC(CUnlinkedMember, CObject)

namespace {

constexpr int kFileBuffer = 4096;
constexpr uint8_t kMarkerBytes[2] = {0x84, 0x3F};

const CRuntimeClass* MemberClass(const char* className)
{
    const CRuntimeClass* cls = FindDocMemberClass(className);
    return cls ? cls : RUNTIME_CLASS(CUnlinkedMember);
}

// A member object of the named class, or null.
CObject* ReadMember(CArchive& ar, const char* className)
{
    return ar.ReadObject(MemberClass(className));
}

// A tree root: the named class when it is linked, else any group (the file then names a class
// that the reader refuses on its own).
CGroupObj* ReadRoot(CArchive& ar, const char* className)
{
    const CRuntimeClass* cls = FindDocMemberClass(className);
    return static_cast<CGroupObj*>(ar.ReadObject(cls ? cls : RUNTIME_CLASS(CGroupObj)));
}

// A member that every project holds: null in its place is damage, and the refusal names it.
template <class T>
T* Required(T* member, const CArchive& ar, const char* what)
{
    if (!member)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("it holds no %1").arg(QLatin1StringView(what)));
    return member;
}

// A document without properties writes four empty texts.
fx::TPreviewTexts PreviewTexts(const CObject* docProperties)
{
    const auto* properties = dynamic_cast<const CDocProperties*>(docProperties);
    if (!properties)
        return {};
    return {properties->m_strAuthor, properties->m_strCompany, properties->m_strSubject, properties->m_strTitle};
}

} // namespace

// ---- Serialize ------------------------------------------------------------------------------

void CFernixDoc::Serialize(CArchive& ar)
{
    SerializeHeader(ar);
    if (ar.IsLoading())
        LoadBody(ar);
    else
        StoreBody(ar, true);
    m_lastAutosave = GetAppFacade().GetTickCount();
}

void CFernixDoc::SerializeHeader(CArchive& ar)
{
    IProgramInstallation& app = m_services.Installation();
    if (ar.IsStoring()) {
        WriteFileHeader(ar, kProjectFileSignature, app.GetProgramVersionText(), app.GetComponentPaths());
        QString picture;
        if (const QString folder = app.GetPrivateTempFolder(); !folder.isEmpty()) {
            picture = folder + u'/' + QLatin1StringView(fx::kThumbnailFileName);
            QFile::remove(picture); // a picture left from before is not this model's
            if (IProjectThumbnail* thumbnail = TServiceSlot<IProjectThumbnail>::Get())
                thumbnail->SaveViewPicture(*this, picture);
        }
        fx::StorePreviewBlock(ar, picture, PreviewTexts(m_docProperties.get()));
        return;
    }
    m_headerVersion = fx::ReadProjectHeader(ar, ReadLegacyHeaderVersion);
    m_fileVersion = m_headerVersion;
    if (m_headerVersion >= fx::kVersionWithPreview)
        fx::SkipPreviewBlock(ar);
}


// ---- Body -----------------------------------------------------------------------------------

void CFernixDoc::StoreBody(CArchive& ar, bool withNotes)
{
    ar << fx::kProjectBodyVersion;
    m_gridPipeline->GetSolverGrid(false);
    ar.WriteObject(m_pcbComps.get());
    ar.WriteObject(GetComponentsRoot());
    ar.WriteObject(GetPackageRoot());
    ar.WriteObject(m_globalSettings.get());
    ar.WriteObject(m_projectSettings.get());
    ar.WriteObject(m_solverSettings.get());
    ar << m_mode;
    // Only references into the trees just written: anything else would come back as a detached
    // copy that no tree owns.
    const auto inTrees = [&](const CNodeObj* node) -> const CObject* {
        return IsNodeInSubtree(node, GetComponentsRoot()) || IsNodeInSubtree(node, GetPackageRoot()) ? node : nullptr;
    };
    ar.WriteObject(inTrees(GetCurrentContainer()));
    ar.WriteObject(inTrees(m_rememberedContainer));
    ar.WriteObject(inTrees(GetCurrentNode()));
    ar.WriteObject(m_refPoints.get());
    ar.WriteObject(m_history.get());
    m_services.UnitsTable().SerializeCurrentUnits(ar);
    ar.WriteObject(m_monitorData.get());
    ar.WriteObject(m_docProperties.get());
    ar.WriteObject(m_roomSettings.get());
    ar.WriteObject(m_modelErrorSettings.get());
    ar.WriteObject(m_cmdParameters.get());
    ar.WriteObject(m_optCenter.get());
    ar.WriteObject(m_parametrizationCenter.get());
    ar.Write(kMarkerBytes, sizeof kMarkerBytes);
    if (withNotes)
        fx::WriteNodeNotesBlock(ar);
}

void CFernixDoc::LoadBody(CArchive& ar)
{
    if ((m_headerVersion >> 24) < fx::kFirstCurrentMajor) {
        LoadLegacyProjectBody(ar);
        return;
    }
    uint32_t body = m_headerVersion;
    if (m_headerVersion >= fx::kVersionWithBodyVersion)
        ar >> body;
    m_fileVersion = body;
    fx::CheckProjectBodyVersion(body, m_headerVersion, m_services.RunState());

    // Each member goes into the document as soon as it is read: a failure later leaves what was
    // read to the caller, who empties the document. The trees and the three settings objects are
    // in every project; the other members may be absent for the version, or null, and become
    // default objects below.
    m_pcbComps.reset(body >= fx::kVersionWithPcbComps ? ReadMember(ar, "CPcbCompsContainer") : nullptr);
    SetComponentsRootOwned(Required(ReadRoot(ar, "CContainerObj"), ar, "components tree root"));
    SetPackageRootOwned(Required(ReadRoot(ar, "CPackageObj"), ar, "package tree root"));
    if (body < fx::kVersionWithLegacyGridUi)
        ApplyLegacyGridData(ar, false);
    SetGlobalSettings(Required(ReadObjectOf<CGlobalSettings>(ar), ar, "global settings"));
    SetProjectSettings(Required(ReadObjectOf<CProjectSettings>(ar), ar, "project settings"));
    SetSolverSettings(Required(ReadObjectOf<CSolverSettings>(ar), ar, "solver settings"));
    if (body >= fx::kVersionWithLegacyGridUi && body < fx::kVersionWithoutLegacyGrid)
        ApplyLegacyGridData(ar, true);
    ar >> m_mode;
    std::vector<fx::RefPtr<CNodeObj>> outsideTrees; // released when the load ends, either way
    ReadContainerReferences(ar, outsideTrees);

    m_refPoints.reset(body >= fx::kVersionWithRefPoints ? ReadObjectOf<CRefPoints>(ar) : nullptr);
    m_history.reset(ReadObjectOf<CDocHistory>(ar));
    m_services.UnitsTable().SerializeCurrentUnits(ar);
    SetMonitorData(ReadMember(ar, kMonitorDataClassName));
    m_docProperties.reset(ReadObjectOf<CDocProperties>(ar));
    SetRoomSettings(body >= fx::kVersionWithRoomSettings ? ReadMember(ar, "CRoomSettings") : nullptr);
    m_modelErrorSettings.reset(body >= fx::kVersionWithModelCheck ? ReadMember(ar, "CModelErrorSettings") : nullptr);
    const bool studies = body >= fx::kVersionWithStudies;
    m_cmdParameters.reset(studies ? ReadMember(ar, "CCmdParametersLib") : nullptr);
    m_optCenter.reset(studies ? ReadMember(ar, "COptCenter") : nullptr);
    m_parametrizationCenter.reset(body >= fx::kVersionWithParametricStudy ? ReadMember(ar, "CParametrizationCenter")
                                                                          : nullptr);
    CreateMissingMembers();
    if (body >= fx::kVersionWithMarkerBytes) {
        uint8_t marker[2];
        ar.ReadExactBytes(marker, sizeof marker); // not checked
    }
    m_gridPipeline->InvalidateAll();

    fx::ReadNodeNotesBlock(ar);
    ReadTrailingBoundaryData(ar);
}

void CFernixDoc::LoadLegacyProjectBody(CArchive& ar)
{
    const auto createDefaults = [this] {
        CreateDefaultContents();
        return TLegacyDocMembers{GetComponentsRoot(), GetPackage(),
                                 m_globalSettings.get(), m_solverSettings.get()};
    };
    const auto applyGridLines = [this](const TDoubleArray& x, const TDoubleArray& y, const TDoubleArray& z) {
        m_gridPipeline->ApplyLegacyGridLines(x, y, z);
    };
    CLegacyDocumentTarget target(createDefaults, applyGridLines);
    LoadLegacyBody(ar, m_headerVersion, m_services.UnitsTable(), target);
    m_fileVersion = m_headerVersion;
}

void CFernixDoc::ApplyLegacyGridData(CArchive& ar, bool withUiData)
{
    // Counted objects: the pipeline may keep its own reference to what it is given.
    fx::RefPtr<CObjBase> grid;
    fx::RefPtr<CObjBase> gridUi;
    ReadGridPersistentDataRef(ar, grid);
    if (withUiData)
        ReadGridUiPersistentDataRef(ar, gridUi);
    if (grid)
        m_gridPipeline->ApplyPersistentData(grid.Get());
    if (gridUi)
        m_gridPipeline->ApplyUiPersistentData(gridUi.Get());
}

void CFernixDoc::ReadContainerReferences(CArchive& ar, std::vector<fx::RefPtr<CNodeObj>>& outsideTrees)
{
    CNodeObj* container = ReadObjectOf<CNodeObj>(ar);
    CNodeObj* remembered = ReadObjectOf<CNodeObj>(ar);
    CNodeObj* current = ReadObjectOf<CNodeObj>(ar);
    // A reference outside both trees came with the file as an object of its own, or inside one:
    // nothing owns it, so it is not kept. Everything is decided before anything is freed, and the
    // top of each such object is held for the rest of the load, in case a later member names it.
    const auto inTrees = [&](const CNodeObj* node) {
        return IsNodeInSubtree(node, GetComponentsRoot()) || IsNodeInSubtree(node, GetPackageRoot());
    };
    const bool containerWasLostRemembered = container && container == remembered && !inTrees(remembered);
    for (CNodeObj* node : {container, remembered, current}) {
        if (!node || inTrees(node))
            continue;
        CNodeObj* top = node;
        while (top->GetParent())
            top = top->GetParent();
        const bool held = std::any_of(outsideTrees.begin(), outsideTrees.end(),
                                      [&](const fx::RefPtr<CNodeObj>& h) { return h.Get() == top; });
        if (!held)
            outsideTrees.emplace_back(top);
    }
    const auto kept = [&](CNodeObj* node) { return inTrees(node) ? node : nullptr; };
    container = kept(container);
    remembered = kept(remembered);
    current = containerWasLostRemembered ? nullptr : kept(current);
    SetCurrentContainer(container ? container->AsGroupObj() : nullptr);
    m_rememberedContainer = remembered ? remembered->AsGroupObj() : nullptr;
    CDocFacade::SetCurrentNode(current);
    m_currentTreeKind = GetTreeKind(current);
}

void CFernixDoc::ReadTrailingBoundaryData(CArchive& ar)
{
    // Files of earlier versions may end with the package's submodel boundary; every other file
    // ends before it, and whatever stops this read ends the load normally.
    std::unique_ptr<CObject> data;
    try {
        data.reset(ar.ReadObject(RUNTIME_CLASS(CSmBoundaryData)));
    } catch (const CException&) {
        return;
    }
    if (!data || !SetSubmodelBoundary(static_cast<CSmBoundaryData*>(data.get())))
        return;
    (void)data.release(); // the package holds it now
    if (m_history)
        m_history->Reset(m_services.Profile().GetDefaultRoomSize(), std::nullopt);
    if (IDocMonitorData* monitor = AsDocMonitorData(m_monitorData.get()))
        monitor->Reset();
}

// ---- File operations ------------------------------------------------------------------------

bool CFernixDoc::OnNewDocument()
{
    if (!QueryReplaceDocument())
        return false;
    InitNewDocument();
    return true;
}

bool CFernixDoc::QueryReplaceDocument()
{
    return SaveModifiedTextureLibs() && m_services.Windows().QueryCloseCase(false);
}

bool CFernixDoc::OnOpenDocument(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        AfxMessageBox(QStringLiteral("The file '%1' does not exist.").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (!QueryReplaceDocument())
        return false;

    DeleteContents();
    try {
        ReadProjectFile(path);
    } catch (const CException& e) {
        DeleteContents();
        ReportSaveLoadException(path, &e, false);
        return false;
    }
    SetPathName(path, true);
    // The open's update generates the grid; the model is read and stays open when that fails.
    QString gridError;
    try {
        OnDocumentEvent(kEventAfterOpen);
        gridError = m_gridPipeline->GetGenerationError();
    } catch (const std::exception& e) {
        m_gridPipeline->InvalidateAll();
        gridError = QStringLiteral("The grid of the project could not be generated: %1.")
                        .arg(QString::fromLocal8Bit(e.what()));
        m_services.Log().AppendLogLine(gridError);
    }
    if (!gridError.isEmpty() && !m_services.RunState().IsBatchRun())
        AfxMessageBox(gridError, MB_OK | MB_ICONEXCLAMATION);
    return true;
}

void CFernixDoc::OnDocumentEvent(int event)
{
    if (event != kEventAfterOpen)
        return;
    // The folder ends with its separator: the name follows it directly.
    m_services.Log().AppendLogLine(QStringLiteral("The document '%1%2' was opened.").arg(GetFolder(), GetBaseName()));
    SetModifiedFlag(false);
    UpgradeLoadedModel();
}

bool CFernixDoc::OnSaveDocument(const QString& path)
{
    // The first save after an open or a new document keeps a copy of the file it replaces under
    // the backup name; the old file stays until the new one replaces it. The flag goes whatever
    // the result, and a backup that fails does not stop the save.
    if (std::exchange(m_backupPending, false)) {
        QString backupError;
        if (!fx::MakeBackupCopy(path, fx::GetBackupPathName(path), &backupError))
            m_services.Log().AppendLogLine(backupError);
    }

    IDocMonitorData* monitor = nullptr;
    if (m_services.RunState().IsSolverRunning()) {
        TGrowArray<CNodeObj*> probes;
        if (CollectMonitorProbes(probes) > 0)
            monitor = AsDocMonitorData(m_monitorData.get());
    }
    if (monitor)
        monitor->ShowProbes(false);
    QString error;
    const bool saved = SaveToFile(path, &error);
    if (monitor)
        monitor->ShowProbes(true);
    if (!saved) {
        ReportSaveError(path, error);
        return false;
    }
    SetModifiedFlag(false);
    if (GetFolder().isEmpty() && GetBaseName().compare(LoadString(IDS_UNTITLED), Qt::CaseInsensitive) == 0)
        fx::OnFirstSaveOfUntitled(path);
    return true;
}

bool CFernixDoc::DoSave(const QString& path)
{
    if (!OnSaveDocument(path))
        return false;
    SetPathName(path, true);
    return true;
}

void CFernixDoc::ReportSaveLoadException(const QString& path, const CException* e, bool saving)
{
    if (m_services.RunState().IsBatchRun() || dynamic_cast<const CUserException*>(e))
        return;
    const QString what = saving ? QStringLiteral("The project could not be saved as '%1'.")
                                : QStringLiteral("The project '%1' could not be opened.");
    QString text = what.arg(QDir::toNativeSeparators(path));
    if (e)
        text += u'\n' + e->GetErrorMessage();
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void CFernixDoc::ReportSaveError(const QString& path, const QString& error)
{
    if (m_services.RunState().IsBatchRun())
        return;
    QString text = QStringLiteral("The project could not be saved as '%1'; the file there was left as it was.")
                       .arg(QDir::toNativeSeparators(path));
    if (!error.isEmpty())
        text += u'\n' + error;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

bool CFernixDoc::CanSave() const
{
    if (IsEditInProgress() || !IsModified())
        return false;
    if (!m_services.RunState().IsSolverRunning())
        return true;
    TGrowArray<CNodeObj*> probes;
    return CollectMonitorProbes(probes) == 0;
}

bool CFernixDoc::CanSaveAs() const
{
    return !m_services.RunState().IsSolverRunning();
}

bool CFernixDoc::LoadFromFile(const QString& path, QString* error)
{
    try {
        ReadProjectFile(path);
    } catch (const CException& e) {
        if (error)
            *error = e.GetErrorMessage();
        return false;
    }
    return true;
}

void CFernixDoc::ReadProjectFile(const QString& path)
{
    QFile file(path);
    if (!fx::OpenArchiveFile(file))
        throw CFileException(file.error() == QFileDevice::PermissionsError ? CFileException::accessDenied
                                                                      : CFileException::fileNotFound,
                             0, path);
    CWaitCursor wait;
    fx::ReadArchiveFile(file, *this);
}
bool CFernixDoc::SaveToFile(const QString& path, QString* error)
{
    return WriteArchiveFile(path, [this](CArchive& ar) { Serialize(ar); }, error);
}

bool CFernixDoc::WriteSubmodelStub(const QString& path, QString* error)
{
    // The solver's copy of the document: no notes block, and closed by the boundary data's class
    // tag with no object behind it.
    const auto write = [this](CArchive& ar) {
        SerializeHeader(ar);
        StoreBody(ar, false);
        WriteClassMapped(ar, RUNTIME_CLASS(CSmBoundaryData));
    };
    return WriteArchiveFile(path, write, error);
}

bool CFernixDoc::WriteArchiveFile(const QString& path, const std::function<void(CArchive&)>& write, QString* error)
{
    CWaitCursor wait;
    return fx::SafeSave(
        path,
        [&](QFileDevice& file) {
            CArchive ar(&file, CArchive::store, kFileBuffer, path);
            ar.m_pDocument = this;
            write(ar);
            ar.Close();
        },
        error);
}
