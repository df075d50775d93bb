// The spectrum set.
#include "workbench/state/spectrum_set.h"

#include <algorithm>
#include <filesystem>

#include "workbench/state/errors.h"
#include "workbench/state/helpers.h"
#include "workbench/state/number_text.h"

namespace ellipton {

double Spectrum::maximum() const {
    double m = 0;
    for (double v : values) m = std::max(m, v);
    return m;
}

double Spectrum::minimum() const {
    double m = 0;
    for (double v : values) m = std::min(m, v);
    return m;
}

bool Spectrum::savedInFile() const {
    auto exists = [](const std::string& path) {
        std::error_code ec;
        return !path.empty() && std::filesystem::is_regular_file(path, ec);
    };
    return exists(sourcePath) || exists(savedPath);
}

namespace {
std::string SlotNumber(int s) {
    const std::string number = NumberText(s);
    return number.substr(number.size() - 2);
}
}  // namespace

std::string SlotLabel(int s, const std::string& path) {
    return SlotNumber(s) + ")" + TextAfterLast(path, "/");
}

namespace {
bool HasSlotNumber(const std::string& label) {
    auto digitOrBlank = [](char c) { return c == ' ' || (c >= '0' && c <= '9'); };
    return label.size() >= 3 && label[2] == ')' && digitOrBlank(label[0]) && label[1] >= '0' &&
           label[1] <= '9';
}
}  // namespace

std::string LabelInSlot(const std::string& label, int s) {
    if (!HasSlotNumber(label)) return label;
    return SlotNumber(s) + label.substr(2);
}

std::string LabelWithoutSlot(const std::string& label) {
    return HasSlotNumber(label) ? label.substr(3) : label;
}

std::string RenamedLabel(const std::string& label, const std::string& name) {
    return HasSlotNumber(label) ? label.substr(0, 3) + name : name;
}

const Spectrum& SpectrumSet::slot(int s) const {
    if (s < 1 || s > Capacity)
        throw TooManyValues("slot " + std::to_string(s) + " is not one of 1 to " +
                            std::to_string(Capacity));
    return slots_[static_cast<std::size_t>(s - 1)];
}

Spectrum& SpectrumSet::at(int s) {
    return const_cast<Spectrum&>(static_cast<const SpectrumSet&>(*this).slot(s));
}

void SpectrumSet::store(int s, Spectrum spectrum) {
    Spectrum& target = at(s);
    spectrum.colour = target.colour;
    target = std::move(spectrum);
    active_ = s;
    anyLoaded_ = true;
}

const Spectrum& SpectrumSet::analysed() const {
    static const Spectrum none;
    return active_ == 0 ? none : slot(active_);
}

bool SpectrumSet::setActive(int s) {
    if (s < 1 || s > count_) return false;
    active_ = s;
    return true;
}

void SpectrumSet::setHidden(int s, bool hidden) {
    at(s).hidden = hidden;
}

void SpectrumSet::rename(int s, const std::string& name) {
    at(s).label = RenamedLabel(at(s).label, name);
}

void SpectrumSet::remove(int s) {
    if (s < 1 || s > count_) return;
    const auto first = slots_.begin() + (s - 1);
    const auto end = slots_.begin() + count_;
    std::rotate(first, first + 1, end);
    for (int k = s; k < count_; ++k) at(k).label = LabelInSlot(at(k).label, k);
    Spectrum& freed = at(count_);
    const Color colour = freed.colour;
    freed = Spectrum{};
    freed.colour = colour;
    if (shown_ >= s) --shown_;
    if (active_ > s || (active_ == s && s == count_)) --active_;
    --count_;
    if (count_ == 0) anyLoaded_ = false;
}

std::vector<int> SpectrumSet::unsavedSlots() const {
    std::vector<int> out;
    for (int s = 1; s <= count_; ++s)
        if (!slot(s).savedInFile()) out.push_back(s);
    return out;
}

void SpectrumSet::markSaved(int s, const std::string& path) {
    at(s).savedPath = path;
}

void SpectrumSet::startNewSet() {
    count_ = 0;
    anyLoaded_ = false;
}

void SpectrumSet::setColour(int s, Color c) {
    at(s).colour = c;
}

void SpectrumSet::resetColours() {
    for (int s = 1; s <= Capacity; ++s)
        at(s).colour = DefaultCurveColors[static_cast<std::size_t>(s - 1)];
}

}  // namespace ellipton
