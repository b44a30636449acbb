/*
 * Maps a loader's progress fractions onto a band of a progress bar and lets the owner yield after
 * each report. With offset 0.5 and scale 0.25, a fraction of 0.5 gives 62.5, shown as 63.
 */
#include "dialogs/ProgressBarAdaptor.h"

#include <QtWidgets/QProgressBar>

#include <algorithm>
#include <cmath>

CProgressBarAdaptor::CProgressBarAdaptor(QProgressBar* bar, IYieldControlListener* owner)
    : m_pBar(bar), m_pOwner(owner)
{
}

HRESULT CProgressBarAdaptor::QueryInterface(const TInterfaceId& iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IProgressListener) {
        *object = static_cast<IProgressListener*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

uint32_t CProgressBarAdaptor::AddRef()
{
    return static_cast<uint32_t>(++m_nRefCount);
}

// The count decides nothing: the object is never deleted here, and the answer is 0 even while
// references remain.
uint32_t CProgressBarAdaptor::Release()
{
    --m_nRefCount;
    return 0;
}

HRESULT CProgressBarAdaptor::OnProgress(float fraction)
{
    if (m_pBar) {
        const double percent = std::round(100.0 * (m_fBandOffset + m_fBandScale * fraction));
        // A loader's stray fraction (or NaN) must not throw the bar outside its range.
        m_pBar->setValue(std::isfinite(percent) ? static_cast<int>(std::clamp(percent, 0.0, 100.0)) : 0);
    }
    // The owner's answer is dropped here; a loader learns that it should stop from ContinueWork.
    if (m_pOwner)
        (void)m_pOwner->OnYield();
    return S_OK;
}

bool CProgressBarAdaptor::ContinueWork()
{
    return m_pOwner ? m_pOwner->OnYield() : true;
}
