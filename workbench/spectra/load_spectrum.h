// Loading a spectrum file: recognising its format, reading it, and putting the
// spectrum into a slot of the set.
#pragma once

#include <string>

#include "workbench/spectra/series_choice.h"
#include "workbench/spectra/spectrum_formats.h"
#include "workbench/spectra/unit_dialog.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton {

// The documented "Error <number> in format" message of a file that could not be
// read, with its line when one line is at fault and the cause in words:
// "Error  5 in format at line 160: a data value, not \"abc\"". The number
// stands for the kind of fault (53 no file, 62 the file ends early, 9 too many
// values, 5 an invalid value, 6 a value out of range, 11 a divisor of 0).
int FormatErrorNumber(const WorkbenchError& e);
std::string FormatErrorMessage(const WorkbenchError& e);

// Reads the spectrum file at path. A read error becomes the load error the user
// sees: "Too much data" when the file holds more than 1000 points, then
// "Error <number> in format". A file that is no regular file or is larger than
// any spectrum file, and a spectrum whose conversion overflows, are refused as
// "<file>: <reason>".
LoadResult ReadSpectrumFile(const std::string& path, UnitDialogView& unitDialog);

// What a load put into the set, and what the user is to be told.
struct LoadedSpectra {
    int count = 0;  // spectra stored from slot s on; 0 when the file was refused
    // Why the file was refused (nothing for a cancelled unit dialog or series
    // choice), or the notice of a series loaded.
    std::vector<UserMessage> messages;
};

// Loads path into slot s of the set. On success the spectrum is in slot s with
// its label, and the set counts s spectra and analyses it; on failure the set
// counts s - 1 spectra and nothing else has changed. A file holding a series
// shows its members in the series choice, which starts from evenly spaced
// members up to the free slots (without a view that choice is taken as it
// stands); the chosen ones fill slots s, s + 1, ..., each labelled with its
// series value, with a notice of how many of how many it loaded. A cancelled
// choice loads nothing.
LoadedSpectra LoadSpectrumFile(SpectrumSet& spectra, int s, const std::string& path,
                               UnitDialogView& unitDialog,
                               SeriesChoiceView* seriesChoice = nullptr);

// "Loaded the 3 spectra of melt.txt into slots 2 to 4." and, when the set has
// no room for all, "Loaded 2 of the 3 spectra of melt.txt into slots 14 to 15:
// the set holds 15 spectra."
std::string SeriesLoadedMessage(const std::string& fileName, int loaded, int total, int first);

}  // namespace ellipton
