// The main program of tornal3_mod: INPUT sample by sample, the reference set,
// the wavelength window and the checks that decide whether a sample can be
// analysed at all.
#pragma once

namespace tornal3 {

// How a run ended; the value is the program's exit status, so that a script
// can tell a run that gave every result from one that did not.
enum class RunEnd {
    Analysed = 0,        // every sample reached its result (or INPUT held none)
    Stopped = 1,         // a data error in INPUT, or more reference proteins than MxPR
    NotAllAnalysed = 2,  // the run went on to the end, but a sample ended in a failure text
    Unreadable = 3,      // a file could not be read (or written): no output is left
};

// One run in the working directory: reads INPUT, writes TORNAL3.OUT, BASIS,
// CalcCD.OUT and protein.ssc, and closes them. The start banner goes to the
// standard output. The outputs appear whole when the run ends, or not at all:
// INPUT missing, empty or holding no sample, an unreadable value or an early
// end of INPUT or of a reference file, or an output that cannot be written end
// the run with Unreadable, no output file and one line on stderr naming the
// file and its line. A run that ends in Stopped or NotAllAnalysed writes its
// report (which says why) and puts the first reason on stderr in one line.
RunEnd runTornal3();

// The largest sample value, in delta-epsilon, that the program analyses. The
// strongest band of any protein, the helix band near 190 nm, is about +23
// (Greenfield & Fasman 1969; the 50 SP175 proteins span -9.5 to +20.2), and
// the reference files hold at most 999.99 (F6.2): a value beyond 1000 is no
// protein's, and anything within keeps the single-precision sums of the
// method far from overflow.
inline constexpr float MaxDeltaEpsilon = 1000.0f;

// The most values a sample range may hold: the workbench's spectrum tables
// hold at most 1000 points, so no INPUT it writes holds more.
inline constexpr int MaxValuesRead = 1000;

}  // namespace tornal3
