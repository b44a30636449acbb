// The definition rows of a study: an object property bound to a named parameter (case
// definition), an objective function with its sense and weight, and a constraint with its
// relation and limit. Rows point at model nodes without owning them.
#pragma once

#include "studies/CmdParameter.h"
#include "studies/OwnedElement.h"

#include <QtCore/QString>

#include <cstdint>

class CNodeObj;

// Objective senses and constraint relations.
enum EObjFuncSense : int32_t { kSenseMinimize = 0, kSenseMaximize = 1 };
enum EConstraintRelation : int32_t { kRelationAtMost = 0, kRelationEqual = 1, kRelationAtLeast = 2 };

namespace fx {
// What every definition row has: one owner, and the model node it names (not owned).
class COptRow : public COwnedElement
{
public:
    CNodeObj* GetObject() const { return m_pObject; }
    void SetObject(CNodeObj* node) { m_pObject = node; }
    void ClearObject() { m_pObject = nullptr; }

protected:
    CNodeObj* m_pObject = nullptr;
};
} // namespace fx

class COptCaseInstance : public CObject, public fx::COptRow
{
    FX_DECLARE_SERIAL(COptCaseInstance)

public:
    static constexpr uint32_t kSchema = 0;

    COptCaseInstance();
    ~COptCaseInstance() override;
    COptCaseInstance(const COptCaseInstance&) = delete;
    COptCaseInstance& operator=(const COptCaseInstance&) = delete;

    void Serialize(CArchive& ar) override;

    // An index of the parameter-type table; -1 while none is chosen.
    int32_t GetParamType() const { return m_paramType; }
    void SetParamType(int32_t type) { m_paramType = type; }
    CCmdParameter* GetParameter() const { return m_parameter.Get(); }
    // Takes a reference on the new parameter, then releases the old one.
    void SetParameter(CCmdParameter* parameter) { m_parameter.Store(parameter); }
    void ReleaseParameter() { m_parameter.Reset(); }
    // True with an empty reason when the row is complete; else false and the first reason.
    bool Validate(QString& reason) const;

private:
    int32_t m_paramType = -1;
    fx::RefPtr<CCmdParameter> m_parameter;
};

class CObjFuncInstance : public CObject, public fx::COptRow
{
    FX_DECLARE_SERIAL(CObjFuncInstance)

public:
    static constexpr uint32_t kSchema = 1;

    void Serialize(CArchive& ar) override;

    // An objective kind; -1 while none is chosen.
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    int32_t GetSense() const { return m_sense; }
    void SetSense(int32_t sense) { m_sense = sense; }
    double GetWeight() const { return m_weight; }
    void SetWeight(double weight) { m_weight = weight; }
    bool Validate(QString& reason) const;

private:
    int32_t m_kind = -1;
    int32_t m_sense = kSenseMinimize;
    double m_weight = 1.0;
};

class CConstraintInstance : public CObject, public fx::COptRow
{
    FX_DECLARE_SERIAL(CConstraintInstance)

public:
    static constexpr uint32_t kSchema = 0;

    void Serialize(CArchive& ar) override;

    // A constraint kind; -1 while none is chosen.
    int32_t GetKind() const { return m_kind; }
    void SetKind(int32_t kind) { m_kind = kind; }
    int32_t GetRelation() const { return m_relation; }
    void SetRelation(int32_t relation) { m_relation = relation; }
    // SI
    double GetLimit() const { return m_limit; }
    void SetLimit(double limit) { m_limit = limit; }
    bool Validate(QString& reason) const;

private:
    int32_t m_kind = -1;
    int32_t m_relation = kRelationAtMost;
    double m_limit = 0.0;
};

namespace fx {
// The model node that a row or part names: an object reference of class CNodeObj, or null.
void WriteNodeRef(CArchive& ar, const CNodeObj* node);
CNodeObj* ReadNodeRef(CArchive& ar);
} // namespace fx
