/*
 * Edits a look on a drawn box: the six faces are held as working copies in m_faces, and the look
 * itself changes only in ApplyToModel. LoadFromModel fills the copies, OnPaintFace changes them
 * with the current tool, and BeginFace, Vertex and EndFace draw them through OpenGL. The tool is
 * m_mode, set by the toolbar, the keys or a pick, and SetMode carries it to the paint box and the
 * buttons. Colours and textures to paint with come from the application's recent paintings. The
 * end of the code registers the dialog, and a plain colour dialog, as operations on look objects.
 */
#include "views/VisualPropsDlg.h"

#include "dialogs/PaintingCombo.h"
#include "document/FernixDoc.h"
#include "foundation/AppFacade.h"
#include "foundation/AppProfile.h"
#include "foundation/CommandRouter.h"
#include "foundation/RecentPaintings.h"
#include "foundation/ui/ColorDlg.h"
#include "foundation/ui/DlgBuilder.h"
#include "model/looks/Texture.h"
#include "model/looks/VisualProps.h"
#include "model/services/UiOperations.h"
#include "model/tree/NodeObj.h"
#include "model/tree/NodeTree.h"
#include "model/tree/PackageObj.h"
#include "platform/CommandIds.h"
#include "platform/Prompt.h"
#include "platform/StringIds.h"
#include "views/BoxFacePainters.h"
#include "views/ToolCursors.h"

#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QToolBar>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

namespace {

// These ids must be among those ToolCursorOf draws; for others it returns no cursor.
constexpr int kCursorPanRotate = 141;
constexpr int kCursorPanRotateHeld = 142;
constexpr int kCursorRotateTexture = 305;
constexpr int kCursorPick = 306;
constexpr int kCursorPaint = 307;

// The toolbar's buttons in order (0: a separator), with their tooltips.
constexpr std::pair<int, const char*> kButtons[] = {
    {ID_PAINT_SELECT_COLOR, "Select color"},
    {ID_PAINT_SELECT_TEXTURE, "Select texture"},
    {0, nullptr},
    {ID_PAINT_APPLY_TO_FACE, "Apply to face"},
    {ID_PAINT_APPLY_TO_OBJECT, "Apply to whole object"},
    {0, nullptr},
    {ID_PAINT, "Paint"},
    {ID_PAINT_ROTATE_TEXTURE, "Rotate texture on face"},
    {ID_PAINT_PICK, "Pick color/texture"},
};

} // namespace

// Compares only the fields in use, because painting leaves old values in the others. Two faces of
// the same colour are equal even if one still holds a texture or a rotation of 2, while the same
// texture at rotations 0 and 1 differs.
bool CVisualPropsDlg::TFace::operator==(const TFace& other) const
{
    if (textured != other.textured)
        return false;
    return textured ? texture.Get() == other.texture.Get() && rotation == other.rotation : color == other.color;
}

// m_faced stays null for a look without separate faces, and that turns off painting by face.
// Members are initialised in the order of their declaration, so m_faced must be declared before
// m_applyToFace, which reads it.
CVisualPropsDlg::CVisualPropsDlg(CVisualPropsSolid& look, CFernixDoc* doc, CNodeObj* node, QWidget* parent)
    : CPropDlgBase(kTemplateId, doc, parent), m_look(look), m_faced(dynamic_cast<CVisualPropsFaced*>(&look)),
      m_node(node), m_applyToFace(m_faced != nullptr)
{
    setWindowTitle(QStringLiteral("Visual Properties"));
    // The box in the container's axes: the node's frame there and its box in that frame.
    m_box = TBox3d{0, 0, 0, 1, 1, 1};
    if (node) {
        const CNodeObj* container = doc ? doc->GetCurrentContainer() : nullptr;
        // Without a usable path from the container to the node, the box is taken in an identity
        // frame. With no node at all, the unit box set above remains.
        if (!GetNodeFrameInAncestor(m_frame, node, container))
            m_frame.SetIdentity();
        node->GetBox(m_box, m_frame);
    }
    // The largest side of the whole model's box, later used to decide whether a texture can be
    // drawn and to compute its coordinates. A model of 10 x 40 x 25 gives 40.
    if (doc && doc->GetPackage()) {
        TBox3d model;
        doc->GetPackage()->GetBox(model, NodeFrame::Identity());
        const TPoint3d size = model.GetSize();
        m_extent = std::max({std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)});
    }
}

