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
#include "platform/CommandIds.h"
#include "platform/StringIds.h"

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
    // Rules combine as bits, and 0 asks for nothing. An edit of the structure outside grid mode is
    // kEditing | kNotGrid = 0x3 | 0x8 = 0xB, which OnUpdateCommand tests one bit at a time.
    kEditing = kNoEditState | kNoLock,
};

using TRun = void (*)(CFernixDoc&, uint32_t);
using TTest = bool (*)(const CFernixDoc&, uint32_t);

// One row of the table. The handlers are plain function pointers, so the lambdas that fill them
// cannot capture: whatever they need comes from the document and the id passed in. A row with
// neither run nor kUpdateOnly takes its handler from CDocCommandSlots.
struct TDocCommand
{
    uint32_t rules = 0;
    TRun run = nullptr;       // null: the command's slot
    TTest enabled = nullptr;  // extra enabling; null: none
    TTest checked = nullptr;  // null: unchecked
};

// Bits looked up in GetDocStateBits. The selected bit decides the kSel rule, while the other two
// enable Enable All and Unhide All.
constexpr uint32_t kStateDisabled = 0x1;
constexpr uint32_t kStateHidden = 0x2;
constexpr uint32_t kStateSelected = 0x8;

const CNodeObj* Cur(const CFernixDoc& doc)
{
    return doc.GetCurrentNode();
}

// False without a current object too, so a test built on it also holds up where the row does not
// ask for kCur.
bool CurLacks(const CFernixDoc& doc, uint32_t bits)
{
    return Cur(doc) && !Cur(doc)->HasFlags(bits);
}

// Check mark of the three look commands, arranged so that one look excludes the others. Wireframe
// wins over the custom look: with both bits set only the wireframe entry is checked. With no look
// bits at all, kind colours is the look in force.
bool HasLook(const CFernixDoc& doc, uint32_t id)
{
    const uint32_t look = CFernixDoc::GetLookBits(Cur(doc));
    switch (id) {
    case ID_OBJECT_LOOK_WIREFRAME: return (look & kNodeWireframe) != 0;
    case ID_OBJECT_LOOK_KIND_COLORS: return look == 0;
    default: return (look & kNodeCustomLook) && !(look & kNodeWireframe);
    }
}

// Shared by the commands for the current object and those for the whole container, so both menus
// agree on what a look means. Both custom-look commands arrive at the default, as would an id
// added to either group without a case here.
CFernixDoc::ELook LookOf(uint32_t id)
{
    switch (id) {
    case ID_OBJECT_LOOK_WIREFRAME:
    case ID_VIEW_WIREFRAME: return CFernixDoc::ELook::kWireframe;
    case ID_OBJECT_LOOK_KIND_COLORS:
    case ID_VIEW_KIND_COLORS: return CFernixDoc::ELook::kKindColours;
    default: return CFernixDoc::ELook::kCustom;
    }
}

// Filled once in the constructor and read-only afterwards, which keeps the entry pointers returned
// by Find valid for as long as the table lives.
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
    // Gives each id its own copy of the entry. An id added twice keeps the later entry, with no
    // warning.
    void Add(std::initializer_list<uint32_t> ids, TDocCommand entry)
    {
        for (uint32_t id : ids)
            m_entries[id] = entry;
    }
    // Both ends are included, and each number between them gets the entry, whether or not a
    // command was meant there. The command ids of such a group must therefore stay consecutive,
    // with first not above last.
    void AddRange(uint32_t first, uint32_t last, TDocCommand entry)
    {
        for (uint32_t id = first; id <= last; ++id)
            m_entries[id] = entry;
    }
    std::map<uint32_t, TDocCommand> m_entries;
};

