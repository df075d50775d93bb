#include "methods/k2d/k2d_program.h"

#include <cmath>

#include "methods/common/data_file.h"
#include "methods/common/input_error.h"
#include "methods/common/program_result_file.h"
#include "methods/common/result_file.h"
#include "methods/common/text_input.h"
#include "methods/k2d/result_report.h"
#include "methods/k2d/spectrum_input.h"
#include "methods/k2d/weights_file.h"

namespace ellipton::k2d {

void runK2d() {
    methods::removeStaleResult(ResultFileName);
    methods::removeStaleResult(ProgramResultFileName);
    ProgramResult result;
    result.program = "K2D";
    const std::vector<double> values =
        readSpectrumValues(SpectrumFileName, methods::readInputFile(SpectrumFileName));
    const std::string weightsPath = methods::findDataFile("weights.dat");
    const MapEnsemble ensemble = readWeights(weightsPath, methods::readInputFile(weightsPath));

    if (values.size() != static_cast<std::size_t>(SpectrumPoints)) {
        result.note = "GD.DAT holds " + std::to_string(values.size()) + " values, not the " +
                      std::to_string(SpectrumPoints) + " of 200 to 240 nm";
        methods::writeProgramResult(result);
        methods::writeResultFile(ResultFileName, notCoveredReport(values.size(), ensemble));
        return;
    }
    const Eigen::VectorXd spectrum =
        Eigen::Map<const Eigen::VectorXd>(values.data(), SpectrumPoints);
    const StructureEstimate estimate = estimateStructure(ensemble, spectrum);
    // Values beyond any spectrum (1e200, say) overflow the distance; no unit is
    // then nearer than another and no estimate means anything.
    if (!std::isfinite(estimate.distance))
        throw methods::InputError(SpectrumFileName,
                                  "values too large to compare with the maps (mean residue "
                                  "ellipticity / 1000 is expected)");
    // Helix, beta strand and the rest, as the maps' reference proteins give them.
    AddClassFractions(result, {{"helix", "helix"}, {"sheet", "sheet"}, {"other", "other"}},
                      {estimate.fractions(0), estimate.fractions(1), estimate.fractions(2)});
    methods::writeProgramResult(result);
    methods::writeResultFile(ResultFileName, estimateReport(estimate, ensemble));
}

}  // namespace ellipton::k2d
