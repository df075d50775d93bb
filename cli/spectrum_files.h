// The spectra of a file as the commands read them: every format File > Open
// reads, by the workbench's own readers, with the command line's unit options
// answering the questions the workbench asks in its unit dialogs.
#pragma once

#include <string>
#include <vector>

#include "cli/conversion_options.h"
#include "cli/processing_options.h"
#include "workbench/state/spectrum.h"

namespace ellipton::cli {

// The file's spectra in mean residue ellipticity, one per nanometre; a series
// gives one per series point, each labelled with its value. A file that cannot
// be read throws FormatError with the reason, in the workbench's words.
//
// Instrument and table files: --unit and the sample options override what the
// file states. CD6 files not in mean residue ellipticity: --residue-molar (or
// --conc-mg-ml with --mrw) and --path-cm override the header's concentration
// and cell width, as a user would in the unit dialog, which the workbench opens
// on the header's values. JCD, RUBISDATA2 and ELP files are read in the unit
// they state.
std::vector<Spectrum> ReadSpectra(const std::string& path, const ConversionOptions& options);

// The one spectrum that the processing makes of the sample files (all of them
// are averaged: the caller passes one file unless --average), with its error
// band and log, converted with the files' statements and the options over
// them. Only instrument and table files are processed: they hold the scans in
// the instrument's unit. Throws FormatError or ProcessingError with the reason.
Spectrum ReadProcessedSpectrum(const std::vector<std::string>& samples,
                               const ConversionOptions& conversion,
                               const ProcessingOptions& processing);

}  // namespace ellipton::cli
