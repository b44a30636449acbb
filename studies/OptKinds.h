// The constant tables of the optimisation study: constraint kinds (with the code the solver
// answers for each), objective-function kinds (the kind is the solver's code), and the quantity and
// count flag of the parameter types. Every function takes -1 ("(undefined)") or a valid index.
#pragma once

#include <QtCore/QString>

#include <cstdint>

enum EConstraintKind : int32_t {
    kConstraintTotalMass = 0,
    kConstraintMinTemperature = 1,
    kConstraintMaxTemperature = 2,
    kConstraintAverageSurfaceTemperature = 3,
    kConstraintMinSurfaceTemperature = 4,
    kConstraintMaxSurfaceTemperature = 5,
    kConstraintMinPressure = 6,
    kConstraintMaxPressure = 7,
    kConstraintKindCount = 8,
};

enum EObjFuncKind : int32_t {
    kObjFuncMinTemperature = 0,
    kObjFuncMaxTemperature = 1,
    kObjFuncAverageSurfaceTemperature = 2,
    kObjFuncMinSurfaceTemperature = 3,
    kObjFuncMaxSurfaceTemperature = 4,
    kObjFuncMinPressure = 5,
    kObjFuncMaxPressure = 6,
    kObjFuncColdSideTemperature = 7,
    kObjFuncHotSideTemperature = 8,
    kObjFuncKindCount = 9,
};

QString GetConstraintKindName(int32_t kind);
int32_t GetConstraintKindQuantity(int32_t kind);
bool IsSolverConstraintKind(int32_t kind);
// The code written for the kind into the solver's request; -1 for a kind the solver leaves alone.
int32_t GetConstraintSolverCode(int32_t kind);

QString GetObjFuncKindName(int32_t kind);
int32_t GetObjFuncKindQuantity(int32_t kind);

// GetParamTypeName of model/kinds/ParamTypes.h names the types.
int32_t GetParamTypeQuantity(int32_t type);
// The value is a count: the studies round it to a whole number wherever they make one.
bool IsIntegerParamType(int32_t type);
// Whether any parameter type has the quantity.
bool IsParamTypeQuantity(int32_t quantity);

// The kind at a position of a kind list: the lists show every kind in index order.
inline int32_t KindFromListIndex(int32_t index) { return index; }
