// The series choice: a file holding a series (a temperature or titration ramp,
// several columns of spectra) shows its members with their series values, and
// the user chooses which to load into the free slots. The window shows this
// form; all its behaviour is here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "workbench/platform/dialog_view.h"

namespace ellipton {

// count members spread evenly over a series of n, the first and the last
// included (all of them when count >= n); indices ascending.
std::vector<std::size_t> EvenlySpacedMembers(std::size_t n, std::size_t count);

class SeriesChoiceDialog {
  public:
    static constexpr const char* Caption = "Spectra of a series";
    static constexpr const char* LoadCaption = "&Load";
    static constexpr const char* CancelCaption = "&Cancel";
    static constexpr const char* EvenlyCaption = "&Evenly spaced";
    static constexpr const char* AllCaption = "&All";
    static constexpr const char* NoneCaption = "&None";

    // The members' labels ("25.08 °C"); the set's free slots. The choice starts
    // from evenly spaced members up to the free slots.
    SeriesChoiceDialog(std::string fileName, std::vector<std::string> labels, int freeSlots);

    // "melt.csv holds 44 spectra; the set has room for 15."
    std::string heading() const;
    const std::vector<std::string>& labels() const { return labels_; }
    int freeSlots() const { return freeSlots_; }

    std::vector<bool> chosen;  // one per member, as the list's boxes show them
    void chooseEvenlySpaced();
    void chooseAll();
    void chooseNone();
    int chosenCount() const;

    // What stands in the way of "&Load" (none chosen, more than the free
    // slots), or nothing when the choice can be loaded.
    std::optional<std::string> problem() const;
    // The chosen members' indices, ascending; only once problem() is empty.
    std::vector<std::size_t> result() const;

  private:
    std::string fileName_;
    std::vector<std::string> labels_;
    int freeSlots_;
};

using SeriesChoiceView = DialogView<SeriesChoiceDialog>;

}  // namespace ellipton