// In each row the order is rules, run, enabled, checked. An extra test runs only after the rules
// have passed, so a row with kCur may use the current object there without a null check. The
// checked test runs regardless of the rules and has to cope with no current object itself.
CTable::CTable()
{
    // ---- Saving and undo --------------------------------------------------------------------
    Add({ID_FILE_SAVE}, {0, [](CFernixDoc& d, uint32_t) { d.OnFileSave(); },
                         [](const CFernixDoc& d, uint32_t) { return d.CanSave(); }});
    Add({ID_FILE_SAVE_AS}, {0, [](CFernixDoc& d, uint32_t) { d.OnFileSaveAs(); },
                  [](const CFernixDoc& d, uint32_t) { return d.CanSaveAs(); }});
    Add({ID_EDIT_UNDO}, {0, [](CFernixDoc& d, uint32_t) { d.OnEditUndo(); },
                         [](const CFernixDoc& d, uint32_t) { return d.CanUndo(); }});
    Add({ID_EDIT_REDO}, {0, [](CFernixDoc& d, uint32_t) { d.OnEditRedo(); },
                         [](const CFernixDoc& d, uint32_t) { return d.CanRedo(); }});

    // ---- Clipboard --------------------------------------------------------------------------
    Add({ID_EDIT_COPY}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnEditCopy(); }, [](const CFernixDoc& d, uint32_t) { return CurLacks(d, kNodeNotCopyable); }});
    Add({ID_EDIT_CUT}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnEditCut(); },
                  [](const CFernixDoc& d, uint32_t) { return CurLacks(d, kNodeNotCopyable | kNodeNotRemovable); }});
    // No kCur here: whether there is something to paste and a place for it is left to CanPaste.
    Add({ID_EDIT_PASTE}, {kEditing, [](CFernixDoc& d, uint32_t) { d.OnEditPaste(); },
                  [](const CFernixDoc& d, uint32_t) { return d.CanPaste(); }});

    // ---- Structure edits ----------------------------------------------------------------------
    Add({ID_EDIT_DELETE}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnEditDelete(); },
                  [](const CFernixDoc& d, uint32_t) { return CurLacks(d, kNodeNotRemovable); }});
    // Two conditions must hold: the document can clone in its present state, and a handler for the
    // clone operation is installed. Without the second the command would be offered with nothing
    // to carry it out.
    Add({ID_CLONE}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnClone(); }, [](const CFernixDoc& d, uint32_t) {
                      return d.CanClone() && CUiOperations::IsHandled(d, EUiOperation::EditClone);
                  }});
    Add({ID_ASSEMBLE}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnAssemble(); }});
    Add({ID_DISASSEMBLE}, {kEditing, [](CFernixDoc& d, uint32_t) { d.OnDisassemble(); },
                  [](const CFernixDoc& d, uint32_t) { return d.CanDisassemble(); }});
    Add({ID_CONVERT_TO_COMPLEX_OBJECT}, {kEditing, [](CFernixDoc& d, uint32_t) { d.OnConvertToComplexObject(); },
                  [](const CFernixDoc& d, uint32_t) { return d.CanConvertToComplexObject(); }});
    // One handler and one test serve the tool window commands. The id is passed through, so the
    // document tells the windows apart and a new one needs only a row here.
    const TRun toolWindow = [](CFernixDoc& d, uint32_t id) { d.OnToolWindowCommand(id); };
    const TTest toolWindowAvailable = [](const CFernixDoc& d, uint32_t id) { return d.CanOpenToolWindow(id); };
    Add({ID_RESISTOR_CONVERSION}, {kEditing | kCur, toolWindow, toolWindowAvailable});
    Add({ID_RESET_ORIGIN}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnResetOrigin(); },
                  [](const CFernixDoc& d, uint32_t) {
                      // Cur(d) is used without a null check because kCur has already been tested.
                      // Dropping kCur from this row would make the test dereference null.
                      return Cur(d)->AsGroupObj() && !Cur(d)->HasFlags(kNodePositionFixed);
                  }});
    Add({ID_TRANSFORM_LOCAL_TRIAD}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnTransformLocalTriad(); },
                  [](const CFernixDoc& d, uint32_t) { return d.CanTransformLocalTriad(); }});
    // PriorityTarget answers with a position, so 0 is a valid place to move to and only a negative
    // result disables the command. The handler and the test must pass the same direction, false
    // here and true for the increase.
    Add({ID_DECREASE_PRIORITY}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnMovePriority(false); },
                  [](const CFernixDoc& d, uint32_t) { return d.PriorityTarget(false) >= 0; }});
    Add({ID_INCREASE_PRIORITY}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnMovePriority(true); },
                  [](const CFernixDoc& d, uint32_t) { return d.PriorityTarget(true) >= 0; }});
    // With kUpdateOnly and no run, this row supplies the enabled state but nothing to execute. The
    // flag also stops OnUpdateCommand from looking for a slot or asking grid editing about the
    // command.
    Add({ID_OBJECT_RENAME}, {kEditing | kCur | kUpdateOnly, nullptr,
                  [](const CFernixDoc& d, uint32_t) { return CurLacks(d, 0x100); }});

    // ---- Object state, selection and properties -----------------------------------------------
    Add({ID_OBJECT_PROPERTIES}, {0, [](CFernixDoc& d, uint32_t) { d.OnObjectProperties(); },
                  [](const CFernixDoc& d, uint32_t) { return d.CanEditObjectProperties(); }});
    Add({ID_OBJECT_COLOR}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnObjectColor(); },
                  [](const CFernixDoc& d, uint32_t) { return CurLacks(d, kNodeNoVisualProps); }});
    Add({ID_OBJECT_NOTES}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnEditNotes(); }});
    // The check mark is the reverse of the object's active state: it shows while the object is
    // disabled. Its null test is needed because check marks are worked out even when kCur fails.
    Add({ID_OBJECT_DISABLE}, {kEditing | kCur, [](CFernixDoc& d, uint32_t) { d.OnToggleDisabled(); },
                  [](const CFernixDoc& d, uint32_t) { return CurLacks(d, kNodeNoActiveParam); },
                  [](const CFernixDoc& d, uint32_t) { return Cur(d) && !Cur(d)->IsActive(); }});
    // Depends on the document's collected state bits and not on the current object, so it needs no
    // kCur and is greyed when the disabled bit is clear.
    Add({ID_ENABLE_ALL}, {0, [](CFernixDoc& d, uint32_t) { d.OnEnableAll(); },
                  [](const CFernixDoc& d, uint32_t) { return (d.GetDocStateBits() & kStateDisabled) != 0; }});
    Add({ID_OBJECT_HIDE}, {kCur, [](CFernixDoc& d, uint32_t) { d.OnToggleHidden(); }, nullptr,
                  [](const CFernixDoc& d, uint32_t) { return Cur(d) && Cur(d)->HasFlags(kNodeHidden); }});
    Add({ID_UNHIDE_ALL}, {0, [](CFernixDoc& d, uint32_t) { d.OnUnhideAll(); },
                  [](const CFernixDoc& d, uint32_t) { return (d.GetDocStateBits() & kStateHidden) != 0; }});
    Add({ID_OBJECT_LOOK_WIREFRAME, ID_OBJECT_LOOK_KIND_COLORS, ID_OBJECT_LOOK_CUSTOM},
        {kCur, [](CFernixDoc& d, uint32_t id) { d.ApplyLook(d.GetCurrentNode(), LookOf(id)); }, nullptr, HasLook});
    Add({ID_TOGGLE_SELECTED}, {kCur, [](CFernixDoc& d, uint32_t) { d.ToggleSelected(d.GetCurrentNode(), false); }, nullptr,
                  [](const CFernixDoc& d, uint32_t) { return Cur(d) && Cur(d)->HasFlags(kNodeMultiSelected); }});
    // kSel looks at the selected bit of the document state, not at the current object, so this
    // works with no current object as long as something is selected.
    Add({ID_UNSELECT_ALL}, {kSel, [](CFernixDoc& d, uint32_t) { d.OnUnselectAll(); }});
    // Selected Delete would free an object that an open dialog edits: these are editing commands.
    const TTest dialogOf = [](const CFernixDoc& d, uint32_t id) {
        // Maps each command to the operation whose dialog must be installed. The last branch takes
        // any id other than the first two, which today is ID_SELECTED_MOVE; another command given
        // this test would silently be judged by EditObjectShift.
        return CUiOperations::IsHandled(d, id == ID_SELECTED_PROPERTIES   ? EUiOperation::EditSelectedProperties
                                           : id == ID_SELECTED_SIZE ? EUiOperation::EditSelectedSize
                                                         : EUiOperation::EditObjectShift);
    };
    Add({ID_SELECTED_PROPERTIES}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnSelectedProperties(); }, dialogOf});
    Add({ID_SELECTED_COLOR}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnSelectedColor(); }});
    Add({ID_SELECTED_SIZE}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnSelectedSize(); }, dialogOf});
    Add({ID_SELECTED_MOVE}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnSelectedMove(); }, dialogOf});
    Add({ID_SELECTED_DELETE}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnSelectedDelete(); }});
    Add({ID_SELECTED_DISABLE}, {kEditing | kSel, [](CFernixDoc& d, uint32_t) { d.OnSelectedDisable(); }});
    // A state without an action: it is enabled while something is selected, and there is no run
    // for OnCommand to call.
    Add({ID_SELECTED_MENU}, {kSel | kUpdateOnly});

    // ---- Views, modes and tools ---------------------------------------------------------------
    Add({ID_VIEW_WIREFRAME, ID_VIEW_KIND_COLORS, ID_VIEW_CUSTOM_LOOKS},
        {0, [](CFernixDoc& d, uint32_t id) { d.ApplyLook(d.GetCurrentContainer(), LookOf(id)); }});
    // Switching modes is held back by an open edit but not by a lock, hence kNoEditState alone and
    // not kEditing.
    Add({ID_COMPONENTS_MODE, ID_PACKAGE_MODE, ID_GRID_MODE},
        {kNoEditState, [](CFernixDoc& d, uint32_t id) { d.OnModeCommand(id); }, nullptr,
         [](const CFernixDoc& d, uint32_t id) {
             // The three commands share this test, so the id has to be matched along with the
             // mode; comparing the mode alone would check all three at once.
             return (id == ID_COMPONENTS_MODE && d.GetMode() == CFernixDoc::kModeComponents) ||
                    (id == ID_PACKAGE_MODE && d.GetMode() == CFernixDoc::kModePackage) ||
                    (id == ID_GRID_MODE && d.GetMode() == CFernixDoc::kModeGrid);
         }});
    // The handler and the check mark translate the id through the same MouseModeOfCommand, so the
    // command just chosen is the one shown as checked. A new mouse tool must be known to that
    // function as well as listed here.
    Add({ID_VIEW_SELECT, ID_VIEW_ZOOM, ID_VIEW_PAN_ROTATE, ID_PAINT, ID_PAINT_ROTATE_TEXTURE, ID_PAINT_PICK},
        {0, [](CFernixDoc& d, uint32_t id) { d.GetViewState().SetMouseMode(MouseModeOfCommand(id)); }, nullptr,
         [](const CFernixDoc& d, uint32_t id) { return d.GetViewState().GetMouseMode() == MouseModeOfCommand(id); }});
    // Two commands drive one boolean. After "apply to object" the flag is false: that entry
    // compares false with false and is checked, while "apply to face" compares false with true and
    // is not.
    Add({ID_PAINT_APPLY_TO_FACE, ID_PAINT_APPLY_TO_OBJECT}, {0, [](CFernixDoc& d, uint32_t id) { d.GetViewState().SetPaintPerFace(id == ID_PAINT_APPLY_TO_FACE); }, nullptr,
                         [](const CFernixDoc& d, uint32_t id) { return d.GetViewState().IsPaintPerFace() == (id == ID_PAINT_APPLY_TO_FACE); }});
    Add({ID_VIEW_RESET}, {0, [](CFernixDoc& d, uint32_t) { d.OnResetViews(); }});
    // Enabled in grid mode only, but the check mark follows the display switch in every mode, so
    // the entry can be greyed and still checked.
    Add({ID_VIEW_SOLVER_CELLS}, {0, [](CFernixDoc& d, uint32_t) { d.OnToggleSolverCells(); },
                  [](const CFernixDoc& d, uint32_t) { return d.GetMode() == CFernixDoc::kModeGrid; },
                  [](const CFernixDoc& d, uint32_t) { return d.IsElementsDisplayOn(); }});
    // Covers each id from ID_ALIGN_LEFT to ID_EQUISPACE_HORIZONTALLY. Renumbering the commands so
    // that another falls between the two would hand that one to the align code.
    AddRange(ID_ALIGN_LEFT, ID_EQUISPACE_HORIZONTALLY, {kEditing, [](CFernixDoc& d, uint32_t id) { fx::OnAlignCommand(d, id); },
                            [](const CFernixDoc& d, uint32_t id) { return fx::CanAlign(d, id); }});
    // The check mark of a tool shows whether it is the remembered choice of its drop-down, not
    // whether its window is open.
    const TTest lastChoiceOfTools = [](const CFernixDoc& doc, uint32_t id) { return doc.IsDropDownChoice(id); };
    Add({ID_MEASURE_DISTANCE, ID_MEASURE_DISTANCE_TOOLKIT, ID_MEASURE_SET_REFERENCE_POINT}, {kEditing | kNotGrid, toolWindow, toolWindowAvailable, lastChoiceOfTools});
    // The drop-down button passes its own id, from which the document finds the command to repeat.
    // It has no extra test here, so the button's state comes from the rules alone.
    Add({ID_DROPDOWN_MEASURE}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.RepeatDropDownCommand(id); }});

    // ---- Create commands ------------------------------------------------------------------------
    const TRun insertComponent = [](CFernixDoc& d, uint32_t id) { d.OnInsertComponent(id); };
    // These check marks read what RecordDropDownChoice stored when OnCommand last let a command
    // through.
    const TTest lastChoice = [](const CFernixDoc& doc, uint32_t id) { return doc.IsDropDownChoice(id); };
    Add({ID_INSERT_COOLING_PIPE, ID_INSERT_CUTOUT, ID_INSERT_FLOW_SOURCE, ID_INSERT_GAUGE, ID_INSERT_2D_HEAT_SOURCE, ID_INSERT_3D_HEAT_SOURCE, ID_INSERT_PLATE, ID_INSERT_BAFFLE, ID_INSERT_PLANAR_POROUS_RESISTANCE, ID_INSERT_POROUS_VOLUME_RESISTANCE, ID_INSERT_SOLID_BLOCK, ID_INSERT_CAP, ID_INSERT_PRISM, ID_INSERT_PYRAMID,
         ID_INSERT_TETRAHEDRON, ID_INSERT_SUBMODEL, ID_INSERT_MONITOR_PROBE, ID_INSERT_THERMOELECTRIC_COOLER, ID_INSERT_FLUID_REGION, ID_INSERT_INCLINED_BLOCK, ID_INSERT_HEAT_PIPE, ID_INSERT_COLD_PLATE},
        {kEditing | kNotGrid, insertComponent, nullptr, lastChoice});
    // A layered board makes these itself.
    Add({ID_INSERT_CYLINDER, ID_INSERT_CONTACT_RESISTANCE}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.OnInsertBoardItem(id); }});
    // Room-side kinds have no room to go to in a submodel.
    Add({ID_INSERT_ROOM_VENTILATION_DUCT, ID_INSERT_ROOM_OPEN, ID_INSERT_ROOM_VENT, ID_INSERT_ROOM_WALL_PATCH}, {kEditing | kNotGrid, insertComponent,
                                       [](const CFernixDoc& d, uint32_t) { return !d.HasSubmodelBoundary(); }});
    // Unlike the plain components above, these kinds need the document's consent for the
    // particular id before they are offered.
    const TTest canInsertObject = [](const CFernixDoc& d, uint32_t id) { return d.CanInsertObject(id); };
    Add({ID_INSERT_AXIAL_FAN, ID_INSERT_COMPONENTS_ARRAY, ID_INSERT_HOLLOW_BOX, ID_INSERT_PARAMETRIC_PCB, ID_INSERT_IC_PACKAGE, ID_INSERT_LAYERED_BOARD, ID_INSERT_NOTHING, ID_INSERT_CROSS_FLOW_FAN, ID_INSERT_RESISTOR_MODEL, ID_INSERT_DIP, ID_INSERT_BGA, ID_INSERT_QFP, ID_INSERT_CRAC, ID_INSERT_COOLING_DEVICE,
         ID_INSERT_RACK, ID_INSERT_TILE, ID_INSERT_LED, ID_INSERT_BLOWER_FAN},
        {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.OnInsertObject(id); }, canInsertObject, lastChoice});
    // On a layered board's IC package or resistor the board attaches the heat sink.
    Add({ID_INSERT_PLATE_FIN_HEAT_SINK, ID_INSERT_PIN_FIN_HEAT_SINK, ID_INSERT_RADIAL_HEAT_SINK},
        {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.OnInsertHeatSink(id); }, canInsertObject, lastChoice});
    // Offered on either of two grounds: the object can be inserted in the ordinary way, or object
    // services are installed and a layered board is found from the current node. The board is
    // looked for only when the first ground fails and the services exist.
    Add({ID_INSERT_BOARD_IC_PACKAGE}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.OnInsertPackageOnBoard(id); },
                  [](const CFernixDoc& d, uint32_t id) {
                      return d.CanInsertObject(id) || (TDocObjectServicesSlot::Get() &&
                                                       CFernixDoc::FindLayeredBoard(d.GetCurrentNode()));
                  }});
    // The constant test keeps this entry disabled in every state. kUpdateOnly makes the table give
    // that answer itself instead of passing the query on to grid editing.
    Add({ID_INSERT_THIN_BAFFLE}, {kUpdateOnly, nullptr, [](const CFernixDoc&, uint32_t) { return false; }, lastChoice});
    Add({ID_DROPDOWN_BAFFLE, ID_DROPDOWN_SHAPE, ID_DROPDOWN_FAN, ID_DROPDOWN_GRID_ZONE, ID_DROPDOWN_HEAT_SINK},
        {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.RepeatDropDownCommand(id); }});
    // No kNotGrid, so unlike the inserts around it a new assembly can also be made in grid mode.
    Add({ID_INSERT_NEW_OBJECT}, {kEditing, [](CFernixDoc& d, uint32_t) { d.OnNewAssembly(); }});
    Add({ID_INSERT_GRID_ZONE, ID_INSERT_HTC_GRID_ZONE}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.OnInsertGridZone(id); }, nullptr,
                         lastChoice});
    // The board commands share one test but have separate handlers, so CanCreateOnBoard has to
    // recognise each id that uses it.
    const TTest canOnBoard = [](const CFernixDoc& d, uint32_t id) { return d.CanCreateOnBoard(id); };
    Add({ID_INSERT_ATTACH_THERMAL_VIA}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t) { d.OnAttachThermalVia(); }, canOnBoard});
    Add({ID_INSERT_CHANGE_SIDE}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t) { d.OnChangeSide(); }, canOnBoard});
    Add({ID_INSERT_OBJECTS_ARRAY}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t) { d.OnInsertObjectsArray(); }, canOnBoard});
    // A range again, so the construct commands must stay consecutive. The handler needs the id to
    // know what to build, while the test is the same for the whole range.
    AddRange(ID_CONSTRUCT_BLOCK_WITH_HOLE, ID_CONSTRUCT_INCLINED_BLOCK, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t id) { d.OnConstructObject(id); },
                            [](const CFernixDoc& d, uint32_t) { return d.CanConstructObject(); }});

    // ---- Document, project and solver commands of other subsystems ------------------------------
    const TTest dialogInstalled = [](const CFernixDoc& d, uint32_t id) { return d.CanRunDocumentDialog(id); };
    Add({ID_FILE_PROPERTIES}, {0, [](CFernixDoc& d, uint32_t) { d.OnProjectProperties(); }, dialogInstalled});
    Add({ID_FILE_REPORT_FILE}, {0, [](CFernixDoc& d, uint32_t) { d.OnReportFile(); }, dialogInstalled});
    Add({ID_INTERNAL_SETTINGS}, {0, [](CFernixDoc& d, uint32_t) { d.OnInternalSettings(); }, dialogInstalled});
    // Here the check mark means that the window is open, unlike the measuring tools, where it
    // marks the last choice.
    Add({ID_ROOM_MODEL_CHECK}, {kNoEditState, toolWindow, toolWindowAvailable,
                  [](const CFernixDoc& d, uint32_t id) { return d.IsToolWindowOpen(id); }});
    Add({ID_ROOM_GLOBAL_CONDITIONS}, {0, toolWindow, toolWindowAvailable});
    Add({ID_ROOM_ENCLOSURE_PROPERTIES}, {kEditing, [](CFernixDoc& d, uint32_t) { d.OnEnclosureProperties(); },
                  [](const CFernixDoc& d, uint32_t) {
                      // The root is tested before it is dereferenced. The operation is asked of
                      // the root object and not of the document, as the enclosure's own type
                      // decides whether its properties can be edited.
                      return d.GetPackageRoot() && CUiOperations::IsHandled(*d.GetPackageRoot(), EUiOperation::EditProps);
                  }});
    Add({ID_TOOLS_OPTIMIZATION_PARAMETERS}, {0, [](CFernixDoc& d, uint32_t) { d.OnOptimizationParameters(); },
                  [](const CFernixDoc& d, uint32_t) {
                      return CUiOperations::IsHandled(d, EUiOperation::EditOptimizationParameters);
                  }});
    // No run, so each of these works through its slot. kNoEditState still applies before the
    // slot's own test: with an edit in progress the command is disabled even if the slot would
    // allow it.
    Add({ID_FILE_IMPORT_DXF, ID_FILE_IMPORT_BOARD_LAYOUT, ID_FILE_IMPORT_IDF, ID_FILE_IMPORT_HVAC, ID_FILE_IMPORT_STL, ID_FILE_IMPORT_STEP, ID_FILE_IMPORT_RACK_DATA, ID_FILE_EXPORT_STL, ID_FILE_EXPORT_STEP, ID_FILE_EXPORT_IDF}, {kNoEditState});
    Add({ID_ROOM_SETTINGS}, {kEditing | kNotGrid, [](CFernixDoc& d, uint32_t) { d.OnRoomSettings(); },
                  [](const CFernixDoc& d, uint32_t) { return CUiOperations::IsHandled(d, EUiOperation::EditRoomSettings); }});
    // No rules and no handler: once a slot is filled, its own enabled and checked functions decide
    // everything, and a slot without them is simply enabled and unchecked.
    Add({ID_SOLVE_SETTINGS, ID_SOLVE_START_BUTTON, ID_SOLVE_START, ID_SOLVE_START_X64, ID_SOLVE_RESTART_BUTTON, ID_SOLVE_RESTART, ID_SOLVE_RESTART_X64, ID_WRITE_SOLVER_INPUTS, ID_TOOLS_POST_PROCESSOR, ID_QUANDREL, ID_QUANDREL_X64}, {0});
}

