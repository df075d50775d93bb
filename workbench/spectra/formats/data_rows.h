// Blocks of numeric rows and the curves taken from their columns, shared by
// the format readers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/parsed_spectra.h"
#include "workbench/spectra/formats/table_text.h"

namespace ellipton {

struct RowBlock {
    std::vector<std::vector<double>> rows;
    std::vector<std::size_t> lineNumbers;  // 1-based, for messages
    std::size_t next = 0;                  // index of the first line after the block
};

// The rows of numbers from lines[start] on, up to the first blank line or line
// that is not a row of numbers; a line that starts with a number but is no row
// of numbers is a FormatError (a damaged row, not the end of the table). Rows are split at sep, or
// at the separator the first row shows.
RowBlock ReadRowBlock(const std::vector<std::string_view>& lines, std::size_t start,
                      std::optional<Separator> sep = std::nullopt);

// Column col (0 = wavelength) of every row as a curve against column 0. A row
// without that column is a FormatError naming its line.
Curve ColumnCurve(const RowBlock& block, std::size_t col, std::string label = {});

// Whether a column or channel name names the detector's high voltage ("HT [V]",
// "HV", "CD_Dynode", "3. HT."), read word by word so that "weight" is no "HT".
bool NamesHighVoltage(std::string_view name);

// The label of a series member from the file's words for its series quantity
// ("TEMPERATURE [C]", "Temperature 17 temperatures ... degrees Celsius",
// "Urea (M)") and the member's value: "25.08 °C" or "25.08 K" where the words
// state the unit, else the quantity's first word and the value ("Urea 0.5"),
// or the bare value.
std::string SeriesLabel(std::string_view quantity, double value);

// Whether a column or axis name names the wavelength ("Lambda", "nm", "WL").
bool NamesWavelength(std::string_view name);
// Whether it names a quantity a melt or a titration runs against: temperature,
// a denaturant (urea, GdmCl, guanidinium), time, concentration, volume, pH.
bool NamesOtherQuantity(std::string_view name);
// "the file is a thermal melt (CD against temperature), not a spectrum; ..."
// for a file whose x axis is quantity (empty: one wavelength throughout). It
// sends the user to the Unfolding window only with what that window reads.
std::string WhatTheFileIs(std::string_view quantity);

// The refusal of a file whose x axis is quantity: "<reason>: <WhatTheFileIs>".
NotASpectrumError NotASpectrum(std::string reason, std::string_view quantity);

}  // namespace ellipton
