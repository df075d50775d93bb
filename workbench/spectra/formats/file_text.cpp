#include "workbench/spectra/formats/file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ellipton {

namespace {

std::string MegabytesText(std::uintmax_t bytes) {
    return std::to_string(bytes / 1'000'000) + " MB";
}

// Closes the descriptor however the reading ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Utf16ToUtf8(std::string_view bytes, bool littleEndian) {
    std::string out;
    out.reserve(bytes.size() / 2);
    const auto unit = [&](std::size_t i) {
        const auto lo = static_cast<unsigned char>(bytes[littleEndian ? i : i + 1]);
        const auto hi = static_cast<unsigned char>(bytes[littleEndian ? i + 1 : i]);
        return static_cast<char32_t>(hi << 8 | lo);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;  // a lone half of a pair
        AppendUtf8(out, c);
    }
    return out;
}

// UTF-16 without a byte-order mark: text in the Latin range has a zero in
// every other byte. 0 for no, 1 for little-endian, 2 for big-endian.
int Utf16WithoutMark(std::string_view bytes) {
    const std::size_t n = std::min<std::size_t>(bytes.size(), 256) & ~std::size_t{1};
    if (n < 4) return 0;
    std::size_t zeroEven = 0, zeroOdd = 0;
    for (std::size_t i = 0; i < n; i += 2) {
        zeroEven += bytes[i] == '\0';
        zeroOdd += bytes[i + 1] == '\0';
    }
    const std::size_t pairs = n / 2;
    if (zeroOdd == pairs && zeroEven == 0) return 1;
    if (zeroEven == pairs && zeroOdd == 0) return 2;
    return 0;
}

}  // namespace

std::string ReadSpectrumFileBytes(const std::string& path) {
    // O_NONBLOCK: opening a pipe without a writer must not wait for one.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0)
        throw FileNotReadable(std::string("cannot be opened: ") + std::strerror(errno));
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) throw FileNotReadable("cannot be read");
    if (S_ISDIR(st.st_mode)) throw FormatError("is a folder, not a file");
    if (!S_ISREG(st.st_mode))
        throw FormatError("is not a regular file (a pipe or a device): only files are read");
    const auto size = static_cast<std::uintmax_t>(st.st_size);
    if (size > MaxSpectrumFileBytes)
        throw FormatError("is " + MegabytesText(size) + " long: no spectrum file is larger than " +
                          MegabytesText(MaxSpectrumFileBytes));
    std::string bytes(static_cast<std::size_t>(size), '\0');
    std::size_t got = 0;
    // A file that grows while it is read is read up to the limit, no further.
    while (true) {
        if (got == bytes.size()) {
            if (bytes.size() > MaxSpectrumFileBytes)
                throw FormatError("grew past " + MegabytesText(MaxSpectrumFileBytes) +
                                  " while it was read: no spectrum file is larger");
            bytes.resize(bytes.size() + 65536);
        }
        const ssize_t n = ::read(file.fd, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileNotReadable(std::string("cannot be read: ") + std::strerror(errno));
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

std::string DecodedText(std::string bytes) {
    const std::string_view b = bytes;
    if (b.starts_with(std::string_view("\xFF\xFE\x00\x00", 4)) ||
        b.starts_with(std::string_view("\x00\x00\xFE\xFF", 4)))
        throw FormatError("is UTF-32 text: save it as UTF-8");
    if (b.starts_with("\xEF\xBB\xBF")) return bytes.substr(3);
    if (b.starts_with("\xFF\xFE")) return Utf16ToUtf8(b.substr(2), true);
    if (b.starts_with("\xFE\xFF")) return Utf16ToUtf8(b.substr(2), false);
    if (const int order = Utf16WithoutMark(b)) return Utf16ToUtf8(b, order == 1);
    return bytes;
}

void RequireText(std::string_view text) {
    if (text.find('\0') != std::string_view::npos)
        throw FormatError("holds binary data, not text: export the spectrum as text");
}

}  // namespace ellipton
