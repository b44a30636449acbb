// The top of the monitor's legends: the strip with its three arrows (down when collapsed, up when
// expanded) and, expanded, the line under it and the body below.
#pragma once

class CMonitorView;
class QPainter;

void PaintLegendStrip(QPainter& painter, const CMonitorView& view, int width, int height, bool collapsed);
