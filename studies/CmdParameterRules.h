// What the parameter library lets an edit or a removal do, decided without a window: an edit that
// would break the optimisation study or another parameter is refused, saying what and why.
#pragma once

#include "foundation/Arrays.h"

#include <QtCore/QString>

#include <cstdint>
#include <optional>

class CCmdParameter;
class CCmdParametersLib;
class COptCenter;

// A parameter as the user asks it to be: what an Add or Update would write.
struct TParameterEdit
{
    QString name;
    int32_t quantity = -1;
    TDoubleArray values; // SI
    int32_t kind = 0;    // CCmdParameter::Kind
    QString formula;
    CCmdParameter* linked = nullptr; // the parameter a linked one takes its values from
};

// What was refused (the value that cannot be kept, or the removal) and why.
struct TParameterRefusal
{
    enum EWhat { kName, kQuantity, kKind, kLink, kFormula, kRemoval };
    enum ETone { kInformation, kWarning };
    EWhat what;
    uint32_t reason; // the message that says why
    ETone tone;
};

class CCmdParameterRules
{
public:
    // Either may be null: no library holds no other names, no study holds nothing.
    CCmdParameterRules(const CCmdParametersLib* library, const COptCenter* study)
        : m_library(library), m_study(study)
    {
    }

    // A case definition of the optimisation study binds the parameter: its quantity stays and it
    // stays in the library.
    bool IsHeldByStudy(const CCmdParameter& parameter) const;

    // The name alone, before a clash with another parameter's is settled.
    std::optional<TParameterRefusal> CheckName(const QString& name) const;
    // The rest of the edit of `edited` (null for a new parameter), in the order the user meets it.
    std::optional<TParameterRefusal> CheckEdit(const CCmdParameter* edited, const TParameterEdit& edit) const;
    std::optional<TParameterRefusal> CheckRemoval(const CCmdParameter& parameter) const;
    // Remove All keeps what the study holds, and every independent parameter that a held one uses.
    bool IsKeptByRemoveAll(const CCmdParameter& parameter) const;

private:
    const CCmdParametersLib* m_library;
    const COptCenter* m_study;
};
