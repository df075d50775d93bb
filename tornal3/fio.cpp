// The libf2c run-time entry points, wrapped once (see fio.h).
#include "tornal3/fio.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// f2c.h after the standard headers; it defines macros that clash with them.
#include <f2c.h>
#undef abs
#undef min
#undef max
#undef dabs
#undef dmin
#undef dmax

extern "C" {
integer f_open(olist*);
integer f_clos(cllist*);
integer f_rew(alist*);
integer f_back(alist*);
integer s_wsfe(cilist*);
integer e_wsfe(void);
integer s_rsfe(cilist*);
integer e_rsfe(void);
integer do_fio(ftnint*, char*, ftnlen);
integer s_rsle(cilist*);
integer e_rsle(void);
integer do_lio(ftnint*, ftnint*, char*, ftnlen);
integer s_wsfi(icilist*);
integer e_wsfi(void);
void f_exit(void);
// The run time's current file, and the texts of its error statuses from 100 on.
extern FILE* f__cf;
extern const char* F_err[];
}

namespace tornal3::fio {
namespace {

ftnint one = 1;
ftnint typeInteger = 3;  // TYLONG
ftnint typeReal = 4;     // TYREAL

[[noreturn]] void badFormat(const char* format, const char* why) {
    std::fprintf(stderr, "tornal3_mod: format %s: %s\n", format, why);
    std::abort();
}

// Recursive walk of a format: copies it into the plan's text (Fw.d becomes
// Aw) and appends its data descriptors, groups expanded by their repeat count.
class FormatParser {
  public:
    FormatParser(const char* format, detail::FormatPlan& plan)
        : format_(format), p_(format), plan_(plan) {}

    void parse() {
        skipBlanks();
        if (*p_ != '(') badFormat(format_, "must start with (");
        emit(*p_++);
        list(1);
        skipBlanks();
        if (*p_ != '\0') badFormat(format_, "text after the closing )");
        emit('\0');
        if (plan_.count == 0) plan_.reversion = 0;
    }

  private:
    void skipBlanks() {
        while (*p_ == ' ') ++p_;
    }
    void emit(char c) {
        if (out_ >= detail::FormatPlan::MaxText) badFormat(format_, "too long");
        plan_.text[out_++] = c;
    }
    int number() {
        int n = 0;
        while (*p_ >= '0' && *p_ <= '9') {
            n = n * 10 + (*p_ - '0');
            emit(*p_++);
        }
        return n;
    }
    int numberSilently() {
        int n = 0;
        while (*p_ >= '0' && *p_ <= '9') n = n * 10 + (*p_++ - '0');
        return n;
    }
    void add(detail::Descriptor d) {
        if (plan_.count >= detail::FormatPlan::MaxDescriptors)
            badFormat(format_, "too many descriptors");
        plan_.sequence[plan_.count++] = d;
    }

    // Items up to the matching ')', which it consumes.
    void list(int depth) {
        for (;;) {
            skipBlanks();
            char c = *p_;
            if (c == ')') {
                emit(*p_++);
                return;
            }
            if (c == '\0') badFormat(format_, "missing )");
            if (c == ',') {
                emit(*p_++);
                continue;
            }
            if (c == '/') {
                emit(*p_++);
                continue;
            }
            if (c == '\'' || c == '"') {
                emit(*p_++);
                while (*p_ != c) {
                    if (*p_ == '\0') badFormat(format_, "unterminated text");
                    emit(*p_++);
                }
                emit(*p_++);
                continue;
            }
            int repeat = 1;
            bool hasRepeat = false;
            if (c >= '0' && c <= '9') {
                repeat = number();
                hasRepeat = true;
                skipBlanks();
                c = *p_;
            }
            switch (c) {
                case '(': {
                    if (depth == 1) plan_.reversion = plan_.count;
                    emit(*p_++);
                    int first = plan_.count;
                    list(depth + 1);
                    int last = plan_.count;
                    for (int r = 1; r < repeat; ++r)
                        for (int k = first; k < last; ++k) add(plan_.sequence[k]);
                    break;
                }
                case 'X':
                case 'x':
                    emit(*p_++);
                    break;
                case 'I':
                case 'i': {
                    emit(*p_++);
                    int w = number();
                    if (w == 0) badFormat(format_, "I needs a width");
                    for (int r = 0; r < repeat; ++r) add({'I', static_cast<short>(w), 0});
                    break;
                }
                case 'A':
                case 'a': {
                    emit(*p_++);
                    int w = number();
                    for (int r = 0; r < repeat; ++r) add({'A', static_cast<short>(w), 0});
                    break;
                }
                case 'F':
                case 'f': {
                    ++p_;
                    emit('A');
                    int w = number();
                    if (*p_ != '.') badFormat(format_, "F needs w.d");
                    ++p_;
                    int d = numberSilently();
                    if (w == 0 || d >= w) badFormat(format_, "bad F width");
                    for (int r = 0; r < repeat; ++r)
                        add({'F', static_cast<short>(w), static_cast<short>(d)});
                    break;
                }
                default:
                    badFormat(format_, hasRepeat ? "unknown descriptor after a count"
                                                 : "unknown descriptor");
            }
        }
    }

