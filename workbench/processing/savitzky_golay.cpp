#include "workbench/processing/savitzky_golay.h"

#include <Eigen/Dense>

#include "workbench/processing/processing_error.h"

namespace ellipton {

namespace {

void CheckSettings(const SmoothingSettings& s) {
    if (s.window < 3 || s.window % 2 == 0)
        throw ProcessingError(
            "the smoothing window must be an odd number of points from 3 on, not " +
            std::to_string(s.window));
    if (s.order < 0 || s.order >= s.window)
        throw ProcessingError("the smoothing order must be from 0 to " +
                              std::to_string(s.window - 1) + " for a window of " +
                              std::to_string(s.window) + " points, not " + std::to_string(s.order));
}

// The least-squares fit's operator: row j gives the coefficient of z^j from the
// window's values, with z the offset from the centre in half-windows (scaled
// so that the powers stay near 1 and the system well conditioned).
Eigen::MatrixXd FitOperator(const SmoothingSettings& s) {
    const int half = s.window / 2;
    Eigen::MatrixXd vandermonde(s.window, s.order + 1);
    for (int k = 0; k < s.window; ++k) {
        const double z = static_cast<double>(k - half) / half;
        double power = 1;
        for (int j = 0; j <= s.order; ++j, power *= z) vandermonde(k, j) = power;
    }
    return vandermonde.colPivHouseholderQr().solve(Eigen::MatrixXd::Identity(s.window, s.window));
}

std::vector<double> WeightsAt(const Eigen::MatrixXd& fit, int half, int at) {
    const double z = static_cast<double>(at) / half;
    Eigen::RowVectorXd powers(fit.rows());
    double power = 1;
    for (Eigen::Index j = 0; j < fit.rows(); ++j, power *= z) powers(j) = power;
    const Eigen::RowVectorXd w = powers * fit;
    return {w.data(), w.data() + w.size()};
}

double Apply(const std::vector<double>& weights, const std::vector<double>& y, std::size_t from) {
    double sum = 0;
    for (std::size_t k = 0; k < weights.size(); ++k) sum += weights[k] * y[from + k];
    return sum;
}

}  // namespace

std::vector<double> SavitzkyGolayWeights(const SmoothingSettings& settings, int at) {
    CheckSettings(settings);
    const int half = settings.window / 2;
    if (at < -half || at > half)
        throw ProcessingError("the position " + std::to_string(at) + " lies outside the window");
    return WeightsAt(FitOperator(settings), half, at);
}

Scan Smooth(const Scan& scan, const SmoothingSettings& settings) {
    CheckSettings(settings);
    if (scan.size() < settings.window)
        throw ProcessingError("the smoothing window of " + std::to_string(settings.window) +
                              " points is longer than the spectrum's " +
                              std::to_string(scan.size()));
    const int half = settings.window / 2;
    const Eigen::MatrixXd fit = FitOperator(settings);
    const std::vector<double> centre = WeightsAt(fit, half, 0);
    const std::size_t n = scan.values.size(), w = static_cast<std::size_t>(settings.window);
    const std::size_t h = static_cast<std::size_t>(half);

    Scan out = scan;
    for (std::size_t i = h; i + h < n; ++i) out.values[i] = Apply(centre, scan.values, i - h);
    for (int at = -half; at < 0; ++at) {
        const std::size_t i = static_cast<std::size_t>(at + half);
        out.values[i] = Apply(WeightsAt(fit, half, at), scan.values, 0);
        out.values[n - 1 - i] = Apply(WeightsAt(fit, half, -at), scan.values, n - w);
    }
    return out;
}

}  // namespace ellipton
