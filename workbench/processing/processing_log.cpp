#include "workbench/processing/processing_log.h"

#include <filesystem>

#include "workbench/spectra/formats/elp_writer.h"

namespace ellipton {

std::string ProcessingLogPath(const std::string& elpPath) {
    return std::filesystem::path(elpPath).replace_extension(".log").string();
}

std::string ProcessedElpTitle(const std::string& name, const std::string& logPath) {
    return ElpTitlePrefix + name + ", processed (log in " +
           std::filesystem::path(logPath).filename().string() + ")";
}

std::string ProcessingLogText(const std::vector<std::string>& log) {
    std::string text;
    for (const std::string& line : log) text += line + "\n";
    return text;
}

std::string ProcessingLogComments(const std::vector<std::string>& log, const std::string& mark,
                                  const std::string& prefix) {
    std::string text;
    for (const std::string& line : log) text += mark + " " + prefix + line + "\n";
    return text;
}

}  // namespace ellipton
