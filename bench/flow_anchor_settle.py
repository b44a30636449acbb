#!/usr/bin/env python3
"""The iteration after which an OpenFOAM run's watched quantity stays within 0.1 % of its final
value, by the same rule as bench_flowsolver's, from the times the run wrote (their cell centres
written too): the lid cavity's u at Ghia's points on the vertical centre line, the heated
cavity's hot-wall Nusselt number. Reads the fields through the anchors' post.py.
usage: flow_anchor_settle.py ANCHORS lid|dvd CASE Re|Ra"""
import contextlib, io, os, re, sys

anchors, kind, case, parameter = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
sys.path.insert(0, anchors)
import post  # noqa: E402

def watched(time):
    post.latest = lambda _case: time
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        (post.dvd if kind == "dvd" else post.lid)(case, parameter)
    text = out.getvalue()
    if kind == "dvd":
        return [float(re.search(r"Nu_hot=(\S+)", text).group(1))]
    return [float(pair.split(":")[1].split("/")[0]) for pair in text.split("y:ours/ghia ")[1].split()]

times = sorted((d for d in os.listdir(case) if re.fullmatch(r"[0-9.eE+-]+", d) and d != "0"), key=float)
history = [(float(t), watched(t)) for t in times]
last = history[-1][1]
scale = max(abs(v) for v in last)
settled = history[-1][0]
for time, values in reversed(history):
    if max(abs(v - l) for v, l in zip(values, last)) > 1e-3 * scale:
        break
    settled = time
print("%d %d %s" % (settled, history[-1][0], " ".join("%.5g" % v for v in last)))
