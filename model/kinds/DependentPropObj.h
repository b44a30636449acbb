// CDependentPropObjImpl: a dependent value whose curve argument is the temperature measured at up
// to two probe nodes of the model, with an extra value and a mode that the kinds using it define.
// Files of version 2 store the probe nodes themselves; older files name them by path, and the
// names are bound to nodes after loading.
#pragma once

#include "model/kinds/DependentProp.h"

#include <QtCore/QString>

#include <cstdint>

class CArchive;
class CNodeObj;

class CDependentPropObjImpl : public CDependentPropImpl
{
public:
    // Constant mode without a curve or probes; the extra value is the same constant, mode 0.
    explicit CDependentPropObjImpl(double constant = 0.0);
    // Assign: the curve is cloned, the probes are shared.
    CDependentPropObjImpl(const CDependentPropObjImpl& other);
    CDependentPropObjImpl& operator=(const CDependentPropObjImpl& other);
    ~CDependentPropObjImpl() override;

    // The plain assignment, then the probes, the extra value and the mode (names and the rebind
    // flag stay this value's own). From a plain value only the plain part is taken.
    void Assign(const IDependentPropConst& other) override;
    // The plain comparison, then the other must be probe-bound with the same two probe nodes,
    // the same extra value and the same mode.
    bool Compare(const IDependentPropConst& other) const override;

    // index 0 or 1 (others are ignored); counted replacement.
    void SetNodeRef(int32_t index, CNodeObj* node);
    CNodeObj* GetNodeRef(int32_t index) const;
    // The probe's path below the active document's current container (generated parts left out);
    // empty for another index, an unset probe, no document, or a probe outside the container.
    QString GetNodeRefPath(int32_t index) const;
    // True in constant mode. In function mode false without an active document or package root,
    // when probe 0 is set outside the package root, or when the mode is 0 and probe 1 is set
    // outside it. Unset probes are not tested.
    bool AreNodeRefsValid() const;
    // When names were read from an older file, binds each non-empty name below root (a probe
    // becomes null when its path is not found). The names and the rebind flag stay.
    void RebindNodeRefs(CNodeObj* root);

    double GetExtraValue() const { return m_dExtraValue; }
    void SetExtraValue(double value) { m_dExtraValue = value; }
    int32_t GetMode() const { return m_nMode; }
    void SetMode(int32_t mode) { m_nMode = mode; }
    const QString& GetNodeName(int32_t index) const { return m_strNodeName[index == 1 ? 1 : 0]; }
    bool NeedsRebind() const { return m_bRebind; }

protected:
    bool IsProbeBound() const override { return true; }

private:
    friend void ReadDependentPropObj(CArchive& ar, CDependentPropObjImpl& value);

    QString m_strNodeName[2];
    fx::RefPtr<CNodeObj> m_pNode[2];
    double m_dExtraValue;
    int32_t m_nMode = 0;
    bool m_bRebind = false; // after the mode, in its padding
};

// The probe-bound form: a version byte 2, the is-function byte, the constant, the curve object,
// probe 0 and probe 1 as node objects (written whole where the archive meets them first), the
// extra value (double) and the mode (signed 32-bit).
void WriteDependentPropObj(CArchive& ar, const CDependentPropObjImpl& value);
// A first byte of 0 or 1 is the older form without a version: it is the is-function flag, and the
// probes follow as two path strings that RebindNodeRefs binds later.
void ReadDependentPropObj(CArchive& ar, CDependentPropObjImpl& value);
