// What File > Export figure asks and checks.
#include "workbench/plot/figure_export.h"

#include <algorithm>
#include <cctype>

namespace ellipton {

namespace {
constexpr const char* Extensions[] = {".png", ".svg", ".pdf"};

std::string LowerExtension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}
}  // namespace

std::optional<FigureFormat> FigureFormatOf(const std::string& path) {
    const std::string ext = LowerExtension(path);
    for (int i = 0; i < 3; ++i)
        if (ext == Extensions[i]) return static_cast<FigureFormat>(i);
    return std::nullopt;
}

std::string ProposedFigureName(const std::string& spectrumPath, FigureFormat format) {
    const std::string ext = LowerExtension(spectrumPath);
    const std::string base = spectrumPath.substr(0, spectrumPath.size() - ext.size());
    return (base.empty() ? std::string("figure") : base) + Extensions[static_cast<int>(format)];
}

std::string WithFigureExtension(const std::string& path, int filterIndex) {
    if (path.empty() || FigureFormatOf(path)) return path;
    const int i = std::clamp(filterIndex, 1, 3) - 1;
    return path + Extensions[i];
}

}  // namespace ellipton
