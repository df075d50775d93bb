// Start banner, end-of-sample text and rule line.
#include "tornal3/message.h"

#include <array>
#include <cstdarg>
#include <cstdio>

#include "tornal3/fio.h"

namespace tornal3 {
namespace {

std::array<char, 256> failure{};

constexpr const char* stars =
    "********************************************************************************";
constexpr const char* underscores =
    "________________________________________________________________________________";

}  // namespace

void ruleLine() {
    fio::emptyLines(6);
    fio::write(6, "(A)", underscores);
    fio::emptyLines(6);
}

void message(int k) {
    if (k == 1) {
        fio::emptyLines(6, 2);
        fio::write(6, "(A)", stars);
        fio::emptyLines(6);
        fio::write(6, "(A)", "         Program TORNAL--For analyzing Protein CD spectra");
        fio::write(6, "(A)",
                   "         Ref: J.P. Hennessey & W.C. Johnson, Biochemistry 20 (1981) 1085-1094");
        fio::write(6, "(A)", "         Input file: INPUT");
        fio::write(6, "(A)", "         Output files: TORNAL.OUT, BASIS, CalcCD.OUT,");
        fio::write(6, "(A)", "                       protein.ssc");
        fio::emptyLines(6);
        fio::write(6, "(A)", stars);
        fio::emptyLines(6, 2);
    } else if (k == 2) {
        fio::emptyLines(6, 2);
        fio::write(6, "(A)", stars);
        fio::write(6, "(A)", " End of Program");
        fio::write(6, "(A)", " Output in TORNAL.OUT; Final Result in protein.ssc");
        fio::emptyLines(6);
        fio::write(6, "(A)", " Run PARVEK and TELMORAN with this INPUT for Comparison");
        fio::write(6, "(A)", " For additional REFERENCE SETS change IBas1 in INPUT");
        fio::emptyLines(6);
        fio::write(6, "(A)", " Result from different runs are in protein.ssc");
        fio::write(6, "(A)", " Hit Enter to QUIT");
    }
}

void noteFailure(const char* format, ...) {
    if (failure[0] != '\0') return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(failure.data(), failure.size(), format, args);
    va_end(args);
}

const char* firstFailure() {
    return failure.data();
}

void forgetFailures() {
    failure[0] = '\0';
}

}  // namespace tornal3