CVisualPropsDlg::~CVisualPropsDlg() = default;

// Turns a face of the drawn box into an index of m_faces by way of the node's frame, since a
// turned node shows its own faces in other directions. Axis 2, side 1 gives slot 5. Painting and
// drawing both go through here, so they agree on which face is meant.
int CVisualPropsDlg::FaceSlotFromDrawnFace(const NodeFrame& frame, int face)
{
    int axis = 0, side = 0;
    MapFaceThroughFrame(frame, face, axis, side);
    return axis * 2 + side;
}

void CVisualPropsDlg::BuildTemplate(CDlgBuilder& b)
{
    m_toolBar = b.Add(IDC_STATIC, new QToolBar);
    m_combo = new CComboBoxPainting(GetAppFacade(), m_toolBar);
    m_combo->setToolTip(QStringLiteral("Last used colors/textures"));
    // The combo's pick is this dialog's paint tool, not the main window's.
    m_combo->SetPaintCommand([this] { RunCommand(ID_PAINT); });
    m_toolBar->addWidget(m_combo);
    for (const auto& [id, tip] : kButtons) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = m_toolBar->addAction(QString::fromLatin1(tip));
        // GetCommandAction finds the button by this name, so the two patterns must stay the same.
        action->setObjectName(QStringLiteral("command-%1").arg(id));
        action->setToolTip(QString::fromLatin1(tip));
        action->setCheckable(id != ID_PAINT_SELECT_COLOR && id != ID_PAINT_SELECT_TEXTURE);
        // A plain copy for the lambda, since a structured binding cannot be captured before C++20.
        const int command = id;
        connect(action, &QAction::triggered, this, [this, command] { RunCommand(command); });
    }
    m_paintBox = b.Add(kPaintBox, new CPaintBoxWnd);
    m_paintBox->setMinimumSize(300, 260);
    // Keys pressed while the paint box has the focus reach the dialog's shortcuts through
    // eventFilter.
    m_paintBox->installEventFilter(this);
    b.BeginRow();
    b.Stretch();
    b.Button(IDC_OK, QStringLiteral("OK"), EButton::kDefault);
    b.Button(IDC_CANCEL, QStringLiteral("Cancel"));
    b.Button(kApply, QStringLiteral("&Apply"));
    b.EndRow();
    MapCommand(kApply, [this] { OnApply(); });
}

// Null before the toolbar is built and for commands without a button, such as ID_VIEW_PAN_ROTATE,
// so callers must check.
QAction* CVisualPropsDlg::GetCommandAction(int id) const
{
    return m_toolBar ? m_toolBar->findChild<QAction*>(QStringLiteral("command-%1").arg(id)) : nullptr;
}

// Fills the six slots, two for each axis. A look that is not set per face gives all of them the
// same value, which ApplyToModel can then recognise as uniform.
void CVisualPropsDlg::LoadFromModel()
{
    for (int axis = 0; axis < 3; ++axis) {
        for (int side = 0; side < 2; ++side) {
            TFace& face = Slot(axis * 2 + side);
            // Clears what an earlier load or painting left, as the branches below set only the
            // fields they need.
            face = TFace();
            if (m_faced && m_faced->IsPerFace()) {
                face.textured = m_faced->IsFaceTextured(axis, side);
                if (face.textured) {
                    face.texture.Store(dynamic_cast<CTexture*>(m_faced->GetFaceTexture(axis, side)));
                    face.rotation = m_faced->GetFaceTextureMapping(axis, side);
                } else {
                    face.color = m_faced->GetFaceColor(axis, side);
                }
            } else if (m_look.IsTextured()) {
                face.textured = true;
                face.texture.Store(dynamic_cast<CTexture*>(m_look.GetTexture()));
                face.rotation = m_look.GetTextureMapping();
            } else {
                face.color = m_look.GetColor();
            }
            // A texture that is not a texture of ours (or none) shows the look's colour.
            if (face.textured && !face.texture) {
                face.textured = false;
                face.color = m_look.GetColor();
            }
        }
    }
}

bool CVisualPropsDlg::OnInitDialog()
{
    // The paint box gets its object before its mode, and the toolbar is brought in line last, once
    // m_mode and m_applyToFace can be shown.
    const bool result = CPropDlgBase::OnInitDialog();
    m_paintBox->SetObject(m_frame, m_box, this, this);
    UpdatePaintBox();
    UpdateToolBar();
    return result;
}

