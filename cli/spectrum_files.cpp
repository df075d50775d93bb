#include "cli/spectrum_files.h"

#include <filesystem>
#include <variant>

#include "cli/batch_session.h"
#include "workbench/processing/processing_error.h"
#include "workbench/spectra/formats/file_text.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/instrument_formats.h"
#include "workbench/spectra/instrument_loading.h"
#include "workbench/spectra/load_spectrum.h"
#include "workbench/spectra/spectrum_formats.h"

namespace ellipton::cli {

namespace fs = std::filesystem;

namespace {

// A message box's text on one line, for stderr and a CSV note: its line
// breaks (RUBISDATA2's refusals hold several) become one blank, and the blanks
// that indent it in the box go.
std::string OneLine(const std::string& text) {
    std::string out;
    bool gap = false;
    for (char c : text) {
        if (c == '\r' || c == '\n') {
            gap = true;
            continue;
        }
        if (gap && !out.empty() && out.back() != ' ' && c != ' ') out += ' ';
        gap = false;
        out += c;
    }
    const auto first = out.find_first_not_of(' ');
    const auto last = out.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

// The instrument and table formats: the file's statements, then the options
// over them, converted as the workbench converts them.
std::vector<Spectrum> ReadInstrumentSpectra(const std::string& path,
                                            const ConversionOptions& options) {
    const InstrumentFile file = ReadInstrumentFile(ReadSpectrumFileBytes(path));
    const auto unit = options.unit ? options.unit : file.unit;
    if (!unit)
        throw FormatError("the file does not state the unit of its signal: give it with --unit");
    SampleValues sample = file.sample;
    sample.overrideWith(options.sample);
    std::vector<Spectrum> spectra;
    for (const GridSpectrum& grid : file.spectra) {
        spectra.push_back(InstrumentSpectrum(grid, *unit, sample));
        spectra.back().sourcePath = path;
    }
    return spectra;
}

// The workbench's own formats (ELP, JCD, and CD6 or RUBISDATA2 as .ASC), by
// File > Open's reader.
std::vector<Spectrum> ReadWorkbenchSpectra(const std::string& path,
                                           const ConversionOptions& options) {
    UnitAnswer unit(options);
    LoadResult result = ReadSpectrumFile(path, unit);
    if (auto* spectrum = std::get_if<Spectrum>(&result)) return {std::move(*spectrum)};
    if (auto* series = std::get_if<SpectrumSeries>(&result)) return std::move(series->spectra);
    const LoadError& error = std::get<LoadError>(result);
    if (error.messages.empty())
        throw FormatError(
            "the header gives no concentration or cell width to convert its unit: give "
            "--residue-molar M and --path-cm L");
    std::string reasons;
    for (const UserMessage& m : error.messages)
        reasons += (reasons.empty() ? "" : "; ") + OneLine(m.text);
    throw FormatError(reasons);
}

// A file's scans for the processing, in the unit FILE@UNIT or --unit gives or
// the file states.
ScanFile ReadScans(const std::string& argument, const ConversionOptions& options) {
    const FileArgument argumentFile = SplitFileArgument(argument);
    const std::string& path = argumentFile.path;
    const ConversionOptions own = OptionsFor(argumentFile, options);
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw FormatError(path + ": is a folder, not a file");
    if (!fs::exists(path, ec)) throw FormatError(path + ": cannot be opened");
    if (HasSpectrumExtension(path))
        throw ProcessingError(path +
                              ": is read by the workbench's own reader (ELP, JCD, ASC): only "
                              "instrument and table files hold the scans the processing takes");
    try {
        ScanFile file = ReadScanFile(fs::path(path).filename().string(),
                                     DecodedText(ReadSpectrumFileBytes(path)));
        if (own.unit) file.unit = own.unit;
        return file;
    } catch (const FormatError& e) {
        throw FormatError(path + ": " + e.what());
    }
}

}  // namespace

Spectrum ReadProcessedSpectrum(const std::vector<std::string>& samples,
                               const ConversionOptions& conversion,
                               const ProcessingOptions& processing) {
    std::vector<ScanFile> sampleScans, baselineScans;
    for (const std::string& f : samples) sampleScans.push_back(ReadScans(f, conversion));
    for (const std::string& f : processing.baselines)
        baselineScans.push_back(ReadScans(f, conversion));
    // The steps' refusals name ranges and values; the files they concern lead.
    std::string which = samples.front();
    for (std::size_t k = 1; k < samples.size(); ++k) which += ", " + samples[k];
    if (samples.size() > 1) which = "the average of " + which;
    try {
        const ProcessedScan processed = ProcessScans(sampleScans, baselineScans, processing.steps);
        if (!processed.unit)
            throw FormatError(
                "the file does not state the unit of its signal: give it with --unit");
        SampleValues sample = processed.sample;
        sample.overrideWith(conversion.sample);
        Spectrum spectrum = ProcessedSpectrum(processed, *processed.unit, sample);
        spectrum.sourcePath = SplitFileArgument(samples.front()).path;
        return spectrum;
    } catch (const ProcessingError& e) {
        throw ProcessingError(which + ": " + e.what());
    } catch (const FormatError& e) {
        throw FormatError(which + ": " + e.what());
    }
}

std::vector<Spectrum> ReadSpectra(const std::string& path, const ConversionOptions& options) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) throw FormatError("is a folder, not a file");
    if (!fs::exists(path, ec)) throw FormatError("cannot be opened");
    // The extensions File > Open gives to its own formats decide, as there;
    // any other name is read by its content.
    return HasSpectrumExtension(path) ? ReadWorkbenchSpectra(path, options)
                                      : ReadInstrumentSpectra(path, options);
}

}  // namespace ellipton::cli
