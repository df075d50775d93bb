#include "workbench/spectra/formats/instrument_formats.h"

#include <array>
#include <cmath>

#include "workbench/spectra/formats/file_text.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/format_readers.h"

namespace ellipton {

namespace {

constexpr std::array<InstrumentFormat, 7> kFormats = {{
    {"Jasco text export", "Jasco text export (*.txt)|*.txt;*.TXT", &LooksLikeJascoText,
     &ReadJascoText},
    {"Chirascan ProDataCSV", "Chirascan ProDataCSV (*.csv)|*.csv;*.CSV", &LooksLikeChirascanCsv,
     &ReadChirascanCsv},
    {"Aviv data file", "Aviv data file (*.dat)|*.dat;*.DAT", &LooksLikeAvivDat, &ReadAvivDat},
    {"PCDDB entry", "PCDDB entry (*.pcd)|*.pcd;*.PCD", &LooksLikePcddbEntry, &ReadPcddbEntry},
    {"PCDDB generic file", "PCDDB generic file (*.gen)|*.gen;*.GEN", &LooksLikePcddbGeneric,
     &ReadPcddbGeneric},
    {"Beamline table",
     "Beamline table (*.txt *.dat *.d *.d0?)|*.txt;*.dat;*.d;*.d0?;*.TXT;*.DAT;*.D;*.D0?",
     &LooksLikeBeamlineTable, &ReadBeamlineTable},
    {"Plain table",
     "Plain table (*.csv *.tsv *.txt *.dat)|*.csv;*.tsv;*.txt;*.dat;*.CSV;*.TSV;*.TXT;*.DAT",
     &LooksLikePlainTable, &ReadPlainTable},
}};

}  // namespace

std::span<const InstrumentFormat> InstrumentFormats() {
    return kFormats;
}

const InstrumentFormat* RecogniseInstrumentFormat(std::string_view text) {
    for (const InstrumentFormat& f : kFormats)
        if (f.probe(text)) return &f;
    return nullptr;
}

InstrumentFile ReadInstrumentFile(std::string_view bytes) {
    const std::string text = DecodedText(std::string(bytes));
    RequireText(text);
    InstrumentFile file;
    file.format = RecogniseInstrumentFormat(text);
    if (!file.format) throw FormatError("the file is in none of the formats Ellipton reads");
    const ParsedSpectra parsed = file.format->read(text);
    file.spectra = SpectraOnGrid(parsed);
    file.unit = parsed.unit;
    file.sample = parsed.sample;
    return file;
}

std::vector<double> ToMeanResidueEllipticity(const GridSpectrum& spectrum, CdUnit unit,
                                             const SampleValues& sample) {
    const double factor = MreFactor(unit, sample);
    std::vector<double> mre(spectrum.values);
    for (std::size_t i = 0; i < mre.size(); ++i) {
        mre[i] *= factor;
        if (!std::isfinite(mre[i]))
            throw FormatError("the value at " +
                              std::to_string(spectrum.firstNm + static_cast<int>(i)) +
                              " nm is too large to convert to mean residue ellipticity");
    }
    return mre;
}

}  // namespace ellipton
