#!/usr/bin/env python3
"""Figures of the yardsticks' room from a FernixDC run and an OpenFOAM run of it.

  room_anchor.py fernix FOLDER     the task folder room_task wrote and the Solver ran in
  room_anchor.py foam CASE         a run_room.sh case folder
  room_anchor.py compare FOLDER CASE

Each run gives: iterations, seconds per iteration, the flow-weighted return temperature, the
rack's mean temperature (last iteration and mean over the last 500), the iteration from which the
rack's mean stays within 0.5 K of that mean, and the speed at the probes (means over the last 500,
their range over those iterations and their mean over the 500 before: a run that swings or still
drifts shows it).
"""
import math
import os
import re
import struct
import sys

ROOM = (6.0, 3.0, 4.0)
RACK = ((2.7, 0.0, 2.0), (3.3, 2.0, 3.0))
RETURN = ((2.5, 3.0), (3.5, 4.0))  # x and z ranges on the ceiling
PROBES = 4                          # the speed probes come first in both runs
WINDOW = 500
SETTLE_K = 0.5


def settled_from(history, final):
    """The first iteration (from 1) after which every value stays within SETTLE_K of final."""
    last_out = 0
    for i, value in enumerate(history):
        if abs(value - final) > SETTLE_K:
            last_out = i + 1
    return last_out + 1 if last_out < len(history) else None


def tail_mean(values):
    tail = values[-WINDOW:]
    return sum(tail) / len(tail) if tail else float('nan')


def speed_figures(out, speeds):
    """The probes' means over the last WINDOW iterations, their ranges there and the WINDOW before's means."""
    columns = [[s[p] for s in speeds] for p in range(PROBES)]
    out['speeds'] = [tail_mean(c) for c in columns]
    out['speed_ranges'] = [(min(c[-WINDOW:]), max(c[-WINDOW:])) for c in columns]
    if len(speeds) >= 2 * WINDOW:
        out['speeds_before'] = [tail_mean(c[:-WINDOW]) for c in columns]


def read_fields(path):
    with open(path) as f:
        words = f.read().split()
    assert words[0] == 'FERNIX-FIELDS', words[0]
    nx, ny, nz = (int(w) for w in words[2:5])
    at = 7
    fields = {}
    while at < len(words):
        name, count = words[at], int(words[at + 1])
        fields[name] = [float(w) for w in words[at + 2:at + 2 + count]]
        at += 2 + count
    return (nx, ny, nz), fields


def fernix(folder):
    (nx, ny, nz), f = read_fields(os.path.join(folder, 'room.fld'))
    h = (ROOM[0] / nx, ROOM[1] / ny, ROOM[2] / nz)
    t, v = f['T'], f['V']
    cell = lambda i, j, k: i + nx * (j + ny * k)
    centre = lambda a, i: (i + 0.5) * h[a]
    inside = lambda lo, hi, x: lo < x < hi
    # The return: the ceiling's v faces over the grille, each carrying its cell's temperature out.
    flow = heat = 0.0
    for k in range(nz):
        for i in range(nx):
            if inside(RETURN[0][0], RETURN[1][0], centre(0, i)) and inside(RETURN[0][1], RETURN[1][1], centre(2, k)):
                face = i + nx * (ny + (ny + 1) * k)
                q = v[face] * h[0] * h[2]
                flow += q
                heat += q * t[cell(i, ny - 1, k)]
    rack = [t[cell(i, j, k)] for k in range(nz) for j in range(ny) for i in range(nx)
            if all(inside(RACK[0][a], RACK[1][a], centre(a, (i, j, k)[a])) for a in range(3))]
    out = {'cells': nx * ny * nz, 'return_flow': flow, 'return_T': heat / flow if flow else float('nan'),
           'rack_T_last': sum(rack) / len(rack)}
    # The progress file: per iteration the probes' T, p and speed, the block's extremes last.
    with open(os.path.join(folder, 'residuals.dat'), 'rb') as r:
        data = r.read()
    speeds, rack_history = [], []
    at = 0
    while at + 28 <= len(data):
        word, count = struct.unpack_from('<I', data, at)[0], struct.unpack_from('<i', data, at + 24)[0]
        values = [struct.unpack_from('<ifff', data, at + 28 + 16 * p)[1:] for p in range(count)]
        at += 28 + 16 * count
        if word & 0x80000000:
            continue
        speeds.append([values[p][2] for p in range(PROBES)])
        inner = values[PROBES:count - 2]
        if inner:
            rack_history.append(sum(p[0] for p in inner) / len(inner))
    out['iterations'] = len(speeds)
    speed_figures(out, speeds)
    output = open(os.path.join(folder, 'output.dat'), errors='replace').read()
    m = re.search(r'Mass balance: in ([0-9.e+-]+) kg/s', output)
    out['mass_in'] = float(m.group(1)) if m else float('nan')
    balances = re.findall(r'Heat balance at iteration (\d+): .*through openings ([0-9.e+-]+) W; difference ([0-9.e+-]+) %',
                          output)
    out['heat_balance_pct'] = float(balances[-1][2]) if balances else float('nan')
    # Every 50 iterations: the enthalpy leaving through the openings against the supply's is the
    # return's flow-weighted rise, so its mean over the last iterations is the return's mean.
    last = [b for b in balances[:-1] if int(b[0]) > out['iterations'] - WINDOW] if balances else []
    if last and out['mass_in'] > 0:
        out['return_T_mean'] = 290.0 + sum(float(b[1]) for b in last) / len(last) / (out['mass_in'] * 1007.0)
        out['heat_balance_pct_mean'] = sum(float(b[2]) for b in last) / len(last)
    physics = re.search(r'^Physics: .*$', output, re.M)
    out['physics'] = physics.group(0) if physics else ''
    status = output.strip().splitlines()[-1] if output.strip() else ''
    out['status'] = status
    seconds = open(os.path.join(folder, 'cpu.txt')).read().split()
    out['s_per_iter'] = (float(seconds[0]) + float(seconds[1])) / max(1, out['iterations'])
    if rack_history:
        # The probes sample the rack's cells; on the grid they all stand in, their mean is the
        # rack's mean.
        out['rack_T_mean'] = tail_mean(rack_history)
        out['settled_from'] = settled_from(rack_history, out['rack_T_mean'])
        out['rack_probe_T_last'] = rack_history[-1]
    return out


