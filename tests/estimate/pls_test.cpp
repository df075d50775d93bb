// SIMPLS against what any correct PLS must do: recover an exact linear relation
// once it has enough components, give orthonormal scores, rebuild a spectrum in
// the span of the training rows exactly, and stop at the rank of the data.
#include <gtest/gtest.h>

#include <random>

#include "workbench/estimate/pls.h"

namespace ellipton::estimate {
namespace {

struct Data {
    Eigen::MatrixXd x, y, truth;
};

// n rows of p values spanned by `rank` random directions; y = x b (m columns) + 1.
Data LinearData(int n, int p, int rank, int m, unsigned seed) {
    std::mt19937 gen(seed);
    std::normal_distribution<double> normal;
    const Eigen::MatrixXd scores =
        Eigen::MatrixXd::NullaryExpr(n, rank, [&] { return normal(gen); });
    const Eigen::MatrixXd directions =
        Eigen::MatrixXd::NullaryExpr(rank, p, [&] { return normal(gen); });
    Data d;
    d.x = scores * directions;
    d.truth = Eigen::MatrixXd::NullaryExpr(p, m, [&] { return normal(gen); });
    d.y = (d.x * d.truth).array() + 1.0;
    return d;
}

TEST(Pls, RecoversAnExactRelationWithAsManyComponentsAsTheRank) {
    const Data d = LinearData(30, 12, 5, 3, 1);
    const PlsModel model = FitPls(d.x, d.y, 5);
    for (int r = 0; r < d.x.rows(); ++r)
        EXPECT_LT((Predict(model, d.x.row(r)).y - d.y.row(r)).norm(), 1e-9) << "row " << r;
    // The scores of the training rows are orthonormal.
    const Eigen::MatrixXd t = (d.x.rowwise() - model.xMean) * model.weights;
    EXPECT_LT((t.transpose() * t - Eigen::MatrixXd::Identity(5, 5)).norm(), 1e-9);
}

TEST(Pls, RebuildsASpectrumInTheSpanAndNotOneOutsideIt) {
    const Data d = LinearData(20, 10, 3, 2, 2);
    const PlsModel model = FitPls(d.x, d.y, 3);
    const Eigen::RowVectorXd inside = 0.3 * d.x.row(0) + 0.7 * d.x.row(5);
    EXPECT_LT((Predict(model, inside).rebuilt - inside).norm(), 1e-9);
    Eigen::RowVectorXd outside = inside;
    outside(4) += 5.0;
    EXPECT_GT((Predict(model, outside).rebuilt - outside).norm(), 0.5);
}

TEST(Pls, KeepsNoMoreComponentsThanTheDataHold) {
    const Data d = LinearData(15, 8, 2, 2, 3);
    const PlsModel model = FitPls(d.x, d.y, 6);
    EXPECT_EQ(model.weights.cols(), 2);
    EXPECT_LT((Predict(model, d.x.row(3)).y - d.y.row(3)).norm(), 1e-9);
}

TEST(Pls, LeverageGrowsAwayFromTheCentre) {
    const Data d = LinearData(25, 10, 4, 2, 4);
    const PlsModel model = FitPls(d.x, d.y, 4);
    const double centre = Predict(model, model.xMean).leverage;
    EXPECT_NEAR(centre, 1.0 / 25, 1e-12);
    const Eigen::RowVectorXd far = model.xMean + 10 * (d.x.row(0) - model.xMean);
    EXPECT_GT(Predict(model, far).leverage, 10 * Predict(model, d.x.row(0)).leverage);
}

}  // namespace
}  // namespace ellipton::estimate
