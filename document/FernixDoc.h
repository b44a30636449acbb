// CFernixDoc, the one document of the program: it owns the two model trees and every settings
// object, runs the edit protocol with its undo store, and turns every change into one batched
// update for its listeners. Its operations are split by concern over the FernixDoc*.cpp files.
#pragma once

#include "document/DocServices.h"
#include "document/DocSettingsAccess.h"
#include "document/GlobalSettingsPage.h"
#include "foundation/Arrays.h"
#include "foundation/CommandRouter.h"
#include "foundation/DocumentPathName.h"
#include "foundation/ListenerArray.h"
#include "foundation/ModelServices.h"
#include "model/services/DocFacade.h"
#include "model/tree/ObjBase.h"
#include "platform/RuntimeClass.h"

#include <QtCore/QByteArray>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <optional>
#include <vector>

class CArchive;
class CDocEditScope;
class CDocHistory;
class CDocManipulator;
class CDocProperties;
class CDocClipboard;
class CDocViewState;
class CDocToolWindows;
enum class EDocTool : int;
class CVisualProps;
class CException;
class CGlobalSettings;
class CProjectSettings;
class CRefPoints;
class CSmBoundaryData;
class CSolverSettings;
class CMemFileEx;
class CModelProps;
class CNodeObj;
class CObjectGridBase;
class CUndoStore;
class IDocGridEditing;
class IDocObjectServices;
class IGridPipeline;
class IPreprocModelData;
struct TDocRoomLevels;
struct TPlacementCapabilities;
struct NodeFrame;
struct TPoint3d;
struct TBox3d;
struct TNodeId;

