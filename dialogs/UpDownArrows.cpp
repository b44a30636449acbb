/*
 * Builds a pair of arrow buttons whose clicks become steps of -1 or +1 for the owner's handler,
 * and offers a helper that applies such a step to an integer edit field. The helper keeps no
 * number of its own: it reads the field's text and writes the result back.
 */
#include "dialogs/UpDownArrows.h"

#include "foundation/ui/DialogBase.h"

#include <algorithm>

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QToolButton>

CUpDownArrows::CUpDownArrows(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_decrement(new QToolButton(this)), m_increment(new QToolButton(this))
{
    const bool horizontal = orientation == Qt::Horizontal;
    m_decrement->setArrowType(horizontal ? Qt::LeftArrow : Qt::DownArrow);
    m_increment->setArrowType(horizontal ? Qt::RightArrow : Qt::UpArrow);
    m_decrement->setObjectName(QStringLiteral("decrement"));
    m_increment->setObjectName(QStringLiteral("increment"));
    auto* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(horizontal ? m_decrement : m_increment);
    layout->addWidget(horizontal ? m_increment : m_decrement);
    connect(m_decrement, &QToolButton::clicked, this, [this] {
        if (m_step)
            m_step(-1);
    });
    connect(m_increment, &QToolButton::clicked, this, [this] {
        if (m_step)
            m_step(1);
    });
}

void StepIntegerField(CDialogBase& dialog, int editId, int fallback, int step, int minimum, int maximum)
{
    int value = fallback;
    bool ok = false;
    const int typed = dialog.GetDlgItemText(editId).trimmed().toInt(&ok);
    if (ok)
        value = typed;
    // The step comes before the clamp: with limits 1 to 10, a typed 50 and a step of -1 give 49,
    // written as 10. minimum must not exceed maximum.
    dialog.SetDlgItemText(editId, QString::number(std::clamp(value + step, minimum, maximum)));
}
