/*
 * Takes material values stored inline in an archive and hands them to properties objects that
 * already exist. Each function reads its values before it tests the type of the target, so the
 * archive stays in step even when the target is not a CProps_SBL and the values are dropped. For
 * the die, ReadDieValues has to run before ReadTail on the same COldDiePower, because m_power
 * carries the power from one call to the other.
 */
#include "packages/OldPackageMaterials.h"

#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_SBL.h"
#include "platform/Archive.h"

#include <memory>

void ReadOldMoldValues(CArchive& ar, CModelProps* mold, EOldMoldOrder order)
{
    double k = 0.0;
    double emissivity = 0.0;
    double temperature = 0.0;
    if (order == EOldMoldOrder::kConductivityFirst)
        ar >> k >> emissivity >> temperature;
    else
        ar >> emissivity >> k >> temperature;
    if (auto* block = dynamic_cast<CProps_SBL*>(mold)) {
        block->SetConductivity(k, k, k);
        block->SetEmissivity(emissivity);
        block->SetInitialTemperature(temperature);
    }
}

void ReadOldConductivity(CArchive& ar, CModelProps* props)
{
    double k = 0.0;
    ar >> k;
    if (auto* block = dynamic_cast<CProps_SBL*>(props))
        block->SetConductivity(k, k, k);
}

void COldDiePower::ReadDieValues(CArchive& ar, CModelProps* die)
{
    CDependentPropImpl conductivity;
    ReadDependentProp(ar, conductivity);
    ReadDependentProp(ar, m_power);
    if (auto* block = dynamic_cast<CProps_SBL*>(die))
        block->GetTemperatureConductivity().Assign(conductivity);
}

void COldDiePower::ReadTail(CArchive& ar, uint32_t schema, CModelProps* die, fx::RefPtr<CObjBase>& holder)
{
    std::unique_ptr<CObject> retired(ar.ReadObject(nullptr));
    if (auto* counted = dynamic_cast<CObjBase*>(retired.get())) {
        holder.Store(counted);
        retired.release(); // the holder's reference owns it now
    }
    // Schema 0 has no node-bound power, so it is made from m_power's value and the table flag from
    // whether m_power is a function; from schema 1 on the archive replaces both.
    CDependentPropObjImpl nodePower(m_power.GetValue());
    bool table = m_power.IsFunction();
    if (schema >= 1) {
        ReadDependentPropObj(ar, nodePower);
        uint8_t flag = 0;
        ar >> flag;
        table = flag != 0;
    }
    auto* block = dynamic_cast<CProps_SBL*>(die);
    if (!block)
        return;
    CProps_HSx& heat = block->GetHeatSource();
    heat.GetPower().Assign(m_power);
    heat.GetTemperaturePower().Assign(nodePower);
    if (table)
        heat.SetPowerMode(2);
}
