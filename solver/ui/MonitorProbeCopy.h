// The probe view's Copy text: per run of the view's x kind, its restart number, the variable and
// unit, and when it has more than one record a tab-separated table of x and the values of the
// shown probes. Lines end in "\r\n"; numbers are written without the locale.
#pragma once

#include "foundation/Arrays.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>

class CMonitorData;
class CNodeObj;
class CUnitsTable;

struct TProbeCopyTexts
{
    QString restartNumber; // "Restart number"
    QString variableName;
    QString iteration;     // "iteration"
    QString modelTime;     // "model time"
    QString undefined;     // "(undefined)"
};

// Called while the data's mutex is held. Empty when there is no run of the kind or no probe.
QByteArray BuildProbeCopyText(const CMonitorData& data, const TGrowArray<CNodeObj*>& probes, int32_t variable,
                              int xKind, const CUnitsTable* units, int unitQuantity, const TProbeCopyTexts& texts);
