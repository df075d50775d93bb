// File > Save spectrum as and File > Export visible spectra: the spectra as the
// workbench holds them, converted to mean residue ellipticity, for the workbench
// itself (ELP) and for other programs (CSV).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workbench/platform/ui.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton {

enum class SpectrumFileFormat { Elp, Csv };

inline constexpr const char* SaveSpectrumTitle = "Save spectrum as";
// The ELP file first: the workbench reads it back as it was saved.
inline constexpr const char* SaveSpectrumFilter =
    "Ellipton files (*.ELP)|*.ELP|CSV tables (*.csv)|*.csv";
inline constexpr const char* ExportSpectraTitle = "Export visible spectra";
inline constexpr const char* ExportSpectraFilter = "CSV tables (*.csv)|*.csv";

// The format of a file by its extension, any case; nothing for any other.
std::optional<SpectrumFileFormat> SpectrumFileFormatOf(const std::string& path);

// The file's text: the ELP file at one point per nanometre (the format has no
// other step), the CSV table at the wavelengths as measured.
std::string SpectrumFileText(const Spectrum& spectrum, SpectrumFileFormat format);

// The slots whose spectra the plot draws (shown and not hidden), in order.
std::vector<int> VisibleSlots(const SpectrumSet& spectra);

class SpectrumSaving {
  public:
    SpectrumSaving(SpectrumSet& spectra, Ui& ui) : spectra_(spectra), ui_(ui) {}

    // Asks for a name (proposed: the spectrum's file with the extension .ELP)
    // and writes the analysed spectrum; a name without .ELP or .csv gets .ELP.
    void saveSpectrum();
    // Asks for a name and writes the shown spectra as one CSV table, for
    // other programs (the spectra do not count as saved by it).
    void exportVisibleSpectra();

  private:
    // Writes the file, or tells the user it could not be written; true when written.
    bool write(const std::string& path, const std::string& text);

    SpectrumSet& spectra_;
    Ui& ui_;
};

}  // namespace ellipton