class CFernixDoc : public CObject,
                   public CDocFacade,
                   public IIdleListener,
                   public IDocSettingsAccess,
                   public ICommandTarget,
                   public IDocumentPathName
{
    FX_DECLARE_DYNAMIC(CFernixDoc)

public:
    // Update batches nest at most this deep; deeper levels share the innermost word.
    static constexpr int kMaxBatchDepth = 64;
    // The snapshot memory grows in steps of 10 MB.
    static constexpr int64_t kSnapshotGrowth = 0xA00000;
    static constexpr const char* kOlderUndoFile = "~undo-0.dat";
    static constexpr const char* kNewerUndoFile = "~undo-1.dat";

    enum EMode : int32_t { kModePackage = 0, kModeComponents = 1, kModeGrid = 2 };

    // Registers for idle time and opens the undo store; empty until InitNewDocument or a load.
    // Without services given it works with the application's.
    CFernixDoc();
    explicit CFernixDoc(const TModelServices& services);
    ~CFernixDoc() override;

    // The units, profile, colours, log and listeners the document works with and hands on to
    // what it calls.
    const TModelServices& Services() const { return m_services; }

    // ---- Lifetime (FernixDoc.cpp) ------------------------------------------------------------
    // Deletes every member; the document is empty, not ready, and its undo store is reset.
    void DeleteContents();
    // A new project: "Untitled", the default contents, the package root current, 0xE00 sent,
    // not modified.
    void InitNewDocument();
    // The default package, components root, creation history and settings objects, in place of
    // every member the document held; mode 0.
    void CreateDefaultContents();
    // Brings a model read from an older file up to date and announces the document (0x20, in
    // one batch with whatever the updaters raised).
    void UpgradeLoadedModel();

    // Folder (with its trailing separator) and base name follow the path; the name part takes
    // its spelling on disk when such a file exists.
    void SetPathName(const QString& path, bool addToRecent = false);
    // Also what the settings objects it owns resolve their file names against.
    QString GetPathName() const override { return m_pathName; }
    const QString& GetFolder() const { return m_folder; }
    const QString& GetBaseName() const { return m_baseName; }

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true) { m_modified = modified; }
    bool IsReady() const { return m_ready; }
    bool IsEditorLocked() const { return m_editorLock; }
    void SetEditorLock(bool on) { m_editorLock = on; }
    bool IsSyncLocked() const { return m_syncLock; }
    void SetSyncLock(bool on) { m_syncLock = on; }
    // The objects of one type a multi-selection edits together, for the time their editor runs:
    // held by counted references, so an editor that replaces nodes leaves none dangling.
    void SetEditTogetherNodes(const TGrowArray<CNodeObj*>& nodes);
    void ClearEditTogetherNodes();
    const std::vector<fx::RefPtr<CNodeObj>>& GetEditTogetherNodes() const { return m_editTogether; }
    // Set while a property, construction or conversion dialog of the document is open: Save is
    // disabled and the current object stays.
    bool IsEditInProgress() const { return m_editInProgress; }
    void SetEditInProgress(bool on) { m_editInProgress = on; }
    // A view manipulator runs (autosave waits).
    bool IsManipulating() const { return m_manipulating; }
    void SetManipulating(bool on) { m_manipulating = on; }

    int32_t GetMode() const { return m_mode; }
    void SetModeValue(int32_t mode) { m_mode = mode; }
    uint32_t GetProgramVersion() const { return m_programVersion; }
    uint32_t GetFileVersion() const { return m_fileVersion; }
    void SetFileVersion(uint32_t version) { m_fileVersion = version; }
    bool IsBackupPending() const { return m_backupPending; }
    void SetBackupPending(bool on) { m_backupPending = on; }

    // ---- Members (owned) ---------------------------------------------------------------------
    // The trees: replacing one releases the document's reference to the old root.
    void SetPackageRootOwned(CGroupObj* root);
    void SetComponentsRootOwned(CGroupObj* root);
    // Settings objects; each may be null. The setters take over the object and delete the old one.
    CGlobalSettings* GetGlobalSettings() const override { return m_globalSettings.get(); }
    CProjectSettings* GetProjectSettings() const override { return m_projectSettings.get(); }
    CSolverSettings* GetSolverSettings() const override { return m_solverSettings.get(); }
    CDocProperties* GetDocProperties() const { return m_docProperties.get(); }
    CRefPoints* GetRefPoints() const { return m_refPoints.get(); }
    CDocHistory* GetDocHistory() const { return m_history.get(); }
    void SetGlobalSettings(CGlobalSettings* settings);
    void SetProjectSettings(CProjectSettings* settings);
    void SetSolverSettings(CSolverSettings* settings);
    // Members whose classes lie above the document, held by their base (room settings
    // CRoomSettings, model-check settings CModelErrorSettings, monitor data CMonitorData).
    CObject* GetRoomSettings() const { return m_roomSettings.get(); }
    CObject* GetModelErrorSettings() const { return m_modelErrorSettings.get(); }
    CObject* GetMonitorData() const { return m_monitorData.get(); }
    void SetRoomSettings(CObject* settings);
    void SetMonitorData(CObject* data);
    // Puts another monitor data in place and hands back the one it held, undeleted (a scratch
    // document saves a run's history under its own file, then takes its own back).
    CObject* ExchangeMonitorData(CObject* data)
    {
        CObject* lent = m_monitorData.release();
        m_monitorData.reset(data);
        return lent;
    }
    // Created on first use.
    CObject* GetOptCenter();
    CObject* GetCmdParametersLib();
    CObject* GetParametrizationCenter();
    CObject* GetPcbCompsContainer();

    IGridPipeline& GetGridPipeline() { return *m_gridPipeline; }
    // The interaction state of the document's views.
    CDocViewState& GetViewState() const { return *m_viewState; }
    // The grid-editing target (CGridUi), asked after the document's own table; not owned.
    void SetGridEditingTarget(IDocGridEditing* target) { m_gridEditing = target; }
    IDocGridEditing* GetGridEditingTarget() const { return m_gridEditing; }
    // Cached preprocessed model data is rebuilt at its next use.
    void ResetModelData();
    // The model data is about to rebuild: the grid pipeline drops what points into it.
    void OnModelDataRebuild(const IPreprocModelData& data);

    // The selection anchor and the container remembered for components mode (not owned).
    CNodeObj* GetSelectionAnchor() const { return m_selectionAnchor; }
    void SetSelectionAnchor(CNodeObj* node) { m_selectionAnchor = node; }
    CGroupObj* GetRememberedContainer() const { return m_rememberedContainer; }
    void SetRememberedContainer(CGroupObj* group) { m_rememberedContainer = group; }
    int32_t GetCurrentTreeKind() const { return m_currentTreeKind; }
    void SetCurrentNode(CNodeObj* node) override;

    // ---- Notification (FernixDocNotify.cpp) ----------------------------------------------------
    void NotifyUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh = 0, CObject* object = nullptr) override;
    void BeginUpdateBatch() override;
    void EndUpdateBatch(bool send) override;
    int32_t GetBatchDepth() const { return static_cast<int32_t>(m_batchStack.size()); }
    void OnDocUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;

    // ---- Edit protocol and undo (FernixDocUndo.cpp) --------------------------------------------
    // One level of an undoable change; bothTrees non-zero stores both trees in the snapshot.
    void BeginChange(int32_t bothTrees);
    void BeginChange(CObject* scope = nullptr) override { BeginChange(scope ? 1 : 0); }
    void EndChange(bool commit) override;
    // Closes a level without an undo step; at the outermost level the state it leaves is the
    // one the next Undo stores first (the change follows a step just kept).
    void EndChangeWithoutStep();
    int32_t GetChangeDepth() const { return m_changeDepth; }
    // Both trees and the settings as a snapshot, taken whether undo is on or not, and putting one
    // back as Undo does (CDocEditScope's rollback).
    QByteArray TakeRollbackSnapshot();
    void RestoreRollbackSnapshot(const QByteArray& bytes);
    // Whether the next BeginChange takes an undo snapshot (the outermost change with undo on):
    // that snapshot is of the state the change opens on, so it can serve its rollback too.
    bool NextChangeTakesSnapshot() const { return IsUndoOn() && m_changeDepth == 0; }
    // Puts the model back from the open outermost change's snapshot, as Undo does; the change
    // stays open for its caller to close. Throws when no such change is open.
    void RestoreChangeSnapshot();
    // Whether the model is, byte for byte, the state a rollback snapshot holds, or the state the
    // open outermost change opened on (false when no such change is open).
    bool MatchesRollbackSnapshot(const QByteArray& bytes);
    bool MatchesChangeSnapshot();

    // Undo and Redo (commands 57643 and 57644) and their enabled state.
    void OnEditUndo();
    void OnEditRedo();
    bool CanUndo() const;
    bool CanRedo() const;
    void ResetUndoStore();
    const CUndoStore& GetUndoStore() const { return *m_undo; }

    void WriteSnapshot(CArchive& ar, int32_t bothTrees);
    void RestoreSnapshot(CArchive& ar);

    // ---- Commands (DocCommandTable.cpp, FernixDocCommands.cpp) ----------------------------------
    // The document's command table, then the grid-editing target. A command of the table whose
    // handler belongs to a later subsystem runs through its slot (DocCommandSlots.h); an empty
    // slot passes it on. Project Properties (32814), Report File (32885) and Internal Settings
    // (32849) are disabled while their dialog or writer is not installed.
    bool OnCommand(uint32_t id) override;
    bool OnUpdateCommand(uint32_t id, TCommandState& state) override;
    // No modeless dialog of the document is open and neither lock is set: editing may start.
    bool CanStartEdit() const;
    // Every command id of the table, ascending.
    static std::vector<uint32_t> GetCommandIds();
    // Reset Views (32897): the document's own listeners hear 0x8 (camera), the application's not.
    void OnResetViews();
    // Show Solver Grid Cells (32941): the cells are brought up to date when shown; 0x40.
    void OnToggleSolverCells();
    // Notes (32793): the current object's notes dialog in one change; 0x800 on OK.
    void OnEditNotes();
    // Save under the document's path, or after asking for one when it has none; false when the
    // user cancels or the save fails (already reported).
    bool OnFileSave();
    // Asks for a path (the title with the project extension proposed), then saves there.
    bool OnFileSaveAs();
    // The project's description texts; the document is modified after OK.
    void OnProjectProperties();
    // Asks for the report file (name and format from the project's report settings), then has
    // the report writer write it.
    void OnReportFile();
    void OnInternalSettings();
    // Whether the dialog (and writer) of 32814, 32885 or 32849 is installed.
    bool CanRunDocumentDialog(uint32_t id) const;

    // ---- Idle processing (FernixDocIdle.cpp) ---------------------------------------------------
    // Autosave once its period has passed, then the current container's inherited flags.
    void OnIdle();
    void OnAppIdle() override { OnIdle(); }
    uint32_t GetInheritedFlags() const { return m_inheritedFlags; }
    // The OR of the flags of the current container's subtree, refreshed at idle time: 0x1 some
    // object is disabled, 0x2 hidden, 0x8 selected.
    uint32_t GetDocStateBits() const { return m_stateBits; }

    // ---- Queries and state operations (FernixDocQueries.cpp) -----------------------------------
    // The first package-tree node, depth first, whose node id is id; null when none.
    CNodeObj* FindNodeByGuid(const TNodeId& id) const;
    // The object directly under a container (or the package) that holds the node.
    CNodeObj* GetTopLevelObject(CNodeObj* node) const;
    // The largest absolute dimension of the package root.
    double GetMaxModelSize() const;
    // Hidden flag (0x2) on the node and its subtree, in its own change.
    bool SetNodeHidden(CNodeObj* node, bool hide);
    // Closed-assembly flag (0x10) on the node alone.
    bool SetAssemblyClosed(CNodeObj* node, bool closed);
    // Display styles of a subtree: own colours and textures, kind colours, wireframe.
    bool SetCustomColours(CNodeObj* node);
    bool SetComponentTypeColours(CNodeObj* node);
    bool SetWireframe(CNodeObj* node);
    void SetLookCustom(CNodeObj* node) override { SetCustomColours(node); }
    // The values model objects read, from the settings objects.
    std::optional<TDocGlobalValues> GetGlobalValues() const override;
    bool IsTransient() const override;
    std::optional<double> GetMinObjectSize() const override;
    // The global settings' ambient temperature - 1, not below 0.
    double GetDefaultHtcRefTemperature() const;
    double GetConvergencePrecision() const;
    // ---- Selection, probes and multi-object edit (FernixDocSelection.cpp) ----------------------
    // Flips the selected flag (0x8) of the node, or of its outermost closed assembly; keeps the anchor.
    void ToggleSelected(CNodeObj* node, bool outermost);
    // Rubber-band selection: objects on the room's sides are skipped, parts of data-centre
    // equipment select the equipment; 0x800 when the list was not empty.
    void AddToSelection(const TGrowArray<CNodeObj*>& nodes);
    // The anchor stays while it is selected; otherwise the first selected node of the mode's tree.
    void RecomputeSelectionAnchor();
    // The first selected node of the package tree (package mode) or the components tree
    // (components mode), a group before its children; none in grid mode.
    CNodeObj* FindFirstSelected() const;
    // After the node was selected (or, with null, after the anchor left the selection): the
    // anchor becomes the first selected node when there is none or it left its tree, else the
    // node when it is the only selected one of its level; true when the anchor was chosen.
    bool UpdateSelectionAnchor(CNodeObj* node);
    void ClearSelectionAnchor() { m_selectionAnchor = nullptr; }
    // Unselect All (32805): no change level, not modified; 0x800.
    void OnUnselectAll();

    // ---- Structure edits (FernixDocStructure.cpp) -----------------------------------------------
    // The editor or the synchronisation lock holds the document.
    bool IsLocked() const;
    // Delete (32788): after the confirmation, in one change; the next sibling (else the previous,
    // else the parent) becomes current.
    void OnEditDelete();
    // Selected Delete (33017): the removable objects of the selected set, without a change level.
    void OnSelectedDelete();
    // Assemble (32785): the selected objects of the level into a new closed assembly.
    void OnAssemble();
    // The nodes (one parent, room-side kinds not mixed with others) into a new assembly at the
    // lower corner of their box, which becomes current; null when refused. Without messages the
    // change closes uncommitted, for the caller's own change to keep.
    CGroupObj* AssembleNodes(const TGrowArray<CNodeObj*>& nodes, bool messages, const QString* name, bool open);
    // Disassemble (32790) and Convert to Complex Object (32795).
    void OnDisassemble();
    void OnConvertToComplexObject();
    bool CanDisassemble() const;
    bool CanConvertToComplexObject() const;
    bool CanClone() const;
    // Reset Origin (32801): the assembly's origin to the lower corner of its box; nothing moves.
    void OnResetOrigin();
    // Decrease and Increase Priority (32796, 32797) among the movable children.
    void OnMovePriority(bool increase);
    // The index the current object would move to; -1 when it cannot move.
    int32_t PriorityTarget(bool increase) const;

    // ---- Typed edits of the current object (FernixDocTypedEdits.cpp) ----------------------------
    // Each answers 1 when done or when nothing was to change, 0 when refused (a value out of its
    // range or not finite, or the quoted message). Name 0x2000, placements 0x11000.
    int32_t RenameCurrentNode(const QString& text);
    // Quarter turns (0-3) about the container's axis (0-2) through its origin.
    int32_t RotateCurrentNode(int32_t axis, int32_t turns);
    // Onto the enclosure side axis (0-2), side (0 low, 1 high); 0x11600.
    int32_t MoveCurrentNodeToSide(int32_t axis, int32_t side);
    // A box in the current container's coordinates; the package or its enclosure resize the model.
    int32_t SetCurrentNodeBox(const TBox3d& box);
    // The frame relative to the current container.
    int32_t SetCurrentNodeFrame(const NodeFrame& frame);
    int32_t MoveCurrentNodeTo(const TPoint3d& point);
    // 0x11200 for an IC package.
    int32_t SetCurrentNodeSize(const TPoint3d& size);
    int32_t SetCurrentNodeThickness(double thickness);

    // ---- Create commands (FernixDocCreate.cpp) --------------------------------------------------
    // The kind (and shape) of a component create command; null for another command.
    static const int32_t* FindComponentCommand(uint32_t id, int32_t& shape);
    // A drop-down member records itself as its slot's last choice; a button re-posts that choice.
    void RecordDropDownChoice(uint32_t id);
    bool IsDropDownChoice(uint32_t id) const;
    static int DropDownSlotOfButton(uint32_t id);
    void RepeatDropDownCommand(uint32_t buttonId);
    // A component of the command's kind and shape (0xE00); into the library when the current
    // object lies there, the project's undo then untouched.
    void OnInsertComponent(uint32_t id);
    // An object of a higher subsystem (IDocObjectServices); disabled without one.
    void OnInsertObject(uint32_t id);
    bool CanInsertObject(uint32_t id) const;
    // New Object (32833): an open assembly in the components root, components mode (0x8E00).
    void OnNewAssembly();
    // Grid Zone and HTC Grid Zone (33008, 33009), in package mode (0x8E00).
    void OnInsertGridZone(uint32_t id);

    // ---- Board, array and construction commands (FernixDocBoardCreate.cpp) ---------------------
    // The layered board that is the node or holds it (a node answering AsNewPcbObj); null for none.
    static CNodeObj* FindLayeredBoard(CNodeObj* node);
    // On a layered board the board makes the object (32844, 32940 its items; 32969 an IC package;
    // 32949-32951 a heat sink on its IC package or resistor); else, or when it makes none, the
    // ordinary create command runs.
    void OnInsertBoardItem(uint32_t id);
    void OnInsertPackageOnBoard(uint32_t id);
    void OnInsertHeatSink(uint32_t id);
    // 32973, 32979 and 32948: whether the current object allows them.
    bool CanCreateOnBoard(uint32_t id) const;
    // Attach Thermal Via (32973): under the current IC package or resistor, assembled with it, or
    // into the board at its board group.
    void OnAttachThermalVia();
    // Change Side (32979) of the current IC package or resistor on its board (0x400).
    void OnChangeSide();
    // Objects Array (32948): an array takes the current object's place and holds it; the user
    // sets it up in its property dialog, whose Cancel gives the object back.
    void OnInsertObjectsArray();
    // 32780-32784: a new assembly that the command's modeless construction dialog builds; the
    // dialog's end calls EndConstructEdit. Disabled without the dialogs.
    bool CanConstructObject() const;
    void OnConstructObject(uint32_t id);
    // OK keeps the assembly as one step (the library's when it went there); Cancel takes it out
    // again without a step.
    void EndConstructEdit(bool ok);

    // ---- Clipboard (FernixDocClipboard.cpp) -----------------------------------------------------
    // Copy (57634): the current object, in the frame of its room side or the current container,
    // onto the clipboard; this document remembers it as the copy source. False when nothing went.
    bool OnEditCopy();
    // Cut (57635): Copy, then Delete.
    void OnEditCut();
    // Paste (57637): the clipboard's object as a new object placed by the creation history. A
    // block that cannot be read shows one message and changes nothing.
    void OnEditPaste();
    bool CanPaste() const;
    // The document's clipboard listener, made at first use.
    CDocClipboard& GetClipboard();

    // ---- Activity, visibility, looks and modes (FernixDocVisibility.cpp) ------------------------
    enum class ELook { kWireframe, kKindColours, kCustom };
    // Disable (32789): asks before disabling when the preference says so.
    void OnToggleDisabled();
    // Selected Disable (33018), Enable All (32791), Hide (32900), Unhide All (32919).
    void OnSelectedDisable();
    void OnEnableAll();
    void OnToggleHidden();
    void OnUnhideAll();
    // The look of a subtree in one change.
    void ApplyLook(CNodeObj* node, ELook look);
    static uint32_t GetLookBits(const CNodeObj* node);
    // The mode commands 32855-32857.
    void OnModeCommand(uint32_t id);
    // The monitor probes (kind 17) of the package model data, in its order; answers their number.
    int32_t CollectMonitorProbes(TGrowArray<CNodeObj*>& probes) const override;
    // The index among CollectMonitorProbes of the probe at that path; -1 for none or an empty name.
    int32_t GetProbeIndex(const QString& name);
    bool HasMonitorData() const { return m_monitorData != nullptr; }
    bool GetFrameInCurrentContainer(const CNodeObj* node, NodeFrame& frame) const;
    // An imported package replaces the package root; no undo step, not modified; 0x200.
    void ReplacePackageRoot(CGroupObj* package);
    // The properties edited together (the first is the one the user edits) and their saved copies.
    void SetMultiEditObjects(const std::vector<CModelProps*>& objects);
    // The others take the first's values; the copies are taken only at the first call.
    void PropagateMultiEdit();
    // The others take back their saved values.
    void RevertMultiEdit();
    void ClearMultiEdit();

    // The stored path part resolved against the document's path, and the reverse.
    QString ResolveDocumentPath(const QString& storedPart) const;
    QString MakeDocumentRelativePath(const QString& path) const;

    // ---- Interactive property edit (FernixDocInteractiveEdit.cpp) ------------------------------
    // Object Properties (32798): the current object's modeless property dialog, inside one change
    // that the dialog's end closes; nothing when the command is disabled.
    void OnObjectProperties();
    bool CanEditObjectProperties() const;
    // The modeless property dialog ended. Committed: the change is kept (modified set). Else it
    // is dropped, and an object still being created is taken out again. The editing state clears.
    void EndInteractiveEdit(bool commit);
    // An Apply of the open property dialog: the change so far is kept as one undo step (modified
    // set) and the next one opens. Not while a new object is set up (its Cancel takes it out).
    void CommitInteractiveEdit(const QObject* dialog);
    QObject* GetPropsDialog() const { return m_propsDialog.data(); }
    // Set while a newly created object is set up in its property dialog.
    bool IsCreatingObject() const { return m_creatingObject; }
    void SetCreatingObject(bool on) { m_creatingObject = on; }

    // ---- Painting, multi-object dialogs and tool windows (FernixDocTools*.cpp) -----------------
    // Each dialog comes from the user interface through an operation on the document's class
    // (UiOperations.h); a command whose dialog is not installed is disabled, "not handled" is
    // Cancel. The tool windows are modeless, one each: a second command brings it to the front.
    // Painting (32806) of the current object; Selected Color (32804) of the selected objects.
    void OnObjectColor();
    void OnSelectedColor();
    // The representative's visual-properties dialog in one change; OK gives every listed object
    // the look (1), Cancel restores each one's look bits and visual properties (0). Message 535
    // for an empty list.
    int32_t EditVisualPropsOfObjects(const TGrowArray<CNodeObj*>& list);
    // While the painting dialog is open: the other listed objects take the edited look.
    void ApplyVisualPropsToSelection(const CVisualProps* look) override;
    // Selected Properties (32803), Size (33010) and Move (33013): message 513 without a list.
    void OnSelectedProperties();
    void OnSelectedSize();
    void OnSelectedMove();
    // Transform Local Triad (33051), Enclosure Properties (32867), Room Settings (33039),
    // Optimization Parameters (32938) and Clone (32786).
    void OnTransformLocalTriad();
    bool CanTransformLocalTriad() const;
    void OnEnclosureProperties();
    void OnRoomSettings();
    void OnOptimizationParameters();
    void OnClone();
    // The tool windows: Measure (32944), Distance Toolkit (32794), Set Reference Point (32799),
    // Convert to Resistor Model (33029), Model Check (32870), Global Conditions (32868).
    void OnToolWindowCommand(uint32_t id);
    bool CanOpenToolWindow(uint32_t id) const;
    bool IsToolWindowOpen(uint32_t id) const;
    QObject* GetToolWindow(EDocTool tool) const;
    // The window goes and its tool's end runs: Measure resets the measurement and tells the
    // document's own listeners 0x4; the resistor conversion and Global Conditions clear the
    // editing state (Global Conditions keeps its change: modified, 0x11081 to the application).
    void CloseToolWindow(EDocTool tool);
    void CloseMeasureDlg();
    void CloseResistorDlg();
    // The global page that Global Conditions opens at next (-1 none); used once. One request for
    // the program, which the views and the objects manager also set.
    void SetGlobalPageRequest(int32_t page) { GlobalSettingsSheetStartPage() = page; }
    int32_t GetGlobalPageRequest() const { return GlobalSettingsSheetStartPage(); }
    // ---- View manipulators and drag and drop (FernixDocManipulation.cpp, FernixDocDrop.cpp) -----
    enum EManipulation : int32_t { kManipulateMove = 0, kManipulateSize = 1, kManipulateGridLine = 2, kManipulateSizeAny = 3 };
    // A drag of a view starts: package mode moves (0) or resizes (1, 3) the current object,
    // components mode moves (0) or resizes (1) it, grid mode drags the selected line (2). The
    // direction is 1 along each container axis the object may move (a move), the dragged handle's
    // direction (a resize: +1 the upper face, -1 the lower, 0 neither), or zero (a line). With
    // keepContents (Shift held) a resized room keeps its contents where the upper faces go. The
    // running manipulator, kept by the document, or null when none may start (one at a time).
    CDocManipulator* BeginManipulation(int32_t type, const TPoint3d& direction, double viewSize,
                                       bool keepContents = false);
    // Ends and deletes the running manipulator; true when the drag was kept.
    bool EndManipulation(CDocManipulator* manipulator, bool commit);
    CDocManipulator* GetManipulator() const { return m_manipulator.get(); }
    // The objects manager may start dragging the node: it has a parent and is not fixed (0x400).
    bool CanDragNode(const CNodeObj* node) const;
    // A closely-spaced-lines finding was opened: grid mode, the grid shown as lines, the zone at
    // the path (below the current container) current, and the line at the coordinate selected.
    void ShowGridLine(int32_t axis, double coordinate, const QString& path);
    enum EDrop : int32_t { kDropRefused = 0, kDropCopied = 1, kDropMoved = 2 };
    // The objects manager drops the node on the target (testOnly: only what would happen). A drop
    // across trees copies (moves with control), from the object library always copies, within a
    // tree moves. The drag's changes are opened by BeginNodeDrag; a refusal leaves them to
    // CancelNodeDrag, a drop closes them itself.
    int32_t DropNode(CNodeObj* node, CNodeObj* target, bool testOnly, bool control);
    // The document's change (both trees), and the open object library's, for a drag in the tree.
    void BeginNodeDrag();
    void CancelNodeDrag();
    // The room's values that placement follows; none without room settings or without the
    // data-centre subsystem.
    std::optional<TDocRoomLevels> GetRoomLevels() const;
    // The room's tile size when the tile grid is usable on the package (positive, finite, at most
    // kMaxTileLines tiles an axis); 0 otherwise. The default tile without room settings.
    static constexpr double kMaxTileLines = 1e5;
    double GetUsableTileSize() const;

    // ---- Project file (FernixDocFile.cpp) ------------------------------------------------------
    // The file header and preview block, then the body; records the time of the last load or save.
    void Serialize(CArchive& ar) override;
    void SerializeHeader(CArchive& ar);
    // The body as the header version says (legacy bodies are read whole, then converted).
    void LoadBody(CArchive& ar);
    // The body; withNotes adds the notes block that closes project files (never the solver's).
    void StoreBody(CArchive& ar, bool withNotes);
    // The versions of the file read last: its header's, and its body's (which the gates compare).
    uint32_t GetHeaderVersion() const { return m_headerVersion; }
    uint32_t GetBodyVersion() const { return m_fileVersion; }

    static constexpr int kEventAfterOpen = 1;
    bool OnNewDocument();
    // False when the file is missing, the user cancels or the file cannot be read; then the
    // document is empty and the failure was reported.
    bool OnOpenDocument(const QString& path);
    void OnDocumentEvent(int event);
    // Through the saving helper: the old file stays as it was unless the new one is complete.
    bool OnSaveDocument(const QString& path);
    // OnSaveDocument, then the path becomes the document's.
    bool DoSave(const QString& path);
    // Nothing in batch runs or for the user exception (already reported).
    void ReportSaveLoadException(const QString& path, const CException* e, bool saving);
    // Command states of Save and Save As.
    bool CanSave() const;
    bool CanSaveAs() const;
    // The direct file operations: no message, no upgrade, the modified flag untouched; *error
    // says what went wrong.
    bool LoadFromFile(const QString& path, QString* error = nullptr);
    bool SaveToFile(const QString& path, QString* error = nullptr);
    // The solver's stub ("sbdstub.dat"): the document's archive closed by the boundary data's
    // class tag, without the notes block.
    bool WriteSubmodelStub(const QString& path, QString* error = nullptr);

    // ---- Current object (FernixDocCurrent.cpp) -------------------------------------------------
    // 1 done or unchanged, 0 refused while a property dialog holds the document.
    int32_t SetCurrentNode(CNodeObj* node, bool check, bool followMode, bool notify);
    // The outermost closed assembly of the node, with notification.
    int32_t SelectNode(CNodeObj* node, bool check = true, bool followMode = true);
    int32_t SelectNodeByPath(const QString& path);
    void SelectParent();
    void SelectNextNode();
    void SelectPreviousNode();
    void OpenCurrentAssembly();
    bool SyncModeToCurrentNode();
    bool UpdateCurrentContainer();
    // Switches the editing mode: entering grid mode brings the grid up to date, leaving it keeps
    // the user's grid lines; false when the mode is already set.
    bool ChangeMode(int32_t mode);
    // Clears the current object and container when they lie in the node, then takes it out of
    // its parent; answers 0x4000 and/or 0x8000.
    uint32_t DetachNode(CNodeObj* node, bool release);
    void RefreshBeforeNodeChange() { ResetModelData(); }
    bool IsElementsDisplayOn() const { return m_elementsDisplay; }
    void SetElementsDisplay(bool on) { m_elementsDisplay = on; }
    bool RefreshElementsDisplay();
    bool IsMeasuring() const;
    void SetMeasurePick(CNodeObj* node, int32_t vertex);
    // ---- Model-wide updates (FernixDocUpdates.cpp) ---------------------------------------------
    // Appends the node to the components root as one undoable change (0x200), making it the
    // current node when select is set.
    bool AddToComponents(CNodeObj* node, bool select);
    // Adds an imported object where the creation rules of the current mode put a new one, as one
    // undoable change (0x200), and makes it the current node; the mode stays as it was, so later
    // creations go where they went before. False when the placement was refused.
    bool AddImported(CNodeObj* node);
    // Switches off the radiation of objects smaller than the global settings' minimum component
    // size times the model's largest extent; an undo step and 0x800 only when something changed.
    void UpdateEmissivities();
    // Offers to save the modified texture libraries that the package tree's looks paint from
    // (question 1150); false when the user cancels or a save fails.
    bool SaveModifiedTextureLibs();
    // The package's new size; where the axis mask (three flags, null for none) is set the contents
    // and the package grid's user lines follow the upper face. Nothing changes with probe.
    bool ResizePackage(const TPoint3d& size, const int32_t* axisMask, bool probe);
    // The package takes the submodel boundary data (null: it only drops its own): the model is
    // cut at the boundary box and moved to its corner. No undo step and no hint: callers make them.
    // False without a package.
    bool SetSubmodelBoundary(CSmBoundaryData* data);
    // Rebuilds the imported objects below the node behind the progress dialog.
    void RebuildImportedGeometry(CNodeObj* node) override;
    // Places the current object (placement in the current container's coordinates) as one
    // undoable change, recorded in the creation history and notified 0x11000.
    int32_t SetCurrentNodePlacement(const NodeFrame& placement) override;
    // The root of the object library that the application holds open, or null.
    CGroupObj* GetLibraryRoot() const override;

    // ---- Modes, model data and the model check (FernixDocModes.cpp, FernixDocModelCheck.cpp) --
    // Why a silent CheckModelBeforeSolve refused the run.
    enum ESolveCheckResult : int32_t {
        kSolveCheckWarnings = 1,
        kSolveCheckDiskSpace = 2,
        kSolveCheckMemory = 3,
        kSolveCheckConflicts = 4,
        kSolveCheckZonalRadiation = 5,
        kSolveCheckGridIncomplete = 6, // the grid's generation stopped short
    };
    // The preprocessed model of the package tree, brought up to date.
    IPreprocModelData& GetModelData();
    // The same for the current container; the package's when that is the package root.
    IPreprocModelData& GetCurrentModelData();
    // The cells on x and z of every grid, divided by 6 and kept within 5..20.
    double GetAutoCourantNumber();
    // The package holds submodel boundary data.
    bool HasSubmodelBoundary() const;
    // Along which local axes the current node may move and be resized in the current container;
    // with identityAxes the local axes are taken to be the container's.
    void PlacementCapabilities(TPlacementCapabilities& caps, bool identityAxes);
    // Editing commands call it first: the current model data is refreshed for a current node
    // with a box (or a group with children). Always true.
    bool PrepareCurrentObjectEdit();
    // The mode commands: grid mode is refused (false) while the model has conflicts; the current
    // container follows the mode and 0x40 (0x8040 when the container changed) is sent.
    bool SetMode(int32_t mode);
    // When the object library closes while the document works inside it: the package root is
    // selected in package mode. True when it acted.
    bool LeaveLibraryTree();
    // The node of this document's last Copy (not counted; cleared when it goes away, when it is
    // deleted and when another program or instance puts data on the clipboard).
    void RememberCopiedNode(CNodeObj* node) { m_copiedNode = node; }
    CNodeObj* GetCopiedGroup() const { return m_copiedNode; }
    void ForgetCopiedGroup() { m_copiedNode = nullptr; }
    // The open object library's modified flag, when a library with a root is open.
    void SetObjectLibraryModified(bool modified);
    // The creation history takes the current node's position, size and name.
    void RecordCurrentInHistory();
    // Brings the package's model data up to date and runs its checks (the findings go to the
    // store), then answers HasFoundConflicts; unless silent, conflicts give message 1019 and the Model
    // Check window.
    bool HasConflicts(bool silent);
    // Whether the last checks of the package's model data found conflicts.
    bool HasFoundConflicts() const;
    // Whether a solver run may start; a silent refusal leaves its reason in the solve check result.
    bool CheckModelBeforeSolve(bool silent);
    int32_t GetSolveCheckResult() const { return m_solveCheckResult; }
    void SetSolveCheckResult(int32_t result) { m_solveCheckResult = result; }
    // The text of a solve check result of 1 to 5 (963-966, 989), or for 6 the grid generation's
    // own message; false, text untouched, otherwise.
    bool GetSolveFailureText(QString& text) const;
    // The project path the launcher saved for this run, and the run's time text ("%c"), which
    // the solver input headers carry.
    const QString& GetSolverRunPath() const { return m_solverRunPath; }
    void SetSolverRunPath(const QString& path) { m_solverRunPath = path; }
    const QString& GetRunTimeText() const { return m_runTimeText; }
    void SetRunTimeText(const QString& text) { m_runTimeText = text; }

    // ---- Report (FernixDocReport.cpp) -----------------------------------------------------------
    // The project report at the path in the format (0 HTML, 1 XML); without a path, at the report
    // settings' path in their format. False when nothing was written (no report subsystem, an
    // unknown format, a file that could not be written).
    bool WriteReport(const QString* path = nullptr, int32_t format = 0);
    // The 3-D view's picture at the path; nothing without views. Always 1.
    int32_t SaveViewPicture(const QString& path);

