// CMonitorProbeTip: a small white tool tip with one line of black text at a given screen point,
// shown without taking the focus. Any owner may keep one (the probe legend, the study and import
// dialogs); the owner decides when it shows and hides.
#pragma once

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class CMonitorProbeTip : public QWidget
{
public:
    // Margins around the text: the window is the text's size plus these.
    static constexpr int kExtraWidth = 10;
    static constexpr int kExtraHeight = 5;

    // Made hidden; the owner's window is its parent.
    explicit CMonitorProbeTip(QWidget* owner);

    // The text, the owner's row it stands for (-1 none) and its top-left corner on the screen;
    // the window takes its size from the text.
    void SetTip(const QString& text, int row, const QPoint& position);
    // Empty text, no row, position (0, 0).
    void Clear();
    // Shown at its position without activation.
    void ShowTip();

    const QString& GetText() const { return m_text; }
    int GetRow() const { return m_row; }
    const QPoint& GetPosition() const { return m_position; }
    // The size the text asks for.
    QSize TipSize() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    int m_row = -1;
    QPoint m_position;
};