    const char* format_;
    const char* p_;
    detail::FormatPlan& plan_;
    int out_ = 0;
};

// A real in Fw.d as libf2c writes it, with the zero before the point added
// where a blank leaves room for it ("   .200" becomes "  0.200").
void formatReal(float value, int w, int d, char* field) {
    // libf2c would write "inf" or "nan", which no reader of these files takes
    // for a number; they are shown as a value too large for its field.
    if (!std::isfinite(value)) {
        std::memset(field, '*', w);
        return;
    }
    char format[32];
    std::snprintf(format, sizeof format, "(F%d.%d)", w, d);
    icilist internal{0, field, 0, format, w, 1};
    s_wsfi(&internal);
    do_fio(&one, reinterpret_cast<char*>(&value), sizeof value);
    e_wsfi();
    const char* point = static_cast<const char*>(std::memchr(field, '.', w));
    if (point == nullptr || point == field) return;
    int p = static_cast<int>(point - field);
    if (field[p - 1] == ' ') {
        field[p - 1] = '0';
    } else if (field[p - 1] == '-' && p >= 2 && field[p - 2] == ' ') {
        field[p - 2] = '-';
        field[p - 1] = '0';
    }
}

static_assert(sizeof(detail::ControlList) == sizeof(cilist));
static_assert(offsetof(detail::ControlList, ciend) == offsetof(cilist, ciend));
static_assert(offsetof(detail::ControlList, cifmt) == offsetof(cilist, cifmt));
static_assert(offsetof(detail::ControlList, cirec) == offsetof(cilist, cirec));

// Every statement asks for the status of a failure (err= and end=): the run
// time's own report would abort the program half-way through its outputs.
detail::ControlList control(int unit, const char* format) {
    return detail::ControlList{1, unit, 1, const_cast<char*>(format), 0};
}

// The files of the units, for the reports of a failure, and the outputs of the
// run (their final names; the run time writes them under a temporary name).
constexpr int MaxUnits = 16;
constexpr int MaxPath = 256;
using Path = std::array<char, MaxPath>;
std::array<Path, MaxUnits> unitFiles{};
constexpr int MaxOutputs = 8;
std::array<Path, MaxOutputs> outputs{};
int outputCount = 0;
int unwritable = -1;  // a unit a write failed on, reported when the outputs are committed

void copyPath(std::string_view from, Path& to) {
    if (from.size() >= to.size()) {
        std::fprintf(stderr, "tornal3_mod: file name too long\n");
        std::exit(3);
    }
    std::memcpy(to.data(), from.data(), from.size());
    to[from.size()] = '\0';
}

const char* fileOf(int unit) {
    return unit >= 0 && unit < MaxUnits && unitFiles[unit][0] != '\0' ? unitFiles[unit].data()
                                                                      : "unit";
}

// The line of the failure: the line ends before the run time's position in
// its current file, plus one. An end of file names the line that is not there;
// an error the line of the last character read (the run time may have read
// the whole record, line end included, before it judged it).
long lineReached(int status) {
    if (f__cf == nullptr) return 0;
    long at = std::ftell(f__cf);
    if (at < 0) return 0;
    if (status > 0 && at > 0) --at;
    long line = 1;
    std::array<char, 4096> block{};
    for (long done = 0; done < at;) {
        const ssize_t n = pread(fileno(f__cf), block.data(),
                                static_cast<std::size_t>(std::min<long>(at - done, 4096)), done);
        if (n <= 0) break;
        line += std::count(block.begin(), block.begin() + n, '\n');
        done += n;
    }
    return line;
}

const char* faultText(int status) {
    if (status < 0) return "unexpected end of file";
    if (status >= 100 && status <= 131) return F_err[status - 100];
    return std::strerror(status);
}

// The temporary name of an output: beside it, so the final rename stays on one
// file system.
using PartPath = std::array<char, MaxPath + 8>;
PartPath partName(const char* file) {
    PartPath part{};
    std::snprintf(part.data(), part.size(), "%s.part", file);
    return part;
}

cilist* runTime(detail::ControlList& c) {
    return reinterpret_cast<cilist*>(&c);
}

bool holdsCr(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    int c = 0;
    while ((c = std::getc(f)) != EOF && c != '\r') {
    }
    std::fclose(f);
    return c == '\r';
}

// Copies in to out with CR LF and lone CR turned into LF.
void copyWithLfLineEnds(std::FILE* in, std::FILE* out) {
    for (int c = std::getc(in); c != EOF; c = std::getc(in)) {
        if (c != '\r') {
            std::putc(c, out);
            continue;
        }
        std::putc('\n', out);
        const int next = std::getc(in);
        if (next != '\n' && next != EOF) std::ungetc(next, in);
    }
}

// The open descriptors on the file at path.
std::vector<int> descriptorsOn(const std::string& path) {
    std::vector<int> found;
    struct stat file {};
    if (stat(path.c_str(), &file) != 0) return found;
    const long limit = sysconf(_SC_OPEN_MAX);
    for (int fd = 0; fd < (limit > 0 && limit < 65536 ? limit : 1024); ++fd) {
        struct stat s {};
        if (fstat(fd, &s) == 0 && s.st_dev == file.st_dev && s.st_ino == file.st_ino)
            found.push_back(fd);
    }
    return found;
}

[[noreturn]] void cannotRead(const std::string& path) {
    char text[MaxPath + 64];
    std::snprintf(text, sizeof text, "%s: cannot be read", path.c_str());
    throw Failure(text);
}

// Whether the file's last byte is a line end (true for an empty file).
bool endsWithLf(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return true;
    int last = '\n';
    if (std::fseek(f, -1, SEEK_END) == 0) last = std::getc(f);
    std::fclose(f);
    return last == '\n';
}

}  // namespace

Failure::Failure(const char* text) {
    std::snprintf(text_.data(), text_.size(), "%s", text);
}

void raise(int unit, int status) {
    char text[MaxPath + 160];
    const long line = lineReached(status);
    if (line > 0)
        std::snprintf(text, sizeof text, "%s, line %ld: %s", fileOf(unit), line, faultText(status));
    else
        std::snprintf(text, sizeof text, "%s: %s", fileOf(unit), faultText(status));
    throw Failure(text);
}

Name name(std::string_view text) {
    Name n{' ', ' ', ' ', ' '};
    for (std::size_t i = 0; i < n.size() && i < text.size(); ++i) n[i] = text[i];
    return n;
}

void closeUnitsAtExit() {
    std::atexit(f_exit);
}

namespace {

// Opens unit on the file at path; the reports name the file as name.
template <class PathArray>
void openNamed(int unit, const PathArray& path, std::string_view name) {
    if (unit >= 0 && unit < MaxUnits) copyPath(name, unitFiles[unit]);
    PathArray opened = path;
    olist o{1,       unit,    opened.data(), static_cast<ftnlen>(std::strlen(opened.data())),
            nullptr, nullptr, nullptr,       0,
            nullptr};
    if (f_open(&o) != 0) {
        char text[MaxPath + 64];
        std::snprintf(text, sizeof text, "%s: cannot be opened (%s)", unitFiles[unit].data(),
                      std::strerror(errno));
        throw Failure(text);
    }
}

}  // namespace

void open(int unit, std::string_view file) {
    Path path{};
    copyPath(file, path);
    openNamed(unit, path, file);
}

void openOutput(int unit, std::string_view file) {
    Path final{};
    copyPath(file, final);
    bool known = false;
    for (int i = 0; i < outputCount; ++i) known = known || outputs[i] == final;
    if (!known) {
        if (outputCount == MaxOutputs) throw Failure("too many output files");
        outputs[outputCount++] = final;
        std::remove(partName(final.data()).data());  // a stale one from a killed run
    }
    openNamed(unit, partName(final.data()), file);
}

void commitOutputs() {
    const int failed = unwritable;
    unwritable = -1;
    if (failed >= 0) {
        char text[MaxPath + 32];
        std::snprintf(text, sizeof text, "%s: cannot be written", fileOf(failed));
        throw Failure(text);
    }
    for (int i = 0; i < outputCount; ++i) {
        if (std::rename(partName(outputs[i].data()).data(), outputs[i].data()) != 0) {
            char text[MaxPath + 32];
            std::snprintf(text, sizeof text, "%s: cannot be written", outputs[i].data());
            throw Failure(text);
        }
    }
    outputCount = 0;
}

void discardOutputs() {
    for (int i = 0; i < outputCount; ++i) std::remove(partName(outputs[i].data()).data());
    outputCount = 0;
    unwritable = -1;
}

bool blankFile(std::string_view file) {
    Path path{};
    copyPath(file, path);
    std::FILE* f = std::fopen(path.data(), "rb");
    if (f == nullptr) return false;
    int c = 0;
    while ((c = std::getc(f)) != EOF && (c == ' ' || c == '\t' || c == '\r' || c == '\n')) {
    }
    std::fclose(f);
    return c == EOF;
}

void openText(int unit, std::string_view file) {
    const std::string path(file);
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        char text[MaxPath + 32];
        std::snprintf(text, sizeof text, "%s: no such file", path.c_str());
        throw Failure(text);
    }
    if (!holdsCr(path) && endsWithLf(path)) {
        open(unit, file);
        return;
    }
    const std::vector<int> before = descriptorsOn(path);
    open(unit, file);

