#!/usr/bin/env python3
"""Leave-one-out accuracy of the learning methods on a reference set, through
ellipton-cli analyze --reference-set, as a user would run them.

For each protein of the soluble + membrane set (the 50 SP175 proteins, their six
classes folded into helix, sheet, turn, other, and the 56 further SMP180
proteins), the set's two tables are written without that protein (without every
measurement of its name), its own spectrum is written as mean residue
ellipticity, and ellipton-cli analyzes it against the reduced set. With
--soluble the same proteins are analysed against the soluble set instead: the
SP175 proteins against its tables without them (in their six classes), the 56
others against the shipped set itself, which does not hold them.

    scripts/refset_loo.py build/bin [--soluble] [--every N]

Prints the mean absolute error and the root-mean-square error of helix and
sheet for each method, over all proteins and over the soluble and membrane ones.
"""
import csv
import math
import os
import subprocess
import sys
import tempfile

METHODS = ["tornal3", "tornal2", "k2d", "contin", "varselec"]


def read_table(path):
    with open(path, newline="", encoding="utf-8") as f:
        return [row for row in csv.reader(f) if row and not row[0].startswith("#")]


def proteins(folder):
    """(name, kind, {wl: delta-epsilon}, [helix, sheet, turn, other], six classes or None)
    in set order."""
    out = []
    for spectra, fractions, six in (("sp175_50_spectra.csv", "sp175_50_fractions.csv", True),
                                    ("smp180_extra_56_spectra.csv",
                                     "smp180_extra_56_fractions.csv", False)):
        s = read_table(os.path.join(folder, spectra))
        f = read_table(os.path.join(folder, fractions))
        names = s[0][1:]
        head = f[0]
        seen = {}
        rows = {}
        for row in f[1:]:
            rows.setdefault(row[0], []).append(row)
        for c, name in enumerate(names):
            n = seen.get(name, 0)
            seen[name] = n + 1
            row = rows[name][n]
            values = {int(r[0]): float(r[c + 1]) for r in s[1:]}
            if six:
                v = [float(x) for x in row[1:7]]
                frac = [v[0] + v[1], v[2] + v[3], v[4], v[5]]
                kind = "soluble"
                classes = row[1:7]
            else:
                col = {h: i for i, h in enumerate(head)}
                frac = [float(row[col[k]]) for k in ("helix", "sheet", "turn", "other")]
                kind = row[col["kind"]]
                classes = None
            out.append((name, kind, values, frac, classes))
    return out


def write_set(path_s, path_f, members, six=False):
    wls = range(240, 174 if six else 179, -1)
    with open(path_s, "w", newline="") as f:
        w = csv.writer(f)
        w.writerow(["wavelength_nm"] + [m[0] for m in members])
        for wl in wls:
            w.writerow([wl] + ["%.2f" % m[2][wl] for m in members])
    with open(path_f, "w", newline="") as f:
        w = csv.writer(f)
        if six:
            w.writerow(["protein", "helix_regular", "helix_distorted", "strand_regular",
                        "strand_distorted", "turn", "other"])
        else:
            w.writerow(["protein", "helix", "sheet", "turn", "other"])
        for m in members:
            w.writerow([m[0]] + (m[4] if six else ["%.4f" % x for x in m[3]]))


def analyse(cli, sample, reference_set):
    args = ["nice", cli, "analyze", "--jobs", "1", "--method", ",".join(METHODS)]
    if reference_set:
        args += ["--reference-set", reference_set]
    out = subprocess.run(args + [sample + "@mre"], capture_output=True, text=True, check=False)
    rows = {}
    lines = [line for line in out.stdout.splitlines() if not line.startswith("#")]
    for row in csv.DictReader(lines):
        if row["method"] in METHODS:
            get = lambda k: float(row[k]) if row[k] else None
            rows[row["method"]] = (get("helix"), get("sheet"), row["note"])
    return rows


def main():
    folder = sys.argv[1]
    soluble = "--soluble" in sys.argv
    every = int(sys.argv[sys.argv.index("--every") + 1]) if "--every" in sys.argv else 1
    cli = os.path.join(folder, "ellipton-cli")
    allp = proteins(folder)
    errors = {m: [] for m in METHODS}  # (kind, dh, ds)
    failed = {m: [] for m in METHODS}
    chosen = [p for p in range(len(allp)) if p % every == 0]
    with tempfile.TemporaryDirectory() as tmp:
        for p in chosen:
            name, kind, values, truth, _ = allp[p]
            sample = os.path.join(tmp, "sample.csv")
            with open(sample, "w") as f:
                f.write("wavelength,mre\n")
                for wl in sorted(values, reverse=True):
                    f.write("%d,%.1f\n" % (wl, values[wl] * 3300))
            reference = None
            s, fr = os.path.join(tmp, "s.csv"), os.path.join(tmp, "f.csv")
            if not soluble:
                write_set(s, fr, [m for m in allp if m[0] != name])
                reference = s + ":" + fr
            elif p < 50:
                write_set(s, fr, [m for m in allp[:50] if m[0] != name], six=True)
                reference = s + ":" + fr
            rows = analyse(cli, sample, reference)
            for m in METHODS:
                helix, sheet, note = rows.get(m, (None, None, "no row"))
                if helix is None or sheet is None:
                    failed[m].append("%s (%s)" % (name, note))
                    continue
                group = kind if p >= 50 else "SP175"
                errors[m].append((group, helix - truth[0], sheet - truth[1]))
            print("done %3d %s" % (p, name), file=sys.stderr, flush=True)

    def stats(values):
        if not values:
            return "-"
        mae = sum(abs(v) for v in values) / len(values)
        rms = math.sqrt(sum(v * v for v in values) / len(values))
        return "%.3f / %.3f" % (mae, rms)

    print("set: %s; proteins analysed: %d" %
          ("soluble, SP175 proteins left out" if soluble else "soluble + membrane, each left out",
           len(chosen)))
    print("mean absolute error / root-mean-square error, as fractions of 1")
    groups = [("all", lambda g: True), ("SP175 (50)", lambda g: g == "SP175"),
              ("SMP180 soluble (26)", lambda g: g == "soluble"),
              ("SMP180 membrane (30)", lambda g: g == "membrane")]
    print("method | proteins | helix | sheet | no estimate")
    for m in METHODS:
        for label, keep in groups:
            e = [x for x in errors[m] if keep(x[0])]
            if e:
                print("%s %s | %d | %s | %s | %s" % (
                    m, label, len(e), stats([x[1] for x in e]), stats([x[2] for x in e]),
                    len(failed[m]) if label == "all" else ""))
    for m in METHODS:
        if failed[m]:
            print("%s without an estimate: %s" % (m, "; ".join(failed[m])))


if __name__ == "__main__":
    main()
