// The spectrum file formats: one reader per format, each a function from the
// file's bytes to a spectrum or a load error, registered in one table with the
// rule that recognises its files and its filter in the Open dialog. The shared
// end of the instrument readers (conversion and resampling to one point per
// nanometre) is ResampleToSpectrum.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "workbench/platform/message_kinds.h"
#include "workbench/spectra/unit_dialog.h"
#include "workbench/state/errors.h"
#include "workbench/state/spectrum.h"

namespace ellipton {

// A message for the user, shown in the main window's message box.
struct UserMessage {
    std::string text;
    MsgIcon icon = MsgIcon::None;
    bool operator==(const UserMessage&) const = default;
};

// A load that ends without a spectrum, with what the user is told (nothing when
// the user cancelled the unit dialog).
struct LoadError {
    std::vector<UserMessage> messages;
};

// The spectra of a file that holds a series (a temperature or titration ramp),
// each labelled with its series value.
struct SpectrumSeries {
    std::vector<Spectrum> spectra;
};

using LoadResult = std::variant<Spectrum, SpectrumSeries, LoadError>;

// What a reader may ask of the user, and what it leaves for the error report:
// the file's point count as far as it has been read ("Too much data").
struct ReadContext {
    UnitDialogView& unitDialog;
    int pointCount = 0;
    std::string fileName;  // without its folder, for the messages that name the file
};

struct SpectrumFormat {
    const char* name;
    // The file name's extension after its last dot, any case; empty for the formats
    // recognised by their content alone, which are tried for any other name.
    const char* extension;
    const char* filter;  // "description (*.EXT)|*.EXT" for the Open dialog
    // Whether a file with that extension is of this format, from its content;
    // may throw UnexpectedEnd (an ASC file of fewer than two lines).
    bool (*probe)(std::string_view content);
    // Reads the file; a read error is thrown as a ParseError.
    LoadResult (*read)(std::string_view content, ReadContext& ctx);
};

// Every format, in the order in which they are tried.
std::span<const SpectrumFormat> SpectrumFormats();

// The Open dialog's filter: first one entry for every file Ellipton reads
// (the patterns of all formats), then each format's filter once in table order,
// then all files.
inline constexpr const char* AllSpectrumFilesFilter = "All spectrum files";
inline constexpr const char* AllFilesFilter = "All files (*)|*";
std::string OpenDialogFilter();

// Whether a file name has the extension of a known format.
bool HasSpectrumExtension(std::string_view fileName);

// The format of a file, by its extension and content; nullptr when none fits.
const SpectrumFormat* RecognizeFormat(std::string_view fileName, std::string_view content);

// What an instrument reader has read, before conversion and resampling.
struct RawSpectrum {
    std::vector<double> values;  // in the file's unit, at its step
    int firstWavelength = 0;
    double step = 0;
    SpectrumUnit unit = SpectrumUnit::Unknown;
    UnitParameters parameters;
    // The header counts intervals, and the spectrum keeps one value fewer than
    // the file gives (CD6, JCD).
    bool countsIntervals = false;
};

// Converts and resamples to one point per nanometre: grid point i takes the
// value nearest to its wavelength, and the grid ends at the last value given.
// A step of 0 is ZeroDivisor, more than 1000 points TooManyValues; an unknown unit is
// refused with "Unrecognized unity, please convert your data as ELP files".
LoadResult ResampleToSpectrum(const RawSpectrum& raw);

// The numeric value of the part of line from its first separator up to its last
// (0 when it holds one separator; InvalidValue when none).
double MiddleFieldValue(std::string_view line, std::string_view sep);

}  // namespace ellipton
