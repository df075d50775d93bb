// Building the basis from the reference files (selbas), sorting it by the
// distance to the sample (order) and the distance itself (rms).
#include <cmath>

#include "tornal3/basis.h"
#include "tornal3/message.h"
#include "tornal3/reference_sets.h"

namespace tornal3 {

float rms(const float* a, const float* b, int n) {
    if (n < 1) return 0.0f;
    long double sum = 0.0L;
    for (int i = 0; i < n; ++i) {
        long double d = static_cast<long double>(a[i]) - static_cast<long double>(b[i]);
        sum += d * d;
    }
    return static_cast<float>(std::sqrt(sum / n));
}

bool selbas(const Name& sampleName, const float* sample, int NCD, int NSS, float WLBegin,
            int IBasis, Basis& basis) {
    const ReferenceSet* set = referenceSet(IBasis);
    const int Shift = static_cast<int>(260.0f - WLBegin);

    fio::open(8, set->cdFile);
    fio::open(9, set->ssFile);
    fio::rewind(8);
    fio::rewind(9);
    fio::read(8, "()");
    fio::read(8, "()");

    basis.N = 1;
    basis.PName[0] = sampleName;
    basis.DeltaCD[0] = 0.0f;
    for (int i = 1; i <= NCD; ++i) basis.cd(i, 1) = sample[i - 1];
    // The sample's structure is not known yet; BASIS shows zeros for it.
    for (int j = 1; j <= MxSS; ++j) basis.ss(1, j) = 0.0f;

    std::array<float, MxCD> spectrum{};
    std::array<float, MxSS> fractions{};
    for (;;) {
        Name name{};
        float factor = 0.0f;
        fio::Reader header(8, "(1X,A4,F6.3)", fio::OnFailure::EndOnly);
        header >> name >> factor;
        if (fio::atEnd(header.end())) break;
        fio::write(1, "(2X,A4)", name);

        fio::read(8, "(15F6.2)", std::span<float>(spectrum));
        if (factor != 0.0f)
            for (float& v : spectrum) v *= factor;

        Name ssName{};
        fio::read(9, "(1X,A4)", ssName);
        if (ssName != name)
            fio::write(6, "(A,A4,A,A4,A)", " NAMES OF PROTEINS IN CDDATA:", name,
                       " AND SSDATA:", ssName, " DONOT MATCH !");
        fio::read(9, "(6F8.3)", std::span<float>(fractions));

        // The reference value for sample point i is value i + Shift.
        const float* t = spectrum.data() + Shift;
        float d = rms(sample, t, NCD);
        if (d == 0.0f) continue;  // the sample itself, or a spectrum identical to it

        ++basis.N;
        if (basis.N > MxPR) {
            noteFailure("Number of Proteins in the database is > MxPR (%d)", MxPR);
            fio::write(6, "(A)",
                       " Number of Proteins in the database is > MxPR For the program to work "
                       "increase the dimension");
            fio::close(8);
            fio::close(9);
            return false;
        }
        const int k = basis.N;
        basis.PName[k - 1] = name;
        basis.DeltaCD[k - 1] = d;
        for (int i = 1; i <= NCD; ++i) basis.cd(i, k) = t[i - 1];
        for (int j = 1; j <= NSS; ++j) basis.ss(k, j) = fractions[j - 1];
    }

    const int N = basis.N;
    fio::write(1, "(A,I4)", "  Nbas=", N);
    fio::write(1, "(A)", "  Prtn :");
    fio::write(1, "(12(2X,A4))", std::span<const Name>(basis.PName.data(), N));
    fio::write(1, "(A,I5)", "  No of sec str elements=", NSS);
    for (int k = 1; k <= N; ++k) {
        fio::Writer row(1, "(I4,6F8.3)");
        row << k;
        for (int j = 1; j <= NSS; ++j) row << basis.ss(k, j);
    }
    fio::write(1, "(A)", "  Wavelength range");
    {
        std::array<int, MxCD> wavelengths{};
        for (int i = 1; i <= NCD; ++i) wavelengths[i - 1] = static_cast<int>(WLBegin) - (i - 1);
        fio::write(1, "(8I5)", std::span<const int>(wavelengths.data(), NCD));
    }
    fio::write(1, "(A)", "  CD basis");
    for (int k = 1; k <= N; ++k) {
        fio::write(1, "(I4)", k);
        fio::write(1, "(10F8.2)", std::span<const float>(basis.column(k), NCD));
    }

    fio::close(8);
    fio::close(9);
    return true;
}

void sortByDistance(const float* DeltaCD, int N, int* perm, float* sorted) {
    // Selection sort. A taken position is flagged rather than given a large
    // distance, so that distances of any size sort correctly.
    std::array<bool, MxPR> taken{};
    for (int i = 1; i <= N; ++i) {
        int candidate = taken[i - 1] ? 0 : i;
        float value = candidate != 0 ? DeltaCD[i - 1] : 0.0f;
        for (int k = 2; k <= N; ++k) {
            if (taken[k - 1]) continue;
            if (candidate == 0 || DeltaCD[k - 1] < value) {
                candidate = k;
                value = DeltaCD[k - 1];
            }
        }
        perm[i - 1] = candidate;
        sorted[i - 1] = value;
        taken[candidate - 1] = true;
    }
}

void order(Basis& basis, int NCD, int NSS) {
    const int N = basis.N;
    std::array<int, MxPR> p{};
    std::array<float, MxPR> s{};
    sortByDistance(basis.DeltaCD.data(), N, p.data(), s.data());

    const Basis unsorted = basis;
    for (int i = 1; i <= N; ++i) {
        const int from = p[i - 1];
        basis.PName[i - 1] = unsorted.PName[from - 1];
        for (int w = 1; w <= NCD; ++w) basis.cd(w, i) = unsorted.cd(w, from);
        for (int j = 1; j <= NSS; ++j) basis.ss(i, j) = unsorted.ss(from, j);
        basis.DeltaCD[i - 1] = s[i - 1];
    }

    int IGUESS = 0;
    std::array<float, MxSS> guess{};
    fio::read(5, "(I4,6F8.3)", IGUESS, std::span<float>(guess));
    for (int j = 1; j <= NSS; ++j) {
        if (IGUESS != 0)
            basis.ss(1, j) = guess[j - 1];
        else
            basis.ss(1, j) = N >= 2 ? basis.ss(2, j) : 0.0f;
    }

    fio::emptyLines(6);
    fio::write(6, "(A,I4)", " Number of Proteins in the database=", N);
    fio::emptyLines(6);
    fio::write(6, "(A,A4)", " The SAMPLE data from:  ", basis.PName[0]);
    fio::emptyLines(6, 2);
    fio::write(6, "(A)", "  Ordered DELTA(CD) values :");
    fio::write(6, "(2X,8F8.4)", std::span<const float>(basis.DeltaCD.data(), N));
    fio::emptyLines(6, 2);
    fio::write(6, "(A)", "  Ordered List of PROTEINS :");
    fio::write(6, "(8(2X,A4))", std::span<const Name>(basis.PName.data(), N));
    fio::emptyLines(6, 2);
    if (IGUESS == 0) {
        if (N >= 2)
            fio::write(6, "(A,1X,A4)",
                       " IGUESS = 0; The structure of the Protein with closest CD spectrum:",
                       basis.PName[1]);
        else
            fio::write(
                6, "(A)",
                " IGUESS = 0; No reference protein in the basis: there is no closest CD spectrum");
    } else {
        fio::write(6, "(A)", " IGUESS = 1; User supplied Initial Guess");
    }
    fio::emptyLines(6);
    fio::Writer line(6, "(A,6F8.3)");
    line << " Initial Guess:";
    for (int j = 1; j <= NSS; ++j) line << basis.ss(1, j);
}

}  // namespace tornal3
