// Loading a spectrum file into a slot. A load changes nothing until the file has
// been read whole, so a refused file leaves every loaded spectrum as it was.
#include "workbench/spectra/load_spectrum.h"

#include <algorithm>
#include <filesystem>

#include "workbench/state/errors.h"
#include "workbench/state/helpers.h"
#include "workbench/state/number_text.h"
#include "workbench/state/text_reader.h"

namespace ellipton {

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
    // No spectrum file comes near this size: a larger one is refused before it
    // is read into memory.
    constexpr std::uintmax_t MaxFileBytes = 16u << 20;
    std::error_code sizeError;
    const std::uintmax_t bytes = std::filesystem::file_size(path, sizeError);
    if (!sizeError && bytes > MaxFileBytes)
        return LoadError{{{"Too much data", MsgIcon::Critical}}};
    ReadContext ctx{unitDialog, 0, TextAfterLast(path, "/")};
    try {
        std::string content;
        if (HasSpectrumExtension(path)) {
            content = ReadWholeFile(path);
        } else {
            // Other names are read for their content; one that cannot be read is
            // refused as before, when only the four extensions were known.
            try {
                content = ReadWholeFile(path);
            } catch (const FileNotFound&) {
                return unrecognized;
            }
        }
        const SpectrumFormat* format = RecognizeFormat(path, content);
        if (format == nullptr) return unrecognized;
        LoadResult result = format->read(content, ctx);
        if (auto* spectrum = std::get_if<Spectrum>(&result)) spectrum->sourcePath = path;
        if (auto* series = std::get_if<SpectrumSeries>(&result))
            for (Spectrum& sp : series->spectra) sp.sourcePath = path;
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
                               UnitDialogView& unitDialog) {
    LoadResult result = ReadSpectrumFile(path, unitDialog);
    LoadedSpectra loaded;
    if (auto* error = std::get_if<LoadError>(&result)) {
        loaded.messages = std::move(error->messages);
        spectra.setCount(s - 1);
        return loaded;
    }
    if (auto* series = std::get_if<SpectrumSeries>(&result)) {
        const int total = static_cast<int>(series->spectra.size());
        loaded.count = std::min(total, SpectrumSet::Capacity - s + 1);
        for (int k = 0; k < loaded.count; ++k) {
            Spectrum& sp = series->spectra[static_cast<std::size_t>(k)];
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
    return "Loaded " + std::to_string(loaded) + " of the " + std::to_string(total) +
           " spectra of " + fileName + " into " + slots + ": the set holds " +
           std::to_string(SpectrumSet::Capacity) + " spectra.";
}

}  // namespace ellipton
