// Tabulated correlation data over sorted axes: LookupTable1D, a curve of n points, and
// LookupTable2D, a rectangular table over two axes. Both interpolate linearly between grid values
// and treat a 0 next to the argument as "no data", answering 0 rather than a value that would
// blend data with a gap.
#pragma once

#include <cstdint>
#include <vector>

class LookupTable1D
{
public:
    LookupTable1D() = default;
    // Allocate (n), then Assign (n, values, arguments).
    LookupTable1D(int32_t n, const double* values, const double* arguments);

    // Room for n points; the table is empty until Assign fills it. n ≤ 0 frees the room.
    void Allocate(int32_t n);
    // Copies n values and their ascending arguments; nothing when n exceeds the room or is not
    // positive.
    void Assign(int32_t n, const double* values, const double* arguments);

    int32_t GetCount() const { return m_nCount; }
    int32_t GetCapacity() const { return static_cast<int32_t>(m_values.size()); }

    // Outside [first argument, last argument] (or a NaN argument, or an empty table): 0 and false.
    // An exact argument gives its value; otherwise linear interpolation between the bracketing
    // points, 0 when either of their values is 0.
    bool Evaluate(double argument, double& value) const;

private:
    int32_t m_nCount = 0;
    std::vector<double> m_values;
    std::vector<double> m_arguments;
};

class LookupTable2D
{
public:
    LookupTable2D() = default;
    // Allocate (n1, n2), then Assign (n1 × n2, values, first axis, second axis).
    LookupTable2D(int32_t n1, int32_t n2, const double* values, const double* firstAxis, const double* secondAxis);

    // Shapes the table as n1 × n2 values with room for exactly those; either count ≤ 0 frees it.
    void Allocate(int32_t n1, int32_t n2);
    // Copies count values (row-major: value index = i1 × N2 + i2) and the N1 and N2 ascending axis
    // values; nothing when count exceeds the room or is not positive.
    void Assign(int32_t count, const double* values, const double* firstAxis, const double* secondAxis);

    int32_t GetFirstCount() const { return m_n1; }
    int32_t GetSecondCount() const { return m_n2; }
    int32_t GetCapacity() const { return static_cast<int32_t>(m_values.size()); }
    bool IsAssigned() const { return m_bAssigned; }

    // Outside either axis' range (or NaN, or before Assign): 0 and false. Exact on both axes: the
    // stored value; exact on one: linear interpolation along the other, 0 when either bracketing
    // value is 0; exact on neither: bilinear interpolation from the four surrounding values.
    bool Evaluate(double a, double b, double& value) const;

private:
    double At(int32_t i1, int32_t i2) const { return m_values[static_cast<size_t>(i1) * m_n2 + i2]; }

    int32_t m_n1 = 0;
    int32_t m_n2 = 0;
    bool m_bAssigned = false;
    std::vector<double> m_values;
    std::vector<double> m_firstAxis;
    std::vector<double> m_secondAxis;
};
