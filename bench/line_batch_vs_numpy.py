#!/usr/bin/python3
"""Times the engine's batch line recalculation on a million random lines and,
in the same run, the same formula vectorised with numpy in float64 on the
same inputs; prints a Markdown section with both and their ratio. Checks
first that numpy's figures agree with the engine's, so that both sides
really compute the same thing.

usage: bench/line_batch_vs_numpy.py BUILD_DIR [POINTS]   (default 1000000)
Exit status 1 when the figures disagree; the ratio is reported, whatever it is.
Runs under Debian's /usr/bin/python3, which python3-numpy extends.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np

FIELDS = ["lengthMm", "lengthMils", "lengthInches", "gammaMag", "phi1Rad", "phi2Rad", "phi1Deg", "phi2Deg",
          "r2s", "x2s", "c2sPf", "l2sNh", "r2p", "x2p", "c2pPf", "l2pNh", "q1", "q2", "returnLossDb", "swr"]
REPETITIONS = 7

# The program's own constants.
PI = 3.141593
HALF_TURN = 3.14159
WAVELENGTH_MM_MHZ = 300000.0
MILS_PER_MM = 39.37
TURN_PER_WAVELENGTH = 12.566
DEGREES_PER_RADIAN = 57.296
RETURN_LOSS_FACTOR = -8.6859


def random_lines(count):
    """Lines an engineer would enter, as the float32 the program stores."""
    rng = np.random.default_rng(1)
    f = rng.uniform(1, 10000, count)
    columns = {"zo": rng.uniform(1, 300, count), "sLambda": rng.uniform(-2, 2, count),
               "rs": rng.uniform(0, 1000, count), "xs": rng.uniform(-1000, 1000, count),
               "f": f, "fWork": f, "vf": rng.uniform(0.1, 1, count)}
    return {name: values.astype(np.float32) for name, values in columns.items()}


def transform(zo, s, rs, xs, f, fwork, vf):
    """The recalculation of the main screen, every step in float64."""
    rs = np.where(rs == 0, 1e-4, rs)
    f = np.where(f == 0, 1e-4, f)
    out = {}
    out["lengthMm"] = np.abs(vf * s / f * WAVELENGTH_MM_MHZ)
    out["lengthMils"] = out["lengthMm"] * MILS_PER_MM
    out["lengthInches"] = out["lengthMils"] / 1000

    # Reflection coefficient of the termination.
    rn = rs / zo
    xn = xs / zo
    d = rn * rn + 2 * rn + 1 + xn * xn
    gr = (rn * rn - 1 + xn * xn) / d
    gi = 2 * xn / d
    gr = np.where(gr == 0, 1e-4, gr)
    phi1 = np.arctan(gi / gr) + np.where(gr < 0, HALF_TURN, 0.0)
    mag = np.sqrt(gr * gr + gi * gi)
    phi2 = phi1 - s * TURN_PER_WAVELENGTH
    out["gammaMag"], out["phi1Rad"], out["phi2Rad"] = mag, phi1, phi2
    out["phi1Deg"] = phi1 * DEGREES_PER_RADIAN
    out["phi2Deg"] = phi2 * DEGREES_PER_RADIAN

    # Impedance at the line input, series and parallel, with C and L.
    d2 = 1 + mag * mag - 2 * mag * np.cos(phi2)
    r2s = zo * (1 - mag * mag) / d2
    x2s = zo * 2 * mag * np.sin(phi2) / d2
    omega = fwork * PI * 2
    out["l2sNh"] = x2s / omega * 1000
    x2s = np.where(x2s == 0, 1e-4, x2s)
    out["c2sPf"] = -1e6 / (omega * x2s)
    r = np.where(r2s == 0, 1e-4, r2s)
    rp = x2s * x2s / r + r
    xp = rp * r / x2s
    out["r2p"], out["x2p"] = rp, xp
    out["l2pNh"] = xp / omega * 1000
    out["c2pPf"] = -1e6 / (omega * xp)
    out["x2s"] = x2s
    r2s = np.where(r2s == 0, 1e-5, r2s)
    out["r2s"] = r2s
    out["q1"] = np.abs(xs / rs)
    out["q2"] = np.abs(x2s / r2s)
    out["returnLossDb"] = RETURN_LOSS_FACTOR * np.log(mag)
    out["swr"] = (mag + 1) / (1 - mag)
    return out


def time_numpy(inputs):
    wide = [inputs[name].astype(np.float64) for name in ("zo", "sLambda", "rs", "xs", "f", "fWork", "vf")]
    transform(*wide)  # warm-up
    seconds = []
    for _ in range(REPETITIONS):
        start = time.perf_counter()
        out = transform(*wide)
        seconds.append(time.perf_counter() - start)
    return statistics.median(seconds), out


def disagreements(engine, numpy_out):
    """Fields where numpy's float64 strays from the engine's floats by more
    than the engine's single-precision steps explain. The angles and the
    quantities derived from them lose relative accuracy where they cancel,
    so the check is on the bulk: 99.9 % of the points within 1e-3."""
    bad = []
    for name in FIELDS:
        got, want = engine[name].astype(np.float64), numpy_out[name]
        finite = np.isfinite(got) & np.isfinite(want)
        close = np.abs(got - want) <= 1e-3 * np.maximum(np.abs(want), 1e-3)
        share = np.count_nonzero(close & finite) / max(np.count_nonzero(finite), 1)
        if share < 0.999:
            bad.append(f"{name} ({share:.4%} agree)")
    return bad


def main():
    if len(sys.argv) < 2:
        raise SystemExit(__doc__)
    build = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1_000_000
    inputs = random_lines(count)
    with tempfile.TemporaryDirectory() as work:
        points = os.path.join(work, "points")
        results = os.path.join(work, "results")
        with open(points, "wb") as f:
            for values in inputs.values():
                f.write(values.tobytes())
        done = subprocess.run([os.path.join(build, "bench", "mirqa_bench_line_batch"), points, results],
                              check=True, capture_output=True, text=True)
        engine_time = json.loads(done.stdout)
        arrays = np.fromfile(results, dtype=np.float32).reshape(len(FIELDS) + 1, count)
    engine = dict(zip(FIELDS, arrays))
    numpy_seconds, numpy_out = time_numpy(inputs)
    bad = disagreements(engine, numpy_out)

    seconds = engine_time["seconds"]
    ratio = seconds / numpy_seconds
    print("## Batch line recalculation against numpy\n")
    print(f"{count:,} random lines (Zo 1-300 ohm, s/lambda -2 to 2, Rs 0-1000 ohm, Xs ±1000 ohm, "
          f"f 1-10,000 MHz, vf 0.1-1), medians of {REPETITIONS}; numpy {np.__version__}, float64, one core; "
          f"the engine on {os.cpu_count()} cores.\n")
    print("| path | total | per point | |")
    print("|---|---|---|---|")
    print(f"| engine, TransformLines (TransformLine on every core) | {seconds * 1e3:.1f} ms | {seconds / count * 1e9:.1f} ns | |")
    print(f"| numpy, the same formula | {numpy_seconds * 1e3:.1f} ms | {numpy_seconds / count * 1e9:.1f} ns | |")
    print(f"| ratio engine / numpy | {ratio:.2f} | | reported, no goal |")
    if bad:
        print("\nnumpy's figures disagree with the engine's: " + ", ".join(bad), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
