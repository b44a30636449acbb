// The continuous colour scale of the post-processor: blue at the coldest value shown, red at the
// hottest, through cyan, green and yellow, on a VTK lookup table, with the labels its legend
// carries. Values are in the display unit; VTK stays inside ColourScale.cpp.
#pragma once

#include <QtCore/QStringList>
#include <QtGui/QRgb>

#include <memory>

class CColourScale
{
public:
    CColourScale();
    ~CColourScale();
    CColourScale(const CColourScale&) = delete;
    CColourScale& operator=(const CColourScale&) = delete;

    // The values at the two ends. A uniform field (minimum == maximum) is drawn in the middle
    // colour, since nothing tells one end from the other.
    void SetRange(double minimum, double maximum);
    double Minimum() const { return m_minimum; }
    double Maximum() const { return m_maximum; }
    bool IsUniform() const { return !(m_maximum > m_minimum); }

    QRgb ColourOf(double value) const;
    // The labels from the bottom (the minimum) to the top (the maximum), as the legend draws
    // them; one label for a uniform field.
    QStringList Labels() const;

    static constexpr int kLabelCount = 5;

private:
    struct TVtk;
    std::unique_ptr<TVtk> m_vtk;
    double m_minimum = 0.0;
    double m_maximum = 1.0;
};
