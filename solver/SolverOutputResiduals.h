// The residuals of the last iteration the solver wrote to its output file, the turbulence
// model's among them (the progress file carries only temperature, pressure and velocities), and
// the solver's lines after it on what has not settled.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct TOutputResidual
{
    QString name; // the solver's own: heat (residual in a conduction run), mass, u, v, w, k, eps, nu~
    double value = 0.0;
};

struct TOutputResiduals
{
    int iteration = -1; // -1: the output holds no iteration line
    QList<TOutputResidual> residuals;
    QStringList notSettled;
    // The residuals (solver's names) whose lowest value over the last quarter of the iterations
    // read, stalledOver of them, is not a tenth below their lowest before it: a run of at least
    // kStallWindowLeast iterations that has stopped falling there.
    QStringList stalled;
    int stalledOver = 0;
    static constexpr int kStallWindowLeast = 25;

    // The turbulence model's residuals, which the convergence monitor does not draw.
    static bool IsTurbulenceResidual(const QString& name);
};

// Reads the file's last tailBytes; false when it cannot be opened. An iteration line is the
// iteration number followed by name and value pairs, "heat" or "residual" first; a line still being written
// (no line end yet) is not taken.
// The tail that reaches past what a run writes after its last iteration, its sources' lines.
constexpr qint64 kOutputTailBytes = 256 * 1024;
bool ReadOutputResiduals(const QString& path, TOutputResiduals& out, qint64 tailBytes = kOutputTailBytes);

// The convergence monitor's name of a residual (temperature, pressure, X velocity, ...); the
// turbulence model's by their quantity (k, epsilon, nu~).
QString ResidualDisplayName(const QString& solverName);
// "k 2.02e-01": the name and the value in the legend's number format.
QString FormatResidual(const TOutputResidual& residual);
