#include "workbench/stability/unfolding_source.h"

#include <fstream>
#include <sstream>

#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/instrument_formats.h"
#include "workbench/spectra/formats/unfolding_axis.h"

namespace ellipton {

namespace {

// The factor to mean residue ellipticity, when the unit and the sample allow it.
std::optional<double> MreFactorIfKnown(std::optional<CdUnit> unit, const SampleValues& sample) {
    if (!unit) return std::nullopt;
    if (NeedsSampleValues(*unit) && (!sample.hasConcentration() || !sample.pathCm))
        return std::nullopt;
    return MreFactor(*unit, sample);
}

// The file as a series of spectra. The readers refuse a melt or a titration
// as a spectrum and point here; one in a layout this window does not read
// (a Chirascan or Aviv run at one wavelength) must not be sent back here.
InstrumentFile SeriesFile(std::string_view text) {
    try {
        return ReadInstrumentFile(text);
    } catch (const NotASpectrumError& e) {
        throw FormatError(e.reason() +
                          ": Ellipton reads a melt or a titration from a Jasco text export or "
                          "from a table whose first column is " +
                          UnfoldingAxisNames + "; export the curve as such a table");
    }
}

}  // namespace

UnfoldingSource ReadUnfoldingSource(std::string_view text, const SourceRequest& request) {
    UnfoldingSource source;
    if (LooksLikeUnfoldingCurves(text)) {
        UnfoldingFile file = ReadUnfoldingCurves(text);
        if (request.model && *request.model != file.kind)
            throw FormatError(std::string("the file is a ") +
                              (file.kind == Denaturation::Thermal ? "melt" : "titration") +
                              ", not what the model chosen fits");
        source.unit = request.unit ? request.unit : file.unit;
        SampleValues sample = file.sample;
        sample.overrideWith(request.sample);
        if (const auto factor = MreFactorIfKnown(source.unit, sample)) {
            for (UnfoldingCurve& c : file.curves)
                for (double& y : c.y) y *= *factor;
            source.inMre = true;
        }
        source.temperatureC = file.temperatureC;
        source.curves = std::move(file);
        return source;
    }
    const InstrumentFile file = SeriesFile(text);
    if (file.spectra.size() < 2)
        throw FormatError("the file holds one spectrum, not a melt or a titration");
    source.unit = request.unit ? request.unit : file.unit;
    SampleValues sample = file.sample;
    sample.overrideWith(request.sample);
    std::vector<GridSpectrum> members = file.spectra;
    if (const auto factor = MreFactorIfKnown(source.unit, sample)) {
        for (GridSpectrum& m : members)
            for (double& v : m.values) v *= *factor;
        source.inMre = true;
    }
    source.series = SeriesOfSpectra(members, request.model);
    return source;
}

UnfoldingSource ReadUnfoldingFile(const std::string& path, const SourceRequest& request) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FormatError("cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw FormatError("cannot be read");
    return ReadUnfoldingSource(text.str(), request);
}

bool FileHoldsUnfoldingCurves(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string head(16384, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    return !head.empty() && LooksLikeUnfoldingCurves(head);
}

std::string SignalName(const UnfoldingSource& source) {
    if (source.inMre)
        return "Mean residue ellipticity (deg\xC2\xB7"
               "cm\xC2\xB2/dmol)";
    if (!source.unit) return "CD (unit not stated)";
    return "CD (" + std::string(CdUnitName(*source.unit)) + ")";
}

}  // namespace ellipton
