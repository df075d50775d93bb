// What File > Export figure proposes, and which format a name asks for.
#include "workbench/plot/figure_export.h"

#include <gtest/gtest.h>

namespace ellipton {
namespace {

TEST(FigureExport, FormatAndNames) {
    const struct {
        const char* path;
        std::optional<FigureFormat> format;
    } cases[] = {
        {"/data/lyso.png", FigureFormat::Png}, {"/data/LYSO.SVG", FigureFormat::Svg},
        {"a.Pdf", FigureFormat::Pdf},          {"/data/lyso.bmp", std::nullopt},
        {"/data.v2/lyso", std::nullopt},       {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(FigureFormatOf(c.path), c.format) << c.path;

    EXPECT_EQ(ProposedFigureName("/data/LYSO.ELP", FigureFormat::Png), "/data/LYSO.png");
    EXPECT_EQ(ProposedFigureName("/data.v2/lyso", FigureFormat::Svg), "/data.v2/lyso.svg");
    EXPECT_EQ(ProposedFigureName("", FigureFormat::Pdf), "figure.pdf");

    EXPECT_EQ(WithFigureExtension("/tmp/fig", 2), "/tmp/fig.svg");
    EXPECT_EQ(WithFigureExtension("/tmp/fig.PDF", 1), "/tmp/fig.PDF");
    EXPECT_EQ(WithFigureExtension("", 1), "");  // a cancelled dialog stays cancelled
}

}  // namespace
}  // namespace ellipton
