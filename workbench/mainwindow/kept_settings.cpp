#include "workbench/mainwindow/kept_settings.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>

#include "workbench/state/errors.h"
#include "workbench/state/helpers.h"

namespace ellipton {

namespace {

// --- Values as text, and back when they are valid ------------------------------

std::optional<long> WholeNumber(const std::string& text, long lo, long hi) {
    long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || stop != end || value < lo || value > hi) return std::nullopt;
    return value;
}

std::optional<std::int16_t> Int16(const std::string& text, long lo = -32768, long hi = 32767) {
    const auto v = WholeNumber(text, lo, hi);
    return v ? std::optional<std::int16_t>(static_cast<std::int16_t>(*v)) : std::nullopt;
}

std::string ColourText(Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

std::optional<Color> ColourOf(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data() + 1, end, value, 16);
    if (ec != std::errc() || stop != end) return std::nullopt;
    return Rgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

std::string BoolText(bool b) {
    return b ? "true" : "false";
}

std::optional<bool> BoolOf(const std::string& text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::string SizeText(double size) {
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, size);
    return std::string(text, ec == std::errc() ? end : text);
}

// Font sizes the font dialogs offer, and a little room around them.
std::optional<double> FontSizeOf(const std::string& text) {
    double size = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, size);
    if (ec != std::errc() || stop != end || !(size >= 1 && size <= 200)) return std::nullopt;
    return size;
}

// A family name is one line of printable text.
std::optional<std::string> FamilyOf(const std::string& text) {
    if (text.empty() || text.size() > 200) return std::nullopt;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return std::nullopt;
    return text;
}

std::string ThemeText(PlotTheme theme) {
    return theme == PlotTheme::Light ? "light" : "dark";
}

std::optional<PlotTheme> ThemeOf(const std::string& text) {
    for (PlotTheme theme : PlotThemes)
        if (text == ThemeText(theme)) return theme;
    return std::nullopt;
}

std::string OrientationText(PageOrientation orientation) {
    return orientation == PageOrientation::Landscape ? "landscape" : "portrait";
}

std::optional<PageOrientation> OrientationOf(const std::string& text) {
    for (PageOrientation o : {PageOrientation::Portrait, PageOrientation::Landscape})
        if (text == OrientationText(o)) return o;
    return std::nullopt;
}

std::optional<std::string> AnyText(const std::string& text) {
    return text;
}

// The chosen proteins as their numbers, "1 2 5"; none chosen is "".
std::string ProteinsText(const std::array<bool, 33>& chosen) {
    std::string text;
    for (std::size_t i = 0; i < chosen.size(); ++i)
        if (chosen[i]) text += (text.empty() ? "" : " ") + std::to_string(i + 1);
    return text;
}

std::optional<std::array<bool, 33>> ProteinsOf(const std::string& text) {
    std::array<bool, 33> chosen{};
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        const std::size_t end = blank == std::string::npos ? text.size() : blank;
        const auto number = WholeNumber(text.substr(at, end - at), 1, 33);
        if (!number) return std::nullopt;
        chosen[static_cast<std::size_t>(*number - 1)] = true;
        at = end + 1;
    }
    return chosen;
}

std::optional<refsets::SetChoice> ReferenceSetOf(const std::string& text) {
    try {
        return refsets::ParseChoice(text);
    } catch (const InvalidValue&) {
        return std::nullopt;
    }
}

// --- One table of the settings: key, writer, reader ---------------------------

// Reads the map's text for a key into a setting when it is valid there.
class Reader {
  public:
    explicit Reader(const SettingsMap& map) : map_(map) {}
    template <class T, class Parse>
    void read(const std::string& key, T& setting, Parse parse) const {
        const auto it = map_.find(key);
        if (it == map_.end()) return;
        if (const auto value = parse(it->second)) setting = static_cast<T>(*value);
    }

  private:
    const SettingsMap& map_;
};

void WriteFont(SettingsMap& map, const std::string& key, const FontSpec& font) {
    map[key + "/family"] = font.name;
    map[key + "/size"] = SizeText(font.size);
    map[key + "/bold"] = BoolText(font.bold);
    map[key + "/italic"] = BoolText(font.italic);
}

void ReadFont(const Reader& in, const std::string& key, FontSpec& font) {
    in.read(key + "/family", font.name, FamilyOf);
    in.read(key + "/size", font.size, FontSizeOf);
    in.read(key + "/bold", font.bold, BoolOf);
    in.read(key + "/italic", font.italic, BoolOf);
}

std::string CurveKey(std::size_t slot) {
    return "curves/colour" + std::to_string(slot + 1);
}

std::string RecentKey(std::size_t i) {
    return "files/recent" + std::to_string(i + 1);
}

}  // namespace

