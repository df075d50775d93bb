#include "support/sp175_sources.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace ellipton::testing {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

const refsets::ReferenceSet& sp175Sources() {
    static const refsets::ReferenceSet ref =
        refsets::ReadSolubleSet(std::string(ELLIPTON_SOURCE_DIR) + "/data/sources");
    return ref;
}

}  // namespace ellipton::testing
