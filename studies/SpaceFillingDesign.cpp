/*
 * Spreads points over a box by giving each new one a place where an energy, built from the earlier
 * points, the faces and its own coordinates, is low. Generate has PlacePoint search the unit cube,
 * then ToBox maps the result to the real ranges, so wide and narrow axes weigh the same. m_placed
 * and m_placedUnit grow together and carry over to the next Generate call. SetDimension comes
 * before SetBounds and SetInteger, because it discards what they set.
 */
#include "studies/SpaceFillingDesign.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

double Round(double x)
{
    // Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2.
    return std::floor(x + 0.5);
}

double Clamp01(double x)
{
    return std::clamp(x, 0.0, 1.0);
}

// 1 / x², infinite at 0.
double InverseSquare(double x)
{
    return x == 0.0 ? kInfinity : 1.0 / (x * x);
}

} // namespace

void TSpaceFillingDesign::Init(bool axial)
{
    Reset();
    m_dimension = 0;
    m_axial = axial;
    // Restarts the random sequence. SetDimension and Free leave it where it was, so a repeatable
    // map needs Init.
    m_random = 1;
}

void TSpaceFillingDesign::Reset()
{
    m_boundsSet = false;
    m_lower.clear();
    m_upper.clear();
    m_integer.clear();
    m_placed.clear();
    m_placedUnit.clear();
    m_output.clear();
}

void TSpaceFillingDesign::Free()
{
    Reset();
    m_dimension = 0;
}

void TSpaceFillingDesign::SetDimension(int32_t dimension)
{
    Reset();
    m_dimension = std::max(dimension, 0);
    m_lower.assign(size_t(m_dimension), 0.0);
    m_upper.assign(size_t(m_dimension), 0.0);
    m_integer.assign(size_t(m_dimension), 0);
    m_boundsSet = true;
}

void TSpaceFillingDesign::SetBounds(int32_t axis, double lower, double upper)
{
    if (!m_boundsSet || axis < 0 || axis >= m_dimension)
        return;
    m_lower[size_t(axis)] = lower;
    m_upper[size_t(axis)] = upper;
}

void TSpaceFillingDesign::SetInteger(int32_t axis, bool integer)
{
    // The axis must lie within the current dimension, as it indexes the array directly.
    m_integer[size_t(axis)] = integer ? 1 : 0;
}

double TSpaceFillingDesign::ToBox(int32_t axis, double u) const
{
    const size_t j = size_t(axis);
    const double x = m_lower[j] + (m_upper[j] - m_lower[j]) * u;
    // A count axis from 1 to 4 at u = 0.5 gives 2.5, hence 3.
    return m_integer[j] ? Round(x) : x;
}

double TSpaceFillingDesign::NextUnitRandom()
{
    // The C standard's example generator: the same seed gives the same map on every platform.
    m_random = m_random * 1103515245u + 12345u;
    // r runs from 0 to 32767, so both 0 and 1 can come out. After Init the first r is 16838, which
    // gives about 0.514.
    const uint32_t r = (m_random / 65536u) % 32768u;
    return r / 32767.0;
}

bool TSpaceFillingDesign::Generate(int32_t count)
{
    m_output.clear();
    const int32_t already = int32_t(m_placed.size());
    // count is a total that includes what m_placed already holds, not a number to add.
    if (already >= count || !m_boundsSet || m_dimension != int32_t(m_integer.size()))
        return false;
    const size_t d = size_t(m_dimension);
    int32_t made = 0;
    if (m_axial) {
        TPoint centre(d);
        for (int32_t j = 0; j < m_dimension; ++j)
            centre[size_t(j)] = ToBox(j, 0.5);
        // Two points per axis, at its ends with the other axes centred, until count is reached:
        // three axes and a count of 5 leave out the last high end. They go only to the output, so
        // Energy does not see them.
        for (int32_t j = 0; j < m_dimension && made < count; ++j) {
            TPoint low = centre;
            low[size_t(j)] = ToBox(j, 0.0);
            m_output.push_back(low);
            ++made;
            if (made < count) {
                TPoint high = centre;
                high[size_t(j)] = ToBox(j, 1.0);
                m_output.push_back(high);
                ++made;
            }
        }
    }
    if (already == 0) {
        // With nothing placed, the summed distance in Energy would be 0 and every energy infinite,
        // so no trial could improve on another. The two seeds prevent that.
        for (double seed : {0.25, 0.75}) {
            m_placedUnit.emplace_back(d, seed);
            TPoint box(d);
            for (size_t j = 0; j < d; ++j)
                box[j] = m_lower[j] + (m_upper[j] - m_lower[j]) * seed; // seeds are never output: not rounded
            m_placed.push_back(box);
        }
    }
    for (int32_t k = made + already; k < count; ++k) {
        TPoint u(d);
        // The result can be ignored: at the evaluation limit u still holds the last base point,
        // which lies in the cube.
        PlacePoint(u);
        m_placedUnit.push_back(u);
        TPoint box(d);
        for (int32_t j = 0; j < m_dimension; ++j)
            box[size_t(j)] = ToBox(j, u[size_t(j)]);
        m_placed.push_back(box);
        m_output.push_back(box);
    }
    return true;
}

