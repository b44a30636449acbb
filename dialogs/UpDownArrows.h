// CUpDownArrows, the small arrow pair beside a field: each click reports a step (-1 for left or
// down, +1 for right or up); it keeps no position, so only its owner decides what a step means.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class CDialogBase;
class QToolButton;

class CUpDownArrows : public QWidget
{
public:
    explicit CUpDownArrows(Qt::Orientation orientation, QWidget* parent = nullptr);
    void SetStepHandler(std::function<void(int step)> handler) { m_step = std::move(handler); }
    QToolButton* Decrement() const { return m_decrement; }
    QToolButton* Increment() const { return m_increment; }

private:
    std::function<void(int)> m_step;
    QToolButton* m_decrement;
    QToolButton* m_increment;
};

// A step of the arrows beside an integer field: the typed number (else fallback) moved by the
// step and kept within minimum and maximum. The arrows stay within their range; a number typed
// may lie beyond it.
void StepIntegerField(CDialogBase& dialog, int editId, int fallback, int step, int minimum, int maximum);
