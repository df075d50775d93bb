#include "workbench/refsets/set_session.h"

#include <filesystem>

#include "workbench/refsets/set_tables.h"
#include "workbench/refsets/varselec_data.h"

namespace ellipton::refsets {

namespace {

// A path as one line of text: a control character in a file name would break
// the line-based files the title goes into.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return text;
}

std::string FileName(const std::string& path) {
    return OneLine(std::filesystem::path(path).filename().string());
}

std::string TitleOf(const SetChoice& choice) {
    switch (choice.kind) {
        case SetKind::Soluble:
            return SolubleSource;
        case SetKind::SolubleAndMembrane:
            return MembraneSource;
        case SetKind::Own:
            break;
    }
    return "your own reference proteins (" + FileName(choice.spectraPath) + "; " +
           FileName(choice.fractionsPath) + ")";
}

}  // namespace

PreparedSet::PreparedSet() : title_(SolubleSource) {}

PreparedSet::PreparedSet(SetChoice choice, ReferenceSet set)
    : choice_(std::move(choice)), set_(std::move(set)), title_(TitleOf(choice_)) {}

int PreparedSet::proteinCount() const {
    return shipped() ? SolubleProteinCount : static_cast<int>(set_.proteins.size());
}

ClassScheme PreparedSet::scheme() const {
    return shipped() ? ClassScheme::SixClasses : set_.scheme;
}

std::string PreparedSet::description() const {
    std::string text = std::string(ChoiceName(choice_.kind)) + ", " +
                       std::to_string(proteinCount()) + " proteins (";
    switch (choice_.kind) {
        case SetKind::Soluble:
            text += SolubleSource;
            break;
        case SetKind::SolubleAndMembrane:
            text += MembraneSource;
            break;
        case SetKind::Own:
            text += OneLine(choice_.spectraPath) + "; " + OneLine(choice_.fractionsPath);
            break;
    }
    return text + ")";
}

std::vector<std::string> PreparedSet::resultNote(Method method, std::size_t proteinsUsed) const {
    std::vector<std::string> lines{"Reference set: " + description()};
    std::string unformed;
    for (const std::string& label : UnformedClasses(scheme(), method))
        unformed += (unformed.empty() ? "" : ", ") + label;
    if (!unformed.empty())
        lines.push_back("Classes the set does not give (reported as 0): " + unformed);
    if (proteinsUsed == 0 || proteinsUsed >= static_cast<std::size_t>(proteinCount())) return lines;
    if (method == Method::Varselec)
        lines.push_back("Reference proteins used: the first " + std::to_string(proteinsUsed) +
                        " different proteins of the set (Varselec lists " +
                        std::to_string(VarselecProteinCount) + ")");
    else
        lines.push_back("Reference proteins used: the " + std::to_string(proteinsUsed) +
                        " whose spectra are closest to this one (" + MethodName(method) +
                        " holds at most " + std::to_string(SelfConsistentCapacity) + ")");
    return lines;
}

std::string PreparedSet::unusableReason(Method method) const {
    return shipped() ? "" : UnusableReason(set_, method);
}

std::size_t PreparedSet::proteinsFor(Method method, const SampleSpectrum& sample) const {
    if (method == Method::Varselec) return VarselecProteinCount;
    if (shipped()) return SolubleProteinCount;
    if (method == Method::Tornal3 || method == Method::Tornal2)
        return SelfConsistentProteins(set_, method, sample).size();
    return set_.proteins.size();
}

std::vector<DataFile> PreparedSet::filesFor(Method method, const SampleSpectrum& sample) {
    if (shipped()) return {};
    if (const std::string reason = unusableReason(method); !reason.empty())
        throw MethodUnavailable(reason);
    const bool selfConsistent = method == Method::Tornal3 || method == Method::Tornal2;
    if (selfConsistent && set_.proteins.size() > SelfConsistentCapacity) {
        // Which proteins depends on the sample: built for each run (text only, quick).
        return MethodFiles(set_, title_, method, SelfConsistentProteins(set_, method, sample));
    }
    const std::lock_guard<std::mutex> lock(building_);
    auto it = built_.find(method);
    if (it == built_.end())
        it = built_.emplace(method, MethodFiles(set_, title_, method, AllProteins(set_))).first;
    return it->second;
}

namespace {

// When the user's tables were last changed: a set chosen again after an edit is
// read again.
std::string Stamp(const SetChoice& choice) {
    if (choice.kind != SetKind::Own) return "";
    std::string stamp;
    for (const std::string& path : {choice.spectraPath, choice.fractionsPath}) {
        std::error_code ec;
        const auto time = std::filesystem::last_write_time(path, ec);
        const auto size = std::filesystem::file_size(path, ec);
        stamp += std::to_string(ec ? 0 : time.time_since_epoch().count()) + "/" +
                 std::to_string(ec ? 0 : size) + ";";
    }
    return stamp;
}

}  // namespace

PreparedSet& ReferenceSetSession::prepared(const SetChoice& choice) {
    const std::string key = ChoiceText(choice);
    const std::string stamp = Stamp(choice);
    auto it = sets_.find(key);
    if (it != sets_.end() && stamps_[key] == stamp) return *it->second;
    std::unique_ptr<PreparedSet> set;
    switch (choice.kind) {
        case SetKind::Soluble:
            set = std::make_unique<PreparedSet>();
            break;
        case SetKind::SolubleAndMembrane:
            set = std::make_unique<PreparedSet>(choice, ReadSolubleAndMembraneSet(programDir_));
            break;
        case SetKind::Own:
            set = std::make_unique<PreparedSet>(
                choice, ReadReferenceSetFiles(choice.spectraPath, choice.fractionsPath));
            break;
    }
    stamps_[key] = stamp;
    sets_[key] = std::move(set);
    return *sets_[key];
}

PreparedSet& ReferenceSetSession::choose(const SetChoice& choice) {
    PreparedSet& set = prepared(choice);
    current_ = choice;
    return set;
}

PreparedSet& ReferenceSetSession::current() {
    return prepared(current_);
}

}  // namespace ellipton::refsets
