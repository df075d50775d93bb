#include "workbench/mainwindow/spectrum_saving.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "workbench/processing/processing_log.h"
#include "workbench/spectra/formats/elp_writer.h"
#include "workbench/spectra/spectrum_table.h"
#include "workbench/state/errors.h"
#include "workbench/state/helpers.h"
#include "workbench/state/whole_file.h"

namespace ellipton {

namespace {

std::string UpperCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// The name the legend gives the spectrum, without its slot number.
std::string SpectrumName(const Spectrum& spectrum) {
    return TextAfterLast(spectrum.label, ")");
}

}  // namespace

std::optional<SpectrumFileFormat> SpectrumFileFormatOf(const std::string& path) {
    const std::string extension = UpperCase(std::filesystem::path(path).extension().string());
    if (extension == ".ELP") return SpectrumFileFormat::Elp;
    if (extension == ".CSV") return SpectrumFileFormat::Csv;
    return std::nullopt;
}

std::string SpectrumFileText(const Spectrum& spectrum, SpectrumFileFormat format) {
    if (format == SpectrumFileFormat::Csv) return SpectraCsvText({&spectrum});
    return ElpText(ElpTitlePrefix + SpectrumName(spectrum), spectrum.perNanometre.first(),
                   spectrum.perNanometre.values);
}

std::vector<int> VisibleSlots(const SpectrumSet& spectra) {
    std::vector<int> slots;
    for (int s = 1; s <= spectra.shown(); ++s)
        if (spectra.drawn(s) && spectra.slot(s).pointCount() > 0) slots.push_back(s);
    return slots;
}

bool SpectrumSaving::write(const std::string& path, const std::string& text) {
    try {
        WriteWholeFile(path, text);
        return true;
    } catch (const FileNotWritten& e) {
        ui_.message("The file " + e.path() + " could not be written.", MsgIcon::Critical);
        return false;
    }
}

void SpectrumSaving::saveSpectrum() {
    const Spectrum& spectrum = spectra_.analysed();
    if (spectrum.perNanometre.empty()) return;  // nothing loaded: the item is off
    FileDialogRequest request;
    request.title = SaveSpectrumTitle;
    request.filter = SaveSpectrumFilter;
    request.fileName = WithoutExtension(spectrum.sourcePath) + ".ELP";
    std::string path = ui_.saveFileDialog(request);
    if (path.empty()) return;  // cancelled
    if (!SpectrumFileFormatOf(path)) path += ".ELP";
    const SpectrumFileFormat format = *SpectrumFileFormatOf(path);
    std::string text = SpectrumFileText(spectrum, format);
    // A processed spectrum's ELP file names its log, which goes beside it.
    if (format == SpectrumFileFormat::Elp && !spectrum.processingLog.empty()) {
        const std::string log = ProcessingLogPath(path);
        text = ElpText(ProcessedElpTitle(SpectrumName(spectrum), log),
                       spectrum.perNanometre.first(), spectrum.perNanometre.values);
        if (!write(log, ProcessingLogText(spectrum.processingLog))) return;
    }
    if (write(path, text)) spectra_.markSaved(spectra_.analysedSlot(), path);
}

void SpectrumSaving::exportVisibleSpectra() {
    const std::vector<int> slots = VisibleSlots(spectra_);
    if (slots.empty()) return;  // nothing shown: the item is off
    FileDialogRequest request;
    request.title = ExportSpectraTitle;
    request.filter = ExportSpectraFilter;
    const std::filesystem::path source = spectra_.analysed().sourcePath;
    request.fileName = (source.parent_path() / "spectra.csv").string();
    std::string path = ui_.saveFileDialog(request);
    if (path.empty()) return;  // cancelled
    if (SpectrumFileFormatOf(path) != SpectrumFileFormat::Csv) path += ".csv";
    std::vector<const Spectrum*> spectra;
    for (int s : slots) spectra.push_back(&spectra_.slot(s));
    // The table is for other programs: the workbench does not read it back as
    // these spectra, so they do not count as saved.
    write(path, SpectraCsvText(spectra));
}

}  // namespace ellipton
