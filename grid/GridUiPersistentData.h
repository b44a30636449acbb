// CGridUiPersistentData: the grid-editing state that older project files carry (the selected
// line and the insertion settings); the project loader hands it to the grid-editing mode.
#pragma once

#include "model/tree/ObjBase.h"

#include <cstdint>

class CArchive;
class CGridInsSettings;

class CGridUiPersistentData : public CObjBase
{
    FX_DECLARE_SERIAL(CGridUiPersistentData)

public:
    static constexpr uint32_t kSchema = 1;

    // Nothing selected, default insertion settings.
    CGridUiPersistentData();
    ~CGridUiPersistentData() override;

    // The selected line's axis as a signed byte and its index; then the insertion settings, made
    // at their defaults when the file holds none. An axis outside -1..2 or an index below -1 is
    // damaged data.
    void Serialize(CArchive& ar) override;

    int32_t GetSelectedAxis() const { return m_nSelectedAxis; }
    int32_t GetSelectedIndex() const { return m_nSelectedIndex; }
    void SetSelectedLine(int32_t axis, int32_t index);
    CGridInsSettings* GetInsSettings() const { return m_pInsSettings.Get(); }
    void SetInsSettings(CGridInsSettings* settings);

private:
    int32_t m_nSelectedAxis = -1;
    int32_t m_nSelectedIndex = -1;
    fx::RefPtr<CGridInsSettings> m_pInsSettings;
};
