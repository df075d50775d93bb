// Line and free-format field reading of text files.
#include "workbench/state/text_reader.h"

#include <sys/stat.h>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "workbench/state/errors.h"
#include "workbench/state/number_text.h"

namespace ellipton {

void TextReader::consumeLineEnd() {
    if (!atLineEnd()) return;
    if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
}

void TextReader::skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
}

void TextReader::consumeDelimiter() {
    skipBlanks();
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == ',')
        ++pos_;
    else if (atLineEnd())
        consumeLineEnd();
}

bool TextReader::onlyBlanksLeft() const {
    for (std::size_t i = pos_; i < text_.size(); ++i) {
        const char c = text_[i];
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    }
    return true;
}

std::string TextReader::readLine() {
    if (eof()) throw UnexpectedEnd();
    lastLine_ = line_;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && !atLineEnd()) ++pos_;
    std::string line(text_.substr(start, pos_ - start));
    consumeLineEnd();
    return line;
}

std::string TextReader::readTextField() {
    skipBlanks();
    if (eof()) throw UnexpectedEnd();
    lastLine_ = line_;
    std::string field;
    if (text_[pos_] == '"') {
        ++pos_;
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '"') ++pos_;
        field = text_.substr(start, pos_ - start);
        // A quoted field may hold line ends.
        for (std::size_t i = start; i < pos_; ++i)
            if (text_[i] == '\n' || (text_[i] == '\r' && (i + 1 == pos_ || text_[i + 1] != '\n')))
                ++line_;
        if (pos_ < text_.size()) ++pos_;  // closing quote
        // Anything between the closing quote and the delimiter is not part of the field.
        while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd()) ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != ',' && !atLineEnd()) ++pos_;
        field = text_.substr(start, pos_ - start);
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
    }
    consumeDelimiter();
    return field;
}

std::string TextReader::readNumberField() {
    for (skipBlanks(); atLineEnd(); skipBlanks()) consumeLineEnd();
    if (eof()) throw UnexpectedEnd();
    lastLine_ = line_;
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != ' ' && text_[pos_] != '\t' && text_[pos_] != ',' &&
           !atLineEnd())
        ++pos_;
    std::string field(text_.substr(start, pos_ - start));
    consumeDelimiter();
    return field;
}

double TextReader::readNumber() {
    return NumericValue(readNumberField());
}

std::int16_t TextReader::readInteger() {
    return ToInt16(readNumber());
}

std::string ReadWholeFile(const std::string& path) {
    struct stat st {};
    if (path.empty() || stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        throw FileNotFound(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw FileNotFound(path);
    // Straight into the string that is returned: no second copy of the bytes.
    std::string content(static_cast<std::size_t>(st.st_size), '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    // A file that grew since it was measured is read to its end.
    if (in) content.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return content;
}

}  // namespace ellipton
