// A one-line label that shows as much of its text as its width holds, cut at the right with an
// ellipsis, and the whole text in its tooltip; text() stays the whole text.
#pragma once

#include <QtWidgets/QLabel>

class CElidedLabel : public QLabel
{
public:
    explicit CElidedLabel(QWidget* parent = nullptr);

    // The text and the tooltip.
    void SetFullText(const QString& text);
    // What the label shows at its present width.
    QString ShownText() const;
    // As narrow as the ellipsis: the width is the layout's to give.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
