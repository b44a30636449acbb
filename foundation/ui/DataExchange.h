// Moving values between a dialog's members and its controls, both ways in one call: a dialog's
// DoDataExchange names each field once, and UpdateData runs it to show the members (load) or to
// read the controls back (save). A field that refuses its text shows its message and fails the
// exchange: nothing after it is exchanged, the field gets the focus and UpdateData answers false.
//
// Numbers are shown with the program-wide precision in the current display unit of their
// quantity and read back strictly (foundation/NumberEntry.h); a value that is not finite after
// conversion, or a text over 63 characters, is refused like any other bad number. A field whose
// text is still the one it was last shown with reads back the exact value it was shown from, so
// a value the user did not touch is never replaced by its rounding; a typed text is read at full
// precision.
#pragma once

#include <QtCore/QString>

#include <cstdint>

class CDialogBase;
class CUnitsTable;
class QWidget;

class CDataExchange
{
public:
    CDataExchange(CDialogBase* dialog, bool saveAndValidate);

    // The control with that id becomes the one a failure focuses; answers it (null when the
    // dialog has none). For an edit the failure also selects its text.
    QWidget* PrepareCtrl(int id);
    QWidget* PrepareEditCtrl(int id);
    // Fails the exchange: the prepared control gets the focus and UpdateData answers false.
    [[noreturn]] void Fail();

    CDialogBase* m_pDlgWnd;
    bool m_bSaveAndValidate; // true: controls to members

private:
    int m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

// What Fail throws and UpdateData catches: the dialog and control the focus goes back to (a
// control id of 0 moves no focus).
struct TDataExchangeFailure
{
    CDialogBase* dialog = nullptr;
    int controlId = 0;
    bool edit = false;
};

// ---- Numbers ---------------------------------------------------------------------------------
// A plain number without unit. Saving reads the field as a formula when allowExpression is set,
// else as a number; a bad text shows 1218 or 515 and fails, leaving value unchanged.
void DDX_Number(CDataExchange& dx, int id, double& value, bool allowExpression = false);
// An SI value shown in the current unit of quantity q; saving stores it back in SI.
void DDX_UnitValue(CDataExchange& dx, int id, double& si, const CUnitsTable* table, int q,
                   bool allowExpression = false);
// The same in a given unit of q (an index at or beyond the unit count: the current unit).
void DDX_UnitValueInUnit(CDataExchange& dx, int id, double& si, const CUnitsTable* table, int q, int unit,
                         bool allowExpression = false);

// A whole number in the int32 range; any other text shows "Please enter an integer." and fails.
void DDX_Int(CDataExchange& dx, int id, int32_t& value);

// ---- Other fields ----------------------------------------------------------------------------
void DDX_Text(CDataExchange& dx, int id, QString& text);
// A check box: 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange& dx, int id, int& state);
// A radio group from its first button: the index of the checked button, -1 for none.
void DDX_Radio(CDataExchange& dx, int firstId, int& index);
// A combo box's selected entry: its index, -1 for none.
void DDX_CBIndex(CDataExchange& dx, int id, int& index);

// ---- Refusals --------------------------------------------------------------------------------
// Shows the message (a warning owned by the dialog) and fails the exchange on the edit field id.
[[noreturn]] void DDX_FailWithMessage(CDataExchange& dx, int id, uint32_t messageId);
// The same for a control that is not an edit field.
[[noreturn]] void DDX_FailCtrlWithMessage(CDataExchange& dx, int id, uint32_t messageId);
// Saving only: a name that is not a readable existing file (a folder, a missing file, one the
// user may not read) shows the message (messageId, or "Unable to read from the specified file."
// for -1) and fails on the control prepared last.
void DDV_FileReadable(CDataExchange& dx, const QString& fileName, int messageId = -1);

// ---- The value a field was shown from ---------------------------------------------------------
// Every reader and writer here keeps to it; a control that shows numbers its own way does too.
// Shows the text in the field and remembers the value (of quantity q, -1 for a plain number) it
// stands for.
void ShowFieldValue(QWidget* field, const QString& text, double value, int q);
// The field's text read as a value of q: the remembered value while the text is the one shown,
// else the text parsed (in the current unit of q when a table is given, or in `unit`). False,
// *value untouched, for a bad text.
bool ReadFieldValue(const QWidget* field, const CUnitsTable* table, int q, int unit, bool allowExpression,
                    double* value);

// ---- Single fields without a message ------------------------------------------------------------
// Read as DDX_Number and DDX_UnitValue read; false, the output untouched, for a bad text.
bool GetDlgItemNumber(const QWidget* dialog, int id, double* value, bool allowExpression = false);
bool GetDlgItemUnitValue(const QWidget* dialog, int id, double* si, const CUnitsTable* table, int q,
                         bool allowExpression = false);
// "%.*g" with the program-wide precision (in the current unit of q).
void SetDlgItemNumber(QWidget* dialog, int id, double value);
void SetDlgItemUnitValue(QWidget* dialog, int id, double si, const CUnitsTable* table, int q);
