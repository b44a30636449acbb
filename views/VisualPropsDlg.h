// CVisualPropsDlg: painting the six faces of a component with colours and textures on a turning
// preview of its box. The paint box draws the box through this dialog's face painter and reports
// clicks; colours and textures come from the recent paintings, which the dialog's painting combo
// shows and the colour and texture commands extend.
#pragma once

#include "dialogs/PropDlgBase.h"
#include "foundation/BoxGeometry.h"
#include "model/tree/ObjBase.h"
#include "model/tree/NodeFrame.h"
#include "views/GLPrimitives.h"
#include "views/PaintBoxWnd.h"

#include <array>
#include <cstdint>

class CComboBoxPainting;
class CNodeObj;
class CTexture;
class CVisualPropsFaced;
class CVisualPropsSolid;
class QAction;
class QToolBar;

class CVisualPropsDlg : public CPropDlgBase, public IBoxFacePainter, public IPaintBoxListener
{
public:
    static constexpr uint32_t kTemplateId = 298;
    static constexpr int kPaintBox = 10808;
    enum EMode : int { kModePanRotate = 0, kModePaint = 1, kModeRotateTexture = 2, kModePick = 3 };

    // A face's look in the dialog, by the object's face slot (axis x 2 + side).
    struct TFace
    {
        bool textured = false;
        uint32_t color = 0;
        fx::RefPtr<CTexture> texture;
        int32_t rotation = 0;
        bool operator==(const TFace& other) const;
    };

    // The node may be null: then the look is shown on a unit box.
    CVisualPropsDlg(CVisualPropsSolid& look, CFernixDoc* doc, CNodeObj* node, QWidget* parent = nullptr);
    ~CVisualPropsDlg() override;

    // The object's face slot of drawn face f (the box is drawn in the container's axes).
    static int FaceSlotFromDrawnFace(const NodeFrame& frame, int face);

    int GetMode() const { return m_mode; }
    bool IsApplyToFace() const { return m_applyToFace; }
    const TFace& GetFace(int slot) const { return m_faces[static_cast<size_t>(slot)]; }
    CPaintBoxWnd* GetPaintBox() const { return m_paintBox; }
    CComboBoxPainting* GetPaintingCombo() const { return m_combo; }
    QToolBar* GetToolBar() const { return m_toolBar; }
    QAction* GetCommandAction(int id) const;
    // The state of a toolbar command, as its update handler sets it.
    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    void RunCommand(int id);

    bool OnInitDialog() override;
    void LoadFromModel() override;
    // Every face alike: the whole look; else face by face. Then the document hears 0x800 and the
    // look goes to the rest of the selection.
    void ApplyToModel() override;

    // IPaintBoxListener
    void OnPaintFace(int face) override;
    std::optional<QCursor> GetPaintCursor(bool dragging) override;
    // IBoxFacePainter
    void BeginFace(int face) override;
    void EndFace(int face) override;
    void Vertex(int face, const float* vertex) override;

protected:
    void BuildTemplate(CDlgBuilder& builder) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnKey(QKeyEvent* event, bool pressed);
    void SetMode(int mode);
    void UpdatePaintBox();
    void UpdateToolBar();
    TFace& Slot(int slot) { return m_faces[static_cast<size_t>(slot)]; }
    bool IsSlotDrawnTextured(int slot) const;

    CVisualPropsSolid& m_look;
    CVisualPropsFaced* m_faced;
    CNodeObj* m_node;
    NodeFrame m_frame;
    TBox3d m_box;
    double m_extent = 1.0;
    std::array<TFace, 6> m_faces;
    int m_mode = kModePanRotate;
    int m_savedMode = kModePaint;
    bool m_applyToFace = false;
    bool m_textureBound = false;
    CPaintBoxWnd* m_paintBox = nullptr;
    CComboBoxPainting* m_combo = nullptr;
    QToolBar* m_toolBar = nullptr;
};

// Runs the dialog as the textured looks' editor, and the colour dialog as the plain look's.
void InstallVisualPropsDialogs();
