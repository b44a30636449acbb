// FooButton: the general owner-drawn button of the dialogs: an image with an optional text in one
// of twelve looks (flat, hot-tracking, with a drop-down or split arrow, toggle, check or radio box,
// hyperlink). Mostly the small menu button beside a power field, whose TrackMenu pops up the
// choices under it and answers the command chosen.
#pragma once

#include <QtGui/QImage>
#include <QtWidgets/QPushButton>

#include <cstdint>

class QMenu;

class FooButton : public QPushButton
{
public:
    // Button types.
    static constexpr int kNoFrame = 0;
    static constexpr int kPush = 1;
    static constexpr int kHotTrack = 2;
    static constexpr int kDropArrow = 3;
    static constexpr int kHotDropArrow = 4;
    static constexpr int kSplitArrow = 5;
    static constexpr int kHotSplitArrow = 6;
    static constexpr int kToggle = 7;
    static constexpr int kHotToggle = 8;
    static constexpr int kCheckBox = 9;
    static constexpr int kRadio = 10;
    static constexpr int kHyperlink = 11;
    // Text styles.
    static constexpr int kNoText = 0;
    static constexpr int kTextLeft = 1;
    static constexpr int kTextCentred = 2;
    static constexpr int kTextMultiLine = 3;
    // The width of a split button's arrow part that a press lands on.
    static constexpr int kSplitPressWidth = 18;

    explicit FooButton(QWidget* parent = nullptr);

    // Pixels of the transparent colour (0x00BBGGRR) are not drawn; a null image shows none.
    void SetImage(const QImage& image, uint32_t transparent = 0xFF00FF);
    // 0-3; another value keeps the stored style and shows no text from the next paint on.
    void SetStyle(int style);
    int GetStyle() const { return m_nTextStyle; }
    // 0-11; another value only clears the look's flags. The checked state survives types 7 and 8.
    void SetButtonType(int type);
    int GetButtonType() const { return m_nButtonType; }
    bool GetCheck() const { return m_bChecked; }
    void SetCheck(bool checked);
    bool IsHovering() const { return m_bHovering; }
    bool IsPressedOnArrow() const { return m_bPressedOnArrow; }

    // Shows the menu at the button's bottom-left corner and answers the command id (the chosen
    // action's data) or 0 when dismissed or without a menu.
    int TrackMenu(QMenu* menu);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool IsBoxType() const { return m_nButtonType == kCheckBox || m_nButtonType == kRadio; }
    // Where the image ends (0 without one).
    int DrawImage(QPainter& painter, bool offset);
    void DrawFrame(QPainter& painter, bool pressed);
    void DrawArrow(QPainter& painter, bool pressed);
    void DrawText(QPainter& painter, int left, bool offset);

    int m_nButtonType = kPush;
    int m_nTextStyle = kTextCentred;
    QColor m_textColor;
    bool m_bHovering = false;
    QImage m_image;
    bool m_bTextCentred = false;
    bool m_bTextMultiLine = false;
    bool m_bChecked = false;
    bool m_bTextShown = false;
    bool m_bDropArrow = false;
    bool m_bSplitArrow = false;
    bool m_bPressedOnArrow = false;
    bool m_bNoFrame = false;
    bool m_bHotTrack = false;
    bool m_bHyperlink = false;
    uint32_t m_transparent = 0xFF00FF;
};

// Enables or disables the window and repaints it.
void EnableAndRedraw(QWidget* window, bool enable);
