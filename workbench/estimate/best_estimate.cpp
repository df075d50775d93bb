#include "workbench/estimate/best_estimate.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "workbench/estimate/pls.h"
#include "workbench/state/number_text.h"

namespace ellipton::estimate {

namespace {

std::string Nm(int wl) {
    return std::to_string(wl) + " nm";
}

// The spectra of the references kept, over the window, one row each.
Eigen::MatrixXd WindowRows(const ReferenceSet& set, int longWl, int shortWl,
                           const std::vector<bool>& excluded, Eigen::MatrixXd* fractions) {
    const int points = longWl - shortWl + 1;
    std::vector<std::size_t> kept;
    for (std::size_t p = 0; p < set.proteins.size(); ++p)
        if (!excluded[p]) kept.push_back(p);
    Eigen::MatrixXd x(static_cast<Eigen::Index>(kept.size()), points);
    if (fractions) fractions->resize(x.rows(), ClassCount);
    for (Eigen::Index r = 0; r < x.rows(); ++r) {
        const std::size_t p = kept[static_cast<std::size_t>(r)];
        for (int i = 0; i < points; ++i) x(r, i) = set.at(p, longWl - i);
        if (fractions)
            for (int c = 0; c < ClassCount; ++c) (*fractions)(r, c) = set.proteins[p].fractions[c];
    }
    return x;
}

double RelativeDistance(const Eigen::RowVectorXd& measured, const Eigen::RowVectorXd& other) {
    const double norm = measured.squaredNorm();
    return norm > 0 ? std::sqrt((measured - other).squaredNorm() / norm)
                    : std::numeric_limits<double>::infinity();
}

double Percentile90(std::vector<double> values) {
    const auto at = values.begin() + static_cast<std::ptrdiff_t>(0.9 * double(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

std::string CacheKey(int longWl, int shortWl, const std::vector<bool>& excluded) {
    std::string key = std::to_string(longWl) + "-" + std::to_string(shortWl) + ":";
    for (bool e : excluded) key += e ? '1' : '0';
    return key;
}

// The sample on the window, from the longest wavelength down; a gap throws.
Eigen::RowVectorXd SampleOnWindow(const SampleSpectrum& sample, int longWl, int shortWl) {
    Eigen::RowVectorXd x = Eigen::RowVectorXd::Constant(longWl - shortWl + 1, std::nan(""));
    for (std::size_t i = 0; i < sample.wavelengths.size(); ++i) {
        const int wl = sample.wavelengths[i];
        if (wl >= shortWl && wl <= longWl) x(longWl - wl) = sample.deltaEpsilon[i];
    }
    for (Eigen::Index i = 0; i < x.size(); ++i)
        if (!std::isfinite(x(i)))
            throw EstimateError("the spectrum has no finite value at " +
                                Nm(longWl - static_cast<int>(i)) +
                                ", inside the wavelengths the estimate needs");
    return x;
}

// The other methods' root mean square distance from the estimate, per class;
// beyond the typical one it widens the uncertainty and, when large, is said.
void WidenForDisagreement(std::span<const OtherEstimate> others, BestEstimate& out) {
    std::vector<std::string> names;
    for (int c = 0; c < ClassCount; ++c) {
        double squares = 0;
        int count = 0;
        for (const OtherEstimate& o : others)
            if (o.fractions[c]) {
                squares += std::pow(*o.fractions[c] - out.fractions[c], 2);
                ++count;
            }
        if (count == 0) continue;
        const double spread = std::sqrt(squares / count);
        const double excess = std::max(0.0, spread * spread - std::pow(TypicalDisagreement[c], 2));
        out.uncertainty[c] = std::sqrt(std::pow(out.uncertainty[c], 2) +
                                       DisagreementWeight * DisagreementWeight * excess);
        if (spread > 2 * TypicalDisagreement[c])
            names.push_back(std::string(ClassNames[c]) + " (by " + FormatPattern(spread, "0.00") +
                            ")");
    }
    if (names.empty()) return;
    std::string methods, classes;
    for (std::size_t i = 0; i < others.size(); ++i)
        methods += (i == 0 ? "" : i + 1 == others.size() ? " and " : ", ") + others[i].method;
    for (std::size_t i = 0; i < names.size(); ++i)
        classes += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    out.warnings.push_back("The other methods (" + methods + ") disagree with the estimate on " +
                           classes + "; the uncertainty is widened accordingly.");
}

}  // namespace

std::string SelfMatchMessage(const SelfMatch& match) {
    std::string text =
        "this spectrum is reference protein " + match.name + "; its own structure is";
    for (int c = 0; c < ClassCount; ++c)
        text += std::string(c ? ", " : " ") + ClassNames[c] + " " +
                FormatPattern(match.structure[c], "0.00");
    return text + " (left out of the estimate's references)";
}

Calibration Calibrate(const ReferenceSet& set, int longWl, int shortWl,
                      const std::vector<bool>& excluded) {
    Eigen::MatrixXd y;
    const Eigen::MatrixXd x = WindowRows(set, longWl, shortWl, excluded, &y);
    const Eigen::Index n = x.rows();
    Calibration cal;
    Fractions squares{};
    std::vector<double> leverages, rebuilds;
    for (Eigen::Index left = 0; left < n; ++left) {
        Eigen::MatrixXd xTrain(n - 1, x.cols()), yTrain(n - 1, y.cols());
        for (Eigen::Index r = 0, k = 0; r < n; ++r)
            if (r != left) {
                xTrain.row(k) = x.row(r);
                yTrain.row(k++) = y.row(r);
            }
        const PlsPrediction p = Predict(FitPls(xTrain, yTrain, PlsComponents), x.row(left));
        for (int c = 0; c < ClassCount; ++c) {
            const double e = p.y(c) - y(left, c);
            squares[c] += e * e;
        }
        leverages.push_back(p.leverage);
        rebuilds.push_back(RelativeDistance(x.row(left), p.rebuilt));
    }
    for (int c = 0; c < ClassCount; ++c) cal.rmse[c] = std::sqrt(squares[c] / double(n));
    cal.leverageLimit = Percentile90(leverages);
    cal.rebuildLimit = Percentile90(rebuilds);
    return cal;
}

const Calibration& BestEstimator::calibration(int longWl, int shortWl,
                                              const std::vector<bool>& excluded) const {
    const std::string key = CacheKey(longWl, shortWl, excluded);
    {
        std::lock_guard lock(mutex_);
        if (const auto found = calibrations_.find(key); found != calibrations_.end())
            return found->second;
    }
    // Calibrated outside the lock (a map's elements stay where they are); two
    // threads may both calibrate the same window once, and the first one's is kept.
    Calibration cal = Calibrate(set_, longWl, shortWl, excluded);
    std::lock_guard lock(mutex_);
    return calibrations_.try_emplace(key, std::move(cal)).first->second;
}

BestEstimate BestEstimator::estimate(const SampleSpectrum& sample,
                                     std::span<const OtherEstimate> others) const {
    if (sample.wavelengths.empty() || sample.wavelengths.size() != sample.deltaEpsilon.size())
        throw EstimateError("the spectrum holds no values");
    const auto [shortest, longest] =
        std::minmax_element(sample.wavelengths.begin(), sample.wavelengths.end());
    BestEstimate out;
    out.longWl = std::min(*longest, set_.longWl);
    out.shortWl = std::max(*shortest, set_.shortWl);
    if (out.longWl < WindowMustReachLong || out.shortWl > WindowMustReachShort)
        throw EstimateError("the spectrum covers " + std::to_string(*shortest) + "-" +
                            Nm(*longest) + "; the best estimate needs at least " +
                            std::to_string(WindowMustReachShort) + "-" + Nm(WindowMustReachLong) +
                            " of its references' " + std::to_string(set_.shortWl) + "-" +
                            Nm(set_.longWl));
    const Eigen::RowVectorXd x = SampleOnWindow(sample, out.longWl, out.shortWl);
    if (!(x.squaredNorm() > 0)) throw EstimateError("the spectrum is zero everywhere");

    if (out.shortWl > QuietShortWl)
        out.warnings.push_back(
            "The spectrum stops at " + Nm(*shortest) + "; the references reach " +
            Nm(set_.shortWl) + ". The estimate uses " + std::to_string(out.shortWl) + "-" +
            Nm(out.longWl) + " only, and its uncertainty is that of this range.");
    if (*shortest < set_.shortWl || *longest > set_.longWl)
        out.warnings.push_back("The references span " + std::to_string(set_.shortWl) + "-" +
                               Nm(set_.longWl) +
                               "; the spectrum's values outside it are not used.");

    // A reference protein the sample is, within noise, would otherwise answer for itself.
    std::vector<bool> excluded(set_.proteins.size(), false);
    for (std::size_t p = 0; p < set_.proteins.size(); ++p) {
        Eigen::RowVectorXd ref(x.size());
        for (Eigen::Index i = 0; i < x.size(); ++i)
            ref(i) = set_.at(p, out.longWl - static_cast<int>(i));
        const double d = RelativeDistance(x, ref);
        if (d < SelfMatchNrmsd) {
            excluded[p] = true;
            out.selfMatches.push_back({set_.proteins[p].name, set_.proteins[p].fractions, d});
        }
    }
    out.referencesUsed = static_cast<int>(std::count(excluded.begin(), excluded.end(), false));

    Eigen::MatrixXd y;
    const Eigen::MatrixXd refs = WindowRows(set_, out.longWl, out.shortWl, excluded, &y);
    const PlsPrediction p = Predict(FitPls(refs, y, PlsComponents), x);
    for (int c = 0; c < ClassCount; ++c) out.fractions[c] = p.y(c);

    for (Eigen::Index i = 0; i < x.size(); ++i) {
        out.fitted.wavelengths.push_back(out.longWl - static_cast<int>(i));
        out.fitted.measured.push_back(x(i));
        out.fitted.fitted.push_back(p.rebuilt(i));
    }
    out.nrmsd = Nrmsd(out.fitted);

    // The uncertainty: the leave-one-out error of this window, for a sample as
    // near the references' centre and as well rebuilt as nine in ten of them;
    // beyond that, widened in proportion to the distance from the centre and
    // to the rebuilding error.
    const Calibration& cal = calibration(out.longWl, out.shortWl, excluded);
    const double reach = std::sqrt(std::max(1.0, p.leverage / cal.leverageLimit));
    const double rebuild = std::max(1.0, out.nrmsd / cal.rebuildLimit);
    for (int c = 0; c < ClassCount; ++c) out.uncertainty[c] = cal.rmse[c] * reach * rebuild;
    if (reach > 1.5)
        out.warnings.push_back(
            "The spectrum lies outside the span of the reference proteins; the "
            "uncertainty is widened accordingly.");
    if (rebuild > 1.5)
        out.warnings.push_back("The reference proteins rebuild this spectrum poorly (NRMSD " +
                               FormatPattern(out.nrmsd, "0.000") +
                               "); the uncertainty is widened accordingly.");
    WidenForDisagreement(others, out);
    return out;
}

}  // namespace ellipton::estimate
