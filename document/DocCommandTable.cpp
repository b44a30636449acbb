// The document's command table: every command the document answers, its enabling rule and check
// mark, and its handler (a member of the document, or the slot of a higher subsystem).
#include "document/FernixDoc.h"

#include "document/DocAlign.h"
#include "document/DocCommandSlots.h"
#include "document/DocHints.h"
#include "document/GridEditing.h"
#include "document/ObjectServices.h"
#include "document/DocViewState.h"
#include "model/services/UiOperations.h"
#include "model/tree/GroupObj.h"

#include <initializer_list>
#include <map>

namespace {

// Terms of the enabling rules.
enum ERule : uint32_t {
    kNoEditState = 0x1, // E: no modeless dialog of the document holds it
    kNoLock = 0x2,      // neither the editor nor the synchronisation lock
    kCur = 0x4,         // a current object
    kNotGrid = 0x8,     // not in grid mode
    kSel = 0x10,        // something of the current container is selected
    kUpdateOnly = 0x20, // an update entry without a handler of its own
    kEditing = kNoEditState | kNoLock,
};

using TRun = void (*)(CFernixDoc&, uint32_t);
using TTest = bool (*)(const CFernixDoc&, uint32_t);

struct TDocCommand
{
    uint32_t rules = 0;
    TRun run = nullptr;       // null: the command's slot
    TTest enabled = nullptr;  // extra enabling; null: none
    TTest checked = nullptr;  // null: unchecked
};

constexpr uint32_t kStateDisabled = 0x1;
constexpr uint32_t kStateHidden = 0x2;
constexpr uint32_t kStateSelected = 0x8;

const CNodeObj* Cur(const CFernixDoc& doc)
{
    return doc.GetCurrentNode();
}

bool CurLacks(const CFernixDoc& doc, uint32_t bits)
{
    return Cur(doc) && !Cur(doc)->HasFlags(bits);
}

bool HasLook(const CFernixDoc& doc, uint32_t id)
{
    const uint32_t look = CFernixDoc::GetLookBits(Cur(doc));
    switch (id) {
    case 32926: return (look & kNodeWireframe) != 0;
    case 32927: return look == 0;
    default: return (look & kNodeCustomLook) && !(look & kNodeWireframe);
    }
}

CFernixDoc::ELook LookOf(uint32_t id)
{
    switch (id) {
    case 32926:
    case 32908: return CFernixDoc::ELook::kWireframe;
    case 32927:
    case 32907: return CFernixDoc::ELook::kKindColours;
    default: return CFernixDoc::ELook::kCustom;
    }
}

class CTable
{
public:
    CTable();
    const TDocCommand* Find(uint32_t id) const
    {
        auto it = m_entries.find(id);
        return it == m_entries.end() ? nullptr : &it->second;
    }
    const std::map<uint32_t, TDocCommand>& Entries() const { return m_entries; }

private:
    void Add(std::initializer_list<uint32_t> ids, TDocCommand entry)
    {
        for (uint32_t id : ids)
            m_entries[id] = entry;
    }
    void AddRange(uint32_t first, uint32_t last, TDocCommand entry)
    {
        for (uint32_t id = first; id <= last; ++id)
            m_entries[id] = entry;
    }
    std::map<uint32_t, TDocCommand> m_entries;
};

CTable::CTable()
{
    // ---- Saving and undo --------------------------------------------------------------------
    Add({kCmdFileSave}, {0, [](CFernixDoc& d, uint32_t) { d.OnFileSave(); },
                         [](const CFernixDoc& d, uint32_t) { return d.CanSave(); }});
    Add({57604}, {0, [](CFernixDoc& d, uint32_t) { d.OnFileSaveAs(); },
                  [](const CFernixDoc& d, uint32_t) { return d.CanSaveAs(); }});
    Add({kCmdEditUndo}, {0, [](CFernixDoc& d, uint32_t) { d.OnEditUndo(); },
                         [](const CFernixDoc& d, uint32_t) { return d.CanUndo(); }});
    Add({kCmdEditRedo}, {0, [](CFernixDoc& d, uint32_t) { d.OnEditRedo(); },
                         [](const CFernixDoc& d, uint32_t) { return d.CanRedo(); }});

    // ---- Clipboard --------------------------------------------------------------------------
    Add({57634}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnEditCopy(); }, [](const CFernixDoc& d, uint32_t) { return CurLacks(d, kNodeNotCopyable); }});
    Add({57635}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnEditCut(); },
                  [](const CFernixDoc& d, uint32_t) { return CurLacks(d, kNodeNotCopyable | kNodeNotRemovable); }});
    Add({57637}, {kEditing, [](CFernixDoc& d, uint32_t) { d.OnEditPaste(); },
                  [](const CFernixDoc& d, uint32_t) { return d.CanPaste(); }});

    // ---- Structure edits ----------------------------------------------------------------------
    Add({32788}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnEditDelete(); },
                  [](const CFernixDoc& d, uint32_t) { return CurLacks(d, kNodeNotRemovable); }});
    Add({32786}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnClone(); }, [](const CFernixDoc& d, uint32_t) {
                      return d.CanClone() && CUiOperations::IsHandled(d, EUiOperation::EditClone);
                  }});
    Add({32785}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnAssemble(); }});
    Add({32790}, {kEditing, [](CFernixDoc& d, uint32_t) { d.OnDisassemble(); },
                  [](const CFernixDoc& d, uint32_t) { return d.CanDisassemble(); }});
    Add({32795}, {kEditing, [](CFernixDoc& d, uint32_t) { d.OnConvertToComplexObject(); },
                  [](const CFernixDoc& d, uint32_t) { return d.CanConvertToComplexObject(); }});
    const TRun toolWindow = [](CFernixDoc& d, uint32_t id) { d.OnToolWindowCommand(id); };
    const TTest toolWindowAvailable = [](const CFernixDoc& d, uint32_t id) { return d.CanOpenToolWindow(id); };
    Add({33029}, {kEditing | kCur, toolWindow, toolWindowAvailable});
    Add({32801}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnResetOrigin(); },
                  [](const CFernixDoc& d, uint32_t) {
                      return Cur(d)->AsGroupObj() && !Cur(d)->HasFlags(kNodePositionFixed);
                  }});
    Add({33051}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnTransformLocalTriad(); },
                  [](const CFernixDoc& d, uint32_t) { return d.CanTransformLocalTriad(); }});
    Add({32796}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnMovePriority(false); },
                  [](const CFernixDoc& d, uint32_t) { return d.PriorityTarget(false) >= 0; }});
    Add({32797}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnMovePriority(true); },
                  [](const CFernixDoc& d, uint32_t) { return d.PriorityTarget(true) >= 0; }});
    Add({32800}, {kEditing | kCur | kUpdateOnly, nullptr,
                  [](const CFernixDoc& d, uint32_t) { return CurLacks(d, 0x100); }});

    // ---- Object state, selection and properties -----------------------------------------------
    Add({32798}, {0, [](CFernixDoc& d, uint32_t) { d.OnObjectProperties(); },
                  [](const CFernixDoc& d, uint32_t) { return d.CanEditObjectProperties(); }});
    Add({32806}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnObjectColor(); },
                  [](const CFernixDoc& d, uint32_t) { return CurLacks(d, kNodeNoVisualProps); }});
    Add({32793}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnEditNotes(); }});
    Add({32789}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnToggleDisabled(); },
                  [](const CFernixDoc& d, uint32_t) { return CurLacks(d, kNodeNoActiveParam); },
                  [](const CFernixDoc& d, uint32_t) { return Cur(d) && !Cur(d)->IsActive(); }});
    Add({32791}, {0, [](CFernixDoc& d, uint32_t) { d.OnEnableAll(); },
                  [](const CFernixDoc& d, uint32_t) { return (d.GetDocStateBits() & kStateDisabled) != 0; }});
    Add({32900}, {kCur, [](CFernixDoc& d, uint32_t) { d.OnToggleHidden(); }, nullptr,
                  [](const CFernixDoc& d, uint32_t) { return Cur(d) && Cur(d)->HasFlags(kNodeHidden); }});
    Add({32919}, {0, [](CFernixDoc& d, uint32_t) { d.OnUnhideAll(); },
                  [](const CFernixDoc& d, uint32_t) { return (d.GetDocStateBits() & kStateHidden) != 0; }});
    Add({32926, 32927, 32928},
        {kCur, [](CFernixDoc& d, uint32_t id) { d.ApplyLook(d.GetCurrentNode(), LookOf(id)); }, nullptr, HasLook});
    Add({32802}, {kCur, [](CFernixDoc& d, uint32_t) { d.ToggleSelected(d.GetCurrentNode(), false); }, nullptr,
                  [](const CFernixDoc& d, uint32_t) { return Cur(d) && Cur(d)->HasFlags(kNodeMultiSelected); }});
    Add({32805}, {kSel, [](CFernixDoc& d, uint32_t) { d.OnUnselectAll(); }});
    // Selected Delete would free an object that an open dialog edits: these are editing commands.
    const TTest dialogOf = [](const CFernixDoc& d, uint32_t id) {
        return CUiOperations::IsHandled(d, id == 32803   ? EUiOperation::EditSelectedProperties
                                           : id == 33010 ? EUiOperation::EditSelectedSize
                                                         : EUiOperation::EditObjectShift);
    };
    Add({32803}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnSelectedProperties(); }, dialogOf});
    Add({32804}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnSelectedColor(); }});
    Add({33010}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnSelectedSize(); }, dialogOf});
    Add({33013}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnSelectedMove(); }, dialogOf});
    Add({33017}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnSelectedDelete(); }});
    Add({33018}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnSelectedDisable(); }});
    Add({32768}, {kSel | kUpdateOnly});

    // ---- Views, modes and tools ---------------------------------------------------------------
    Add({32908, 32907, 32906},
        {0, [](CFernixDoc& d, uint32_t id) { d.ApplyLook(d.GetCurrentContainer(), LookOf(id)); }});
    Add({CFernixDoc::kCmdComponentsMode, CFernixDoc::kCmdPackageMode, CFernixDoc::kCmdGridMode},
        {kNoEditState, [](CFernixDoc& d, uint32_t id) { d.OnModeCommand(id); }, nullptr,
         [](const CFernixDoc& d, uint32_t id) {
             return (id == CFernixDoc::kCmdComponentsMode && d.GetMode() == CFernixDoc::kModeComponents) ||
                    (id == CFernixDoc::kCmdPackageMode && d.GetMode() == CFernixDoc::kModePackage) ||
                    (id == CFernixDoc::kCmdGridMode && d.GetMode() == CFernixDoc::kModeGrid);
         }});
    Add({32911, 32920, 32905, 32931, 32933, 32934},
        {0, [](CFernixDoc& d, uint32_t id) { d.GetViewState().SetMouseMode(MouseModeOfCommand(id)); }, nullptr,
         [](const CFernixDoc& d, uint32_t id) { return d.GetViewState().GetMouseMode() == MouseModeOfCommand(id); }});
    Add({32929, 32930}, {0, [](CFernixDoc& d, uint32_t id) { d.GetViewState().SetPaintPerFace(id == 32929); }, nullptr,
                         [](const CFernixDoc& d, uint32_t id) { return d.GetViewState().IsPaintPerFace() == (id == 32929); }});
    Add({32897}, {0, [](CFernixDoc& d, uint32_t) { d.OnResetViews(); }});
    Add({32941}, {0, [](CFernixDoc& d, uint32_t) { d.OnToggleSolverCells(); },
                  [](const CFernixDoc& d, uint32_t) { return d.GetMode() == CFernixDoc::kModeGrid; },
                  [](const CFernixDoc& d, uint32_t) { return d.IsElementsDisplayOn(); }});
    AddRange(32983, 32990, {kEditing, [](CFernixDoc& d, uint32_t id) { fx::OnAlignCommand(d, id); },
                            [](const CFernixDoc& d, uint32_t id) { return fx::CanAlign(d, id); }});
    const TTest lastChoiceOfTools = [](const CFernixDoc&, uint32_t id) { return CFernixDoc::IsDropDownChoice(id); };
    Add({32944, 32794, 32799}, {kEditing | kNotGrid, toolWindow, toolWindowAvailable, lastChoiceOfTools});
    Add({33043}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.RepeatDropDownCommand(id); }});

    // ---- Create commands ------------------------------------------------------------------------
    const TRun insertComponent = [](CFernixDoc& d, uint32_t id) { d.OnInsertComponent(id); };
    const TTest lastChoice = [](const CFernixDoc&, uint32_t id) { return CFernixDoc::IsDropDownChoice(id); };
    Add({32822, 32823, 32829, 32830, 32831, 32832, 32834, 32835, 32840, 32841, 32842, 32843, 32845, 32846,
         32847, 32848, 32922, 32947, 32994, 33016, 33047, 33068},
        {kEditing | kNotGrid, insertComponent, nullptr, lastChoice});
    // A layered board makes these itself.
    Add({32844, 32940}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.OnInsertBoardItem(id); }});
    // Room-side kinds have no room to go to in a submodel.
    Add({32824, 32825, 32826, 32827}, {kEditing | kNotGrid, insertComponent,
                                       [](const CFernixDoc& d, uint32_t) { return !d.HasSubmodelBoundary(); }});
    const TTest canInsertObject = [](const CFernixDoc& d, uint32_t id) { return d.CanInsertObject(id); };
    Add({32828, 32836, 32837, 32839, 32965, 32966, 32992, 32993, 33022, 33023, 33024, 33025, 33037, 33038,
         33040, 33042, 33046, 33065},
        {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.OnInsertObject(id); }, canInsertObject, lastChoice});
    // On a layered board's IC package or resistor the board attaches the heat sink.
    Add({32949, 32950, 32951},
        {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.OnInsertHeatSink(id); }, canInsertObject, lastChoice});
    Add({32969}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.OnInsertPackageOnBoard(id); },
                  [](const CFernixDoc& d, uint32_t id) {
                      return d.CanInsertObject(id) || (TDocObjectServicesSlot::Get() &&
                                                       CFernixDoc::FindLayeredBoard(d.GetCurrentNode()));
                  }});
    Add({33011}, {kUpdateOnly, nullptr, [](const CFernixDoc&, uint32_t) { return false; }, lastChoice});
    Add({33012, 33006, 33007, 32924, 32838},
        {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.RepeatDropDownCommand(id); }});
    Add({32833}, {kEditing, [](CFernixDoc& d, uint32_t) { d.OnNewAssembly(); }});
    Add({33008, 33009}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.OnInsertGridZone(id); }, nullptr,
                         lastChoice});
    const TTest canOnBoard = [](const CFernixDoc& d, uint32_t id) { return d.CanCreateOnBoard(id); };
    Add({CFernixDoc::kCmdAttachThermalVia}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t) { d.OnAttachThermalVia(); }, canOnBoard});
    Add({CFernixDoc::kCmdChangeSide}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t) { d.OnChangeSide(); }, canOnBoard});
    Add({CFernixDoc::kCmdObjectsArray}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t) { d.OnInsertObjectsArray(); }, canOnBoard});
    AddRange(32780, 32784, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.OnConstructObject(id); },
                            [](const CFernixDoc& d, uint32_t) { return d.CanConstructObject(); }});

    // ---- Document, project and solver commands of other subsystems ------------------------------
    const TTest dialogInstalled = [](const CFernixDoc& d, uint32_t id) { return d.CanRunDocumentDialog(id); };
    Add({32814}, {0, [](CFernixDoc& d, uint32_t) { d.OnProjectProperties(); }, dialogInstalled});
    Add({32885}, {0, [](CFernixDoc& d, uint32_t) { d.OnReportFile(); }, dialogInstalled});
    Add({32849}, {0, [](CFernixDoc& d, uint32_t) { d.OnInternalSettings(); }, dialogInstalled});
    Add({32870}, {kNoEditState, toolWindow, toolWindowAvailable,
                  [](const CFernixDoc& d, uint32_t id) { return d.IsToolWindowOpen(id); }});
    Add({32868}, {0, toolWindow, toolWindowAvailable});
    Add({32867}, {kEditing, [](CFernixDoc& d, uint32_t) { d.OnEnclosureProperties(); },
                  [](const CFernixDoc& d, uint32_t) {
                      return d.GetPackageRoot() && CUiOperations::IsHandled(*d.GetPackageRoot(), EUiOperation::EditProps);
                  }});
    Add({32938}, {0, [](CFernixDoc& d, uint32_t) { d.OnOptimizationParameters(); },
                  [](const CFernixDoc& d, uint32_t) {
                      return CUiOperations::IsHandled(d, EUiOperation::EditOptimizationParameters);
                  }});
    Add({32807, 32811, 32810, 32809, 32925, 33002, 33044, 32978, 33014, 33015}, {kNoEditState});
    Add({33039}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t) { d.OnRoomSettings(); },
                  [](const CFernixDoc& d, uint32_t) { return CUiOperations::IsHandled(d, EUiOperation::EditRoomSettings); }});
    Add({32875, 32876, 33031, 33030, 32873, 33033, 33034, 32878, 32880, 33032, 33028}, {0});
}

