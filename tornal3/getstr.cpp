// The self-consistent iteration for one sample: the all-protein estimate, the
// first stage (selection rules on the sum and on each fraction, relaxed until
// a solution passes), the second stage (RMS of the reconstructed spectra) and
// the fourth rule (helix window), with the report, CalcCD.OUT and protein.ssc.
#include "tornal3/getstr.h"

#include <cmath>
#include <initializer_list>

#include "tornal3/linalg.h"
#include "tornal3/message.h"
#include "tornal3/program_result.h"
#include "tornal3/reference_sets.h"
#include "tornal3/segment.h"
#include "tornal3/spectral_fit.h"
#include "workbench/analysis/program_result.h"

namespace tornal3 {
namespace {

// At most 353 entries are filled: basis sizes 6..51 with up to 8 vectors each.
constexpr int MxSol = 500;

// All working data of getstr, in fixed arrays.
struct Work {
    // Decomposition of the whole NCD x N spectra matrix, sorted.
    std::array<float, MxPR> w;
    std::array<float, MxCD * MxPR> U;
    std::array<float, MxPR * MxPR> V;
    // Scratch for the decompositions of the leading parts.
    std::array<float, MxPR> ws;
    std::array<float, MxCD * MxPR> Us;
    std::array<float, MxPR * MxPR> Vs;
    std::array<float, MxPR> rv1;

    // Solution table, ordered by basis size, then number of vectors. x holds
    // the least-squares solution of CD x = b, which does not depend on the
    // structures; f = x^T SS the fractions.
    int NSol;
    std::array<int, MxSol> NBas;
    std::array<int, MxSol> Ns;
    std::array<float, MxSol * MxPR> x;
    std::array<float, MxSol * MxSS> f;
    std::array<float, MxSol> rmsRecon;  // first RMS: reconstructed sample vs calculated spectrum
    std::array<float, MxSol> rmsExp;    // second RMS: experimental vs reconstructed sample
    std::array<float, MxSol> rmsMin;
    std::array<float, MxSol * MxCD> cdscol;

    // Accepted lists (indices into the table, from 0) and their counts.
    std::array<int, MxSol> first;
    int firstCount;
    std::array<int, MxSol> previous;
    int previousCount;
    std::array<int, MxSol> second;
    int secondCount;
    std::array<int, MxSol> fourth;
    int fourthCount;

