// Sequential reading of a text file held in memory, by lines and by free-format
// fields, with the workbench's reading conventions:
// - a line ends at CR, CR LF or LF, which is consumed;
// - a text field skips leading blanks and ends at the next comma or line end (a
//   field that begins with a double quote ends at the closing quote, quotes
//   removed); trailing blanks are dropped;
// - a number field skips leading blanks and line ends and ends at the next blank,
//   comma or line end;
// - the delimiter is consumed, and a line end that follows the last field of a
//   line (after blanks) is consumed with it;
// - reading past the end is UnexpectedEnd.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace ellipton {

class TextReader {
  public:
    // Reads its own copy of text.
    explicit TextReader(std::string text)
        : owned_(std::make_shared<const std::string>(std::move(text))), text_(*owned_) {}
    // Reads text where it is, without a copy: the caller keeps it alive meanwhile.
    static TextReader over(std::string_view text) { return TextReader(InPlace{}, text); }

    bool eof() const { return pos_ >= text_.size(); }
    // The line (1-based) on which the last line or field read began, for messages
    // that name where a file went wrong.
    int lastLine() const { return lastLine_; }
    // Nothing but blanks and line ends is left: no further field can be read.
    bool onlyBlanksLeft() const;
    std::string readLine();
    std::string readTextField();
    std::string readNumberField();
    double readNumber();         // numeric value of a number field
    std::int16_t readInteger();  // ... rounded half to even into 16 bits (ValueOutOfRange beyond)

  private:
    struct InPlace {};
    TextReader(InPlace, std::string_view text) : text_(text) {}
    bool atLineEnd() const {
        return pos_ < text_.size() && (text_[pos_] == '\r' || text_[pos_] == '\n');
    }
    void consumeLineEnd();
    void skipBlanks();
    void consumeDelimiter();

    // Shared so that a copied or moved reader still reads the same bytes.
    std::shared_ptr<const std::string> owned_;
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;  // the line at pos_
    int lastLine_ = 0;
};

// The whole content of a file, or FileNotFound when it cannot be opened.
std::string ReadWholeFile(const std::string& path);

}  // namespace ellipton