void CVisualPropsDlg::ApplyToModel()
{
    // Six equal faces are written as one value for the whole look, even if it can hold separate
    // ones; a single differing face leads to six per-face calls. A look without faces has room for
    // one value only, so slot 0 supplies it.
    const bool uniform = std::all_of(m_faces.begin(), m_faces.end(), [&](const TFace& f) { return f == m_faces[0]; });
    if (uniform || !m_faced) {
        if (m_faces[0].textured)
            m_look.SetTexture(m_faces[0].texture.Get(), m_faces[0].rotation);
        else
            m_look.SetColor(m_faces[0].color);
    } else {
        for (int axis = 0; axis < 3; ++axis) {
            for (int side = 0; side < 2; ++side) {
                const TFace& face = GetFace(axis * 2 + side);
                if (face.textured)
                    m_faced->SetFaceTexture(axis, side, face.texture.Get(), face.rotation);
                else
                    m_faced->SetFaceColor(axis, side, face.color);
            }
        }
    }
    if (CFernixDoc* doc = GetDocument()) {
        doc->NotifyUpdate(nullptr, CVisualProps::kHintProperties);
        // Only a dialog opened for a node passes the look on to the selection; without a node the
        // document is just notified.
        if (m_node)
            doc->ApplyVisualPropsToSelection(&m_look);
    }
}

// ---- Commands -----------------------------------------------------------------------------------

bool CVisualPropsDlg::IsCommandEnabled(int id) const
{
    switch (id) {
    case ID_PAINT_APPLY_TO_FACE:
    case ID_PAINT_APPLY_TO_OBJECT: return m_faced != nullptr;
    default: return true;
    }
}

bool CVisualPropsDlg::IsCommandChecked(int id) const
{
    // Pan/rotate has no button, so in that mode none of the three tool buttons is checked. Exactly
    // one of the two apply buttons is checked for a faced look, and neither for others.
    switch (id) {
    case ID_VIEW_PAN_ROTATE: return m_mode == kModePanRotate;
    case ID_PAINT: return m_mode == kModePaint;
    case ID_PAINT_ROTATE_TEXTURE: return m_mode == kModeRotateTexture;
    case ID_PAINT_PICK: return m_mode == kModePick;
    case ID_PAINT_APPLY_TO_FACE: return m_faced && m_applyToFace;
    case ID_PAINT_APPLY_TO_OBJECT: return m_faced && !m_applyToFace;
    default: return false;
    }
}

void CVisualPropsDlg::RunCommand(int id)
{
    switch (id) {
    case ID_VIEW_PAN_ROTATE: SetMode(kModePanRotate); break;
    case ID_PAINT: SetMode(kModePaint); break;
    case ID_PAINT_ROTATE_TEXTURE: SetMode(kModeRotateTexture); break;
    case ID_PAINT_PICK: SetMode(kModePick); break;
    case ID_PAINT_APPLY_TO_FACE:
    case ID_PAINT_APPLY_TO_OBJECT:
        // Ignored for a look without faces, where m_applyToFace must stay false.
        if (m_faced)
            m_applyToFace = id == ID_PAINT_APPLY_TO_FACE;
        UpdatePaintBox();
        break;
    case ID_PAINT_SELECT_COLOR:
    case ID_PAINT_SELECT_TEXTURE:
        // The application's colour dialog and textures manager put their choice first in the
        // recent paintings, which the combo shows.
        if (CCommandRouter* router = GetAppFacade().GetCommandRouter())
            router->OnCommand(static_cast<uint32_t>(id));
        break;
    default: break;
    }
    // Qt flips a checkable action when it is clicked, so clicking the active tool would uncheck
    // its button. Setting the checks again from the state undoes that; setChecked does not emit
    // triggered, so no command runs again.
    UpdateToolBar();
}

void CVisualPropsDlg::SetMode(int mode)
{
    m_mode = mode;
    UpdatePaintBox();
    UpdateToolBar();
}

void CVisualPropsDlg::UpdatePaintBox()
{
    if (m_paintBox)
        m_paintBox->SetPaintMode(m_mode == kModePanRotate, m_applyToFace);
}