private:
    // A document replaced or gone while a property dialog is open: the dialog goes, the change
    // is dropped.
    void AbandonInteractiveEdit();
    // A tool window went: its tool's end (CloseToolWindow).
    void OnToolWindowClosed(EDocTool tool);
    // Opens the tool's window, or brings the open one to the front.
    void ShowToolWindow(EDocTool tool);
    // The members that a project may lack (the board-component container, reference points,
    // history, monitor data, properties, room and model-check settings, the studies' centres):
    // each one missing becomes a default object of this document.
    void CreateMissingMembers();
    void DeleteMembers();
    bool IsPackageOrEnclosure(const CNodeObj* node) const;
    // Places a new node through the history in one change (both changes when the current object
    // lies in the object library), then selects and announces it.
    void InsertNewNode(CNodeObj* node, bool component);
    // Selects the new node and announces it in one batch.
    void AnnounceCreated(CNodeObj* node, uint32_t hint);
    // The board of the current object makes an object in one change; false, nothing changed,
    // without a board or services or when the board made nothing.
    bool CreateOnBoard(const std::function<CNodeObj*(IDocObjectServices&, CNodeObj& board)>& make);
    // A new objects array's Cancel: the wrapped object goes back in its place. False when the node
    // is no array.
    bool UnwrapCreatedArray(CNodeObj* array);
    // Commits, records what the history keeps of the current object, then notifies.
    void FinishTypedEdit(CDocEditScope& change, uint32_t hint, bool position, bool size, bool name);
    // The package takes the size (518 when it may not).
    int32_t ResizeModel(const TPoint3d& size);
    bool QueryReplaceDocument();
    void LoadLegacyProjectBody(CArchive& ar);
    void ApplyLegacyGridData(CArchive& ar, bool withUiData);
    void ReadContainerReferences(CArchive& ar, std::vector<fx::RefPtr<CNodeObj>>& outsideTrees);
    void ReadTrailingBoundaryData(CArchive& ar);
    void ReportSaveError(const QString& path, const QString& error);
    // A loading archive bound to the document over the file; throws what the reading threw.
    void ReadProjectFile(const QString& path);
    // A storing archive bound to the document over the file, through the saving helper.
    bool WriteArchiveFile(const QString& path, const std::function<void(CArchive&)>& write, QString* error);
    void SendUpdate(const void* sender, uint32_t hintLow, uint32_t hintHigh, CObject* object) override;
    void NotifyCurrentOrOther(const CNodeObj* node);
    void DeleteRoots();
    void DeleteSettingsInSnapshot();
    bool IsUndoOn() const;
    void StoreSnapshotStep(int32_t position);
    void RestoreStep(int32_t index);

    TModelServices m_services; // first: the members made below may ask for them
    QString m_folder;
    QString m_baseName;
    QString m_pathName;
    QString m_solverRunPath;
    QString m_runTimeText;
    std::vector<uint32_t> m_batchStack; // hint word of each open batch, innermost last
    int32_t m_mode = kModePackage;
    bool m_ready = false;
    bool m_editorLock = false;
    bool m_syncLock = false;
    std::vector<fx::RefPtr<CNodeObj>> m_editTogether;
    bool m_editInProgress = false;
    bool m_modified = false;
    std::unique_ptr<CObject> m_pcbComps;
    std::unique_ptr<CObject> m_cmdParameters;
    std::unique_ptr<CObject> m_optCenter;
    std::unique_ptr<CObject> m_parametrizationCenter;
    uint32_t m_inheritedFlags = 0;
    uint32_t m_stateBits = 0;
    CNodeObj* m_selectionAnchor = nullptr;
    int32_t m_currentTreeKind = 0;
    CGroupObj* m_rememberedContainer = nullptr;
    // Modes, model data and the model check.
    std::unique_ptr<IPreprocModelData> m_currentModelData;
    std::unique_ptr<IPreprocModelData> m_packageModelData;
    int32_t m_solveCheckResult = 0;
    CNodeObj* m_copiedNode = nullptr; // not counted; cleared when it goes away
    fx::RefPtr<CGroupObj> m_packageRootRef;    // the facade's package root, held
    fx::RefPtr<CGroupObj> m_componentsRootRef; // the facade's components root, held
    std::unique_ptr<IGridPipeline> m_gridPipeline;
    std::unique_ptr<CDocViewState> m_viewState;
    std::unique_ptr<CDocClipboard> m_clipboard;
    IDocGridEditing* m_gridEditing = nullptr;
    std::unique_ptr<CGlobalSettings> m_globalSettings;
    std::unique_ptr<CProjectSettings> m_projectSettings;
    std::unique_ptr<CSolverSettings> m_solverSettings;
    std::unique_ptr<CObject> m_modelErrorSettings;
    std::unique_ptr<CDocProperties> m_docProperties;
    std::unique_ptr<CObject> m_roomSettings;
    std::unique_ptr<CDocHistory> m_history;
    std::unique_ptr<CObject> m_monitorData;
    std::unique_ptr<CRefPoints> m_refPoints;
    bool m_manipulating = false;
    std::unique_ptr<CDocManipulator> m_manipulator;
    bool m_nodeDragOpen = false;    // BeginNodeDrag opened the document's change
    bool m_nodeDragLibrary = false; // and the open object library's
    uint32_t m_programVersion = 0;
    uint32_t m_fileVersion = 0;
    uint32_t m_headerVersion = 0;
    bool m_elementsDisplay = false;
    bool m_backupPending = false;
    uint32_t m_lastAutosave = 0;
    std::unique_ptr<CUndoStore> m_undo;
    int32_t m_changeDepth = 0;
    int32_t m_changeTrees = 0; // the outermost open change's bothTrees
    std::unique_ptr<CMemFileEx> m_snapshotMemory;
    std::unique_ptr<CDocEditScope> m_interactiveEdit; // the open property dialog's change
    QPointer<QObject> m_propsDialog;
    bool m_creatingObject = false;
    std::unique_ptr<CDocEditScope> m_constructEdit; // held while a construction dialog builds
    fx::RefPtr<CNodeObj> m_constructed;
    bool m_constructIntoLibrary = false;
    std::unique_ptr<CDocToolWindows> m_tools;
    std::unique_ptr<CDocEditScope> m_globalConditionsEdit; // held while the sheet is open
    const TGrowArray<CNodeObj*>* m_paintingList = nullptr; // while the painting dialog runs
    std::vector<CModelProps*> m_multiEditObjects;
    std::vector<fx::RefPtr<CModelProps>> m_multiEditCopies;
};

// Walking up from the node's parent, the outermost closed assembly (0x10 without 0x2000); the
// node itself when there is none; null for null.
CNodeObj* FindOutermostClosedAssembly(CNodeObj* node);

// The active document as a CFernixDoc; null when none is active or it is another facade.
CFernixDoc* GetActiveFernixDoc();

// From the node up to its last ancestor below a container root (stops at a package).
CNodeObj* GetTopAssembly(CNodeObj* node);
// The view's mouse mode of a command: 2 pan/rotate, 1 zoom, 3 paint, 4 rotate texture, 5 pick
// colour or texture, 0 select.
int32_t MouseModeOfCommand(uint32_t commandId);
// Release the held object, read one of the class (or null) and hold it.
CArchive& ReadGridPersistentDataRef(CArchive& ar, fx::RefPtr<CObjBase>& held);
CArchive& ReadGridUiPersistentDataRef(CArchive& ar, fx::RefPtr<CObjBase>& held);
