// The workbench's errors, one type per meaning. Each carries what the user needs:
// the file, the line, and the cause in words (what()). Readers and helpers throw
// them; the command that started the work catches them and reports once.
#pragma once

#include <stdexcept>
#include <string>

namespace ellipton {

class WorkbenchError : public std::runtime_error {
  public:
    explicit WorkbenchError(const std::string& cause) : std::runtime_error(cause) {}
};

// An error about one file, which the message names.
class FileError : public WorkbenchError {
  public:
    const std::string& path() const { return path_; }

  protected:
    FileError(std::string path, const std::string& unnamed, const std::string& named)
        : WorkbenchError(path.empty() ? unnamed : "the file " + path + " " + named),
          path_(std::move(path)) {}

  private:
    std::string path_;
};

// A file that does not exist or cannot be opened for reading.
class FileNotFound : public FileError {
  public:
    explicit FileNotFound(std::string path)
        : FileError(std::move(path), "no file was named", "does not exist or cannot be read") {}
};

// A file that cannot be written (a missing or read-only folder, a full disk).
class FileNotWritten : public FileError {
  public:
    explicit FileNotWritten(std::string path)
        : FileError(std::move(path), "a file could not be written", "could not be written") {}
};

// Text that cannot be read as what it should hold. The file and line are known
// where the text came from a file (line 0: no particular line). The kinds below
// say what went wrong; a caller that needs no more catches ParseError.
class ParseError : public WorkbenchError {
  public:
    ParseError(std::string what, std::string file = {}, int line = 0)
        : WorkbenchError(std::move(what)), file_(std::move(file)), line_(line) {}
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    // The same error placed at a line of a file (kept when already placed).
    void place(int line) {
        if (line_ == 0) line_ = line;
    }

  private:
    std::string file_;
    int line_;
};

// The text ends before what it should still hold.
class UnexpectedEnd : public ParseError {
  public:
    explicit UnexpectedEnd(std::string what = "the file ends before the data it announces",
                           int line = 0)
        : ParseError(std::move(what), {}, line) {}
};

// A value that is no number, or not one that may stand there.
class InvalidValue : public ParseError {
  public:
    explicit InvalidValue(std::string what, int line = 0) : ParseError(std::move(what), {}, line) {}
};

// A number too large (or too small) for what it counts or measures.
class ValueOutOfRange : public ParseError {
  public:
    explicit ValueOutOfRange(std::string what, int line = 0)
        : ParseError(std::move(what), {}, line) {}
};

// A divisor of 0 (a wavelength step, a cell width, a concentration).
class ZeroDivisor : public ParseError {
  public:
    explicit ZeroDivisor(std::string what, int line = 0) : ParseError(std::move(what), {}, line) {}
};

// More entries than a table holds.
class TooManyValues : public ParseError {
  public:
    explicit TooManyValues(std::string what, int line = 0)
        : ParseError(std::move(what), {}, line) {}
};

}  // namespace ellipton
