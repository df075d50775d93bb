// Spectra and menus with a scripted window side, loading files as File > Open does.
#pragma once

#include <string>

#include "support/fake_ui.h"
#include "support/fakes.h"
#include "workbench/mainwindow/file_menu.h"

namespace ellipton::testing {

inline std::string Fixture(const std::string& name) {
    return std::string(ELLIPTON_FIXTURES_DIR) + "/spectra/" + name;
}

struct Loader {
    TempDir dir;
    SpectrumSet spectra;
    MenuState menus;
    FakeUi ui;
    ScriptedUnitDialog unitDialog;

    // Loads into the next slot; true when the load succeeded.
    bool load(const std::string& path) {
        return OpenSpectrumFile(spectra, menus, spectra.count() + 1, path, ui, unitDialog);
    }
    // The spectrum loaded last.
    const Spectrum& last() const { return spectra.analysed(); }
    // Copies a fixture into the temporary folder with other line ends.
    std::string withLineEnds(const std::string& fixture, const std::string& eol) {
        std::string text = ReadFile(Fixture(fixture));
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                out += eol;
                ++i;
            } else {
                out += text[i];
            }
        }
        return dir.write(fixture, out);
    }
};

}  // namespace ellipton::testing