const CTable& Table()
{
    // Built at the first query, on one thread even if several ask at once, and shared by all
    // documents. Nothing specific to one document may be kept in it.
    static const CTable table;
    return table;
}

} // namespace

// The same two conditions as kEditing in the table. A change to one has to be made in the other,
// or commands and direct edits will disagree about when editing is allowed.
bool CFernixDoc::CanStartEdit() const
{
    return !IsEditInProgress() && !IsLocked();
}

// Works out the state in three steps: the rule bits, then the row's test, then the slot's test.
// Each later step can only take the enabling away. The result is true when the table answered,
// otherwise whatever grid editing returned, or false without it.
bool CFernixDoc::OnUpdateCommand(uint32_t id, TCommandState& state)
{
    const TDocCommand* entry = Table().Find(id);
    // Update-only rows count as having a handler, so they are answered here although their run is
    // null.
    const bool ownHandler = entry && (entry->run || (entry->rules & kUpdateOnly));
    const TDocCommandSlot* slot = entry && !ownHandler ? CDocCommandSlots::Find(id) : nullptr;
    // A command whose slot is empty goes on along the route: whoever handles it there answers,
    // and nobody answering leaves it disabled.
    if (!ownHandler && !slot)
        return m_gridEditing && m_gridEditing->OnUpdateCommand(id, state);
    // entry cannot be null from here on: both ownHandler and slot require it.
    const uint32_t rules = entry->rules;
    // Each clause passes when its bit is absent. For kEditing | kCur = 0x7 with no edit, no lock
    // and no current object, the first two pass, the kCur clause fails, and the command is
    // disabled without its own test being called.
    bool enabled = (!(rules & kNoEditState) || !IsEditInProgress()) &&
                   (!(rules & kNoLock) || !IsLocked()) && (!(rules & kCur) || GetCurrentNode()) &&
                   (!(rules & kNotGrid) || GetMode() != kModeGrid) &&
                   (!(rules & kSel) || (GetDocStateBits() & kStateSelected));
    if (enabled && entry->enabled)
        enabled = entry->enabled(*this, id);
    if (enabled && slot && slot->enabled)
        enabled = slot->enabled(*this, id);
    // Evaluated even for a disabled command, so a greyed entry keeps its mark.
    bool checked = entry->checked ? entry->checked(*this, id) : false;
    // The slot's answer replaces the table's; the two are not combined.
    if (slot && slot->checked)
        checked = slot->checked(*this, id);
    state = {enabled, checked};
    return true;
}