    // Non-converged decompositions: spectra (by basis size) and fractions.
    std::array<int, MxPR + 1> spectraFailure;
    std::array<int, MxPR + 1> fractionsFailure;
};

Work work;

float* xOf(int sol) {
    return &work.x[sol * MxPR];
}
float* fOf(int sol) {
    return &work.f[sol * MxSS];
}
float* cdsOf(int sol) {
    return &work.cdscol[sol * MxCD];
}

float sumOf(const float* f, int NSS) {
    float s = 0.0f;
    for (int j = 0; j < NSS; ++j) s += f[j];
    return s;
}

// lead + (3X,A4) for each structure label and each extra label.
void labelLine(const char* lead, const SampleRun& run, std::initializer_list<const char*> extra) {
    fio::Writer line(6, "(A,9(3X,A4))");
    line << lead;
    for (int j = 0; j < run.NSS; ++j) line << run.StrName[j];
    for (const char* e : extra) line << fio::name(e);
}

// lead + the fractions and the extra values, F7.3 each.
void valueLine(const char* lead, const float* f, int NSS, std::initializer_list<float> extra) {
    fio::Writer line(6, "(A,9F7.3)");
    line << lead;
    for (int j = 0; j < NSS; ++j) line << f[j];
    for (float e : extra) line << e;
}

// Decomposes the leading NCD x NBas parts of CD for NBas = 6..N and fills the
// table's basis sizes, vector counts and least-squares solutions. The last
// decomposition (NBas = N) is kept for the second stage.
void computeSolutions(const Basis& basis, const SampleRun& run) {
    const int N = basis.N;
    const int NCD = run.NCD;
    work.NSol = 0;
    for (int nb = 6; nb <= N; ++nb) {
        int ierr = 0;
        svd(NCD, nb, basis.CD.data(), work.ws.data(), work.Us.data(), work.Vs.data(), ierr,
            work.rv1.data(), MxCD, MxPR);
        eigen(nb, NCD, work.ws.data(), work.Us.data(), work.Vs.data());
        if (ierr != 0) work.spectraFailure[nb] = ierr;
        if (nb == N) {
            work.w = work.ws;
            work.U = work.Us;
            work.V = work.Vs;
        }
        std::array<float, MxPR> x{};
        for (int ns = 1; ns <= 8 && ns <= nb - 3; ++ns) {
            addComponent(ns, NCD, nb, work.Us.data(), MxCD, work.ws.data(), work.Vs.data(), MxPR,
                         run.b.data(), x.data());
            const int sol = work.NSol++;
            work.NBas[sol] = nb;
            work.Ns[sol] = ns;
            for (int k = 0; k < nb; ++k) xOf(sol)[k] = x[k];
        }
    }
}

// Fractions of every table entry from the current structures.
void computeFractions(const Basis& basis, int NSS) {
    for (int sol = 0; sol < work.NSol; ++sol) {
        const float* x = xOf(sol);
        float* f = fOf(sol);
        for (int j = 1; j <= NSS; ++j) {
            float s = 0.0f;
            for (int k = 1; k <= work.NBas[sol]; ++k) s += x[k - 1] * basis.ss(k, j);
            f[j - 1] = s;
        }
    }
}

// One line per kind of decomposition that did not converge in 30 sweeps,
// with the range of basis sizes concerned.
void writeWarnings(int N) {
    bool any = false;
    for (const auto* failures : {&work.spectraFailure, &work.fractionsFailure}) {
        int count = 0, first = 0, last = 0;
        for (int nb = 1; nb <= N; ++nb) {
            if ((*failures)[nb] == 0) continue;
            if (count++ == 0) first = nb;
            last = nb;
        }
        if (count == 0) continue;
        any = true;
        fio::write(6, "(A,I3,A,A,A,I3,A,I3)", " WARNING: the decomposition did not converge for",
                   count, " basis sizes of the ",
                   failures == &work.spectraFailure ? "spectra" : "fractions", ", from", first,
                   " to", last);
    }
    if (any) fio::write(6, "(A)", " Their partial results were used: treat this result with care.");
}

// The state that the first stage hands to the second.
struct Stage {
    std::array<float, MxSS> Guess{};
    float sumLimit = 0.0f;
    float fractionLimit = 0.0f;
    float rmsLimit = 0.0f;
    int MinSol = 1;
    int ITER = 0;
    float HelHJ = 0.0f;
};

void writeCalcCD(const SampleRun& run, const float* calculated) {
    float wl = run.WLBegin;
    for (int i = 0; i < run.NCD; ++i) {
        fio::write(2, "(3F10.2)", wl, run.b[i], calculated[i]);
        wl = wl - 1.0f;
    }
}

// True when the sample reached its final result.
bool secondStageAndHelixRule(Basis& basis, const SampleRun& run, Stage& st) {
    const int NCD = run.NCD;
    const int NSS = run.NSS;

    fio::emptyLines(6, 2);
    fio::write(6, "(A)", " First Part Completed.  The results roughly correspond");
    fio::write(6, "(A)", " to TORNAL and TORNAL1 with only 2 selection rules");
    ruleLine();
    fio::write(6, "(A)", "  SECOND STAGE:");
    fio::write(6, "(A)", "  SOLUTIONS THAT SATISLY THREE SELECTION RULES:");
    fio::emptyLines(6, 2);

    // Third rule: spectra reconstructed from each accepted solution.
    for (int a = 0; a < work.firstCount; ++a) {
        const int sol = work.first[a];
        const int nb = work.NBas[sol];
        const int ns = work.Ns[sol];
        const SpectralFit fit =
            rebuildSpectrum(NCD, nb, ns, work.U.data(), work.w.data(), work.V.data(),
                            basis.SS.data(), NSS, fOf(sol), run.b.data(), cdsOf(sol));
        if (fit.ierr != 0) work.fractionsFailure[nb] = fit.ierr;
        work.rmsRecon[sol] = fit.rmsRecon;
        work.rmsExp[sol] = fit.rmsExp;
        work.rmsMin[sol] =
            work.rmsRecon[sol] < work.rmsExp[sol] ? work.rmsRecon[sol] : work.rmsExp[sol];
    }

    labelLine("   I NSol Bas NS", run, {"SUM ", "RRcn", "RExp"});

    std::array<float, MxSS> total{};
    std::array<float, MxCD> totalSpectrum{};
    for (;;) {
        if (st.rmsLimit > 0.6f) {
            noteFailure("TORNAL FAILED AT SECOND STAGE: no solution with RmsCD < %.3f",
                        static_cast<double>(st.rmsLimit));
            fio::write(6, "(A)", " TORNAL FAILED AT SECOND STAGE: ");
            fio::write(6, "(A,F7.3)", "  NO SOLUTIONS OBTAINED WITH RmsCD <", st.rmsLimit);
            fio::Writer line(6, "(A,I3,A,6F8.3)");
            line << "  ITER=" << st.ITER << "  STR:";
            for (int j = 0; j < NSS; ++j) line << st.Guess[j];
            return false;
        }
        if (run.PRNT) {
            fio::emptyLines(6);
            fio::write(6, "(A,I3,A,F7.3)", " TotSOL >", st.MinSol, "; Limits: RmsLim  <",
                       st.rmsLimit);
            labelLine("   I NSol Bas NS", run, {"SUM ", "RRcn", "RExp"});
        }
        work.secondCount = 0;
        total.fill(0.0f);
        totalSpectrum.fill(0.0f);
        for (int a = 0; a < work.firstCount; ++a) {
            const int sol = work.first[a];
            if (!passesRmsRule(work.rmsMin[sol], st.rmsLimit)) continue;
            work.second[work.secondCount++] = sol;
            const float* f = fOf(sol);
            for (int j = 0; j < NSS; ++j) total[j] += f[j];
            for (int i = 0; i < NCD; ++i) totalSpectrum[i] += cdsOf(sol)[i];
            fio::Writer line(6, "(I4,I4,I4,I3,9F7.3)");
            line << work.secondCount << sol + 1 << work.NBas[sol] << work.Ns[sol];
            for (int j = 0; j < NSS; ++j) line << f[j];
            line << sumOf(f, NSS) << work.rmsExp[sol] << work.rmsRecon[sol];
        }
        if (work.secondCount > 0) break;
        st.rmsLimit += 0.1f;
    }

    const int count2 = work.secondCount;
    std::array<float, MxCD> average{};
    for (int j = 0; j < NSS; ++j) st.Guess[j] = total[j] / static_cast<float>(count2);
    const float sum2 = sumOf(st.Guess.data(), NSS);
    for (int i = 0; i < NCD; ++i) average[i] = totalSpectrum[i] / static_cast<float>(count2);
    const float rmsd2 = rms(run.b.data(), average.data(), NCD);

    fio::emptyLines(6);
    fio::write(6, "(A,I3)", "  TotSOL >", st.MinSol);
    fio::write(6, "(A,F7.3,A,F7.3)", "  Limits: ABS(Sum-1.0) <", st.sumLimit, "; Each Fraction >",
               st.fractionLimit);
    fio::write(6, "(A,F7.3)", "  RmsCD(Exp,Cal) <", st.rmsLimit);
    fio::emptyLines(6);
    fio::write(6, "(A)", "  SOLUTION AT SECOND STAGE (TORNAL2):");
    fio::write(6, "(A,I4,A)", "  Average Solution From", count2, "  Solutions:");
    fio::emptyLines(6);
    labelLine("", run, {"SUM ", "RRcn"});
    valueLine("", st.Guess.data(), NSS, {sum2, rmsd2});
    fio::emptyLines(6);
    fio::write(6, "(A)", " Second Part Completed.  The results roughly ");
    fio::write(6, "(A)", " correspond TORNAL2 with three selection rules");
    if (run.ISeg == 1) reportSegments(st.Guess.data());

    ruleLine();
    fio::emptyLines(6, 2);
    fio::write(6, "(A,I3,A,A4)", "  COMPARISON OF EXPT. AND CALC. CD SPECTRA (Ave. of ", count2,
               " Solns) OF: ", run.sampleName);
    fio::emptyLines(6, 2);
    ruleLine();
    fio::write(2, "(A)", "    WL(nm)   Expt_CD   Calc_CD");
    writeCalcCD(run, average.data());

    // Fourth rule: the helix window.
    fio::emptyLines(6);
    fio::write(6, "(A)", " Now the FOURTH SELECTION RULE is applied to the");
    fio::write(6, "(A)", " Solutions That SATISFY the first THREE rules.");
    fio::write(6, "(A)", " The HELIX FRACTION should be with in HLIMITS");

    float Hmin = 1.0f;
    float Hmax = 0.0f;
    for (int a = 0; a < count2; ++a) {
        float h = helixFraction(fOf(work.second[a]), run.IBasis);
        if (h < Hmin) Hmin = h;
        if (h > Hmax) Hmax = h;
    }
    fio::emptyLines(6);
    fio::write(6, "(A,F7.3,A,F7.3,A,F7.3)", " Hmin", Hmin, " Hmax", Hmax, " HelHJ", st.HelHJ);

    const HelixWindow window = helixWindow(st.HelHJ, Hmin, Hmax);
    Hmin = window.Hmin;
    Hmax = window.Hmax;
    fio::write(6, "(A,F7.3)", " HELIX:", window.shown);
    fio::emptyLines(6);

    const float lastHelix = helixFraction(fOf(work.second[count2 - 1]), run.IBasis);
    float T = window.centred ? window.shown : lastHelix;
    bool firstPass = true;
    for (;;) {
        const bool wide = std::fabs(T - Hmin) > 0.13f;
        if (wide && !firstPass) {
            fio::emptyLines(6, 2);
            noteFailure("No SOLUTIONS were Obtained even with HLIMITS of %.3f - %.3f",
                        static_cast<double>(Hmin), static_cast<double>(Hmax));
            fio::write(6, "(A)", "  Program CRASHED -- No SOLUTIONS were Obtained");
            fio::write(6, "(A,F7.3,A,F7.3)", " even with HLIMITS of:", Hmin, "-", Hmax);
            fio::write(6, "(A)", "  The SOLUTION  from previous Step should be used");
            return false;
        }
        if (!wide) {
            fio::write(6, "(A,F7.3,A,F7.3)", " HLIMITS: ", Hmin, " --->", Hmax);
            fio::emptyLines(6);
        }
        work.fourthCount = 0;
        total.fill(0.0f);
        totalSpectrum.fill(0.0f);
        for (int a = 0; a < count2; ++a) {
            const int sol = work.second[a];
            const float* f = fOf(sol);
            const float h = helixFraction(f, run.IBasis);
            if (h < Hmin || h > Hmax) continue;
            work.fourth[work.fourthCount++] = sol;
            for (int j = 0; j < NSS; ++j) total[j] += f[j];
            for (int i = 0; i < NCD; ++i) totalSpectrum[i] += cdsOf(sol)[i];
            fio::Writer line(6, "(I4,I4,I4,I3,9F7.3)");
            line << work.fourthCount << a + 1 << work.NBas[sol] << work.Ns[sol];
            for (int j = 0; j < NSS; ++j) line << f[j];
            line << sumOf(f, NSS) << work.rmsMin[sol];
        }
        T = lastHelix;
        firstPass = false;
        if (work.fourthCount > 0) break;
        Hmin = Hmin - 0.02f;
        Hmax = Hmax + 0.04f;
    }

    const int count4 = work.fourthCount;
    std::array<float, MxSS> F{};
    for (int j = 0; j < NSS; ++j) F[j] = total[j] / static_cast<float>(count4);
    const float sum4 = sumOf(F.data(), NSS);
    for (int i = 0; i < NCD; ++i) average[i] = totalSpectrum[i] / static_cast<float>(count4);
    const float rmsd4 = rms(run.b.data(), average.data(), NCD);

    fio::emptyLines(6);
    fio::write(6, "(A,I3,A)", " Final Solution: Aver. of", count4, " Solns");
    labelLine(" PROT", run, {"SUM ", "RRcn"});
    {
        fio::Writer line(6, "(1X,A4,9F7.3)");
        line << run.sampleName;
        for (int j = 0; j < NSS; ++j) line << F[j];
        line << sum4 << rmsd4;
    }
    fio::emptyLines(6);
    fio::write(6, "(A,F7.3)", " RMSD between Expt. & Calc. CD=", rmsd4);
    fio::emptyLines(6);
    if (run.ISeg == 1) reportSegments(F.data());

    ruleLine();
    fio::emptyLines(6, 2);
    fio::write(6, "(A,I3,A,A4)", "  COMPARISON OF EXPT. AND CALC. CD SPECTRA (Average of", count4,
               " Solutions) OF: ", run.sampleName);
    fio::emptyLines(6, 2);

    // CalcCD.OUT now holds the final spectrum in place of the second stage's.
    for (int i = 0; i < NCD; ++i) fio::backspace(2);
    writeCalcCD(run, average.data());

    const ReferenceSet* set = referenceSet(run.IBasis);
    fio::openOutput(10, "protein.ssc");
    fio::write(10, "(A)",
               "________________________________________________________________________________");
    fio::emptyLines(10);
    fio::write(10, "(A,16A4)", " SAMPLE:  ", std::span<const Name>(run.Title));
    fio::write(10, "(A)", " PROGRAM:     TORNAL3");
    fio::write(10, "(A,A4,A)", " Protein Set:", fio::name(set->setLabel), "Reference Set");
    fio::write(10, "(A,6(4X,A4))", " Structure:", std::span<const Name>(run.StrName.data(), NSS));
    fio::write(10, "(A,6F8.3)", " Fractions:", std::span<const float>(F.data(), NSS));
    fio::write(10, "(A,F10.3)", " RMSD(Exp-Calc):", rmsd4);
    fio::close(10);

    // The same result for programs, beside the report files.
    const std::string result = resultText(run, *set, F.data(), average.data());
    fio::openOutput(11, ellipton::ProgramResultFileName);
    for (std::size_t at = 0; at < result.size();) {
        const std::size_t end = result.find('\n', at);
        fio::write(11, "(A)", std::string_view(result).substr(at, end - at));
        at = end + 1;
    }
    fio::close(11);
    return true;
}

}  // namespace

bool passesFirstTwoRules(const float* f, int NSS, float sumLimit, float fractionLimit) {
    for (int j = 0; j < NSS; ++j)
        if (!(f[j] >= fractionLimit)) return false;
    return std::fabs(sumOf(f, NSS) - 1.0f) <= sumLimit;
}

bool passesRmsRule(float rmsValue, float rmsLimit) {
    return rmsValue <= rmsLimit;
}

HelixWindow helixWindow(float HelHJ, float Hmin, float Hmax) {
    if (HelHJ >= 0.65f) {
        const float low = Hmin - 0.03f;
        return {low, 1.0f, low - 0.03f, false};
    }
    float centre;
    if (HelHJ >= 0.25f)
        centre = (Hmax + HelHJ) / 2.0f;
    else if (HelHJ >= 0.15f)
        centre = HelHJ;
    else
        centre = (Hmin + HelHJ) / 2.0f;
    return {centre - 0.03f, centre + 0.03f, centre, true};
}

bool getstr(Basis& basis, const SampleRun& run, const IterationLimits& limits,
            Decompositions decompositions) {
    const int N = basis.N;
    const int NCD = run.NCD;
    const int NSS = run.NSS;
    work.spectraFailure.fill(0);
    work.fractionsFailure.fill(0);
    work.firstCount = 0;

    // The estimate of step 1 needs five singular vectors, the first stage
    // bases of at least six proteins.
    if (N < 6) {
        noteFailure(
            "TORNAL FAILED: the basis holds %d proteins (the sample included); the "
            "method needs the sample and at least 5 reference proteins",
            N);
        fio::emptyLines(6, 2);
        fio::write(6, "(A)", " *** TORNAL FAILED ***");
        fio::emptyLines(6);
        fio::write(6, "(A,I4,A)", "  The basis holds", N, " proteins (the sample included);");
        fio::write(6, "(A)", "  the method needs the sample and at least 5 reference proteins.");
        fio::write(6, "(A)", "  CHECK the reference set and the wavelength range");
        return false;
    }

    // Step 1: all proteins, five singular vectors.
    if (decompositions == Decompositions::OncePerSample) {
        computeSolutions(basis, run);
    } else {
        int ierr = 0;
        svd(NCD, N, basis.CD.data(), work.w.data(), work.U.data(), work.V.data(), ierr,
            work.rv1.data(), MxCD, MxPR);
        eigen(N, NCD, work.w.data(), work.U.data(), work.V.data());
        if (ierr != 0) work.spectraFailure[N] = ierr;
    }
    std::array<float, MxPR> x{};
    leastSquares(5, NCD, N, work.U.data(), MxCD, work.w.data(), work.V.data(), MxPR, run.b.data(),
                 x.data());
    std::array<float, MxSS> f{};
    for (int pass = 1; pass <= 10; ++pass) {
        for (int j = 1; j <= NSS; ++j) {
            float s = 0.0f;
            for (int k = 1; k <= N; ++k) s += x[k - 1] * basis.ss(k, j);
            f[j - 1] = s;
            basis.ss(1, j) = s < 0.0f ? 0.0f : s;
        }
    }
    fio::emptyLines(6);
    fio::write(6, "(A)", " Solution Corresponding to All proteins in the Basis and 5 SVD vectors");
    fio::write(6, "(A)", " This corresponds to Hennessey and Johnson Method");
    fio::emptyLines(6);
    labelLine("     ", run, {"SUM "});
    valueLine("     ", f.data(), NSS, {sumOf(f.data(), NSS)});

    Stage st;
    st.HelHJ = helixFraction(f.data(), run.IBasis);
    fio::emptyLines(6);
    fio::write(6, "(A,F8.3)", " Helix From H & J Method:", st.HelHJ);
    fio::emptyLines(6);
    ruleLine();

    // Step 2: the first stage, from the closest reference protein's structure.
    for (int j = 1; j <= NSS; ++j) st.Guess[j - 1] = basis.ss(2, j);
    float difference = 1.0f;
    float guessSum = 0.0f;
    fio::emptyLines(6);
    fio::write(6, "(A)", " FIRST STAGE:");
    fio::write(6, "(A)", " Solutions With FIRST TWO Selection Rules:");
    fio::write(6, "(A,I3,A)", " This is for the First", limits.MaxIter - 1, " Iterations only");
    fio::write(6, "(A)", " Constraints relaxed to get a MIN # of Solns");
    fio::emptyLines(6, 2);

    for (st.ITER = 1; st.ITER <= limits.MaxIter - 1; ++st.ITER) {
        const int ITER = st.ITER;
        if (difference < 0.005f) {
            fio::emptyLines(6);
            fio::write(6, "(A,I3,A)", " SOLN. CONVERGED:", ITER - 1, " ITERATIONS");
            fio::emptyLines(6);
            fio::emptyLines(6);
            fio::write(6, "(A,I3,A,F7.3)", " MinSol:", st.MinSol, "  SUM <", st.sumLimit);
            fio::emptyLines(6);
            fio::write(6, "(A)", "  Solution at the END of FIRST STAGE:");
            fio::emptyLines(6);
            labelLine("   ", run, {"SUM "});
            valueLine("   ", st.Guess.data(), NSS, {guessSum});
            break;
        }
        if (run.PRNT) {
            fio::emptyLines(6);
            fio::write(6, "(A,I4)", " ITERATION:", ITER);
            fio::emptyLines(6);
        }
        for (int j = 1; j <= NSS; ++j) basis.ss(1, j) = st.Guess[j - 1];
        st.sumLimit = limits.SumLim;
        st.fractionLimit = limits.FrcLim;
        st.rmsLimit = limits.RmsLim;
        st.MinSol = 1;
        if (decompositions == Decompositions::Recompute) computeSolutions(basis, run);
        computeFractions(basis, NSS);

        work.previous = work.first;
        work.previousCount = work.firstCount;
        std::array<float, MxSS> total{};
        bool accepted = false;
        while (st.sumLimit < 0.14f) {
            if (run.PRNT) {
                fio::emptyLines(6);
                fio::write(6, "(A,I3)", "  TotSOL >", st.MinSol);
                fio::write(6, "(A,F7.3,A,F7.3)", "  Limits: ABS(Sum-1.0) <", st.sumLimit,
                           "; Each Fraction >", st.fractionLimit);
                fio::Writer header(6, "(A,A4,8(3X,A4))");
                header << "NSol NBas Ns  ";
                for (int j = 0; j < NSS; ++j) header << run.StrName[j];
                header << fio::name("SUM ");
            }
            work.firstCount = 0;
            total.fill(0.0f);
            for (int sol = 0; sol < work.NSol; ++sol) {
                const float* fs = fOf(sol);
                if (!passesFirstTwoRules(fs, NSS, st.sumLimit, st.fractionLimit)) continue;
                work.first[work.firstCount++] = sol;
                for (int j = 0; j < NSS; ++j) total[j] += fs[j];
                if (run.PRNT) {
                    fio::Writer line(6, "(I4,I4,I3,9F7.3)");
                    line << sol + 1 << work.NBas[sol] << work.Ns[sol];
                    for (int j = 0; j < NSS; ++j) line << fs[j];
                    line << sumOf(fs, NSS);
                }
            }
            if (work.firstCount >= st.MinSol) {
                accepted = true;
                break;
            }
            st.sumLimit += 0.02f;
            st.fractionLimit -= 0.01f;
        }

        if (!accepted) {
            if (ITER == 1) {
                noteFailure(
                    "TORNAL FAILED: NO SOLUTIONS are obtained even with 0.85 < SumSS < "
                    "1.15 (CD spectra should be in the range -10.0 to +20.0 "
                    "Delta(Epsilon) units)");
                fio::emptyLines(6, 2);
                fio::write(6, "(A)", " *** TORNAL FAILED ***");
                fio::emptyLines(6);
                fio::write(6, "(A)",
                           "  NO SOLUTIONS are obtained even with 0.85 < SumSS  < 1.15; 15% error");
                fio::emptyLines(6);
                fio::write(6, "(A)", "  CHECK DATA");
                fio::emptyLines(6);
                {
                    fio::Writer line(6, "(A,I3,A,6F8.3)");
                    line << "    RESULT at ITER:" << ITER << " Str:";
                    for (int j = 0; j < NSS; ++j) line << st.Guess[j];
                }
                fio::emptyLines(6, 2);
                fio::write(6, "(A)", "  CD Spectra should be in the range:");
                fio::write(6, "(A)", "   -10.0 to +20.0 Delta(Epsilon) Units.");
                fio::emptyLines(6);
                fio::write(6, "(A,A4)", "  PROTEIN:  ", run.sampleName);
                fio::write(6, "(A)", "  CD SPECTRA:");
                fio::write(6, "(10F8.3)", std::span<const float>(run.b.data(), NCD));
                writeWarnings(N);
                return false;
            }
            fio::emptyLines(6, 2);
            fio::write(6, "(A)", " *** TORNAL PARTIALLY COMPLETED ***");
            fio::emptyLines(6);
            fio::write(6, "(A)", " Convergence Of Successive Solutions Was Not Achieved");
            fio::emptyLines(6);
            fio::write(6, "(A,I3)", " No Solutions were Obtained AT ITERATION:", ITER);
            work.first = work.previous;
            work.firstCount = work.previousCount;
            fio::emptyLines(6, 2);
            fio::write(6, "(I4,A,I3,A)", work.firstCount, " Solutions From Iteration:", ITER - 1,
                       " is Used to CONTINUE to SECOND STAGE.");
            fio::write(6, "(A)", "   For Details Use PRTN  Option to print Intermediate results");
            break;
        }

        std::array<float, MxSS> previous{};
        for (int j = 1; j <= NSS; ++j) previous[j - 1] = basis.ss(1, j);
        for (int j = 0; j < NSS; ++j) st.Guess[j] = total[j] / static_cast<float>(work.firstCount);
        guessSum = sumOf(st.Guess.data(), NSS);
        difference = rms(st.Guess.data(), previous.data(), NSS);
        fio::emptyLines(6);
        {
            fio::Writer line(6, "(A,I2,A,I3,A,6F7.3)");
            line << " ITER:" << ITER << "; AVE OF " << work.firstCount << " SOLN:";
            for (int j = 0; j < NSS; ++j) line << st.Guess[j];
        }
        fio::write(6, "(A,F7.3)", " SUM of SECNDRY STRUCTURE:", guessSum);
        fio::write(6, "(A,F8.4)", " RMSD with Previous Guess:", difference);
    }

    const bool analysed = secondStageAndHelixRule(basis, run, st);
    writeWarnings(N);
    return analysed;
}

}  // namespace tornal3
