// The spectra on show: slots 1..15, each holding the spectrum loaded into it and
// keeping its curve colour across loads, and the active spectrum, which the Fit
// menu analyses: the one loaded last, unless the user chose another.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "workbench/state/spectrum.h"

namespace ellipton {

// The default curve colours of slots 1..15: red first, then each colour as far
// as it can be (CIEDE2000) from those before it, among colours of middle
// lightness (L* 35 to 70) that stand out on a black and on a white background
// alike. Any two differ by more than 20, each differs from black and white by
// more than 30, so that fifteen curves stay apart on either plot theme.
inline constexpr std::array<Color, 15> DefaultCurveColors = {
    Rgb(255, 0, 0),   Rgb(0, 195, 0),     Rgb(0, 180, 255), Rgb(120, 0, 225),
    Rgb(105, 90, 15), Rgb(240, 135, 210), Rgb(225, 150, 0), Rgb(0, 105, 105),
    Rgb(135, 75, 90), Rgb(0, 180, 165),   Rgb(0, 105, 195), Rgb(135, 135, 135),
    Rgb(0, 120, 30),  Rgb(150, 150, 255), Rgb(150, 150, 75)};

// The legend label of slot s: the slot number in two columns, ")" and the file
// name without its folder (" 3)LYSO.ASC", "12)LYSO.ASC").
std::string SlotLabel(int s, const std::string& path);
// A label given by SlotLabel (with whatever follows the file name) moved to slot
// s; any other label as it is.
std::string LabelInSlot(const std::string& label, int s);
// A label without the slot number SlotLabel put before it ("LYSO.ASC"); any
// other label as it is.
std::string LabelWithoutSlot(const std::string& label);
// The label renamed to name, keeping the slot number SlotLabel put before it.
std::string RenamedLabel(const std::string& label, const std::string& name);

class SpectrumSet {
  public:
    static constexpr int Capacity = 15;

    SpectrumSet() { resetColours(); }

    // The newest spectrum is in slot count() (0..15).
    int count() const { return count_; }
    void setCount(int n) { count_ = n; }
    // The plot shows slots 1..shown().
    int shown() const { return shown_; }
    void show(int n) { shown_ = n; }
    // True once a spectrum has been loaded, false again after "&New set".
    bool anyLoaded() const { return anyLoaded_; }

    // Slot s (1..15); a slot never filled holds an empty spectrum.
    const Spectrum& slot(int s) const;
    // Puts a spectrum into slot s with the slot's colour; it becomes the active
    // spectrum.
    void store(int s, Spectrum spectrum);
    // "&New set": no spectrum counted or shown; the slots keep their contents
    // until they are loaded again, and the analysed spectrum stays.
    void startNewSet();

    // The active spectrum, which the Fit menu analyses (empty before the first load).
    const Spectrum& analysed() const;
    // Its slot, 0 before the first load.
    int analysedSlot() const { return active_; }
    // Makes slot s (1..count()) the active spectrum; false for a slot out of the set.
    bool setActive(int s);

    // Slot s among 1..shown() and not hidden: its curve is drawn.
    bool drawn(int s) const { return s >= 1 && s <= shown_ && !slot(s).hidden; }
    void setHidden(int s, bool hidden);
    // Slot s's legend entry reads name (after its slot number, as SlotLabel put it).
    void rename(int s, const std::string& name);
    // Takes slot s (1..count()) out of the set. The spectra after it move up one
    // slot each, with their colours, and are labelled with their new slot; the
    // freed colour waits in the slot after the last for the next load. The active
    // spectrum stays active; in place of a removed active one, the spectrum that
    // took its slot, or the one before when it was the last.
    void remove(int s);
    // Slots 1..count() whose values are in no file (see Spectrum::savedInFile).
    std::vector<int> unsavedSlots() const;
    // The spectrum in slot s is now held by the file at path.
    void markSaved(int s, const std::string& path);

    Color colour(int s) const { return slot(s).colour; }
    void setColour(int s, Color c);
    void resetColours();

  private:
    Spectrum& at(int s);
    std::array<Spectrum, Capacity> slots_;
    int active_ = 0;
    int count_ = 0;
    int shown_ = 0;
    bool anyLoaded_ = false;
};

}  // namespace ellipton
