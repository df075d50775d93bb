// A spectrum file's bytes and the text the readers take from them: only a
// regular file of a size a spectrum can have is read (a pipe or a device never
// makes a reader wait or fill the memory), and UTF-16 text and byte-order marks
// become plain UTF-8.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "workbench/spectra/formats/format_error.h"

namespace ellipton {

// No spectrum file comes near this size; a larger one is refused unread.
inline constexpr std::uintmax_t MaxSpectrumFileBytes = 50'000'000;

// The file does not exist or cannot be opened (as opposed to a file that is
// there but no spectrum).
class FileNotReadable : public FormatError {
  public:
    using FormatError::FormatError;
};

// The bytes of the file at path. FileNotReadable when it cannot be opened;
// FormatError when it is no regular file (a folder, a pipe, a device) or
// larger than MaxSpectrumFileBytes.
std::string ReadSpectrumFileBytes(const std::string& path);

// The text of a file's bytes: a UTF-8 byte-order mark removed, UTF-16 (with a
// byte-order mark, or without one where every other byte of the start is zero)
// converted to UTF-8; other bytes are left as they are. FormatError for UTF-32,
// which no instrument writes.
std::string DecodedText(std::string bytes);

// A FormatError when the text holds a zero byte: binary data, no text export.
void RequireText(std::string_view text);

}  // namespace ellipton