    // libf2c ends a record at LF only, and takes a last line without one for
    // the end of the file. The descriptor its stream has just opened on the
    // file is pointed at a copy with LF line ends instead (the last one added),
    // so that the unit keeps the file's name.
    int opened = -1;
    for (int fd : descriptorsOn(path))
        if (std::find(before.begin(), before.end(), fd) == before.end()) opened = fd;
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::FILE* copy = std::tmpfile();
    if (opened < 0 || in == nullptr || copy == nullptr) cannotRead(path);
    copyWithLfLineEnds(in, copy);
    std::fclose(in);
    if (std::ftell(copy) > 0 && (std::fseek(copy, -1, SEEK_END) != 0 || std::getc(copy) != '\n')) {
        std::fseek(copy, 0, SEEK_END);
        std::putc('\n', copy);
    }
    if (std::fflush(copy) != 0 || std::ferror(copy) || dup2(fileno(copy), opened) < 0 ||
        lseek(opened, 0, SEEK_SET) != 0)
        cannotRead(path);
    std::fclose(copy);
}

void close(int unit) {
    cllist c{0, unit, nullptr};
    f_clos(&c);
}

void rewind(int unit) {
    alist a{0, unit};
    f_rew(&a);
}

void backspace(int unit) {
    alist a{0, unit};
    f_back(&a);
}

