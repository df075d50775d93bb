#!/usr/bin/env python3
"""Runs the built tornal3_mod on every INPUT file of the given folders (a fuzzing
corpus, say), each in a fresh folder with the shipped reference sets 3 and 5,
and counts how the runs end: exit statuses (status 3, a file it cannot read,
by the fault its one line names), libf2c's own reports, other signals, runs
over 2 s of processor time, output files that show inf or NaN as a number,
outputs a status-3 run left and ".part" files any run left. Exits non-zero
when any run crashed, reached libf2c's report, took over 2 s, wrote a
non-finite number or left what it should not.

    tests/fuzz/replay_tornal3_inputs.py build/bin/tornal3_mod /tmp/corpus
"""
import collections
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SETS = ["CDDATA.ORI", "SSDATA.ORI", "CDDATA.37", "SSDATA.37"]
OUTPUTS = ["TORNAL3.OUT", "BASIS", "CalcCD.OUT", "protein.ssc", "RESULT.TSV"]
NON_FINITE = re.compile(rb"\b(inf|infinity|nan)\b", re.IGNORECASE)


def non_finite_line(folder, text):
    """The first output line that shows inf or NaN where INPUT does not hold it."""
    for name in OUTPUTS:
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            continue
        for line in open(path, "rb").read().split(b"\n"):
            if not NON_FINITE.search(line):
                continue
            echoed = line[10:] if line.startswith(b" SAMPLE:  ") else line
            if echoed.rstrip(b" ") not in text:
                return f"{name}: {line!r}"
    return None


def run(program, text, folder):
    for name in os.listdir(folder):
        if name not in SETS:
            os.remove(os.path.join(folder, name))
    with open(os.path.join(folder, "INPUT"), "wb") as f:
        f.write(text)
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    try:
        p = subprocess.run([program, "CON"], cwd=folder, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=30)
        code, err = p.returncode, p.stderr
    except subprocess.TimeoutExpired:
        code, err = "timeout", b""
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return code, err, cpu


def main():
    program = os.path.abspath(sys.argv[1])
    files = [os.path.join(d, f) for d in sys.argv[2:] for f in sorted(os.listdir(d))]
    outcomes = collections.Counter()
    findings = []
    slowest = 0.0
    with tempfile.TemporaryDirectory(prefix="replay_tornal3_") as folder:
        for name in SETS:
            shutil.copy(os.path.join(SOURCE, "data", name), folder)
        for path in files:
            text = open(path, "rb").read()
            code, err, cpu = run(program, text, folder)
            slowest = max(slowest, cpu)
            if code == -signal.SIGABRT and b"apparent state: unit" in err:
                outcomes["libf2c: " + err.split(b"\n")[0].decode(errors="replace")] += 1
                findings.append(f"{path}: libf2c's own report")
            elif code in (0, 1, 2):
                outcomes[f"status {code}"] += 1
            elif code == 3:
                fault = re.sub(rb"line \d+", b"line N", err.split(b"\n")[0])
                outcomes["status 3: " + fault.decode(errors="replace")] += 1
            else:
                outcomes[f"crash {code}"] += 1
                findings.append(f"{path}: ended with {code}")
            left = [n for n in OUTPUTS if os.path.exists(os.path.join(folder, n + ".part"))
                    or (code == 3 and os.path.exists(os.path.join(folder, n)))]
            if left:
                findings.append(f"{path}: left {' '.join(left)}")
            if cpu > 2.0:
                findings.append(f"{path}: {cpu:.2f} s")
            bad = non_finite_line(folder, text)
            if bad:
                findings.append(f"{path}: {bad}")
    print(f"{len(files)} runs; slowest {slowest:.3f} s of processor time")
    for outcome, n in sorted(outcomes.items()):
        print(f"  {n:7d}  {outcome}")
    for finding in findings:
        print("FINDING", finding)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
