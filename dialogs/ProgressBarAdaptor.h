// CProgressBarAdaptor: the progress listener handed to the outside model loader during a board
// import. Each phase fills its own band of the bar (the owner sets the offset and scale between
// phases); every report lets the owner repaint and answer whether to go on. It lives on its owner's
// stack for one import and is never deleted through Release.
#pragma once

#include "foundation/ProgressListener.h"

class QProgressBar;

class CProgressBarAdaptor final : public IProgressListener
{
public:
    CProgressBarAdaptor(QProgressBar* bar, IYieldControlListener* owner);

    HRESULT QueryInterface(const TInterfaceId& iid, void** object) override;
    uint32_t AddRef() override;
    uint32_t Release() override;
    // The bar at the rounded percentage of offset + scale x fraction; then the owner yields.
    HRESULT OnProgress(float fraction) override;
    // True without an owner, else what the owner's yield answers.
    bool ContinueWork() override;

    float m_fBandOffset = 0.0f;
    float m_fBandScale = 1.0f;

private:
    QProgressBar* m_pBar;
    IYieldControlListener* m_pOwner;
    int m_nRefCount = 0;
};
