// The momentum equation of one velocity component on its staggered faces: finite volumes centred
// on each face, convection by the hybrid scheme or the bounded second-order scheme (a deferred
// correction on upwind), viscous shear (with a varying viscosity's transposed-gradient stress,
// div(mu (grad u)^T), as a deferred source), the pressure difference across the face, the sides' and
// solids' shear, and the false time step that relaxes the steady iteration. It also gives the
// SIMPLEC coefficient each face's velocity answers a pressure correction with.
#pragma once

#include "flowsolver/boundary/FaceTerms.h"
#include "flowsolver/boundary/FlowBoundary.h"
#include "flowsolver/core/FlowFields.h"
#include "flowsolver/discretisation/FlowControls.h"
#include "flowsolver/discretisation/TimeDerivative.h"
#include "flowsolver/linear/LineSweeps.h"

#include <vector>

namespace flowsolver {

struct TMomentumSystem
{
    TSevenPointSystem system;
    // Face area over (diagonal - sum of neighbour coefficients): the velocity change per pascal
    // of pressure-correction difference across the face; 0 on held faces.
    std::vector<double> d;
};

// The false time step: per face when local (from its own velocity), else one for the block.
struct TFalseTimeStep
{
    double courant = 10.0;
    bool local = true;
    double referenceVelocity = 1.0; // m/s: the floor of a face's velocity scale, and the block's
    double blockStep = 0.0;         // s, when not local
};

class CMomentumEquation
{
public:
    CMomentumEquation(const CFlowBoundary& boundary, const TFluid& fluid, EConvectionScheme scheme);

    void Assemble(int component, const TFlowFields& fields, const TFalseTimeStep& step, TMomentumSystem& out) const;
    // A body force on each velocity face (N; buoyancy), read at every Assemble; null for none.
    void SetBodyForce(const std::array<std::vector<double>, 3>* force) { m_bodyForce = force; }
    // The elements' terms (FaceTerms.h), read at every assembly; none by default.
    void SetFaceTerms(const TFaceTerms* terms) { m_terms = terms; }
    // Per cell, the viscosity its shear on a still or moving wall is taken with (Pa s; a wall
    // function's), in place of the cell's own; null for the cell's own.
    void SetWallViscosity(const std::vector<double>* viscosity) { m_wallViscosity = viscosity; }
    // A transient run's time derivative, read at every Assemble; null in a steady run.
    void SetTimeTerm(const TVelocityTimeTerm* term) { m_timeTerm = term; }

private:
    // Per face of a component, what its inertia is taken with: the control volume's mass, its
    // area across the component, and its longest side (the false time step's floor).
    struct TFaceVolumes
    {
        std::vector<double> mass, area, longestSide;
    };
    // The false time step's inertia on every solved face, from the summed |mass flux| through
    // each that the assembly left in m_throughFlow.
    void AddInertia(int component, const std::vector<double>& u, const TFalseTimeStep& step, TMomentumSystem& out) const;
    // Worked out at a component's first assembly: the grid does not change under the equation.
    const TFaceVolumes& FaceVolumes(int component) const;
    // Per face of a component, whether isPlain(face, index) holds, worked out at its first
    // assembly: the boundary does not change under the equation either.
    template <typename IsPlain>
    const std::vector<char>& PlainFaces(int component, IsPlain&& isPlain) const;

    const CFlowBoundary& m_boundary;
    TFluid m_fluid;
    EConvectionScheme m_scheme;
    const std::array<std::vector<double>, 3>* m_bodyForce = nullptr;
    const TFaceTerms* m_terms = nullptr;
    const std::vector<double>* m_wallViscosity = nullptr;
    const TVelocityTimeTerm* m_timeTerm = nullptr;
    // Kept between assemblies (one component at a time: Assemble is not to be called on one
    // equation from two threads at once).
    mutable std::array<TFaceVolumes, 3> m_volumes;
    mutable std::array<std::vector<double>, 3> m_throughFlow;
    mutable std::array<std::vector<char>, 3> m_plain;
};

} // namespace flowsolver
