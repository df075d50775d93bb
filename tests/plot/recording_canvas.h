// A Canvas that records what was drawn, in twips, with fixed character metrics
// (100 twips a character, 180 a line unless a test says otherwise), and a
// printer whose page is one; plus synthetic spectra for the plot tests.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "workbench/platform/canvas.h"
#include "workbench/platform/printer.h"
#include "workbench/state/spectrum_set.h"

namespace ellipton::testing {

struct DrawnLine {
    double x1, y1, x2, y2;
    Color color;
    int width;
    bool dotted;
    bool invert;
    bool operator==(const DrawnLine&) const = default;
};

struct FilledRect {
    double x1, y1, x2, y2;
    Color color;
    std::size_t linesBefore;  // how many lines were drawn before it
};

struct FilledPolygon {
    std::vector<CanvasPoint> points;
    Color color;
    std::size_t linesBefore;
};

struct DrawnText {
    double x, y;
    std::string text;
    Color color;
};

inline std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

class RecordingCanvas : public Canvas {
  public:
    static constexpr double CharWidth = 100, LineHeight = 180;

    RecordingCanvas(double width = 13500, double height = 9000) : width_(width), height_(height) {}

    double width() const override { return width_; }
    double height() const override { return height_; }
    void clear() override {
        ++clears;
        x_ = y_ = 0;
    }
    void line(double x1, double y1, double x2, double y2) override { line(x1, y1, x2, y2, fore_); }
    void line(double x1, double y1, double x2, double y2, Color color) override {
        lines.push_back({x1, y1, x2, y2, color, width_px_, dotted_, invert_});
        x_ = x2;
        y_ = y2;
    }
    void fillRect(double x1, double y1, double x2, double y2, Color color) override {
        fills.push_back({x1, y1, x2, y2, color, lines.size()});
    }
    void fillLightPolygon(const std::vector<CanvasPoint>& points, Color color) override {
        polygons.push_back({points, color, lines.size()});
    }
    void setForeColor(Color c) override { fore_ = c; }
    Color foreColor() const override { return fore_; }
    void setBackColor(Color c) override { back_ = c; }
    Color backColor() const override { return back_; }
    void setLineWidth(int pixels) override { width_px_ = pixels; }
    void setDotted(bool dotted) override { dotted_ = dotted; }
    void setInvert(bool invert) override { invert_ = invert; }
    void setFont(const FontSpec& font) override { font_ = font; }
    FontSpec font() const override { return font_; }
    void setCurrentX(double x) override { x_ = x; }
    void setCurrentY(double y) override { y_ = y; }
    double currentX() const override { return x_; }
    double currentY() const override { return y_; }
    void print(const std::string& text, bool stayOnLine = false) override {
        texts.push_back({x_, y_, text, fore_});
        if (stayOnLine) {
            x_ += CharWidth * Chars(text);
        } else {
            x_ = 0;
            y_ += lineHeight;
        }
    }
    double textHeight() override { return lineHeight; }
    double textWidth(const std::string& text) override { return CharWidth * Chars(text); }
    void refresh() override { ++refreshes; }

    bool invert() const { return invert_; }
    void forget() {
        lines.clear();
        texts.clear();
        fills.clear();
    }
    // Texts whose trimmed form is `text`.
    std::vector<DrawnText> textsReading(const std::string& text) const {
        std::vector<DrawnText> out;
        for (const auto& t : texts)
            if (Trim(t.text) == text) out.push_back(t);
        return out;
    }
    bool printed(const std::string& text) const {
        return std::any_of(texts.begin(), texts.end(), [&](const DrawnText& t) {
            return t.text.find(text) != std::string::npos;
        });
    }
    // Lines in a given colour drawn in the copy mode (the curves).
    std::vector<DrawnLine> linesIn(Color c) const {
        std::vector<DrawnLine> out;
        for (const auto& l : lines)
            if (l.color == c && !l.invert) out.push_back(l);
        return out;
    }

    std::vector<DrawnLine> lines;
    std::vector<DrawnText> texts;
    std::vector<FilledRect> fills;
    std::vector<FilledPolygon> polygons;
    int clears = 0, refreshes = 0;
    double lineHeight = LineHeight;

  private:
    static int Chars(const std::string& s) {
        return static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        }));
    }
    double width_, height_;
    double x_ = 0, y_ = 0;
    Color fore_ = Rgb(255, 255, 255), back_ = 0;
    int width_px_ = 1;
    bool dotted_ = false, invert_ = false;
    FontSpec font_;
};

// A printer whose page is a RecordingCanvas of the given printable size.
class RecordingPrinter : public Printer {
  public:
    RecordingPrinter(double width = 11000, double height = 15500)
        : width_(width), height_(height) {}

    // A landscape page is the portrait one turned on its side.
    Canvas* beginDocument(PageOrientation orientation) override {
        ++begun;
        orientations.push_back(orientation);
        if (cancel) return nullptr;
        const bool wide = orientation == PageOrientation::Landscape;
        page = std::make_unique<RecordingCanvas>(wide ? height_ : width_, wide ? width_ : height_);
        page->setFont(font_);
        return page.get();
    }
    void endDocument() override { ++ended; }
    bool printImage(const Canvas&, PageOrientation orientation) override {
        ++images;
        orientations.push_back(orientation);
        return !failImage;
    }
    bool printText(const std::string&, const FontSpec&) override { return true; }
    void setupDialog() override { ++setups; }
    FontSpec font() const override { return font_; }
    void setFont(const FontSpec& font) override { font_ = font; }

    std::unique_ptr<RecordingCanvas> page;
    bool cancel = false, failImage = false;
    int begun = 0, ended = 0, images = 0, setups = 0;
    std::vector<PageOrientation> orientations;  // of every page begun or image printed

  private:
    double width_, height_;
    FontSpec font_;
};

// Stores a synthetic spectrum in slot s as a load does, and shows slots 1..s.
inline void StoreSlot(SpectrumSet& set, int s, int first, double step,
                      const std::vector<double>& values) {
    Spectrum sp;
    sp.firstWavelength = first;
    sp.step = step;
    sp.values = values;
    sp.lastWavelength = static_cast<int>(std::lround(first + (values.size() - 1) * step));
    sp.label = (s < 10 ? " " : "") + std::to_string(s) + ")slot" + std::to_string(s) + ".ELP";
    for (int w = first; w <= sp.lastWavelength; ++w) {
        sp.perNanometre.wavelengths.push_back(w);
        sp.perNanometre.values.push_back(0);
    }
    set.store(s, sp);
    set.setCount(s);
    set.show(s);
}

// A spectrum shaped like a helical protein's: a maximum near 192 nm and two
// minima near 208 and 222 nm, in mean residue ellipticity.
inline std::vector<double> HelixLike(int first, int last, double step = 1) {
    std::vector<double> v;
    for (double w = first; w <= last + 1e-9; w += step) {
        v.push_back(60000 * std::exp(-std::pow((w - 192) / 6, 2)) -
                    30000 * std::exp(-std::pow((w - 208) / 5, 2)) -
                    28000 * std::exp(-std::pow((w - 222) / 7, 2)));
    }
    return v;
}

}  // namespace ellipton::testing
