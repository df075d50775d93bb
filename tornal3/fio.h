// Fortran-style file units for tornal3_mod, on top of the libf2c I/O run time.
//
// Every file the program reads or writes goes through these calls, with the
// edit descriptors written as Fortran format strings:
//
//     fio::write(6, "(A,I4,F8.3)", " Label", n, x);
//
// libf2c does the work (units, records, Iw/Fw.d/Aw/nX, list-directed input,
// rewind, backspace, close). Every read asks it for the status of a failure
// (its err= and end= paths) instead of its own report and abort: an unreadable
// value or an unexpected end of a file becomes a Failure naming the file and
// its line, which the main program reports in one line before it removes the
// outputs of the run. A read that handles the end or the error itself asks
// for the status instead.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <span>
#include <string_view>

namespace tornal3::fio {

// A four-character name or label, as read and written with A4.
using Name = std::array<char, 4>;

Name name(std::string_view text);  // first four characters, blank-padded

// Who handles a failed read.
enum class OnFailure {
    Raise,    // the read throws Failure, naming the file, its line and the fault
    Return,   // the read returns the status
    EndOnly,  // an end of file is returned, any other failure is raised
};

// A file that cannot be read as the program needs it: "<file>, line <n>: <fault>"
// or "<file>: <fault>". Held in place: the program allocates nothing for it.
class Failure : public std::exception {
  public:
    explicit Failure(const char* text);
    const char* what() const noexcept override { return text_.data(); }

  private:
    std::array<char, 320> text_{};
};

// The failure of a read on unit with the run time's status (end of file < 0,
// error > 0), with the file and the line it reached.
[[noreturn]] void raise(int unit, int status);

// Read status, as the run time gives it.
inline constexpr int Ok = 0;
inline bool atEnd(int status) {
    return status < 0;
}

// Has the run time flush and close every unit when the program ends (exit()
// or return from main), as a Fortran main program does.
void closeUnitsAtExit();

void open(int unit, std::string_view file);  // no status: created if missing
// For a file the program only reads: a missing file is a Failure (never
// created); CR LF and lone CR line ends are read as LF, as in the text files of
// the workbench, and a last line without its line end is read as it is.
void openText(int unit, std::string_view file);
// For a file the run writes: it is written under a temporary name and appears
// under its own only when the run commits its outputs, so a run that fails or
// is killed never leaves a half-written file. A file opened again in the same
// run continues under the temporary name.
void openOutput(int unit, std::string_view file);
// Puts every output of the run in place (after its units are closed); a Failure
// naming the file when one cannot be.
void commitOutputs();
// Removes every output of the run (after its units are closed).
void discardOutputs();
// Whether the file is empty or holds only blanks and line ends.
bool blankFile(std::string_view file);
void close(int unit);
void rewind(int unit);
void backspace(int unit);

namespace detail {
// The run time's control list (libf2c's cilist, same layout). It must live as
// long as its statement: libf2c keeps a pointer to it.
struct ControlList {
    std::int32_t cierr;
    std::int32_t ciunit;
    std::int32_t ciend;
    char* cifmt;
    std::int32_t cirec;
};

// A data edit descriptor of a format: 'F' (w, d), 'I' (w) or 'A' (w, 0 = item length).
struct Descriptor {
    char type;
    short w;
    short d;
};

// A write format as libf2c receives it (each Fw.d turned into Aw, the real
// being formatted by the wrapper) and the data descriptors in the order the
// items meet them: the first pass, then again and again from the reversion
// point (the last top-level group, or the whole format) for further items.
struct FormatPlan {
    static constexpr int MaxText = 192;
    static constexpr int MaxDescriptors = 96;
    std::array<char, MaxText> text{};
    std::array<Descriptor, MaxDescriptors> sequence{};
    int count = 0;
    int reversion = 0;

    explicit FormatPlan(const char* format);
    const Descriptor& forItem(int item) const;
};
}  // namespace detail

// One formatted write statement. Reals written with Fw.d get a zero before
// the decimal point when the field has room for it (libf2c drops it). The
// items are collected and handed to the run time when the statement ends,
// since libf2c cannot format a real while an external write is under way.
class Writer {
  public:
    Writer(int unit, const char* format);
    ~Writer();
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    Writer& operator<<(int value);
    Writer& operator<<(float value);
    Writer& operator<<(std::string_view text);
    Writer& operator<<(const char* text) { return *this << std::string_view(text); }
    Writer& operator<<(const Name& text) {
        return *this << std::string_view(text.data(), text.size());
    }
    Writer& operator<<(std::span<const float> values);
    Writer& operator<<(std::span<const int> values);
    Writer& operator<<(std::span<const Name> texts);

  private:
    static constexpr int MaxItems = 128;
    static constexpr int MaxChars = 4096;
    struct Item {
        int value;   // an integer, or the offset of a text
        int length;  // -1 for an integer
    };
    void addText(const char* text, int length);

    int unit_;
    detail::FormatPlan plan_;
    std::array<Item, MaxItems> items_{};
    int count_ = 0;
    std::array<char, MaxChars> chars_{};
    int used_ = 0;
};

// One formatted read statement; the status of the first failure is kept and
// later items are skipped.
class Reader {
  public:
    Reader(int unit, const char* format, OnFailure onFailure = OnFailure::Raise);
    ~Reader() { finish(); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    Reader& operator>>(int& value);
    Reader& operator>>(float& value);
    Reader& operator>>(Name& text);
    Reader& operator>>(std::span<float> values);
    Reader& operator>>(std::span<Name> texts);
    // Finishes the statement: 0, or the status of a failure it returns; raises
    // the failures it does not return.
    int end();

  private:
    int finish();
    detail::ControlList control_;
    OnFailure onFailure_;
    int status_;
    bool ended_ = false;
};

// One list-directed (free-format) read statement.
class ListReader {
  public:
    ListReader(int unit, OnFailure onFailure = OnFailure::Raise);
    ~ListReader() { finish(); }
    ListReader(const ListReader&) = delete;
    ListReader& operator=(const ListReader&) = delete;

    ListReader& operator>>(int& value);
    ListReader& operator>>(float& value);
    int status() const { return status_; }
    int end();

  private:
    int finish();
    detail::ControlList control_;
    OnFailure onFailure_;
    int status_;
    bool ended_ = false;
};

template <class... Items>
void write(int unit, const char* format, const Items&... items) {
    Writer w(unit, format);
    ((w << items), ...);
}

// Formatted read; a failure is raised.
template <class... Items>
void read(int unit, const char* format, Items&&... items) {
    Reader r(unit, format);
    ((r >> items), ...);
    r.end();
}

// Formatted read that returns the status (0, end of file < 0, error > 0).
template <class... Items>
int readStatus(int unit, const char* format, Items&&... items) {
    Reader r(unit, format, OnFailure::Return);
    ((r >> items), ...);
    return r.end();
}

template <class... Items>
void readList(int unit, Items&&... items) {
    ListReader r(unit);
    ((r >> items), ...);
    r.end();
}

// Writes n empty lines.
void emptyLines(int unit, int n = 1);

}  // namespace tornal3::fio
