/*
 * Holds a named parameter with its list of values or its formula, and keeps it linked with other
 * parameters in both directions: m_dependsOn lists its sources, m_usedBy its users. The two lists
 * mirror each other across objects, so unlinking has to edit the neighbours too. A rename follows
 * m_usedBy to rewrite the formulas that mention the name. The archive stores the links along with
 * the values.
 */
#include "studies/CmdParameter.h"

#include "foundation/ArchiveHelpers.h"
#include "foundation/ObjectArrayArchive.h"
#include "platform/Archive.h"
#include "studies/CmdParameterNameChecker.h"

#include <algorithm>

// The schema number registered here is the one Serialize checks on loading.
FX_IMPLEMENT_SERIAL(CCmdParameter, CObjBase, VERSIONABLE_SCHEMA | CCmdParameter::kSchema)

fx::RefPtr<CCmdParameter> CCmdParameter::Clone() const
{
    return fx::MakeRef<CCmdParameter>(*this);
}

// Both branches must keep the same field order, since the archive has no field names to go by.
void CCmdParameter::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_name << m_quantity;
        WriteDoubleArray(ar, m_values);
        WriteCmdParameterArray(ar, m_dependsOn);
        WriteCmdParameterArray(ar, m_usedBy);
        ar << m_formula << m_kind;
        return;
    }
    CheckArchiveSchema(ar, kSchema);
    ar >> m_name >> m_quantity;
    m_values.RemoveAll();
    ReadDoubleArray(ar, m_values);
    // ReadCmdParameterArray appends, so links from before the load would otherwise remain.
    m_dependsOn.RemoveAll();
    ReadCmdParameterArray(ar, m_dependsOn);
    m_usedBy.RemoveAll();
    ReadCmdParameterArray(ar, m_usedBy);
    ar >> m_formula >> m_kind;
}

bool CCmdParameter::GetValue(int32_t index, double& value) const
{
    if (index < 0 || index >= m_values.GetCount())
        return false;
    value = m_values[index];
    return true;
}

bool CCmdParameter::SetValue(int32_t index, double value)
{
    if (index < 0 || index >= m_values.GetCount())
        return false;
    m_values[index] = value;
    return true;
}

bool CCmdParameter::AddValue(double value)
{
    m_values.Add(value);
    return true;
}

// A negative index on a non-empty list removes nothing and still answers true. With three values,
// 2 removes the last one and 3 gives false.
bool CCmdParameter::RemoveValueAt(int32_t index)
{
    if (m_values.IsEmpty() || index >= m_values.GetCount())
        return false;
    if (index >= 0)
        m_values.RemoveAt(index);
    return true;
}

bool CCmdParameter::ClearValues()
{
    m_values.RemoveAll();
    return true;
}

// A function has no range of its own here, even when values are stored; value is then left as it
// was.
bool CCmdParameter::GetMinValue(double& value) const
{
    if (m_values.IsEmpty() || m_kind == kFunction)
        return false;
    value = *std::min_element(m_values.begin(), m_values.end());
    return true;
}

bool CCmdParameter::GetMaxValue(double& value) const
{
    if (m_values.IsEmpty() || m_kind == kFunction)
        return false;
    value = *std::max_element(m_values.begin(), m_values.end());
    return true;
}

// Compares addresses and looks at direct sources only, not at the sources of those.
bool CCmdParameter::DependsOn(const CCmdParameter* parameter) const
{
    return std::find(m_dependsOn.begin(), m_dependsOn.end(), parameter) != m_dependsOn.end();
}

namespace {
void RemoveFirst(TCmdParameterArray& array, const CCmdParameter* parameter)
{
    const auto it = std::find(array.begin(), array.end(), parameter);
    if (it != array.end())
        array.RemoveAt(static_cast<int32_t>(it - array.begin()));
}
} // namespace

// Takes this object out of its neighbours' lists first, because the loops need its own lists to
// find them. A link entered twice is met twice, so removing one entry at a time is enough.
void CCmdParameter::ClearLinks()
{
    for (CCmdParameter* user : m_usedBy)
        RemoveFirst(user->m_dependsOn, this);
    for (CCmdParameter* source : m_dependsOn)
        RemoveFirst(source->m_usedBy, this);
    m_usedBy.RemoveAll();
    m_dependsOn.RemoveAll();
}

namespace {
// Each occurrence of oldName between delimiters (or the ends of the text) becomes newName.
QString RenamedInFormula(const QString& formula, const QString& oldName, const QString& newName)
{
    if (formula == oldName)
        return newName;
    const auto delimits = [](const QString& text, qsizetype at) { return at < 0 || at >= text.size() || IsFormulaDelimiter(text[at]); };
    QString text = formula;
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(oldName, from, Qt::CaseSensitive)) >= 0;) {
        if (delimits(text, at - 1) && delimits(text, at + oldName.size())) {
            text.replace(at, oldName.size(), newName);
            // Continues behind the inserted text. Renaming "a" to "a+1" would otherwise find the
            // new "a" again and never end.
            from = at + newName.size();
        } else {
            from = at + oldName.size();
        }
    }
    return text;
}
} // namespace

// Searches for the current m_name and does not change it, so it must run before the new name is
// assigned. An empty name is turned away because it would match at every position and the search
// would not advance.
void CCmdParameter::RenameInFormulas(const QString& newName)
{
    if (m_name == newName || m_name.isEmpty())
        return;
    for (CCmdParameter* user : m_usedBy)
        if (user->m_kind == kFunction)
            user->m_formula = RenamedInFormula(user->m_formula, m_name, newName);
}

void ReadCmdParameterArray(CArchive& ar, TCmdParameterArray& parameters)
{
    // A null entry would be dereferenced by every later use of the list; it carries nothing.
    ReadObjectArray<CCmdParameter>(ar, [&](CCmdParameter* parameter) {
        if (parameter)
            parameters.Add(parameter);
    });
}

void WriteCmdParameterArray(CArchive& ar, const TCmdParameterArray& parameters)
{
    WriteObjectArray(ar, parameters);
}

CArchive& operator>>(CArchive& ar, CCmdParameter*& parameter)
{
    parameter = ReadObjectOf<CCmdParameter>(ar);
    return ar;
}
