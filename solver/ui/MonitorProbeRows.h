// What the probe legend asks of the probe view, row by row (a row is an index in the view's
// probe list). Outside the list every answer is 0, false or empty and nothing changes.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

// The pen of a probe's curve.
struct TProbeLine
{
    QColor colour;
    Qt::PenStyle style = Qt::SolidLine;
};

class IMonitorProbeRows
{
public:
    virtual int GetProbeCount() const = 0;
    // The probe's value of the view's variable in the last record of the last run, in SI; 0 for
    // none.
    virtual double GetLatestProbeValue(int row) const = 0;
    virtual bool IsProbeShown(int row) const = 0;
    // Shows or hides the probe's curve.
    virtual void ToggleProbe(int row) = 0;
    // The probe becomes the document's current object; openProperties also opens its properties.
    virtual void SelectProbe(int row, bool openProperties) = 0;
    virtual QString GetProbeName(int row) const = 0;
    // Its path below the document's current container.
    virtual QString GetProbePath(int row) const = 0;
    virtual TProbeLine GetProbeLine(int row) const = 0;

protected:
    ~IMonitorProbeRows() = default;
};