void emptyLines(int unit, int n) {
    for (int i = 0; i < n; ++i) write(unit, "()");
}

namespace detail {

FormatPlan::FormatPlan(const char* format) {
    FormatParser(format, *this).parse();
}

const Descriptor& FormatPlan::forItem(int item) const {
    static const Descriptor none{'?', 0, 0};
    if (item < count) return sequence[item];
    int period = count - reversion;
    if (period <= 0) return none;
    return sequence[reversion + (item - count) % period];
}

}  // namespace detail

Writer::Writer(int unit, const char* format) : unit_(unit), plan_(format) {}

Writer::~Writer() {
    detail::ControlList c = control(unit_, plan_.text.data());
    int status = s_wsfe(runTime(c));
    for (int i = 0; i < count_ && status == 0; ++i) {
        Item& item = items_[i];
        if (item.length < 0)
            status = do_fio(&one, reinterpret_cast<char*>(&item.value), sizeof(integer));
        else
            status = do_fio(&one, &chars_[item.value], item.length);
    }
    if (status == 0) status = e_wsfe();
    // A destructor cannot raise it: the run learns of it when it commits.
    if (status != 0 && unwritable < 0) unwritable = unit_;
}

void Writer::addText(const char* text, int length) {
    if (count_ >= MaxItems || used_ + length > MaxChars) {
        std::fprintf(stderr, "tornal3_mod: too many items for %s\n", plan_.text.data());
        std::abort();
    }
    std::memcpy(&chars_[used_], text, length);
    items_[count_++] = Item{used_, length};
    used_ += length;
}

