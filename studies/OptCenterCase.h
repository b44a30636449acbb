// One case of a study's map: its own copies of the parameter values, objective functions and
// constraints, the results read back from the solver, its state and its name.
#pragma once

#include "platform/RuntimeClass.h"
#include "starter/client/Kestrun.h"
#include "studies/OwnedElement.h"

#include <QtCore/QString>

#include <cfloat>
#include <cstdint>
#include <memory>

class CNodeObj;

// States of a case.
enum EOptCaseState : int32_t {
    kCaseInvalid = 0,
    kCaseWaiting = 1,
    kCaseSolved = 2,
    kCaseNotStarted = 3,
    kCaseSolving = 4,
    kCaseDiverged = 5,
};

class COptCenterCasePart : public CObject, public fx::COwnedElement
{
    FX_DECLARE_SERIAL(COptCenterCasePart)

public:
    static constexpr uint32_t kSchema = 0;

    void Serialize(CArchive& ar) override;

    CNodeObj* object = nullptr; // not owned
    int32_t paramType = -1;
    double value = 0.0; // SI
};

class COptCenterFuncPart : public CObject, public fx::COwnedElement
{
    FX_DECLARE_SERIAL(COptCenterFuncPart)

public:
    static constexpr uint32_t kSchema = 1;

    void Serialize(CArchive& ar) override;

    CNodeObj* object = nullptr; // not owned
    int32_t kind = -1;
    int32_t sense = 0;
    double weight = 1.0;
    double scale = 1.0; // divides the result, so that temperatures compare with other quantities
    double result = -DBL_MAX;
};

class COptCenterConstraintPart : public CObject, public fx::COwnedElement
{
    FX_DECLARE_SERIAL(COptCenterConstraintPart)

public:
    static constexpr uint32_t kSchema = 0;

    void Serialize(CArchive& ar) override;

    CNodeObj* object = nullptr; // not owned
    int32_t kind = -1;
    int32_t relation = 1; // "==" in a new part
    double limit = 0.0;
    double value = 0.0;
};

class COptCenterCase : public CObject, public fx::COwnedElement
{
    FX_DECLARE_SERIAL(COptCenterCase)

public:
    static constexpr uint32_t kSchema = 3;

    COptCenterCase();
    ~COptCenterCase() override;
    COptCenterCase(const COptCenterCase&) = delete;
    COptCenterCase& operator=(const COptCenterCase&) = delete;

    void Serialize(CArchive& ar) override;

    // The parts, owned.
    fx::TOwnedList<COptCenterCasePart> caseParts;
    fx::TOwnedList<COptCenterFuncPart> funcParts;
    fx::TOwnedList<COptCenterConstraintPart> constraintParts;
    int32_t state = kCaseWaiting;
    QString name;
    double total = DBL_MAX; // objective plus penalty; DBL_MAX without a usable result
    double penalty = 0.0;
    int32_t mapFlag = 0; // 1: made with the case map; 0: added by the search
    // The locked solver server of a network run (its session; letting go unlocks it), or null;
    // its computer name, or "Servers busy" when none was free. Neither is stored.
    std::unique_ptr<fx::IKestrun> server;
    QString serverName;
    // A server case's local copy of its task folder, where its answer and results come back.
    QString stagingFolder;

    // "Case-<index + 1>".
    void SetDefaultName(int32_t index);
};
