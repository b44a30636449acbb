/*
 * Records that a part has an owner and raises an archive error on a second claim.
 */
#include "boards/PcbOwnedPart.h"

#include "platform/Exceptions.h"

void CPcbOwnedPart::Adopt(CArchive& ar)
{
    if (m_adopted)
        AfxThrowArchiveException(CArchiveException::genericException, ar.GetFileName(),
                                 QStringLiteral("one board part is stored in two places"));
    m_adopted = true;
}