def foam(case):
    log = open(os.path.join(case, 'log.solve')).read()
    rack = [float(x) for x in re.findall(r'volAverage\(rack\) of T = ([0-9.e+-]+)', log)]
    ret = [float(x) for x in re.findall(r'weightedAverage\(return\) of T = ([0-9.e+-]+)', log)]
    times = [float(x) for x in re.findall(r'^ExecutionTime = ([0-9.e+-]+) s', log, re.M)]
    out = {'iterations': len(times), 'rack_T_last': rack[-1] if rack else float('nan'),
           'return_T': ret[-1] if ret else float('nan'), 'return_T_mean': tail_mean(ret)}
    out['s_per_iter'] = (times[-1] - times[0]) / (len(times) - 1) if len(times) > 1 else float('nan')
    out['rack_T_mean'] = tail_mean(rack)
    out['settled_from'] = settled_from(rack, out['rack_T_mean'])
    path = os.path.join(case, 'postProcessing', 'probes', '0', 'U')
    speeds = []
    if os.path.exists(path):
        for line in open(path):
            if line.startswith('#') or not line.strip():
                continue
            numbers = [float(x) for x in re.findall(r'[-0-9.e+]+', line)[1:]]
            speeds.append([math.sqrt(sum(c * c for c in numbers[3 * p:3 * p + 3])) for p in range(PROBES)])
    out['speeds'] = []
    if speeds:
        speed_figures(out, speeds)
    return out


def show(name, out):
    keys = ['iterations', 's_per_iter', 'return_T', 'return_T_mean', 'rack_T_last', 'rack_T_mean', 'settled_from',
            'speeds', 'mass_in', 'heat_balance_pct', 'heat_balance_pct_mean', 'status']
    print(name + ': ' + ', '.join('%s %s' % (k, ('%.5g' % out[k]) if isinstance(out[k], float) else
                                            ([round(s, 4) for s in out[k]] if isinstance(out[k], list) else out[k]))
                                  for k in keys if k in out))


def main():
    what = sys.argv[1]
    if what == 'fernix':
        show('FernixDC', fernix(sys.argv[2]))
    elif what == 'foam':
        show('OpenFOAM', foam(sys.argv[2]))
    else:
        ours, theirs = fernix(sys.argv[2]), foam(sys.argv[3])
        show('FernixDC', ours)
        show('OpenFOAM', theirs)
        balance = 290.0 + 5000.0 / (ours['mass_in'] * 1007.0)
        print('energy balance (own mass flow) %.3f K: return %.3f K (%+.3f)' % (balance, ours['return_T'],
                                                                                ours['return_T'] - balance))
        print('time per iteration: FernixDC / OpenFOAM = %.3f' % (ours['s_per_iter'] / theirs['s_per_iter']))
        if 'rack_T_mean' in ours:
            print('rack mean over the last %d: %.2f K vs %.2f K (%+.2f); settled from iteration %s vs %s'
                  % (WINDOW, ours['rack_T_mean'], theirs['rack_T_mean'], ours['rack_T_mean'] - theirs['rack_T_mean'],
                     ours['settled_from'], theirs['settled_from']))
        def spread(out, p):
            low, high = out['speed_ranges'][p]
            before = (', %.4f before' % out['speeds_before'][p]) if 'speeds_before' in out else ''
            return '%.4f-%.4f%s' % (low, high, before)
        for p, (a, b) in enumerate(zip(ours['speeds'], theirs['speeds'])):
            print('probe %d speed %.4f m/s vs %.4f m/s (%+.1f %%); over the last %d %s vs %s'
                  % (p + 1, a, b, 100.0 * (a - b) / b if b else float('nan'), WINDOW, spread(ours, p), spread(theirs, p)))


if __name__ == '__main__':
    main()