void CVisualPropsDlg::UpdateToolBar()
{
    for (const auto& [id, tip] : kButtons) {
        if (QAction* action = id ? GetCommandAction(id) : nullptr) {
            action->setEnabled(IsCommandEnabled(id));
            action->setChecked(IsCommandChecked(id));
        }
    }
}

// ---- Keys ---------------------------------------------------------------------------------------

bool CVisualPropsDlg::OnKey(QKeyEvent* event, bool pressed)
{
    // P and R choose a tool for good, Space only while it is held. Their releases and repeats are
    // also reported as handled, so they do not go on to the base class or the paint box.
    switch (event->key()) {
    case Qt::Key_P:
        if (pressed && !event->isAutoRepeat())
            SetMode(kModePaint);
        return true;
    case Qt::Key_R:
        if (pressed && !event->isAutoRepeat())
            SetMode(kModePanRotate);
        return true;
    case Qt::Key_Space:
        // A repeated press must not get through: it would save pan/rotate over the tool to return
        // to.
        if (event->isAutoRepeat())
            return true;
        if (pressed) {
            // With the rotate tool active, pressing Space saves it and shows pan/rotate, and
            // releasing brings rotate back. A release without a press before it selects paint, the
            // value m_savedMode is reset to.
            m_savedMode = m_mode;
            SetMode(kModePanRotate);
        } else {
            // Back to the tool held before, with the paint box set for it: a paint tool paints again.
            const int back = m_savedMode;
            m_savedMode = kModePaint;
            SetMode(back);
        }
        return true;
    default: return false;
    }
}

void CVisualPropsDlg::keyPressEvent(QKeyEvent* event)
{
    if (!OnKey(event, true))
        CPropDlgBase::keyPressEvent(event);
}

void CVisualPropsDlg::keyReleaseEvent(QKeyEvent* event)
{
    if (!OnKey(event, false))
        CPropDlgBase::keyReleaseEvent(event);
}

bool CVisualPropsDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Keys that OnKey does not take continue to the paint box as usual.
    if (watched == m_paintBox && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        if (OnKey(static_cast<QKeyEvent*>(event), event->type() == QEvent::KeyPress))
            return true;
    return CPropDlgBase::eventFilter(watched, event);
}

void CVisualPropsDlg::closeEvent(QCloseEvent* event)
{
    event->ignore(); // OK, Cancel and Escape end the dialog
}

// ---- The paint box ------------------------------------------------------------------------------

void CVisualPropsDlg::OnPaintFace(int face)
{
    // A negative face stands for the whole object, slots 0 to 5; otherwise the range shrinks to
    // the one slot behind the drawn face.
    int first = 0, last = 5;
    if (face >= 0)
        first = last = FaceSlotFromDrawnFace(m_frame, face);
    IRecentPaintings* recent = GetAppFacade().GetRecentPaintings();
    switch (m_mode) {
    case kModePaint:
        // Nothing has been chosen yet, so there is nothing to paint with.
        if (!recent || recent->GetItemCount() == 0)
            return;
        for (int slot = first; slot <= last; ++slot) {
            TFace& f = Slot(slot);
            // Item 0 of the recent paintings is the paint. An entry that claims to be a texture
            // but has none is painted as its colour.
            f.textured = recent->IsTexture(0) && recent->GetTexture(0);
            // The face's rotation is left alone, so a new texture takes over the turn of the one
            // before.
            if (f.textured)
                f.texture.Store(recent->GetTexture(0));
            else
                f.color = recent->GetColor(0);
        }
        m_paintBox->update();
        break;
    case kModeRotateTexture: {
        bool changed = false;
        for (int slot = first; slot <= last; ++slot) {
            TFace& f = Slot(slot);
            if (f.textured) {
                // Rotation runs through 0, 1, 2, 3 and back to 0. Coloured faces are skipped, and
                // if no face had a texture the box is not redrawn.
                f.rotation = (f.rotation + 1) % 4;
                changed = true;
            }
        }
        if (changed)
            m_paintBox->update();
        break;
    }
    case kModePick: {
        if (!recent)
            return;
        // With the whole object picked, slot 0 is the sample. The pick goes into the recent
        // paintings, and the tool changes to paint, which reads from there.
        const TFace& picked = GetFace(first);
        if (picked.textured)
            recent->AddTexture(picked.texture.Get());
        else
            recent->AddColor(picked.color);
        SetMode(kModePaint);
        break;
    }
    default: break;
    }
}