SettingsMap ToSettingsMap(const KeptSettings& s) {
    SettingsMap map;
    map["plot/theme"] = ThemeText(s.look.theme);
    map["plot/backColor"] = ColourText(s.look.backColor);
    map["plot/foreColor"] = ColourText(s.look.foreColor);
    map["plot/lineWidth"] = std::to_string(s.look.lineWidth);
    WriteFont(map, "plot/screenFont", s.look.screenFont);
    WriteFont(map, "plot/printerFont", s.look.printerFont);
    map["print/orientation"] = OrientationText(s.look.pageOrientation);
    map["print/credit"] = BoolText(s.look.printCredit);
    for (std::size_t i = 0; i < s.curveColours.size(); ++i)
        map[CurveKey(i)] = ColourText(s.curveColours[i]);
    const MethodSettings& m = s.methods;
    map["methods/tornal2/iterations"] = std::to_string(m.tornal2.iterations);
    map["methods/tornal2/tolerance"] = std::to_string(m.tornal2.tolerance);
    map["methods/tornal2/model"] = std::to_string(m.tornal2.model);
    map["methods/varselec/proteins"] = ProteinsText(m.varselecProteins);
    map["methods/varselec/totalMin"] = std::to_string(m.varselecCriterion.totalMin);
    map["methods/varselec/totalMax"] = std::to_string(m.varselecCriterion.totalMax);
    map["methods/helix/residueCount"] = std::to_string(m.residueCount);
    map["methods/referenceSet"] = refsets::ChoiceText(m.referenceSet);
    map["files/lastFolder"] = s.lastFolder;
    const std::size_t first =
        s.recentFiles.size() > MaxKeptRecentFiles ? s.recentFiles.size() - MaxKeptRecentFiles : 0;
    for (std::size_t i = first; i < s.recentFiles.size(); ++i)
        map[RecentKey(i - first)] = s.recentFiles[i];
    map["window/geometry"] = s.windowGeometry;
    return map;
}

KeptSettings FromSettingsMap(const SettingsMap& map) {
    KeptSettings s;
    const Reader in(map);
    in.read("plot/theme", s.look.theme, ThemeOf);
    in.read("plot/backColor", s.look.backColor, ColourOf);
    in.read("plot/foreColor", s.look.foreColor, ColourOf);
    in.read("plot/lineWidth", s.look.lineWidth,
            [](const std::string& t) { return WholeNumber(t, 1, 4); });
    ReadFont(in, "plot/screenFont", s.look.screenFont);
    ReadFont(in, "plot/printerFont", s.look.printerFont);
    in.read("print/orientation", s.look.pageOrientation, OrientationOf);
    in.read("print/credit", s.look.printCredit, BoolOf);
    for (std::size_t i = 0; i < s.curveColours.size(); ++i)
        in.read(CurveKey(i), s.curveColours[i], ColourOf);

    MethodSettings& m = s.methods;
    in.read("methods/tornal2/iterations", m.tornal2.iterations,
            [](const std::string& t) { return Int16(t, 1); });
    in.read("methods/tornal2/tolerance", m.tornal2.tolerance, [](const std::string& t) {
        return Int16(t, Tornal2SettingsForm::ScrollMin, Tornal2SettingsForm::ScrollMax);
    });
    in.read("methods/tornal2/model", m.tornal2.model, [](const std::string& t) {
        const auto model = Int16(t);
        return model && Tornal2SettingsForm::isAvailable(*model) ? model : std::nullopt;
    });
    in.read("methods/varselec/proteins", m.varselecProteins, ProteinsOf);
    // The bounds belong together: a pair the analysis could never select from is dropped whole.
    VarselecCriterion criterion;
    in.read("methods/varselec/totalMin", criterion.totalMin,
            [](const std::string& t) { return Int16(t, 0); });
    in.read("methods/varselec/totalMax", criterion.totalMax,
            [](const std::string& t) { return Int16(t, 0); });
    if (criterion.totalMax == 0 || criterion.totalMin <= criterion.totalMax)
        m.varselecCriterion = criterion;
    in.read("methods/helix/residueCount", m.residueCount,
            [](const std::string& t) { return Int16(t); });
    in.read("methods/referenceSet", m.referenceSet, ReferenceSetOf);

    in.read("files/lastFolder", s.lastFolder, AnyText);
    for (std::size_t i = 0; i < MaxKeptRecentFiles; ++i) {
        std::string path;
        in.read(RecentKey(i), path, AnyText);
        if (!path.empty()) s.recentFiles.push_back(path);
    }
    in.read("window/geometry", s.windowGeometry, AnyText);
    return s;
}

KeptSettings CurrentSettings(const SpectrumSet& spectra, const AnalysisChoices& choices,
                             const MenuState& menus, const PlotAppearance& look) {
    KeptSettings s;
    s.look = look;
    for (int slot = 1; slot <= SpectrumSet::Capacity; ++slot)
        s.curveColours[static_cast<std::size_t>(slot - 1)] = spectra.colour(slot);
    MethodSettings& m = s.methods;
    m.tornal2 = choices.tornal2;
    for (std::size_t i = 0; i < m.varselecProteins.size(); ++i)
        m.varselecProteins[i] = choices.varselec.ProteinSelected(static_cast<long>(i)) == 1;
    m.varselecCriterion = {choices.varselec.TotalMin, choices.varselec.TotalMax};
    m.residueCount = choices.residueCount;
    s.recentFiles = menus.recentFiles;
    return s;
}

void ApplySettings(const KeptSettings& s, SpectrumSet& spectra, AnalysisChoices& choices,
                   MenuState& menus, PlotAppearance& look) {
    look = s.look;
    for (int slot = 1; slot <= SpectrumSet::Capacity; ++slot)
        spectra.setColour(slot, s.curveColours[static_cast<std::size_t>(slot - 1)]);
    const MethodSettings& m = s.methods;
    choices.tornal2.iterations = m.tornal2.iterations;
    choices.tornal2.tolerance = m.tornal2.tolerance;
    choices.tornal2.model = m.tornal2.model;
    for (std::size_t i = 0; i < m.varselecProteins.size(); ++i)
        choices.varselec.ProteinSelected(static_cast<long>(i)) = m.varselecProteins[i] ? 1 : 0;
    choices.varselec.TotalMin = m.varselecCriterion.totalMin;
    choices.varselec.TotalMax = m.varselecCriterion.totalMax;
    choices.residueCount = m.residueCount;
    for (const std::string& path : s.recentFiles) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) AddRecentFile(menus, path);
    }
}

}  // namespace ellipton
