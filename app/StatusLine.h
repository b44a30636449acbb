// CStatusLine, the main frame's status bar: three text panes that the views and the grid
// generation fill, the model check's result with its icon (a double click runs the check), and
// three lock-key panes that stay blank (the lock keys cannot be read portably).
#pragma once

#include <QtWidgets/QStatusBar>

#include <array>
#include <cstdint>
#include <functional>

class QLabel;

// The model check's result text: "%d conflict(s)" when there are conflicts, else "warning(s)"
// when there are warnings, else empty.
QString ModelCheckResultText(int32_t conflicts, int32_t warnings);

class CStatusLine : public QStatusBar
{
public:
    static constexpr int kPaneCount = 7;
    static constexpr int kControlId = 59393;
    static constexpr int kModelCheckPane = 3;
    // The pane icon now shown in the model-check pane.
    enum EIcon : int { kNoIcon, kConflictIcon, kWarningIcon };

    explicit CStatusLine(QWidget* frame);

    // Panes 0 and 1 get 3/10 of the frame's width less 240 each, pane 2 the rest.
    void UpdatePaneWidths();
    void ShowPaneText(int pane, const QString& text);
    void ClearTextPanes();
    void SetModelCheckResult(int32_t conflicts, int32_t warnings);

    QLabel* GetPane(int pane) const;
    // The pane's indicator id: 0 for the text panes, 32870, then the three lock keys.
    static uint32_t GetPaneId(int pane);
    int32_t GetConflicts() const { return m_conflicts; }
    int32_t GetWarnings() const { return m_warnings; }
    EIcon GetModelCheckIcon() const { return m_icon; }
    QString GetModelCheckText() const;
    // A double click on a pane sends its id as a command.
    void SetCommandHandler(std::function<void(uint32_t id)> handler) { m_command = std::move(handler); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int ModelCheckPaneWidth() const;

    QWidget* m_frame;
    std::array<QLabel*, kPaneCount> m_panes{};
    int32_t m_conflicts = 0;
    int32_t m_warnings = 0;
    EIcon m_icon = kNoIcon;
    QLabel* m_checkIcon = nullptr;
    QLabel* m_checkText = nullptr;
    std::function<void(uint32_t)> m_command;
};
