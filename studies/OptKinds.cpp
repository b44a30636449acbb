/*
 * Answers questions about a kind or type index from fixed tables. Constraint lookups all go
 * through one range-checked row lookup, and objective functions share one range check; an index
 * outside its table gives the undefined name or -1. Parameter types are looked up in the model's
 * own type table instead.
 */
#include "studies/OptKinds.h"

#include "model/kinds/ParamTypes.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"

namespace {

constexpr int32_t kQuantityMass = 10;
constexpr int32_t kQuantityPressure = 15;
constexpr int32_t kQuantityTemperature = 19;

struct TConstraintKind
{
    uint32_t nameId;
    int32_t quantity;
    int32_t solverCode; // -1: not computed by the solver
};

// Rows stand in the order of EConstraintKind, because the kind is the index. The solver's code is
// a separate number: kConstraintMinPressure is row 6 but has code 5.
constexpr TConstraintKind kConstraintKinds[kConstraintKindCount] = {
    {1241, kQuantityMass, -1},       {1141, kQuantityTemperature, 0}, {1142, kQuantityTemperature, 1},
    {1140, kQuantityTemperature, 2}, {1144, kQuantityTemperature, 3}, {1145, kQuantityTemperature, 4},
    {1146, kQuantityPressure, 5},    {1147, kQuantityPressure, 6},
};

constexpr uint32_t kObjFuncNames[kObjFuncKindCount] = {1141, 1142, 1140, 1144, 1145, 1146, 1147, 1289, 1290};

const TConstraintKind* ConstraintKind(int32_t kind)
{
    return kind >= 0 && kind < kConstraintKindCount ? &kConstraintKinds[kind] : nullptr;
}

bool IsObjFuncKind(int32_t kind)
{
    return kind >= 0 && kind < kObjFuncKindCount;
}

} // namespace

QString GetConstraintKindName(int32_t kind)
{
    const TConstraintKind* row = ConstraintKind(kind);
    return LoadString(row ? row->nameId : IDS_MONITOR_UNDEFINED);
}

int32_t GetConstraintKindQuantity(int32_t kind)
{
    const TConstraintKind* row = ConstraintKind(kind);
    return row ? row->quantity : -1;
}

// Code 0 is a real code, so the test is against -1: kConstraintMinTemperature gives 0 and true,
// the total mass and an unknown kind give -1 and false.
bool IsSolverConstraintKind(int32_t kind)
{
    return GetConstraintSolverCode(kind) != -1;
}

int32_t GetConstraintSolverCode(int32_t kind)
{
    const TConstraintKind* row = ConstraintKind(kind);
    return row ? row->solverCode : -1;
}

QString GetObjFuncKindName(int32_t kind)
{
    return LoadString(IsObjFuncKind(kind) ? kObjFuncNames[kind] : IDS_MONITOR_UNDEFINED);
}

int32_t GetObjFuncKindQuantity(int32_t kind)
{
    if (!IsObjFuncKind(kind))
        return -1;
    // A valid kind other than 5 and 6 counts as a temperature, so a new kind of another quantity
    // needs a case here.
    return kind == kObjFuncMinPressure || kind == kObjFuncMaxPressure ? kQuantityPressure : kQuantityTemperature;
}

int32_t GetParamTypeQuantity(int32_t type)
{
    const TParamTypeInfo* info = GetParamTypeInfo(type);
    return info ? info->quantity : -1;
}

bool IsIntegerParamType(int32_t type)
{
    const TParamTypeInfo* info = GetParamTypeInfo(type);
    return info && info->isInteger;
}

bool IsParamTypeQuantity(int32_t quantity)
{
    for (int32_t type = 0; type < kParamTypeCount; ++type)
        if (GetParamTypeInfo(type)->quantity == quantity)
            return true;
    return false;
}
