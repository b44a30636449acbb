/*
 * Paints two plain screens, a bare background and a background with the preparation progress as
 * centred text, once ValidateView has returned the data.
 */
#include "solver/ui/MonitorSimpleViews.h"

#include "solver/MonitorData.h"
#include "solver/ui/MonitorDataLock.h"

#include <QtGui/QPainter>

void CMonitorEmptyView::paintEvent(QPaintEvent*)
{
    if (!ValidateView())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), GetColor(100));
}

QString CMonitorInitialView::GetProgressText(double progress) const
{
    // The text itself is the format and gets one double, so it needs one matching conversion.
    return QString::asprintf(GetTexts().initializing.toLatin1().constData(), progress * 100.0);
}

void CMonitorInitialView::paintEvent(QPaintEvent*)
{
    CMonitorData* data = ValidateView();
    if (!data)
        return;
    double progress = 0.0;
    {
        // The lock covers only this read; the painting below uses the copy.
        CMonitorDataLock lock(*data);
        progress = data->GetPreparationProgress();
    }
    QPainter painter(this);
    painter.fillRect(rect(), GetColor(100));
    const QString text = GetProgressText(progress);
    const QPoint centre = rect().center();
    // Centred on the client's centre, its baseline on the middle row.
    painter.drawText(centre.x() - painter.fontMetrics().horizontalAdvance(text) / 2, height() / 2, text);
}
