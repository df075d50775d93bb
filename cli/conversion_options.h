// The options that say how a file's signal becomes mean residue ellipticity:
// its unit and the sample values. Every command that reads spectra takes them
// (convert, and later analyze), and they override what the file says.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "workbench/spectra/formats/cd_unit.h"

namespace ellipton::cli {

struct ConversionOptions {
    std::optional<CdUnit> unit;
    SampleValues sample;
};

// A usage error: the message for stderr, and the exit status of the command.
class UsageError : public std::runtime_error {
  public:
    explicit UsageError(const std::string& message) : std::runtime_error(message) {}
};

// If args[i] is one of the conversion options, reads it and its value into
// options, advances i past them and returns true; false for any other argument.
bool TakeConversionOption(const std::vector<std::string>& args, std::size_t& i,
                          ConversionOptions& options);

// Refuses combinations that cannot be meant: a concentration in mg/mL without
// the mean residue weight (or the other way round), or both forms at once.
void CheckConversionOptions(const ConversionOptions& options);

// The lines of --help that document these options.
extern const char* const ConversionOptionsHelp;

// A FILE argument with a unit of its own: "FILE@mdeg" reads FILE in
// millidegrees whatever --unit says, so that files in different units go in
// one run. An argument that names an existing file is that file, @ and all;
// so is one whose text after the last @ names no unit.
struct FileArgument {
    std::string path;
    std::optional<CdUnit> unit;
};
FileArgument SplitFileArgument(const std::string& argument);
// The options for that file: its own unit over --unit.
ConversionOptions OptionsFor(const FileArgument& file, const ConversionOptions& options);

// The value of an option that takes one ("--out DIR"), advancing i.
std::string OptionValue(const std::vector<std::string>& args, std::size_t& i);

// The usual conventions for a command's arguments: "--" ends the options, so
// that every argument after it is a FILE even when it begins with "-"; before
// it, "-" alone is a FILE and anything else beginning with "-" an option.
inline constexpr const char* EndOfOptions = "--";
bool LooksLikeOption(const std::string& argument);

// Takes a FILE argument into files, or "--" (setting optionsEnded); false for
// an option, which the command reads itself.
bool TakeFileArgument(const std::string& argument, bool& optionsEnded,
                      std::vector<std::string>& files);

}  // namespace ellipton::cli
