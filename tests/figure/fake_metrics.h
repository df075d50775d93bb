// Text metrics for tests: every character half an em wide.
#pragma once

#include "workbench/figure/figure_layout.h"

namespace ellipton::figure::testing {

class HalfEmMetrics : public TextMetrics {
  public:
    double width(const std::string& text, double sizePt) const override {
        double chars = 0;
        for (unsigned char c : text) chars += (c & 0xC0) != 0x80;  // UTF-8 characters
        return chars * sizePt / 2;
    }
    double ascent(double sizePt) const override { return 0.9 * sizePt; }
    double descent(double sizePt) const override { return 0.2 * sizePt; }
};

}  // namespace ellipton::figure::testing
