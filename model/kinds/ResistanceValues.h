// The groups of values by which the resistance kinds (room vent, planar and volume porous
// resistances) describe a resistance: a perforated plate, a grille of slats, a library filter
// and a custom filter. Each kind keeps the groups of its types, so the user can switch types
// without losing input; the setters refuse what the correlations and the solver cannot use
// (false, nothing changed), while files are read as they are.
#pragma once

#include "model/kinds/DependentProp.h"

#include <cstdint>

class CArchive;
class CDocFacade;
class CNodeObj;

// A perforated plate: the approach velocity (m/s) and the hole hydraulic diameter (m) that give
// the holes' Reynolds number, and the open ratio.
class CPlateValues
{
public:
    double GetApproachVelocity() const { return m_dApproachVelocity; }
    bool SetApproachVelocity(double value);
    double GetHoleDiameter() const { return m_dHoleDiameter; }
    bool SetHoleDiameter(double value);
    double GetOpenRatio() const { return m_dOpenRatio; }
    bool SetOpenRatio(double value);

    // The inertial resistance (1/m) of a plate of this thickness in the document's fluid; false
    // without a document or its settings, or for values outside the correlation.
    bool GetResistance(const CDocFacade* doc, double thickness, double& coefficient) const;

    // Approach velocity, hole diameter, open ratio (doubles).
    void Write(CArchive& ar) const;
    void Read(CArchive& ar);

    friend bool operator==(const CPlateValues&, const CPlateValues&) = default;

private:
    double m_dApproachVelocity = 2.0; // m/s
    double m_dHoleDiameter = 0.001;   // m
    double m_dOpenRatio = 0.5;
};

// A grille of parallel slats: the approach velocity (m/s; stored and reported, the correlation
// does not use it), slat thickness and pitch (m) and slat angle (rad).
class CGrilleValues
{
public:
    double GetApproachVelocity() const { return m_dApproachVelocity; }
    bool SetApproachVelocity(double value);
    double GetSlatThickness() const { return m_dSlatThickness; }
    double GetSlatPitch() const { return m_dSlatPitch; }
    // Refused unless 0 ≤ thickness < pitch: the slats must leave a gap.
    bool SetSlats(double thickness, double pitch);
    double GetSlatAngle() const { return m_dSlatAngle; }
    void SetSlatAngle(double value) { m_dSlatAngle = value; }

    // The open fraction (pitch - slat thickness) / pitch.
    double GetFreeAreaRatio() const;
    // The inertial resistance (1/m) of slat channels of this depth; component is the one the
    // solver element stands for, whose size along its local x axis is the width across the
    // slats. False without a component or for geometry outside the correlation.
    bool GetResistance(double thickness, const CNodeObj* component, double& coefficient) const;
    // The slats lie outside the angle-factor table, so its edge value is used: the model check
    // and the dialog say so.
    bool IsAngleFactorClamped() const;

    // Approach velocity, slat thickness, slat pitch (doubles); the angle is stored apart.
    void WriteSlats(CArchive& ar) const;
    void ReadSlats(CArchive& ar);

    friend bool operator==(const CGrilleValues&, const CGrilleValues&) = default;

private:
    double m_dApproachVelocity = 2.0; // m/s
    double m_dSlatThickness = 0.002;  // m
    double m_dSlatPitch = 0.01;       // m
    double m_dSlatAngle = 0.0;        // rad
};

// The chosen row of the library of filter media and the rated values taken from it.
class CLibraryFilterValues
{
public:
    int32_t GetIndex() const { return m_nIndex; }
    double GetRatedVelocity() const { return m_dRatedVelocity; }         // m/s
    double GetRatedPressureDrop() const { return m_dRatedPressureDrop; } // Pa
    double GetOpenRatio() const { return m_dOpenRatio; }
    // The row's index and rated values; false for a row outside the table.
    bool Select(int32_t row);

    // The index (int32), stored apart from the rated velocity, pressure drop and open ratio
    // (doubles).
    void WriteIndex(CArchive& ar) const;
    void ReadIndex(CArchive& ar);
    void WriteRated(CArchive& ar) const;
    void ReadRated(CArchive& ar);

    friend bool operator==(const CLibraryFilterValues&, const CLibraryFilterValues&) = default;

private:
    // Row 0 of the table.
    int32_t m_nIndex = 0;
    double m_dRatedVelocity = 1.524;
    double m_dRatedPressureDrop = 29.890668;
    double m_dOpenRatio = 0.18;
};

// A filter given by measurements: a flow rate (a constant, or a curve between flow rate and
// pressure drop) or an approach velocity, at a pressure drop, with the filter's open ratio.
class CCustomFilterValues
{
public:
    enum EMode : int32_t {
        kFlowRate = 0, // the flow rate: a constant or its curve
        kVelocity = 1, // the approach velocity, at the pressure drop
    };

    int32_t GetMode() const { return m_nMode; }
    void SetMode(int32_t mode) { m_nMode = mode; }
    // m³/s.
    CDependentPropImpl& GetFlowRate() { return m_flowRate; }
    const CDependentPropImpl& GetFlowRate() const { return m_flowRate; }
    double GetApproachVelocity() const { return m_dApproachVelocity; } // m/s
    bool SetApproachVelocity(double value);
    double GetPressureDrop() const { return m_dPressureDrop; } // Pa
    void SetPressureDrop(double value) { m_dPressureDrop = value; }
    double GetOpenRatio() const { return m_dOpenRatio; }
    bool SetOpenRatio(double value);

    // The mode (int32) and the flow rate; files from before the curve store neither, and such
    // filters were given by their velocity.
    void WriteModeAndFlowRate(CArchive& ar) const;
    void ReadModeAndFlowRate(CArchive& ar);
    void SetModeOfOlderFiles() { m_nMode = kVelocity; }
    // Approach velocity, pressure drop, open ratio (doubles).
    void WritePoint(CArchive& ar) const;
    void ReadPoint(CArchive& ar);

    bool IsEqual(const CCustomFilterValues& other) const;

private:
    int32_t m_nMode = kFlowRate;
    CDependentPropImpl m_flowRate{0.02}; // m³/s
    double m_dApproachVelocity = 2.0;    // m/s
    double m_dPressureDrop = 1.0;        // Pa
    double m_dOpenRatio = 0.5;
};
