// The tile, a square of the raised floor or the drop ceiling with its own air path. Its width and
// depth may be typed; it has no height of its own.
#pragma once

#include "datacentre/CoolMdl.h"
#include "datacentre/TileLayout.h"

class CTile : public CCoolMdl
{
    FX_DECLARE_SERIAL_FOR_LOADING(CTile)

public:
    static constexpr uint32_t kSchema = 0;
    static constexpr int32_t kKindNameId = 5367;

    CTile();
    // Without the default layout, which the archive replaces.
    explicit CTile(fx::TForLoading) : CCoolMdl(fx::kForLoading) {}
    CTile(const CTile&) = default;
    fx::RefPtr<CNodeObj> Clone() const override { return fx::MakeRef<CTile>(*this); }
    void Serialize(CArchive& ar) override { SerializeCoolMdl(ar); }
    CObjLayout* NewLayoutForInlineRead() const override { return new CTileLayout; }

    const CTileLayout* GetTileLayout() const { return LayoutAs<CTileLayout>(); }
    const CRuntimeClass* GetSharedLayoutClass() const override { return RUNTIME_CLASS(CTileLayout); }

    int32_t GetIconIndex() const override { return 57; }
    int32_t GetKindNameId() const override { return kKindNameId; }
    bool HasEditableProps() const override { return true; }
    void WriteReport(CReportWriter& writer) const override;
    int32_t GetMountLevel() const override;
};

// A tile from a row of the standard library (no rebuild): the first of perforated, with cutout
// and custom that its values ask for.
void SetupStandardTile(CTile& tile, const QString& name, double cutoutArea, double percentOpen, double damperPercent,
                       double pressure);
