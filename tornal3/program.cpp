// The main program of tornal3_mod (see program.h).
#include "tornal3/program.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tornal3/basis.h"
#include "tornal3/fio.h"
#include "tornal3/getstr.h"
#include "tornal3/message.h"
#include "tornal3/reference_sets.h"
#include "workbench/analysis/program_result.h"

namespace tornal3 {
namespace {

// How one block of INPUT ended.
enum class SampleEnd { Analysed, NotAnalysed, EndOfInput, Stop };

// Truncation toward zero of a wavelength difference; absurd values are held
// to a range an int can take.
int truncate(float value) {
    if (!(value > -1.0e9f)) return -1000000000;
    if (value > 1.0e9f) return 1000000000;
    return static_cast<int>(value);
}

// A data error in INPUT: the rest of the file cannot be read in step.
SampleEnd dataError(const char* text) {
    noteFailure("%s", text + 2);  // without the report's indent
    fio::emptyLines(6, 2);
    fio::write(6, "(A)", text);
    fio::emptyLines(6);
    return SampleEnd::Stop;
}

SampleEnd insufficientData() {
    return dataError("  ERROR in file DATA. Insufficient CD Data");
}

// Checked before any value is read: a range of a billion points would take
// the run time half a minute to read, value by value.
const char* wavelengthRangeError(float WLBegin, float WLEnd, int NCD) {
    if (!std::isfinite(WLBegin) || !std::isfinite(WLEnd))
        return "  ERROR in file DATA. Wavelength range not finite";
    if (NCD > MaxValuesRead)
        return "  ERROR in file DATA. Wavelength range of more than 1000 CD points";
    return nullptr;
}

bool installed(const char* file) {
    std::error_code error;
    return std::filesystem::is_regular_file(file, error);
}

// The report line that says why a sample is not analysed; none when it is.
// Held in place: a libf2c report may end the program while it lives.
struct Reason {
    std::array<char, 128> text{};
    bool given() const { return text[0] != '\0'; }
};

Reason reason(const char* text) {
    Reason r;
    std::snprintf(r.text.data(), r.text.size(), "%s", text);
    return r;
}

// Why a sample that was read whole cannot be analysed with its set. The
// reference files are checked here because the basis reader would create a
// missing one (an open without status) and then fail on its end.
Reason whySetCannotBeUsed(const ReferenceSet* set, int count) {
    if (set == nullptr)
        return reason(" *** NOT ANALYSED: IBasis selects no reference set (1 to 8) ***");
    if (count < 1)
        return reason(" *** NOT ANALYSED: no CD point lies within the valid wavelength range ***");
    Reason r;
    for (const char* file : {set->cdFile, set->ssFile})
        if (!installed(file)) {
            std::snprintf(r.text.data(), r.text.size(),
                          " *** NOT ANALYSED: reference set %d is not installed (no file %s) ***",
                          set->IBasis, file);
            break;
        }
    return r;
}

// The first scaled value that no protein gives, as the reason not to analyse
// the sample.
Reason whyValuesCannotBeUsed(const SampleRun& run) {
    Reason r;
    for (int i = 0; i < run.NCD; ++i)
        if (!(std::fabs(run.b[i]) <= MaxDeltaEpsilon)) {
            std::snprintf(r.text.data(), r.text.size(),
                          " *** NOT ANALYSED: the CD value at %.1f nm lies beyond +-%.0f "
                          "Delta(Epsilon) units ***",
                          static_cast<double>(run.WLBegin) - i,
                          static_cast<double>(MaxDeltaEpsilon));
            break;
        }
    return r;
}

void skipLine() {
    fio::read(5, "()");
}

void writeHeading() {
    ruleLine();
    fio::write(6, "(A)", " THE FRACTIONS OF SECONDARY STRUCTURES FROM THE SELF-CONSISTENT METHOD");
    fio::write(6, "(A)", "    J.P. Hennessey & W.C. Johnson, Biochemistry 20 (1981) 1085-1094");
    fio::write(6, "(A)", "    G.H. Golub & C. Reinsch, Numer. Math. 14 (1970) 403-420");
    fio::write(6, "(A)", "    W. Kabsch & C. Sander, Biopolymers 22 (1983) 2577-2637");
    fio::write(
        6, "(A)",
        "    J.G. Lees, A.J. Miles, F. Wien & B.A. Wallace, Bioinformatics 22 (2006) 1955-1962");
}

// The basis of the current sample; too large for the stack.
Basis basis;

// One sample block of INPUT.
SampleEnd analyseSample() {
    if (fio::atEnd(fio::readStatus(5, "()"))) return SampleEnd::EndOfInput;  // line 1
    skipLine();                                                              // line 2
    int IPrint = 0;
    int IBasis = 0;
    fio::readList(5, IPrint, IBasis);  // line 3
    skipLine();                        // line 4

    SampleRun run;
    run.PRNT = IPrint == 1;
    run.IBasis = IBasis;
    fio::emptyLines(6, 2);
    fio::write(6, "(A)", "      IPrint  IBasis  ");
    fio::write(6, "(4X,2I8)", IPrint, IBasis);

    run.StrName = defaultLabels();
    run.NSS = 6;
    const ReferenceSet* set = referenceSet(IBasis);
    if (set != nullptr) {
        run.StrName = set->StrName;
        run.NSS = set->NSS;
        run.ISeg = set->ISeg;
        fio::emptyLines(6, 2);
        fio::write(6, "(A)", "    Reference PROTEIN Set Selected:");
        fio::write(6, "(A)", set->bannerFiles);
        fio::emptyLines(6);
        fio::write(6, "(A)", set->bannerStructures);
        fio::emptyLines(6);
    } else {
        fio::emptyLines(6, 2);
        fio::write(6, "(A,I4,A)", "    IBasis =", IBasis,
                   " selects no reference set; the sets are 1 to 8.");
        fio::emptyLines(6);
    }

    ruleLine();
    skipLine();  // line 5
    if (fio::atEnd(fio::readStatus(5, "(16A4)", std::span<Name>(run.Title))))
        return insufficientData();  // line 6
    skipLine();                     // line 7
    fio::emptyLines(6);
    fio::write(6, "(16A4)", std::span<const Name>(run.Title));

    skipLine();  // line 8
    float WLBegin = 0.0f;
    float WLEnd = 0.0f;
    float FACTOR = 0.0f;
    fio::readList(5, WLBegin, WLEnd, FACTOR);  // line 9
    skipLine();                                // line 10
    const int NCD = truncate(WLBegin - WLEnd) + 1;
    if (const char* error = wavelengthRangeError(WLBegin, WLEnd, NCD)) return dataError(error);

    int shift = 0;
    int count = NCD;
    if (set != nullptr && (WLBegin > set->WLMaxSet || WLEnd < set->WLMinSet)) {
        fio::emptyLines(6, 2);
        fio::write(6, "(A,F7.1,F7.1,A)", " The wavelength range: ", WLBegin, WLEnd,
                   ", is different from that of");
        fio::write(6, "(A,F7.1,F7.1)", " the Database proteins:", set->WLMaxSet, set->WLMinSet);
        fio::write(6, "(A,I4)", " The No. of CD points = ", NCD);
        fio::emptyLines(6);
        fio::write(6, "(A)", " The wavelengths are modified to be within the valid range");
        if (WLBegin > set->WLMaxSet) {
            shift = truncate(WLBegin - set->WLMaxSet);
            WLBegin = set->WLMaxSet;
        }
        if (WLEnd < set->WLMinSet) WLEnd = set->WLMinSet;
        count = truncate(WLBegin - WLEnd) + 1;
        fio::emptyLines(6);
        fio::write(6, "(A,F8.2,A,F8.2)", " Beginning wavelength:", WLBegin,
                   "; Ending wavelength:", WLEnd);
        fio::write(6, "(A,I4)", " Total No of CD points", count);
        fio::emptyLines(6);
    }

    // All NCD values are read in one statement; only those inside the window
    // are kept. With a set, WLBegin <= 260 and WLEnd >= 178 after the window
    // check, so count <= 83 and the shifted indices stay within the NCD read.
    skipLine();  // line 11
    Spectrum raw{};
    {
        fio::ListReader values(5, fio::OnFailure::Return);
        for (int i = 1; i <= NCD; ++i) {
            float v = 0.0f;
            values >> v;
            if (values.status() != fio::Ok) return insufficientData();
            const int kept = i - shift;
            if (kept >= 1 && kept <= count && kept <= MxCD) raw[kept - 1] = v;
        }
        if (values.end() != fio::Ok) return insufficientData();
    }
    skipLine();  // line 13
    skipLine();  // line 14

    if (FACTOR == 0.0f) FACTOR = 1.0f;
    Reason why = whySetCannotBeUsed(set, count);
    if (!why.given()) {
        run.NCD = count;
        run.WLBegin = WLBegin;
        run.WLEnd = WLEnd;
        for (int i = 0; i < count; ++i) run.b[i] = raw[i] * FACTOR;
        why = whyValuesCannotBeUsed(run);
    }
    if (why.given()) {
        noteFailure("%s", why.text.data() + 1);
        // Line 15, the guess line, is read as the basis sorter would read it.
        int IGUESS = 0;
        std::array<float, MxSS> guess{};
        fio::read(5, "(I4,6F8.3)", IGUESS, std::span<float>(guess));
        fio::emptyLines(6, 2);
        fio::write(6, "(A)", why.text.data());
        ruleLine();
        message(2);
        return SampleEnd::NotAnalysed;
    }

    fio::emptyLines(6);
    fio::write(6, "(A,F8.2,A,F8.2)", " Beginning wavelength:", WLBegin,
               "; Ending wavelength:", WLEnd);
    fio::write(6, "(A,I4)", " Total No of CD points", run.NCD);
    fio::write(6, "(A,I4)", " Secondary structural elements=", run.NSS);
    fio::write(6, "(A,F6.3)", " Multipilcation FACTOR for CD spectrum=", FACTOR);
    fio::emptyLines(6);
    fio::emptyLines(6, 2);
    fio::write(6, "(A,A4)", " SAMPLE CD: FILE from ", run.sampleName);
    fio::write(6, "(10F7.2)", std::span<const float>(run.b.data(), run.NCD));

    if (!selbas(run.sampleName, run.b.data(), run.NCD, run.NSS, run.WLBegin, IBasis, basis))
        return SampleEnd::Stop;
    order(basis, run.NCD, run.NSS);
    ruleLine();
    const bool analysed = getstr(basis, run, IterationLimits{});
    ruleLine();
    message(2);
    return analysed ? SampleEnd::Analysed : SampleEnd::NotAnalysed;
}

RunEnd runSamples() {
    RunEnd end = RunEnd::Analysed;
    for (bool first = true;; first = false) {
        switch (analyseSample()) {
            case SampleEnd::Analysed:
                break;
            case SampleEnd::NotAnalysed:
                end = RunEnd::NotAllAnalysed;
                break;
            case SampleEnd::EndOfInput:
                if (first) throw fio::Failure("INPUT: no sample to analyse");
                return end;
            case SampleEnd::Stop:
                return RunEnd::Stopped;
        }
    }
}

void closeUnits() {
    for (int unit : {1, 2, 5, 6, 8, 9, 10, 11}) fio::close(unit);
}

}  // namespace

RunEnd runTornal3() {
    forgetFailures();
    message(1);  // on the console: unit 6 is not yet connected to the report
    try {
        fio::openText(5, "INPUT");
        if (fio::blankFile("INPUT")) throw fio::Failure("INPUT: empty: no sample to analyse");
        fio::openOutput(6, "TORNAL3.OUT");
        fio::openOutput(1, "BASIS");
        fio::openOutput(2, "CalcCD.OUT");
        writeHeading();
        const RunEnd end = runSamples();
        closeUnits();
        fio::commitOutputs();
        if (end != RunEnd::Analysed) std::fprintf(stderr, "tornal3_mod: %s\n", firstFailure());
        return end;
    } catch (const fio::Failure& failure) {
        closeUnits();
        fio::discardOutputs();
        // Nor does an earlier run's result stay to be taken for this one's.
        for (const char* output :
             {"TORNAL3.OUT", "BASIS", "CalcCD.OUT", "protein.ssc", ellipton::ProgramResultFileName})
            std::remove(output);
        std::fprintf(stderr, "tornal3_mod: %s\n", failure.what());
        return RunEnd::Unreadable;
    }
}

}  // namespace tornal3
