/*
 * Registers the model's runtime classes one by one and, for the properties classes, ties an object
 * kind to the class that holds its properties. The calls run straight through in a fixed order
 * with no branches and no result. Plain classes go through direct calls or a short loop over a
 * list; the kinds go through a table whose rows feed two registrations. Archives create objects by
 * class name, so this has to run before an archive holding these classes is read.
 */
#include "model/ModelClasses.h"

#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/ContainerObj.h"
#include "model/tree/EnclosureObj.h"
#include "model/shapes/GeomFlat.h"
#include "model/shapes/GeomRound.h"
#include "model/tree/GroupObj.h"
#include "model/materials/MaterialObj.h"
#include "model/materials/MaterialsContainer.h"
#include "model/kinds/ModelProps.h"
#include "model/tree/NodeObj.h"
#include "model/kinds/ObjKinds.h"
#include "model/tree/PackageObj.h"
#include "model/kinds/PieceLinearFunc.h"
#include "model/kinds/Props_CTR.h"
#include "model/kinds/Props_EOP.h"
#include "model/kinds/Props_ESW.h"
#include "model/kinds/Props_EVT.h"
#include "model/kinds/Props_EWP.h"
#include "model/kinds/Props_FANx.h"
#include "model/kinds/Props_FSR.h"
#include "model/kinds/Props_HSx.h"
#include "model/kinds/Props_PLT.h"
#include "model/kinds/Props_PPR.h"
#include "model/kinds/Props_PVR.h"
#include "model/kinds/Props_RES.h"
#include "model/kinds/Props_RGN.h"
#include "model/kinds/Props_SBL.h"
#include "model/kinds/Props_TEC.h"
#include "model/kinds/Props_THV.h"
#include "model/tree/SmBoundaryData.h"
#include "model/looks/Texture.h"
#include "model/looks/TexturesFolder.h"
#include "model/looks/TexturesLib.h"
#include "model/looks/VisualProps.h"
#include "platform/RuntimeClass.h"

