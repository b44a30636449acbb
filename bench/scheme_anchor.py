#!/usr/bin/env python3
"""The cell-by-cell difference of two steady fields on the same mesh, each a scheme_fields output file
or an OpenFOAM case folder (its latest time, with writeCellCentres run on it):

  scheme_anchor.py A B [SCALE]

prints the RMS and the largest difference of the cell-centre velocity over all cells as a percentage
of SCALE (the case's velocity scale, 1 by default; max: B's largest cell speed), where the largest one lies, and the same for the
temperature against its span when both carry one. A one-cell-thick case compares its two in-plane
components only (OpenFOAM's empty direction), its cells matched by their in-plane centres.
"""
import math
import os
import re
import sys


def foam_field(case, name):
    times = [t for t in os.listdir(case) if re.fullmatch(r'[0-9.e+-]+', t) and float(t) > 0]
    if not times:
        sys.exit('%s: no time folder after 0' % case)
    path = os.path.join(case, max(times, key=float), name)
    text = open(path).read()
    m = re.search(r'internalField\s+nonuniform\s+List<(\w+)>\s*(\d+)\s*\(', text)
    if not m:
        sys.exit('%s: not a nonuniform internal field' % path)
    count, body = int(m.group(2)), text[m.end():]
    if m.group(1) == 'vector':
        return [tuple(float(x) for x in v.split()) for v in re.findall(r'\(([^()]*)\)', body)[:count]]
    return [float(x) for x in body.split(')')[0].split()[:count]]


def load(source):
    if os.path.isdir(source):
        centres, velocity = foam_field(source, 'C'), foam_field(source, 'U')
        has_t = any(os.path.exists(os.path.join(source, t, 'T')) for t in os.listdir(source) if t != '0')
        temperature = foam_field(source, 'T') if has_t else [0.0] * len(centres)
        return centres, velocity, temperature
    centres, velocity, temperature = [], [], []
    for line in open(source):
        v = [float(x) for x in line.split()]
        centres.append(tuple(v[0:3]))
        velocity.append(tuple(v[3:6]))
        temperature.append(v[6])
    return centres, velocity, temperature


def cells(source):
    centres, velocity, temperature = load(source)
    flat = max(c[2] for c in centres) - min(c[2] for c in centres) < 1e-9
    key = lambda c: (round(c[0], 6), round(c[1], 6), 0.0 if flat else round(c[2], 6))
    return flat, {key(c): (u, t) for c, u, t in zip(centres, velocity, temperature)}


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    flat, a = cells(sys.argv[1])
    _, b = cells(sys.argv[2])
    scale = sys.argv[3] if len(sys.argv) > 3 else '1'
    scale = max(math.sqrt(sum(x * x for x in u)) for u, _ in b.values()) if scale == 'max' else float(scale)
    if a.keys() != b.keys():
        sys.exit('the two fields are not on the same cells')
    components = 2 if flat else 3
    squares = worst = t_squares = t_worst = 0.0
    worst_at = None
    for k in a:
        (ua, ta), (ub, tb) = a[k], b[k]
        d2 = sum((ua[i] - ub[i]) ** 2 for i in range(components))
        squares += d2
        if d2 >= worst:
            worst, worst_at = d2, k
        t_squares += (ta - tb) ** 2
        t_worst = max(t_worst, abs(ta - tb))
    n = len(a)
    line = 'velocity RMS %.3f %%, largest %.2f %% at (%s)' % (
        100 * math.sqrt(squares / n) / scale, 100 * math.sqrt(worst) / scale, ', '.join('%.4g' % x for x in worst_at))
    temperatures = [t for _, t in a.values()]
    span = max(temperatures) - min(temperatures)
    if span > 0 and any(t for _, t in b.values()):
        line += '; temperature RMS %.3f %%, largest %.2f %% of its span' % (100 * math.sqrt(t_squares / n) / span,
                                                                             100 * t_worst / span)
    print(line)


if __name__ == '__main__':
    main()