// True means the command was dealt with here, including when it was disabled and nothing ran.
// False lets the caller look further.
bool CFernixDoc::OnCommand(uint32_t id)
{
    const TDocCommand* entry = Table().Find(id);
    const TDocCommandSlot* slot = entry && !entry->run ? CDocCommandSlots::Find(id) : nullptr;
    // The same route as in OnUpdateCommand: an unknown id, or one whose slot is empty, is offered
    // to grid editing.
    if (!entry || (!entry->run && !slot))
        return m_gridEditing && m_gridEditing->OnCommand(id);
    if (entry->rules & kUpdateOnly)
        return false;
    TCommandState state;
    // Asked afresh because a shortcut or a direct call may arrive without the menu state having
    // been updated. The table is sure to fill state here, as a run or a filled slot was found
    // above.
    OnUpdateCommand(id, state);
    if (!state.enabled)
        return true; // a disabled command does nothing, whichever way it arrives
    // Recorded only after the enabled check, so a refused command does not change the drop-down's
    // choice, and before the handler runs, so the choice stands even if the handler then makes no
    // change.
    RecordDropDownChoice(id);
    if (entry->run)
        entry->run(*this, id);
    else
        slot->run(*this, id);
    return true;
}

// Lists the table's ids in ascending order, the order of the map. Update-only commands and those
// with an empty slot are included; commands known to grid editing alone are not.
std::vector<uint32_t> CFernixDoc::GetCommandIds()
{
    std::vector<uint32_t> ids;
    for (const auto& [id, entry] : Table().Entries())
        ids.push_back(id);
    return ids;
}
