// CUnitLabel: the label beside a value field that names the value and its unit. Its text is a
// template whose "%s" shows the current display unit of one quantity, blue and underlined; a
// click on the unit opens a menu of the quantity's units, and choosing one changes that unit for
// the whole program, at once: every registered IUnitLabelListener hears just before and after.
#pragma once

#include <QtWidgets/QLabel>

class CDialogBase;
class CUnitsTable;
class IUnitLabelListener;

class CUnitLabel : public QLabel
{
public:
    CUnitLabel();
    // The listener leaves the registry with its last label.
    ~CUnitLabel() override;
    CUnitLabel(const CUnitLabel&) = delete;
    CUnitLabel& operator=(const CUnitLabel&) = delete;

    // Takes the place of the dialog's static text of that id (its layout place, buddy, text and
    // alignment), counts the listener in the registry and takes the text as its template. The
    // unit is filled in by UpdateUnitText. False when the dialog has no such label, or for a
    // label already attached.
    bool Attach(CDialogBase* dialog, int controlId, int quantity, const CUnitsTable* table,
                IUnitLabelListener* listener);
    bool IsAttached() const { return m_attached; }

    // Splits the text at its first "%s" into prefix and suffix (without one, all is prefix).
    void SetTemplate(const QString& text);
    // Shows the name of the quantity's current unit again.
    void UpdateUnitText();
    // Another quantity (-1: none), then UpdateUnitText.
    void SetQuantity(int quantity);
    int GetQuantity() const { return m_quantity; }

    const QString& GetPrefix() const { return m_prefix; }
    const QString& GetSuffix() const { return m_suffix; }
    const QString& GetUnitText() const { return m_unit; }
    // The unit part, from the block's left edge + prefix width up to (not including) that plus
    // the unit width, in the label's coordinates.
    QRect UnitRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QFont UnitFont() const;
    QRect BlockRect() const;
    void ChooseUnit();

    const CUnitsTable* m_table = nullptr;
    int m_quantity = -1;
    IUnitLabelListener* m_listener = nullptr;
    bool m_attached = false;
    QString m_prefix;
    QString m_suffix;
    QString m_unit;
};
