#include "workbench/state/whole_file.h"

#include <filesystem>
#include <fstream>

#include "workbench/state/errors.h"

namespace ellipton {

void WriteWholeFile(const std::string& path, std::string_view text) {
    namespace fs = std::filesystem;
    const std::string partial = path + ".partial";
    std::error_code ec;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        out.close();
        if (!out) {
            fs::remove(partial, ec);  // it may not exist at all
            throw FileNotWritten(path);
        }
    }
    fs::rename(partial, path, ec);
    if (ec) {
        std::error_code ignored;  // the rename's failure is what the user is told
        fs::remove(partial, ignored);
        throw FileNotWritten(path);
    }
}

bool SameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    return !a.empty() && !b.empty() && fs::exists(a, ec) && fs::exists(b, ec) &&
           fs::equivalent(a, b, ec);
}

}  // namespace ellipton
