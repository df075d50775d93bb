#include "workbench/spectra/instrument_loading.h"

#include "workbench/spectra/formats/file_text.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/instrument_unit_dialog.h"
#include "workbench/spectra/unit_conversion.h"

namespace ellipton {

Spectrum InstrumentSpectrum(const GridSpectrum& grid, CdUnit unit, const SampleValues& sample) {
    Spectrum sp;
    sp.originalUnit = RecordedUnit(unit);
    sp.label = grid.label;
    sp.values = ToMeanResidueEllipticity(grid, unit, sample);
    sp.highVoltage = grid.highVoltage;
    if (sample.pathCm && sample.residueConcentration())
        sp.cell = SampleCell{*sample.pathCm, *sample.residueConcentration()};
    sp.step = 1;
    sp.firstWavelength = grid.firstNm;
    sp.lastWavelength = grid.lastNm();
    sp.perNanometre.values = sp.values;
    for (int nm = grid.firstNm; nm <= grid.lastNm(); ++nm)
        sp.perNanometre.wavelengths.push_back(nm);
    return sp;
}

LoadResult LoadInstrumentFile(const InstrumentFormat& format, std::string_view content,
                              ReadContext& ctx) {
    try {
        RequireText(content);
        const ParsedSpectra parsed = format.read(content);
        const std::vector<GridSpectrum> grids = SpectraOnGrid(parsed);
        ctx.pointCount = grids.front().lastNm() - grids.front().firstNm + 1;

        std::optional<CdUnit> unit = parsed.unit;
        SampleValues sample = parsed.sample;
        if (NeedsUnitQuestion(unit, sample)) {
            const auto choice =
                ctx.unitDialog.askInstrumentUnit(UnitQuestion{ctx.fileName, unit, sample});
            if (!choice) return LoadError{};  // cancelled: the user knows why
            unit = choice->unit;
            sample.overrideWith(choice->sample);
        }
        if (grids.size() == 1) return InstrumentSpectrum(grids.front(), *unit, sample);
        SpectrumSeries series;
        for (const GridSpectrum& g : grids)
            series.spectra.push_back(InstrumentSpectrum(g, *unit, sample));
        return series;
    } catch (const FormatError& e) {
        return LoadError{{{ctx.fileName + ": " + e.what(), MsgIcon::Critical}}};
    }
}

}  // namespace ellipton
