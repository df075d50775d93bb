// File > Export figure: the figure file's name and format (PNG, SVG or PDF).
// The figure itself is drawn by workbench/figure.
#pragma once

#include <optional>
#include <string>

namespace ellipton {

enum class FigureFormat { Png, Svg, Pdf };

inline constexpr const char* FigureTitle = "Export figure";
inline constexpr const char* FigureFilter =
    "PNG image (*.png)|*.png|SVG drawing (*.svg)|*.svg|PDF document (*.pdf)|*.pdf";

// The format a file name asks for by its extension (any case); nothing for
// another extension.
std::optional<FigureFormat> FigureFormatOf(const std::string& path);
// The spectrum file's path with the format's extension, as the dialog proposes.
std::string ProposedFigureName(const std::string& spectrumPath, FigureFormat format);
// Adds the extension of the filter chosen (1-based in FigureFilter) to a name
// that has none of the three.
std::string WithFigureExtension(const std::string& path, int filterIndex);

}  // namespace ellipton
