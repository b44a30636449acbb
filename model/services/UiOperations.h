// The registry through which model classes reach their dialogs without including a widget: the
// interface library registers one handler per operation and run-time class at start-up. A class
// without a handler of its own uses the nearest base class that has one; with none, the call
// answers "not handled".
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class CDocFacade;
class CNodeObj;
class CObject;
class QObject;
class QWidget;
struct CRuntimeClass;

enum class EUiOperation : int {
    EditModal,            // properties: the kind's modal property dialog (code 1 on OK)
    EditModalAtPage,      // properties: the same opened at a page; the last page goes out
    CreateModelessDialog, // properties: the kind's modeless dialog, or null
    EditProps,            // node: its modal property dialog (code 1 on OK)
    CreatePropsDialog,    // node: its modeless property dialog, or null
    EditNotes,            // notes object: the modal notes dialog (code: the dialog's result)
    EditVisualProps,      // look: the modal visual-properties dialog (code IDOK when applied)
    EditLookColour,       // look: the colour dialog of a plain look (code 1 on OK)
    EditModalWithCount,   // thermal via: its modal dialog; page carries a fixed imported via count,
                          // -1 for an editable one (code 1 on OK)
    ChooseFile,           // file settings (the report file): the save dialog; on OK (code 1) the
                          // chosen name and format are written into the target
    EditInternal,         // solver settings: the Internal Settings dialog (code 1 on OK)

    // The document's own dialogs (target: the document; code 1 on OK).
    EditSelectedProperties, // the properties of the listed nodes
    EditSelectedSize,       // the sizes of the listed nodes
    EditObjectShift,        // the Object Size dialog in move mode: values[3] in and out, the shift
                            // in the current container's axes
    EditLocalAxes,          // the current object's local axes
    EditRoomSettings,       // the room settings (related: the document's room settings object)
    EditOptimizationParameters,
    EditClone,              // the Clone dialog on the current object; it places the copies itself
    // The document's modeless tool windows (target: the document; the window made, or null).
    CreateMeasureDlg,
    CreateDistanceToolkitDlg,
    CreateRefPointDlg,
    CreateResistorConversionDlg, // on the current assembly
    CreateModelCheckWnd,
    CreateGlobalSettingsSheet,   // related: the global settings; page: the page to show, -1 none
    CreateConstructionDlg,       // related: the new assembly to build; page: 0 block with hole,
                                 // 1 cylinder cutout, 2 cylinder sector, 3 hollow cylinder,
                                 // 4 inclined block. The dialog ends with EndConstructEdit.
    ActivateWindow,              // brings the window (args.window) to the front
};

// What a dialog operation works on besides its target.
struct TUiArgs
{
    CDocFacade* doc = nullptr;
    QWidget* parent = nullptr;
    CObject* related = nullptr; // the component of a properties dialog, the node of a look
    int32_t page = 0;
    // The nodes a multi-object dialog works on (not owned, not counted).
    CNodeObj* const* nodes = nullptr;
    int32_t nodeCount = 0;
    double* values = nullptr;    // in and out values the operation names
    QObject* window = nullptr;   // the window an operation acts on
};

struct TUiResult
{
    bool handled = false;
    int32_t code = 0;           // 1 (or IDOK) for OK, 0 for Cancel, unless the operation says otherwise
    int32_t page = -1;          // the last page shown, for EditModalAtPage
    QObject* dialog = nullptr;  // the modeless dialog made, or null
};

using TUiHandler = std::function<TUiResult(CObject& target, const TUiArgs& args)>;

class CUiOperations
{
public:
    // Replaces any handler of that class and operation. An empty handler removes it.
    static void Register(const CRuntimeClass* cls, EUiOperation op, TUiHandler handler);
    // The handler of the target's class or its nearest base; {handled = false} without one.
    static TUiResult Invoke(CObject& target, EUiOperation op, const TUiArgs& args = {});
    static bool IsHandled(const CObject& target, EUiOperation op);
    // Removes every handler (tests, shutdown).
    static void Clear();
    // The window that owns the dialogs of operations called without a parent (the main window,
    // given by the window host); empty for none.
    static void SetDialogOwner(std::function<QWidget*()> owner);
};

// Keeps the handlers as they stand when it is made and puts them back when it goes, whatever was
// registered or removed meanwhile: the doubles a test registers end with the test.
class CUiOperationsRestorer
{
public:
    CUiOperationsRestorer();
    ~CUiOperationsRestorer();
    CUiOperationsRestorer(const CUiOperationsRestorer&) = delete;
    CUiOperationsRestorer& operator=(const CUiOperationsRestorer&) = delete;

private:
    struct TSaved;
    std::unique_ptr<TSaved> m_saved;
};

// Message boxes with a text of the string table, captioned with the application's title (owned
// by the window when one is given).
// A warning; always false, so that validation code can return it.
bool ShowResWarning(QWidget* parent, uint32_t stringId);
// A question with Yes and No; true for Yes.
bool AskYesNo(QWidget* parent, uint32_t stringId);
// A warning with OK and Cancel; true for OK.
bool AskOkCancel(QWidget* parent, uint32_t stringId);
// An error with an OK button.
void ShowResError(QWidget* parent, uint32_t stringId);
