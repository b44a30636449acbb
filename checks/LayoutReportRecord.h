// What the layouts' report records share: the rows, the records of the properties a layout
// keeps itself, and the registration of one record per layout class.
#pragma once

#include "checks/PropsReportRecord.h"
#include "model/kinds/ModelProps.h"
#include "model/kinds/ObjKinds.h"
#include "model/shapes/CompGeom.h"
#include "model/shapes/CompObj.h"
#include "model/tree/NodeTree.h"
#include "model/services/DocFacade.h"
#include "parametric/LayoutReportWriters.h"
#include "parametric/ParametricObj.h"

// A layout's record: the rows, and the records of the properties it keeps, which get the
// object's frame in the document's current container and no component.
struct TLayoutRecord
{
    explicit TLayoutRecord(const TLayoutReportArgs& args)
        : frame(FrameOf(args)), propsArgs{args.writer, &frame, nullptr, args.doc}, rows(propsArgs)
    {
    }
    void Props(const fx::RefPtr<CModelProps>& props) const
    {
        if (props)
            props->WriteReport(propsArgs);
    }
    // Fan properties report their flow per face area: they are written for a fan face of the
    // size the layout gives it, made for the record only.
    void FanProps(const fx::RefPtr<CModelProps>& props, const TPoint3d& faceSize) const
    {
        if (!props)
            return;
        const fx::RefPtr<CCompObj> face = CreateCompObj(kKindFAN, kShapeRect);
        face->SetSize(faceSize.x, faceSize.y, faceSize.z);
        TReportArgs withFace = propsArgs;
        withFace.component = face.Get();
        props->WriteReport(withFace);
    }
    static NodeFrame FrameOf(const TLayoutReportArgs& args)
    {
        NodeFrame frame = args.object ? args.object->GetFrame() : NodeFrame();
        const CNodeObj* container = args.doc ? args.doc->GetCurrentContainer() : nullptr;
        if (args.object && container)
            GetNodeFrameInAncestor(frame, args.object, container);
        return frame;
    }

    const NodeFrame frame;
    const TReportArgs propsArgs;
    CPropsReportRecord rows;
};

template <class Layout>
void RegisterLayoutRecord(void (*write)(const Layout&, const TLayoutReportArgs&))
{
    CLayoutReportWriters::RegisterReport(Layout::GetThisClass(), [write](const CObjLayout& layout, const TLayoutReportArgs& args) {
        if (args.writer)
            write(static_cast<const Layout&>(layout), args);
    });
}
