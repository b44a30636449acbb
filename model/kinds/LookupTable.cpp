/*
 * Looks up values in one- and two-dimensional tables by linear interpolation. Allocate gives a
 * table its room and Assign its data; until both have run, Evaluate answers false. Evaluate asks
 * Locate for the grid position of each argument, reads the stored value where that falls on the
 * grid and otherwise blends the neighbours. Locate searches by bisection, so the caller must
 * supply ascending axes.
 */
#include "model/kinds/LookupTable.h"

#include <algorithm>

namespace {

// Where an argument lies on an ascending axis: on grid value lo (exact), or between grid values
// lo and hi = lo + 1 (the last one below and the first one above).
struct TBracket
{
    bool inside = false;
    bool exact = false;
    int32_t lo = 0;
    int32_t hi = 0;
};

TBracket Locate(const std::vector<double>& axis, int32_t n, double x)
{
    TBracket where;
    // Written so that a NaN argument lies outside.
    if (n <= 0 || !(x >= axis[0] && x <= axis[n - 1]))
        return where;
    where.inside = true;
    const auto first = axis.begin();
    // Index of the first grid value not below x; the range test above ensures there is one. On the
    // axis 10, 20, 30, x = 20 gives 1 (exact) and x = 25 gives 2, hence lo = 1 and hi = 2.
    const int32_t i = static_cast<int32_t>(std::lower_bound(first, first + n, x) - first);
    if (axis[i] == x) {
        where.exact = true;
        where.lo = where.hi = i;
    } else {
        // axis[0] < x here, so i > 0.
        where.lo = i - 1;
        where.hi = i;
    }
    return where;
}

// Between two grid values; a missing value (0) on either side gives 0.
double Interpolate(double x, double x1, double x2, double v1, double v2)
{
    if (v1 == 0.0 || v2 == 0.0)
        return 0.0;
    // For x = 15 between 10 and 20 with the values 2 and 4 this is 2 + 2 × 5 / 10 = 3.
    return v1 + (v2 - v1) * (x - x1) / (x2 - x1);
}

} // namespace

// ---- LookupTable1D ---------------------------------------------------------------------------

LookupTable1D::LookupTable1D(int32_t n, const double* values, const double* arguments)
{
    Allocate(n);
    Assign(n, values, arguments);
}

void LookupTable1D::Allocate(int32_t n)
{
    // A count of 0 makes Locate see an empty axis, whatever room is set aside below.
    m_nCount = 0;
    const size_t size = n > 0 ? static_cast<size_t>(n) : 0;
    m_values.assign(size, 0.0);
    m_arguments.assign(size, 0.0);
}

void LookupTable1D::Assign(int32_t n, const double* values, const double* arguments)
{
    // A refused call leaves earlier points in place. When n is below the capacity, m_nCount keeps
    // the unused tail out of the search.
    if (n <= 0 || n > GetCapacity())
        return;
    std::copy(values, values + n, m_values.begin());
    std::copy(arguments, arguments + n, m_arguments.begin());
    m_nCount = n;
}

bool LookupTable1D::Evaluate(double argument, double& value) const
{
    value = 0.0;
    const TBracket at = Locate(m_arguments, m_nCount, argument);
    if (!at.inside)
        return false;
    if (at.exact)
        value = m_values[at.lo];
    else
        value = Interpolate(argument, m_arguments[at.lo], m_arguments[at.hi], m_values[at.lo], m_values[at.hi]);
    return true;
}

// ---- LookupTable2D ---------------------------------------------------------------------------

LookupTable2D::LookupTable2D(int32_t n1, int32_t n2, const double* values, const double* firstAxis,
                             const double* secondAxis)
{
    Allocate(n1, n2);
    Assign(n1 * n2, values, firstAxis, secondAxis);
}

void LookupTable2D::Allocate(int32_t n1, int32_t n2)
{
    m_bAssigned = false;
    if (n1 <= 0 || n2 <= 0) {
        m_n1 = m_n2 = 0;
        m_values.clear();
        m_firstAxis.clear();
        m_secondAxis.clear();
        return;
    }
    m_n1 = n1;
    m_n2 = n2;
    m_values.assign(static_cast<size_t>(n1) * static_cast<size_t>(n2), 0.0);
    m_firstAxis.assign(static_cast<size_t>(n1), 0.0);
    m_secondAxis.assign(static_cast<size_t>(n2), 0.0);
}

void LookupTable2D::Assign(int32_t count, const double* values, const double* firstAxis, const double* secondAxis)
{
    if (count <= 0 || count > GetCapacity())
        return;
    std::copy(values, values + count, m_values.begin());
    // The axis lengths come from Allocate, not from count, so the caller's arrays must hold m_n1
    // and m_n2 values.
    std::copy(firstAxis, firstAxis + m_n1, m_firstAxis.begin());
    std::copy(secondAxis, secondAxis + m_n2, m_secondAxis.begin());
    m_bAssigned = true;
}

bool LookupTable2D::Evaluate(double a, double b, double& value) const
{
    value = 0.0;
    // After Allocate the axes hold zeros, so without this test the arguments 0, 0 would pass as an
    // exact hit.
    if (!m_bAssigned)
        return false;
    const TBracket ia = Locate(m_firstAxis, m_n1, a);
    const TBracket ib = Locate(m_secondAxis, m_n2, b);
    if (!ia.inside || !ib.inside)
        return false;
    // On an exact axis lo equals hi and the difference of the two ends is 0; the branches below
    // avoid dividing by it.
    const double a1 = m_firstAxis[ia.lo];
    const double a2 = m_firstAxis[ia.hi];
    const double b1 = m_secondAxis[ib.lo];
    const double b2 = m_secondAxis[ib.hi];
    if (ia.exact && ib.exact) {
        value = At(ia.lo, ib.lo);
    } else if (ia.exact) {
        value = Interpolate(b, b1, b2, At(ia.lo, ib.lo), At(ia.lo, ib.hi));
    } else if (ib.exact) {
        value = Interpolate(a, a1, a2, At(ia.lo, ib.lo), At(ia.hi, ib.lo));
    } else {
        const double w11 = At(ia.lo, ib.lo);
        const double w21 = At(ia.hi, ib.lo);
        const double w12 = At(ia.lo, ib.hi);
        const double w22 = At(ia.hi, ib.hi);
        // Each corner is weighted by the area opposite to it. With a = 5 in 0 to 10 and b = 1 in 0
        // to 4 the weights are 15, 15, 5 and 5 over 40, which add up to 1.
        value = ((b2 - b) * (a2 - a) * w11 + (b2 - b) * (a - a1) * w21 + (a2 - a) * (b - b1) * w12 +
                 (a - a1) * (b - b1) * w22) /
                ((a2 - a1) * (b2 - b1));
    }
    return true;
}
