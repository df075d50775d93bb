#include "workbench/spectra/series_choice.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ellipton {

std::vector<std::size_t> EvenlySpacedMembers(std::size_t n, std::size_t count) {
    std::vector<std::size_t> picked;
    if (n == 0 || count == 0) return picked;
    if (count >= n) {
        for (std::size_t k = 0; k < n; ++k) picked.push_back(k);
        return picked;
    }
    if (count == 1) return {0};
    // Member k of count lies at k (n - 1) / (count - 1), rounded: distinct,
    // since the spacing is above 1.
    for (std::size_t k = 0; k < count; ++k)
        picked.push_back(static_cast<std::size_t>(std::lround(
            static_cast<double>(k) * static_cast<double>(n - 1) / static_cast<double>(count - 1))));
    return picked;
}

SeriesChoiceDialog::SeriesChoiceDialog(std::string fileName, std::vector<std::string> labels,
                                       int freeSlots)
    : fileName_(std::move(fileName)), labels_(std::move(labels)), freeSlots_(freeSlots) {
    chooseEvenlySpaced();
}

std::string SeriesChoiceDialog::heading() const {
    return fileName_ + " holds " + std::to_string(labels_.size()) +
           " spectra; the set has room for " + std::to_string(freeSlots_) + ".";
}

void SeriesChoiceDialog::chooseEvenlySpaced() {
    chosen.assign(labels_.size(), false);
    for (std::size_t k :
         EvenlySpacedMembers(labels_.size(), static_cast<std::size_t>(std::max(freeSlots_, 0))))
        chosen[k] = true;
}

void SeriesChoiceDialog::chooseAll() {
    chosen.assign(labels_.size(), true);
}

void SeriesChoiceDialog::chooseNone() {
    chosen.assign(labels_.size(), false);
}

int SeriesChoiceDialog::chosenCount() const {
    return static_cast<int>(std::count(chosen.begin(), chosen.end(), true));
}

std::optional<std::string> SeriesChoiceDialog::problem() const {
    const int n = chosenCount();
    if (n == 0) return "Choose at least one spectrum.";
    if (n > freeSlots_)
        return std::to_string(n) + " spectra are chosen; the set has room for " +
               std::to_string(freeSlots_) + ".";
    return std::nullopt;
}

std::vector<std::size_t> SeriesChoiceDialog::result() const {
    std::vector<std::size_t> indices;
    for (std::size_t k = 0; k < chosen.size(); ++k)
        if (chosen[k]) indices.push_back(k);
    return indices;
}

}  // namespace ellipton
