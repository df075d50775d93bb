// The reference sets of one session: a set is read, checked and built once, the
// first time it is chosen, and reused by every run after (the K2D maps it
// trains included). The shipped soluble set needs no building: its files are
// the program folder's.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "workbench/refsets/method_data.h"
#include "workbench/refsets/named_sets.h"
#include "workbench/state/errors.h"

namespace ellipton::refsets {

// A method that cannot use the chosen set (its wavelengths, its proteins, or a
// structure model its classes cannot fill); what() says why.
class MethodUnavailable : public WorkbenchError {
  public:
    explicit MethodUnavailable(const std::string& why) : WorkbenchError(why) {}
};

class PreparedSet {
  public:
    // The shipped soluble set.
    PreparedSet();
    // A set read from tables.
    PreparedSet(SetChoice choice, ReferenceSet set);

    const SetChoice& choice() const { return choice_; }
    bool shipped() const { return choice_.kind == SetKind::Soluble; }
    int proteinCount() const;
    ClassScheme scheme() const;
    const ReferenceSet& set() const { return set_; }

    // "Soluble + membrane, 106 proteins (SP175 and SMP180 ...)": which set, how
    // many proteins, its source or files.
    std::string description() const;
    // What a method's result says of its reference set: the description, the
    // classes the set does not give, and the proteins used when a program holds
    // fewer than the set has. One line each, without line ends.
    std::vector<std::string> resultNote(Method method, std::size_t proteinsUsed) const;

    // Why the method cannot use the set, or "".
    std::string unusableReason(Method method) const;

    // The method's reference files for this sample; nothing for the shipped set
    // (the program folder's files serve). Built once where the sample does not
    // matter (runs in parallel wait for the one that builds them);
    // MethodUnavailable when the set cannot serve the method.
    std::vector<DataFile> filesFor(Method method, const SampleSpectrum& sample);
    // How many proteins the method's files for this sample hold.
    std::size_t proteinsFor(Method method, const SampleSpectrum& sample) const;

  private:
    SetChoice choice_;
    ReferenceSet set_;
    std::string title_;  // the files' title lines
    std::mutex building_;
    std::map<Method, std::vector<DataFile>> built_;
};

class ReferenceSetSession {
  public:
    explicit ReferenceSetSession(std::string programDir) : programDir_(std::move(programDir)) {}

    // Reads and checks the chosen set the first time (ParseError or FileNotFound
    // when refused: the current choice then stays), and makes it the current one.
    PreparedSet& choose(const SetChoice& choice);
    PreparedSet& current();
    const SetChoice& currentChoice() const { return current_; }

  private:
    PreparedSet& prepared(const SetChoice& choice);

    std::string programDir_;
    SetChoice current_;
    std::map<std::string, std::unique_ptr<PreparedSet>> sets_;  // by ChoiceText
    std::map<std::string, std::string> stamps_;                 // the tables' times and sizes
};

}  // namespace ellipton::refsets