// Only pan/rotate has a second cursor for dragging; an unknown mode gives none and leaves the
// choice to the caller.
std::optional<QCursor> CVisualPropsDlg::GetPaintCursor(bool dragging)
{
    switch (m_mode) {
    case kModePanRotate: return ToolCursorOf(dragging ? kCursorPanRotateHeld : kCursorPanRotate);
    case kModePaint: return ToolCursorOf(kCursorPaint);
    case kModeRotateTexture: return ToolCursorOf(kCursorRotateTexture);
    case kModePick: return ToolCursorOf(kCursorPick);
    default: return std::nullopt;
    }
}

bool CVisualPropsDlg::IsSlotDrawnTextured(int slot) const
{
    const TFace& f = GetFace(slot);
    return f.textured && IsTextureDrawable(f.texture.Get(), m_extent);
}

void CVisualPropsDlg::BeginFace(int face)
{
    const int slot = FaceSlotFromDrawnFace(m_frame, face);
    const TFace& f = GetFace(slot);
    // Bind is tried only for a texture that can be drawn. The result is kept for Vertex and
    // EndFace, so the three must be called in this order for each face.
    m_textureBound = IsSlotDrawnTextured(slot) && f.texture->Bind();
    if (m_textureBound) {
        // White keeps the texture's own colours where OpenGL multiplies them by the current
        // colour.
        glColor3ub(255, 255, 255);
        glEnable(GL_TEXTURE_2D);
        return;
    }
    // A texture that cannot be drawn shows the look's colour rather than nothing.
    const uint32_t c = f.textured ? m_look.GetColor() : f.color;
    // The colour holds red in its lowest byte: 0x804020 gives red 32, green 64 and blue 128.
    glColor3ub(static_cast<GLubyte>(c & 0xFF), static_cast<GLubyte>((c >> 8) & 0xFF),
               static_cast<GLubyte>((c >> 16) & 0xFF));
}

void CVisualPropsDlg::EndFace(int)
{
    // Texturing is switched off again so that it does not spill over to what is drawn next, and
    // the flag is cleared for the next face.
    if (m_textureBound)
        glDisable(GL_TEXTURE_2D);
    m_textureBound = false;
}

void CVisualPropsDlg::Vertex(int face, const float* vertex)
{
    if (!m_textureBound)
        return;
    // OpenGL attaches the current texture coordinate to a vertex when the vertex is issued, so
    // this must run before the matching glVertex call.
    const TFace& f = GetFace(FaceSlotFromDrawnFace(m_frame, face));
    const TTexCoord t = ComputeFaceTexCoord(m_frame, m_box, face, vertex, f.rotation, *f.texture, m_extent);
    glTexCoord2f(t.u, t.v);
}

// ---- Installation -------------------------------------------------------------------------------

void InstallVisualPropsDialogs()
{
    // The class registered here is what the static_cast relies on. The document and the related
    // object may be null or of another type; the dynamic casts then pass null, which the dialog
    // accepts.
    CUiOperations::Register(RUNTIME_CLASS(CVisualPropsSolid), EUiOperation::EditVisualProps,
                            [](CObject& target, const TUiArgs& args) {
                                auto& look = static_cast<CVisualPropsSolid&>(target);
                                CVisualPropsDlg dialog(look, dynamic_cast<CFernixDoc*>(args.doc),
                                                       dynamic_cast<CNodeObj*>(args.related), args.parent);
                                return TUiResult{true, dialog.DoModal()};
                            });
    // Registered for the general look class, as it needs only a colour. The second value of the
    // result tells whether the colour was set: 0 after a cancel, which leaves the look as it was,
    // and 1 after OK.
    CUiOperations::Register(RUNTIME_CLASS(CVisualProps), EUiOperation::EditLookColour,
                            [](CObject& target, const TUiArgs& args) {
                                auto& look = static_cast<CVisualProps&>(target);
                                CColorDlg dialog(look.GetColor(), GetAppFacade().GetAppProfile().customColors.data(),
                                                 args.parent);
                                if (dialog.DoModal() != IDOK)
                                    return TUiResult{true, 0};
                                look.SetColor(dialog.GetColor());
                                return TUiResult{true, 1};
                            });
}
