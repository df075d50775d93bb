#include "methods/tornal2/tornal2_test_support.h"
#include "support/spectra.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "workbench/analysis/programs/program_inputs.h"

namespace t2test {

namespace {
void spill(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + file.string());
}
}  // namespace

std::string workbenchTestDat(int first, int last, const std::vector<double>& mre) {
    const ellipton::Spectrum spectrum = ellipton::testing::NanometreSpectrum(
        "/spectra/sample.ELP", first, last, [&](int wl) { return mre[wl - first]; });
    ellipton::Tornal2Settings settings;
    settings.iterations = 10;
    settings.tolerance = 10;
    settings.classCount = 5;
    return ellipton::Tornal2TestDat(spectrum, settings);
}

const ellipton::refsets::ReferenceSet& sourceProteins() {
    static const auto proteins = ellipton::refsets::ReadSolubleSet(
        (fs::path(ELLIPTON_SOURCE_DIR) / "data" / "sources").string());
    return proteins;
}

void writeReferenceSet(const fs::path& dir, const ellipton::refsets::ReferenceSet& proteins,
                       const std::string& modelFile) {
    for (const auto& file : ellipton::refsets::MethodFiles(
             proteins, ellipton::refsets::SolubleSource, ellipton::refsets::Method::Tornal2,
             ellipton::refsets::AllProteins(proteins))) {
        if (file.name == ellipton::refsets::Tornal2SpectraFile) spill(dir / file.name, file.text);
        if (file.name == modelFile) spill(dir / "ssdata", file.text);
    }
}

std::vector<double> averageFields(const std::string& output) {
    const std::string marker = " Average solution from above set\n";
    const auto at = output.rfind(marker);
    if (at == std::string::npos) return {};
    const std::string line = output.substr(
        at + marker.size(), output.find('\n', at + marker.size()) - at - marker.size());
    std::vector<double> fields;
    for (std::size_t k = 0; k < 7; ++k) {
        const std::string field = line.substr(9 + 7 * k, 7);
        fields.push_back(field.find_first_not_of(' ') == std::string::npos ? std::nan("")
                                                                           : std::stod(field));
    }
    return fields;
}

}  // namespace t2test
