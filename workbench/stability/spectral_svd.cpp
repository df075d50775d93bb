#include "workbench/stability/spectral_svd.h"

#include <Eigen/Dense>
#include <algorithm>

namespace ellipton {

namespace {

// Σ v_i·v_(i+1) / Σ v_i²: near 1 for a smooth vector, near 0 for noise.
double Autocorrelation(const Eigen::VectorXd& v) {
    const double norm = v.squaredNorm();
    if (v.size() < 2 || norm == 0) return 0;
    return v.head(v.size() - 1).dot(v.tail(v.size() - 1)) / norm;
}

std::vector<double> ToVector(const Eigen::VectorXd& v) {
    return {v.data(), v.data() + v.size()};
}

}  // namespace

SpectralSvd SvdOfSeries(const SpectralSeries& series) {
    const auto points = static_cast<Eigen::Index>(series.values.size());
    const Eigen::Index wavelengths = series.lastNm - series.firstNm + 1;
    Eigen::MatrixXd a(wavelengths, points);
    for (Eigen::Index k = 0; k < points; ++k)
        for (Eigen::Index i = 0; i < wavelengths; ++i)
            a(i, k) = series.values[static_cast<std::size_t>(k)][static_cast<std::size_t>(i)];
    const Eigen::BDCSVD<Eigen::MatrixXd> svd(a, Eigen::ComputeThinU | Eigen::ComputeThinV);

    SpectralSvd out;
    out.singularValues = ToVector(svd.singularValues());
    const Eigen::Index kept =
        std::min<Eigen::Index>(SvdComponentsKept, svd.singularValues().size());
    bool leading = true;
    for (Eigen::Index k = 0; k < kept; ++k) {
        const Eigen::VectorXd u = svd.matrixU().col(k);
        const Eigen::VectorXd amplitude = svd.singularValues()[k] * svd.matrixV().col(k);
        out.basisSpectra.push_back(ToVector(u));
        out.amplitudes.push_back(ToVector(amplitude));
        out.spectrumAutocorrelation.push_back(Autocorrelation(u));
        out.amplitudeAutocorrelation.push_back(Autocorrelation(amplitude));
        leading = leading && svd.singularValues()[k] > 0 &&
                  out.spectrumAutocorrelation.back() > SmoothAutocorrelation &&
                  out.amplitudeAutocorrelation.back() > SmoothAutocorrelation;
        if (leading) ++out.significant;
    }
    return out;
}

}  // namespace ellipton
