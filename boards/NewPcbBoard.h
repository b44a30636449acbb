// The board body of the oldest layered-board files, with its own homogenisation values; a loaded
// project converts it into a board group. Newly built boards never contain it.
#pragma once

#include "model/shapes/CompObj.h"

#include <cstdint>

class CNewPcbBoard : public CCompObj
{
    FX_DECLARE_SERIAL(CNewPcbBoard)

public:
    static constexpr uint32_t kSchema = 3;

    CNewPcbBoard() = default;
    CNewPcbBoard(const CNewPcbBoard& other) = default;

    void Serialize(CArchive& ar) override;
    fx::RefPtr<CNodeObj> Clone() const override;
    // A change of thickness recomputes the thermal vias of the board above.
    void SetSize(double x, double y, double z) override;
    bool HasEditableProps() const override;
    bool EditProps(CDocFacade* doc, QWidget* parent) override;
    QObject* CreatePropsDialog(CDocFacade* doc, QWidget* parent) override;

    int32_t method = 0; // one lower than a board group's
    double dielectricConductivity = 0.3;
    double dielectricDensity = 1200.0;
    double dielectricSpecificHeat = 880.0;
    double effConductivity[3] = {0.3, 0.3, 0.3};
    double effDensity = 1200.0;
    double effSpecificHeat = 880.0;
};
