#include "ColourScale.h"

#include <vtkLookupTable.h>
#include <vtkNew.h>

namespace {

// Five significant digits: a tenth of a millikelvin near room temperature, short enough for
// the legend.
QString Label(double value)
{
    return QString::asprintf("%.5g", value);
}

} // namespace

struct CColourScale::TVtk
{
    vtkNew<vtkLookupTable> table;
};

CColourScale::CColourScale() : m_vtk(std::make_unique<TVtk>())
{
    vtkLookupTable& table = *m_vtk->table;
    table.SetHueRange(0.667, 0.0); // blue is cold, red is hot
    table.SetSaturationRange(1.0, 1.0);
    table.SetValueRange(1.0, 1.0);
    table.SetNumberOfTableValues(256);
    table.Build();
    SetRange(0.0, 1.0);
}

CColourScale::~CColourScale() = default;

void CColourScale::SetRange(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    // The table needs a range of some width; a uniform value then sits in its middle.
    if (IsUniform())
        m_vtk->table->SetTableRange(minimum - 0.5, minimum + 0.5);
    else
        m_vtk->table->SetTableRange(minimum, maximum);
}

QRgb CColourScale::ColourOf(double value) const
{
    const unsigned char* rgba = m_vtk->table->MapValue(value);
    return qRgb(rgba[0], rgba[1], rgba[2]);
}

QStringList CColourScale::Labels() const
{
    if (IsUniform())
        return {Label(m_minimum)};
    QStringList labels;
    for (int i = 0; i < kLabelCount; ++i)
        labels << Label(i == kLabelCount - 1 ? m_maximum
                                              : m_minimum + i * (m_maximum - m_minimum) / (kLabelCount - 1));
    return labels;
}
