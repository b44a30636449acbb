// What the property dialogs of the data-centre equipment share: their button ids and row, the
// name, nameplate, colour and size rows, the read-only form, the name check, and taking a stored
// model from the DC library.
#pragma once

#include "dialogs/PropDlgBase.h"
#include "model/tree/ObjBase.h"

#include <QtCore/QString>

#include <cstdint>
#include <initializer_list>
#include <utility>

class CColorButton;
class CDataExchange;
class CDialogBase;
class CDlgBuilder;
class CFernixDoc;
class CNodeObj;
class CObjLayout;
class CParametricPropDlgBase;
struct CRuntimeClass;

namespace dcdlg {

constexpr int kApply = 14002;   // "&Apply"
constexpr int kLibrary = 14003; // "Library"

// A library item is in neither of the document's trees: its dialog reads the document but
// edits no step there.
EDocRole RoleOf(const CNodeObj* object, const CFernixDoc* doc);

// OK, Cancel, the extra buttons, "&Apply", "Library" and the hidden Help.
void BuildButtons(CDlgBuilder& builder, std::initializer_list<std::pair<int, const char*>> extra = {});

// "Name", "Nameplate" (not for nameplateId 0: the tile has none) and "Color" in the two-column
// grid begun; answers the colour button, which shares the program's custom colours.
CColorButton* BuildNameRows(CDlgBuilder& builder, int nameId, int nameplateId, int colorId);
// The colour button both ways (nothing without one).
void DDX_ColorButton(CDataExchange& dx, CColorButton* button, uint32_t& color);

// "Width (%s)", "Height (%s)" and "Depth (%s)" with their fields, in the grid begun.
struct TSizeFieldIds
{
    int widthLabel, width, heightLabel, height, depthLabel, depth;
};
void BuildSizeRows(CDlgBuilder& builder, const TSizeFieldIds& ids);

// Read-only: Library and Apply off, OK reads "Close".
void ShowReadOnly(CDialogBase& dialog, bool readOnly);

// Read-only and modal, "Close" writes nothing, so it leaves no step and no modified mark: the
// object only gets back the very layout it had (it showed the dialog's working clone) and the
// dialog ends with IDOK. False, nothing done, in any other form: the dialog's base runs its OK.
bool CloseReadOnly(CParametricPropDlgBase& dialog, bool readOnly);

// A name typed must be well formed (502) and free among the object's siblings (507); a refusal
// focuses the field. The name the object has passes: a stored one is not judged again.
bool CheckName(CDialogBase& dialog, const CNodeObj* object, const QString& name, int nameId);

// The DC library dialog in select mode over one model type; after OK with an item of the layout
// class, a clone of its layout, and name = its name made free among the object's siblings.
// Null (name untouched) for no pick or a layout of another class.
fx::RefPtr<CObjLayout> PickFromLibrary(CDialogBase& dialog, int32_t modelType, const CRuntimeClass* layoutClass,
                                       const CNodeObj* object, QString& name);

} // namespace dcdlg