const CTable& Table()
{
    static const CTable table;
    return table;
}

} // namespace

bool CFernixDoc::CanStartEdit() const
{
    return !IsEditInProgress() && !IsLocked();
}

bool CFernixDoc::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    const TDocCommand* entry = Table().Find(id);
    const bool ownHandler = entry && (entry->run || (entry->rules & kUpdateOnly));
    const TDocCommandSlot* slot = entry && !ownHandler ? CDocCommandSlots::Find(id) : nullptr;
    // A command whose slot is empty goes on along the route: whoever handles it there answers,
    // and nobody answering leaves it disabled.
    if (!ownHandler && !slot)
        return m_gridEditing && m_gridEditing->OnUpdateCommand(id, state);
    const uint32_t rules = entry->rules;
    bool enabled = (!(rules & kNoEditState) || !IsEditInProgress()) &&
                   (!(rules & kNoLock) || !IsLocked()) && (!(rules & kCur) || GetCurrentNode()) &&
                   (!(rules & kNotGrid) || GetMode() != kModeGrid) &&
                   (!(rules & kSel) || (GetDocStateBits() & kStateSelected));
    if (enabled && entry->enabled)
        enabled = entry->enabled(*this, id);
    if (enabled && slot && slot->enabled)
        enabled = slot->enabled(*this, id);
    bool checked = entry->checked ? entry->checked(*this, id) : false;
    if (slot && slot->checked)
        checked = slot->checked(*this, id);
    state = {enabled, checked};
    return true;
}

bool CFernixDoc::OnCommand(uint32_t id)
{
    const TDocCommand* entry = Table().Find(id);
    const TDocCommandSlot* slot = entry && !entry->run ? CDocCommandSlots::Find(id) : nullptr;
    if (!entry || (!entry->run && !slot))
        return m_gridEditing && m_gridEditing->OnCommand(id);
    if (entry->rules & kUpdateOnly)
        return false;
    TCommandState state;
    OnUpdateCommand(id, state);
    if (!state.enabled)
        return true; // a disabled command does nothing, whichever way it arrives
    RecordDropDownChoice(id);
    if (entry->run)
        entry->run(*this, id);
    else
        slot->run(*this, id);
    return true;
}

std::vector<uint32_t> CFernixDoc::GetCommandIds()
{
    std::vector<uint32_t> ids;
    for (const auto& [id, entry] : Table().Entries())
        ids.push_back(id);
    return ids;
}