void RegisterModelClasses()
{
    // CObjBase carries dynamic type information only: archives never create it by name.
    CRuntimeClass::Register(RUNTIME_CLASS(CModelProps));
    CRuntimeClass::Register(RUNTIME_CLASS(CPieceLinearFunc));
    // Each call covers just the class named. CMaterialObj does not bring in the four material
    // classes after it, so a new one needs its own line.
    CRuntimeClass::Register(RUNTIME_CLASS(CMaterialObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CMaterialSolid));
    CRuntimeClass::Register(RUNTIME_CLASS(CMaterialLiquid));
    CRuntimeClass::Register(RUNTIME_CLASS(CMaterialGas));
    CRuntimeClass::Register(RUNTIME_CLASS(CMaterialSurface));
    CRuntimeClass::Register(RUNTIME_CLASS(CMaterialsContainer));
    // ReadNodeNotesBlock attaches its texts to loaded objects of this class and rejects an index
    // that names anything else, so notes have to be creatable from an archive.
    CRuntimeClass::Register(RUNTIME_CLASS(CNodeNotes));
    CRuntimeClass::Register(RUNTIME_CLASS(CNodeObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CGroupObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CTexture));
    CRuntimeClass::Register(RUNTIME_CLASS(CTexturesFolder));
    CRuntimeClass::Register(RUNTIME_CLASS(CTexturesLib));
    CRuntimeClass::Register(RUNTIME_CLASS(CVisualProps));
    CRuntimeClass::Register(RUNTIME_CLASS(CVisualPropsSolid));
    CRuntimeClass::Register(RUNTIME_CLASS(CVisualPropsFaced));
    // The list holds pointers to the class descriptors, not copies, and lives only for the loop. A
    // new shape class is added here.
    for (const CRuntimeClass* cls :
         {RUNTIME_CLASS(CCompGeom), RUNTIME_CLASS(CGeom_Rect), RUNTIME_CLASS(CGeom_Box), RUNTIME_CLASS(CGeom_Baffle),
          RUNTIME_CLASS(CGeom_Cylinder), RUNTIME_CLASS(CGeom_Prism), RUNTIME_CLASS(CGeom_Tetrahedron),
          RUNTIME_CLASS(CGeom_Pyramid), RUNTIME_CLASS(CGeom_Cap), RUNTIME_CLASS(CGeom_Point), RUNTIME_CLASS(CGeom_Disk),
          RUNTIME_CLASS(CGeom_IBlock), RUNTIME_CLASS(CGeom_Arbitrary)})
        CRuntimeClass::Register(cls);
    CRuntimeClass::Register(RUNTIME_CLASS(CCompObj));
    CRuntimeClass::Register(RUNTIME_CLASS(CSmBoundaryData));
    for (const CRuntimeClass* cls : {RUNTIME_CLASS(CContainerObj), RUNTIME_CLASS(CEnclosureObj), RUNTIME_CLASS(CESideObj),
                                     RUNTIME_CLASS(CInteriorObj), RUNTIME_CLASS(CPackageObj)})
        CRuntimeClass::Register(cls);

    // The properties classes, and the kinds whose properties they make.
    CRuntimeClass::Register(RUNTIME_CLASS(CProps_HSx));
    // This class and CProps_HSx before it have no row in the table below, so the loop would not
    // register them.
    CRuntimeClass::Register(RUNTIME_CLASS(CProps_FANx));
    const struct
    {
        // No kind occurs twice in the table, so the order of its rows does not decide which class
        // a kind gets.
        int32_t kind;
        const CRuntimeClass* cls;
    } kinds[] = {
        {kKindPVR, RUNTIME_CLASS(CProps_PVR)}, {kKindHS3, RUNTIME_CLASS(CProps_HS3)},
        {kKindHS2, RUNTIME_CLASS(CProps_HS2)}, {kKindPPR, RUNTIME_CLASS(CProps_PPR)},
        {kKindFAN, RUNTIME_CLASS(CProps_FAN)}, {kKindEWP, RUNTIME_CLASS(CProps_EWP)},
        {kKindEVT, RUNTIME_CLASS(CProps_EVT)}, {kKindEFN, RUNTIME_CLASS(CProps_EFN)},
        {kKindEOP, RUNTIME_CLASS(CProps_EOP)}, {kKindESW, RUNTIME_CLASS(CProps_ESW)},
        {kKindECY, RUNTIME_CLASS(CProps_ECY)}, {kKindCUT, RUNTIME_CLASS(CProps_CUT)},
        {kKindGAU, RUNTIME_CLASS(CProps_GAU)}, {kKindCLP, RUNTIME_CLASS(CProps_CLP)},
        {kKindSMO, RUNTIME_CLASS(CProps_SMO)}, {kKindFSR, RUNTIME_CLASS(CProps_FSR)},
        {kKindMPO, RUNTIME_CLASS(CProps_MPO)}, {kKindCTR, RUNTIME_CLASS(CProps_CTR)},
        {kKindTEC, RUNTIME_CLASS(CProps_TEC)}, {kKindTHV, RUNTIME_CLASS(CProps_THV)},
        {kKindRGN, RUNTIME_CLASS(CProps_RGN)}, {kKindHPP, RUNTIME_CLASS(CProps_HPP)},
        {kKindCPL, RUNTIME_CLASS(CProps_CPL)}, {kKindSBL, RUNTIME_CLASS(CProps_SBL)},
        {kKindPLT, RUNTIME_CLASS(CProps_PLT)}, {kKindRES, RUNTIME_CLASS(CProps_RES)},
        {kKindRNT, RUNTIME_CLASS(CProps_RNT)}, {kKindNUL, RUNTIME_CLASS(CProps_NUL)},
    };
    for (const auto& entry : kinds) {
        // A row does both jobs, so a class in the table is registered before it is bound: for
        // kKindFAN, CProps_FAN is registered and then bound to that kind. Leaving a row out drops
        // both.
        CRuntimeClass::Register(entry.cls);
        RegisterModelPropsKind(entry.kind, entry.cls);
    }
}
