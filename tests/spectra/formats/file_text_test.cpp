// What a reader is given to read: only regular files of a size a spectrum can
// have, and their text as UTF-8 whatever the encoding they were saved in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "workbench/spectra/formats/file_text.h"

namespace ellipton {
namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path =
        fs::temp_directory_path() / ("ellipton-file-text-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};

std::string Refusal(const std::string& path) {
    try {
        ReadSpectrumFileBytes(path);
    } catch (const FormatError& e) {
        return e.what();
    }
    return "read";
}

TEST(ReadSpectrumFileBytes, RefusesAtOnceWhatIsNoSpectrumFile) {
    Folder folder;
    const fs::path pipe = folder.path / "pipe.csv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // A file far larger than any spectrum, sparse: refused by its size, unread.
    const fs::path huge = folder.path / "huge.csv";
    std::ofstream(huge).put('1');
    fs::resize_file(huge, MaxSpectrumFileBytes + 1);

    const std::pair<std::string, const char*> cases[] = {
        {pipe.string(), "not a regular file"},  // no writer: must not wait for one
        {"/dev/zero", "not a regular file"},    // endless: must not fill the memory
        {folder.path.string(), "is a folder"},
        {huge.string(), "no spectrum file is larger than 50 MB"},
        {(folder.path / "missing.csv").string(), "cannot be opened"},
    };
    for (const auto& [path, words] : cases)
        EXPECT_NE(Refusal(path).find(words), std::string::npos) << path << ": " << Refusal(path);
    EXPECT_THROW(ReadSpectrumFileBytes((folder.path / "missing.csv").string()), FileNotReadable);
}

TEST(ReadSpectrumFileBytes, ReadsARegularFileWhole) {
    Folder folder;
    const fs::path file = folder.path / "x.csv";
    const std::string bytes("190,1\r\n\xEF\xBB\xBF\0", 11);
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(ReadSpectrumFileBytes(file.string()), bytes);
}

}  // namespace
}  // namespace ellipton