double TSpaceFillingDesign::Energy(const TPoint& u) const
{
    // Lower is better. An infinite term rules a position out: sharing a coordinate with a placed
    // point, touching a face, or having two equal coordinates of its own.
    const size_t d = u.size();
    double sumDistance = 0.0, axes = 0.0, faces = 0.0, own = 0.0;
    for (const TPoint& p : m_placedUnit) {
        double squared = 0.0;
        for (size_t j = 0; j < d; ++j) {
            const double delta = p[j] - u[j];
            squared += delta * delta;
            axes += InverseSquare(delta);
        }
        sumDistance += std::sqrt(squared);
    }
    // At u = 0.5 an axis adds 1 + 1 = 2, at 0.25 about 4.44, which pushes points away from the
    // faces.
    for (size_t j = 0; j < d; ++j)
        faces += InverseSquare(2.0 * u[j]) + InverseSquare(2.0 - 2.0 * u[j]);
    for (size_t j = 0; j < d; ++j)
        for (size_t k = j + 1; k < d; ++k)
            own += InverseSquare(u[j] - u[k]);
    const double spread = sumDistance == 0.0 ? kInfinity : double(d * d) / sumDistance;
    return spread + axes + faces + own;
}

// x is the base and y the trial point. x changes only when an exploration has lowered the energy,
// so every exit leaves a complete point in it.
bool TSpaceFillingDesign::PlacePoint(TPoint& x)
{
    const size_t d = size_t(m_dimension);
    x.assign(d, 0.0);
    for (size_t j = 0; j < d; ++j)
        x[j] = NextUnitRandom();
    TPoint y = x;
    std::vector<double> step(d, 0.01);
    double fBase = Energy(x);
    int32_t evaluations = 1;
    double f = fBase;
    double lastEvaluated = fBase;
    for (;;) {
        // Exploration around y, axis by axis.
        for (size_t j = 0; j < d; ++j) {
            const double old = y[j];
            if (evaluations >= kMaxEvaluations)
                return false;
            y[j] = Clamp01(old + step[j]);
            double e = lastEvaluated = Energy(y);
            ++evaluations;
            if (e >= f) {
                if (evaluations >= kMaxEvaluations)
                    return false;
                y[j] = Clamp01(old - step[j]);
                e = lastEvaluated = Energy(y);
                ++evaluations;
                if (e >= f) {
                    y[j] = old;
                    e = f;
                }
            }
            f = e;
        }
        if (f < fBase) {
            // Pattern move: further along the direction that improved.
            for (size_t j = 0; j < d; ++j) {
                // A base of 0.40 and an improved 0.41 make 0.41 the new base and 0.42 the next
                // trial.
                const double oldX = x[j];
                x[j] = y[j];
                y[j] = Clamp01(2.0 * y[j] - oldX);
            }
            fBase = f;
            f = Energy(y);
            continue;
        }
        double squares = 0.0;
        for (double s : step)
            squares += s * s;
        if (squares < 1e-8 && std::fabs(fBase - lastEvaluated) < 1e-4)
            return true;
        for (double& s : step)
            if (s > 1e-4)
                s *= 0.5;
        // The exploration brought no gain, so a failed pattern move is dropped and the search
        // resumes at the base.
        y = x;
        f = fBase;
    }
}
