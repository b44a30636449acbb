// The document's library of named parameters, in the user's order; it holds one reference to
// each parameter.
#pragma once

#include "studies/CmdParameter.h"

#include <set>

class CUnitsTable;
class ISessionLog;

class CCmdParametersLib : public CObject
{
    FX_DECLARE_SERIAL(CCmdParametersLib)

public:
    static constexpr uint32_t kSchema = 0;

    CCmdParametersLib() = default;
    ~CCmdParametersLib() override;
    CCmdParametersLib(const CCmdParametersLib&) = delete;
    CCmdParametersLib& operator=(const CCmdParametersLib&) = delete;

    // Loading replaces the parameters; links must stay within the library and be stored on both
    // sides (else generic), a link to a parameter that is not independent is dropped with a log
    // line, and quantities stored against an older units layout are mapped to the current one.
    void Serialize(CArchive& ar) override;

    int32_t GetCount() const { return m_parameters.GetCount(); }
    CCmdParameter* GetAt(int32_t index) const { return m_parameters[index]; }
    int32_t IndexOf(const CCmdParameter* parameter) const;
    // The first parameter whose name equals the text exactly (case-sensitive), or null.
    CCmdParameter* FindByName(const QString& name) const;
    // Before or after the reference parameter, or first or last without one; false (and no
    // reference taken) when the reference parameter is not in the library.
    bool Insert(CCmdParameter* parameter, const CCmdParameter* reference, bool before);
    // Removes the first occurrence without releasing it; false when absent.
    bool Remove(CCmdParameter* parameter);
    // Releases every parameter.
    void RemoveAll();

private:
    void CheckLinks(CArchive& ar);
    [[noreturn]] void RefuseLinks(CArchive& ar, const std::set<CCmdParameter*>& strangers, const QString& reason);
    void DropLinksToDependentParameters(ISessionLog& log);

    TCmdParameterArray m_parameters;
};

// The quantity index that a parameter stored against an older units layout has now.
int32_t RemapLoadedQuantity(int32_t quantity);
// Whether parameters being loaded were stored against an older units layout: the table is of the
// current layout and the units block of the project being read is not.
bool NeedsQuantityRemap(const CUnitsTable* table);

CArchive& operator>>(CArchive& ar, CCmdParametersLib*& library);
