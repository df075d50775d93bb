// Loading a spectrum file into a slot. A load changes nothing until the file has
// been read whole, so a refused file leaves every loaded spectrum as it was.
#include "workbench/spectra/load_spectrum.h"

#include <algorithm>
#include <cmath>

#include "workbench/spectra/formats/file_text.h"
#include "workbench/spectra/formats/number_parse.h"
#include "workbench/state/errors.h"
#include "workbench/state/helpers.h"
#include "workbench/state/number_text.h"
#include "workbench/state/text_reader.h"

namespace ellipton {

namespace {

// The first wavelength at which a loaded spectrum holds no finite value: a
// conversion that overflowed (a value of 1e308 in a file) must not reach the
// plot or a program as "inf".
std::optional<double> FirstNonFinite(const Spectrum& sp) {
    for (int i = 0; i < sp.pointCount(); ++i)
        if (!std::isfinite(sp.values[static_cast<std::size_t>(i)])) return sp.wavelengthOf(i);
    for (int i = 0; i < sp.perNanometre.size(); ++i)
        if (!std::isfinite(sp.perNanometre.values[static_cast<std::size_t>(i)]))
            return sp.perNanometre.wavelengths[static_cast<std::size_t>(i)];
    return std::nullopt;
}

}  // namespace

int FormatErrorNumber(const WorkbenchError& e) {
    if (dynamic_cast<const FileNotFound*>(&e)) return 53;
    if (dynamic_cast<const UnexpectedEnd*>(&e)) return 62;
    if (dynamic_cast<const TooManyValues*>(&e)) return 9;
    if (dynamic_cast<const ValueOutOfRange*>(&e)) return 6;
    if (dynamic_cast<const ZeroDivisor*>(&e)) return 11;
    return 5;  // a value that cannot stand where it stands
}

std::string FormatErrorMessage(const WorkbenchError& e) {
    std::string text = "Error " + NumberText(FormatErrorNumber(e)) + " in format";
    const auto* parse = dynamic_cast<const ParseError*>(&e);
    if (parse && parse->line() > 0) text += " at line " + std::to_string(parse->line());
    return text + ": " + e.what();
}

LoadResult ReadSpectrumFile(const std::string& path, UnitDialogView& unitDialog) {
    const LoadError unrecognized{
        {{"Unrecognized unity, please convert your data as ELP files", MsgIcon::Critical}}};
    ReadContext ctx{unitDialog, 0, TextAfterLast(path, "/")};
    const auto refusal = [&](const std::string& reason) {
        return LoadError{{{ctx.fileName + ": " + reason, MsgIcon::Critical}}};
    };
    try {
        std::string content;
        try {
            content = DecodedText(ReadSpectrumFileBytes(path));
        } catch (const FileNotReadable&) {
            // As before the other formats were known: a name of the four
            // documented formats is error 53, any other name is not recognised.
            if (HasSpectrumExtension(path)) throw FileNotFound(path);
            return unrecognized;
        } catch (const FormatError& e) {
            return refusal(e.what());
        }
        const SpectrumFormat* format = RecognizeFormat(path, content);
        if (format == nullptr) return unrecognized;
        LoadResult result = format->read(content, ctx);
        std::vector<Spectrum*> spectra;
        if (auto* spectrum = std::get_if<Spectrum>(&result)) spectra.push_back(spectrum);
        if (auto* series = std::get_if<SpectrumSeries>(&result))
            for (Spectrum& sp : series->spectra) spectra.push_back(&sp);
        for (Spectrum* sp : spectra) {
            sp->sourcePath = path;
            if (const auto nm = FirstNonFinite(*sp))
                return refusal("the value at " + CompactNumber(*nm) +
                               " nm is too large to convert to mean residue ellipticity");
        }
        return result;
    } catch (const WorkbenchError& e) {
        LoadError error;
        if (ctx.pointCount > MaxPoints)
            error.messages.push_back({"Too much data", MsgIcon::Critical});
        error.messages.push_back({FormatErrorMessage(e), MsgIcon::Critical});
        return error;
    }
}

LoadedSpectra LoadSpectrumFile(SpectrumSet& spectra, int s, const std::string& path,
                               UnitDialogView& unitDialog, SeriesChoiceView* seriesChoice) {
    LoadResult result = ReadSpectrumFile(path, unitDialog);
    LoadedSpectra loaded;
    if (auto* error = std::get_if<LoadError>(&result)) {
        loaded.messages = std::move(error->messages);
        spectra.setCount(s - 1);
        return loaded;
    }
    if (auto* series = std::get_if<SpectrumSeries>(&result)) {
        const int total = static_cast<int>(series->spectra.size());
        const int freeSlots = SpectrumSet::Capacity - s + 1;
        std::vector<std::size_t> chosen;
        if (seriesChoice) {
            std::vector<std::string> labels;
            for (const Spectrum& sp : series->spectra) labels.push_back(sp.label);
            SeriesChoiceDialog form(TextAfterLast(path, "/"), std::move(labels), freeSlots);
            const auto answer = seriesChoice->ask(form);
            if (!answer) {  // cancelled: the user knows why nothing was loaded
                spectra.setCount(s - 1);
                return loaded;
            }
            chosen = *answer;
        } else {
            chosen =
                EvenlySpacedMembers(series->spectra.size(), static_cast<std::size_t>(freeSlots));
        }
        loaded.count = static_cast<int>(chosen.size());
        for (int k = 0; k < loaded.count; ++k) {
            const std::size_t member = chosen[static_cast<std::size_t>(k)];
            Spectrum& sp = series->spectra[member];
            sp.seriesValue = sp.label.empty() ? std::to_string(member + 1) : sp.label;
            sp.label = SlotLabel(s + k, path) + " " + sp.label;
            spectra.store(s + k, std::move(sp));
        }
        spectra.setCount(s + loaded.count - 1);
        loaded.messages.push_back(
            {SeriesLoadedMessage(TextAfterLast(path, "/"), loaded.count, total, s),
             MsgIcon::Information});
    } else {
        Spectrum& spectrum = std::get<Spectrum>(result);
        spectrum.label = SlotLabel(s, path);
        spectra.store(s, std::move(spectrum));
        spectra.setCount(s);
        loaded.count = 1;
    }
    return loaded;
}

std::string SeriesLoadedMessage(const std::string& fileName, int loaded, int total, int first) {
    const std::string slots = loaded == 1 ? "slot " + std::to_string(first)
                                          : "slots " + std::to_string(first) + " to " +
                                                std::to_string(first + loaded - 1);
    if (loaded == total)
        return "Loaded the " + std::to_string(total) + " spectra of " + fileName + " into " +
               slots + ".";
    const std::string some = "Loaded " + std::to_string(loaded) + " of the " +
                             std::to_string(total) + " spectra of " + fileName + " into " + slots;
    // The set's room is the reason only where the chosen ones fill it.
    if (first + loaded - 1 == SpectrumSet::Capacity)
        return some + ": the set holds " + std::to_string(SpectrumSet::Capacity) + " spectra.";
    return some + ".";
}

}  // namespace ellipton