Writer& Writer::operator<<(int value) {
    if (count_ >= MaxItems) {
        std::fprintf(stderr, "tornal3_mod: too many items for %s\n", plan_.text.data());
        std::abort();
    }
    items_[count_++] = Item{value, -1};
    return *this;
}

Writer& Writer::operator<<(float value) {
    const detail::Descriptor& d = plan_.forItem(count_);
    if (d.type != 'F') {
        std::fprintf(stderr, "tornal3_mod: a real meets %c in %s\n", d.type, plan_.text.data());
        std::abort();
    }
    char field[64];
    formatReal(value, d.w, d.d, field);
    addText(field, d.w);
    return *this;
}

Writer& Writer::operator<<(std::string_view text) {
    addText(text.data(), static_cast<int>(text.size()));
    return *this;
}

Writer& Writer::operator<<(std::span<const float> values) {
    for (float v : values) *this << v;
    return *this;
}

Writer& Writer::operator<<(std::span<const int> values) {
    for (int v : values) *this << v;
    return *this;
}

Writer& Writer::operator<<(std::span<const Name> texts) {
    for (const Name& t : texts) *this << t;
    return *this;
}

Reader::Reader(int unit, const char* format, OnFailure onFailure)
    : control_(control(unit, format)), onFailure_(onFailure) {
    status_ = s_rsfe(runTime(control_));
}

Reader& Reader::operator>>(int& value) {
    if (status_ == 0) {
        integer v = 0;
        status_ = do_fio(&one, reinterpret_cast<char*>(&v), sizeof v);
        if (status_ == 0) value = v;
    }
    return *this;
}

Reader& Reader::operator>>(float& value) {
    if (status_ == 0) status_ = do_fio(&one, reinterpret_cast<char*>(&value), sizeof value);
    return *this;
}

Reader& Reader::operator>>(Name& text) {
    if (status_ == 0) status_ = do_fio(&one, text.data(), static_cast<ftnlen>(text.size()));
    return *this;
}

Reader& Reader::operator>>(std::span<float> values) {
    for (float& v : values) *this >> v;
    return *this;
}

Reader& Reader::operator>>(std::span<Name> texts) {
    for (Name& t : texts) *this >> t;
    return *this;
}

namespace {

bool returned(OnFailure onFailure, int status) {
    return status == 0 || onFailure == OnFailure::Return ||
           (onFailure == OnFailure::EndOnly && atEnd(status));
}

}  // namespace

int Reader::finish() {
    if (!ended_) {
        ended_ = true;
        if (status_ == 0) status_ = e_rsfe();
    }
    return status_;
}

int Reader::end() {
    const int status = finish();
    if (!returned(onFailure_, status)) raise(control_.ciunit, status);
    return status;
}

ListReader::ListReader(int unit, OnFailure onFailure)
    : control_(control(unit, nullptr)), onFailure_(onFailure) {
    status_ = s_rsle(runTime(control_));
}

ListReader& ListReader::operator>>(int& value) {
    if (status_ == 0) {
        integer v = value;
        status_ = do_lio(&typeInteger, &one, reinterpret_cast<char*>(&v), sizeof v);
        if (status_ == 0) value = v;
    }
    return *this;
}

ListReader& ListReader::operator>>(float& value) {
    if (status_ == 0)
        status_ = do_lio(&typeReal, &one, reinterpret_cast<char*>(&value), sizeof value);
    return *this;
}

int ListReader::finish() {
    if (!ended_) {
        ended_ = true;
        if (status_ == 0) status_ = e_rsle();
    }
    return status_;
}

int ListReader::end() {
    const int status = finish();
    if (!returned(onFailure_, status)) raise(control_.ciunit, status);
    return status;
}

}  // namespace tornal3::fio
