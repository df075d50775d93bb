// The least squares separate the two kinds of parameter (variable projection,
// Golub & Pereyra 1973): for a given midpoint and steepness the baselines are
// a linear least-squares problem, solved exactly, so Levenberg–Marquardt
// searches the two shared parameters only, whatever the number of curves.
// The standard errors come from the Jacobian of every parameter at the
// optimum, scaled by the residual variance, by blocks (the baselines of one
// curve do not touch another's).
#include "workbench/stability/two_state_fit.h"

#include <Eigen/Dense>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <unsupported/Eigen/NonLinearOptimization>
#include <unsupported/Eigen/NumericalDiff>

#include "workbench/spectra/formats/number_parse.h"

namespace ellipton {

namespace {

using Eigen::Matrix2d;
using Eigen::Matrix4d;
using Eigen::Vector2d;
using Eigen::Vector4d;
using Eigen::VectorXd;
using Matrix24 = Eigen::Matrix<double, 2, 4>;

// A transition is a change of signal this many times the scatter of the points
// about the fit, and at least twice its own standard error.
constexpr double kAmplitudeToNoise = 8;
constexpr double kAmplitudeZ = 3;
// Points the midpoint needs on each side.
constexpr int kPointsEachSide = 3;

// Curves that share their x values share the fraction unfolded and the normal
// matrix of their baselines.
struct XGroup {
    std::vector<double> x;
    Eigen::ArrayXd z;  // x scaled to about [−1, 1]: a well-conditioned baseline basis
    std::vector<std::size_t> curves;
};

struct Problem {
    const std::vector<UnfoldingCurve>* curves;
    TwoStateModel model;
    double lo, hi;        // the measured range: the midpoint stays inside it
    double centre, half;  // z = (x − centre)/half
    std::vector<XGroup> groups;
    int pointCount = 0;
};

// The baseline basis of a group at a transition: columns 1−f, (1−f)·z, f, f·z.
struct Basis {
    Eigen::ArrayXd f;
    Eigen::MatrixXd phi;
    Eigen::CompleteOrthogonalDecomposition<Matrix4d> normal;
    Matrix4d gram;
};

Basis BasisAt(const Problem& p, const XGroup& g, const Transition& t) {
    Basis b;
    const Eigen::Index n = g.z.size();
    b.f.resize(n);
    for (Eigen::Index j = 0; j < n; ++j) b.f[j] = FractionUnfolded(p.model, t, g.x[j]);
    b.phi.resize(n, 4);
    b.phi.col(0) = (1 - b.f).matrix();
    b.phi.col(1) = ((1 - b.f) * g.z).matrix();
    b.phi.col(2) = b.f.matrix();
    b.phi.col(3) = (b.f * g.z).matrix();
    b.gram = b.phi.transpose() * b.phi;
    b.normal.compute(b.gram);
    return b;
}

Eigen::Map<const VectorXd> Values(const UnfoldingCurve& c) {
    return {c.y.data(), static_cast<Eigen::Index>(c.y.size())};
}

// The residuals of every curve, in the order of the groups, with the baselines
// that give them.
double ProjectedResiduals(const Problem& p, const Transition& t, VectorXd* residuals,
                          std::vector<Vector4d>* coefficients) {
    double rss = 0;
    Eigen::Index at = 0;
    Eigen::MatrixXd phi;
    VectorXd r;
    for (const XGroup& g : p.groups) {
        const Eigen::Index n = g.z.size();
        phi.resize(n, 4);
        for (Eigen::Index j = 0; j < n; ++j) {
            const double f = FractionUnfolded(p.model, t, g.x[j]);
            phi.row(j) << 1 - f, (1 - f) * g.z[j], f, f * g.z[j];
        }
        // The search's many evaluations take the quick Cholesky factor; a
        // singular basis (every point on one side) the orthogonal one.
        const Matrix4d gram = phi.transpose() * phi;
        const Eigen::LLT<Matrix4d> llt(gram);
        const bool quick = llt.info() == Eigen::Success &&
                           llt.matrixLLT().diagonal().minCoeff() > 1e-7 * std::sqrt(gram.trace());
        Eigen::CompleteOrthogonalDecomposition<Matrix4d> cod;
        if (!quick) cod.compute(gram);
        for (std::size_t c : g.curves) {
            const auto y = Values((*p.curves)[c]);
            const Vector4d rhs = phi.transpose() * y;
            const Vector4d coef = quick ? Vector4d(llt.solve(rhs)) : Vector4d(cod.solve(rhs));
            r.noalias() = y - phi * coef;
            rss += r.squaredNorm();
            if (residuals) residuals->segment(at, n) = r;
            if (coefficients) (*coefficients)[c] = coef;
            at += n;
        }
    }
    return rss;
}

// The search variables: the midpoint through a logistic map into the measured
// range (it can never leave it), the steepness through its logarithm (it stays
// positive: unfolding on heating or with more denaturant).
constexpr double kLogitLimit = 30;

Transition FromSearch(const Problem& p, const VectorXd& q) {
    const double u = std::clamp(q[0], -kLogitLimit, kLogitLimit);
    const double v = std::clamp(q[1], -50.0, 50.0);
    return {p.lo + (p.hi - p.lo) / (1 + std::exp(-u)), std::exp(v)};
}

VectorXd ToSearch(const Problem& p, const Transition& t) {
    const double s = (t.midpoint - p.lo) / (p.hi - p.lo);
    VectorXd q(2);
    q << std::log(s / (1 - s)), std::log(t.steepness);
    return q;
}

struct ResidualFunctor {
    using Scalar = double;
    enum { InputsAtCompileTime = Eigen::Dynamic, ValuesAtCompileTime = Eigen::Dynamic };
    using InputType = VectorXd;
    using ValueType = VectorXd;
    using JacobianType = Eigen::MatrixXd;

    const Problem* problem;
    int inputs() const { return 2; }
    int values() const { return problem->pointCount; }
    int operator()(const VectorXd& q, VectorXd& fvec) const {
        ProjectedResiduals(*problem, FromSearch(*problem, q), &fvec, nullptr);
        return 0;
    }
};

// The steepness at which the transition spans a given width at a midpoint.
double SteepnessForWidth(const TwoStateModel& model, double midpoint, double width) {
    const Transition unit{midpoint, 1};
    return TransitionWidth(model, unit) / width;
}

// Starting points on a grid of midpoints and widths; Levenberg–Marquardt from
// the few best, the best of its answers kept.
Transition Search(const Problem& p) {
    struct Start {
        double rss;
        Transition t;
    };
    std::vector<Start> starts;
    const double range = p.hi - p.lo;
    for (int i = 1; i <= 9; ++i) {
        const double mid = p.lo + range * i / 10.0;
        for (double width : {0.05, 0.15, 0.4}) {
            const Transition t{mid, SteepnessForWidth(p.model, mid, width * range)};
            starts.push_back({ProjectedResiduals(p, t, nullptr, nullptr), t});
        }
    }
    std::sort(starts.begin(), starts.end(),
              [](const Start& a, const Start& b) { return a.rss < b.rss; });

    ResidualFunctor functor{&p};
    Eigen::NumericalDiff<ResidualFunctor> numeric(functor);
    Start best = starts.front();
    std::vector<double> triedMidpoints;
    for (const Start& s : starts) {
        // Three starts at different midpoints are enough to leave a local minimum.
        if (triedMidpoints.size() == 3) break;
        if (std::any_of(triedMidpoints.begin(), triedMidpoints.end(),
                        [&](double m) { return std::abs(m - s.t.midpoint) < 0.15 * range; }))
            continue;
        triedMidpoints.push_back(s.t.midpoint);
        Eigen::LevenbergMarquardt<Eigen::NumericalDiff<ResidualFunctor>> lm(numeric);
        lm.parameters.maxfev = 400;
        // The search variables are a logit and a logarithm: 1e-7 of them is far
        // below any standard error.
        lm.parameters.xtol = 1e-7;
        lm.parameters.ftol = 1e-9;
        VectorXd q = ToSearch(p, s.t);
        lm.minimize(q);
        const Transition t = FromSearch(p, q);
        const double rss = ProjectedResiduals(p, t, nullptr, nullptr);
        if (std::isfinite(rss) && rss < best.rss) best = {rss, t};
    }
    return best.t;
}

void CheckCurves(const std::vector<UnfoldingCurve>& curves, const TwoStateModel& model) {
    if (curves.empty()) throw UnfoldingInputError("there is no curve to fit");
    for (const UnfoldingCurve& c : curves) {
        const std::string name = c.label.empty() ? "the curve" : "curve \"" + c.label + "\"";
        if (c.x.size() != c.y.size())
            throw UnfoldingInputError(name + " has " + std::to_string(c.x.size()) +
                                      " x values but " + std::to_string(c.y.size()) + " signals");
        if (c.x.size() < MinPointsPerCurve)
            throw UnfoldingInputError(name + " has " + std::to_string(c.x.size()) +
                                      " points; a two-state fit needs at least " +
                                      std::to_string(MinPointsPerCurve));
        for (std::size_t j = 0; j < c.x.size(); ++j)
            if (!std::isfinite(c.x[j]) || !std::isfinite(c.y[j]))
                throw UnfoldingInputError(name + " holds a value that is not a number");
        const auto [lo, hi] = std::minmax_element(c.x.begin(), c.x.end());
        if (*hi - *lo <= 0) throw UnfoldingInputError(name + " has all its points at one x");
        if (model.kind == Denaturation::Thermal && *lo <= -KelvinOffset)
            throw UnfoldingInputError(name + " has a temperature below absolute zero");
        if (model.kind == Denaturation::Chemical && *lo < 0)
            throw UnfoldingInputError(name + " has a negative denaturant concentration");
    }
}

Problem MakeProblem(const std::vector<UnfoldingCurve>& curves, const TwoStateModel& model) {
    Problem p{&curves, model, 0, 0, 0, 0, {}, 0};
    p.lo = curves.front().x.front();
    p.hi = p.lo;
    for (std::size_t c = 0; c < curves.size(); ++c) {
        const auto& x = curves[c].x;
        p.lo = std::min(p.lo, *std::min_element(x.begin(), x.end()));
        p.hi = std::max(p.hi, *std::max_element(x.begin(), x.end()));
        p.pointCount += static_cast<int>(x.size());
        auto same = std::find_if(p.groups.begin(), p.groups.end(),
                                 [&](const XGroup& g) { return g.x == x; });
        if (same == p.groups.end()) {
            p.groups.push_back({x, {}, {}});
            same = p.groups.end() - 1;
        }
        same->curves.push_back(c);
    }
    p.centre = (p.lo + p.hi) / 2;
    p.half = (p.hi - p.lo) / 2;
    for (XGroup& g : p.groups) {
        g.z.resize(static_cast<Eigen::Index>(g.x.size()));
        for (std::size_t j = 0; j < g.x.size(); ++j)
            g.z[static_cast<Eigen::Index>(j)] = (g.x[j] - p.centre) / p.half;
    }
    return p;
}

double Variance(const Eigen::Ref<const Eigen::MatrixXd>& cov, const Eigen::VectorXd& g) {
    return g.dot(cov * g);
}

bool Finite(const Estimate& e) {
    return std::isfinite(e.value) && std::isfinite(e.se);
}

std::string Number(double v, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return CompactNumber(std::round(v * scale) / scale);
}

}  // namespace

std::string TwoStateFit::note() const {
    std::string text;
    for (const std::string& n : notes) text += (text.empty() ? "" : "; ") + n;
    return text;
}

double TwoStateFit::signal(std::size_t c, double x) const {
    const double f = fraction(x);
    const Baselines& b = curves[c].baselines;
    return (1 - f) * b.native(x) + f * b.unfolded(x);
}

double TwoStateFit::fraction(double x) const {
    return FractionUnfolded(model, found, x);
}

std::vector<double> MeasuredFraction(const TwoStateFit& fit, const UnfoldingCurve& curve,
                                     std::size_t c) {
    std::vector<double> out;
    const Baselines& b = fit.curves[c].baselines;
    for (std::size_t j = 0; j < curve.x.size(); ++j) {
        const double span = b.unfolded(curve.x[j]) - b.native(curve.x[j]);
        out.push_back(span == 0 ? NotKnown : (curve.y[j] - b.native(curve.x[j])) / span);
    }
    return out;
}

TwoStateFit FitTwoState(const std::vector<UnfoldingCurve>& curves, const TwoStateModel& model) {
    CheckCurves(curves, model);
    const Problem p = MakeProblem(curves, model);
    const bool thermal = model.kind == Denaturation::Thermal;

    TwoStateFit fit;
    fit.model = model;
    fit.found = Search(p);
    fit.pointCount = p.pointCount;
    fit.firstX = p.lo;
    fit.lastX = p.hi;
    fit.curves.resize(curves.size());

    // Baselines, residuals and the blocks of the normal matrix: A (shared ×
    // shared), B_c (shared × baselines of c), C_c (baselines of c).
    const std::size_t nc = curves.size();
    std::vector<Vector4d> coef(nc);
    std::vector<Matrix24> cross(nc);
    std::vector<Matrix4d> gram(nc), gramInverse(nc);
    std::vector<bool> gramRegular(nc);
    Matrix2d schur = Matrix2d::Zero();
    double rss = 0;
    const Transition& t = fit.found;
    for (const XGroup& g : p.groups) {
        const Basis b = BasisAt(p, g, t);
        const Eigen::Index n = g.z.size();
        Eigen::MatrixXd slope(n, 2);  // d f/d (midpoint, steepness)
        for (Eigen::Index j = 0; j < n; ++j) {
            const LogK k = LogEquilibrium(model, t, g.x[j]);
            const double w = b.f[j] * (1 - b.f[j]);
            slope(j, 0) = w * k.byMidpoint;
            slope(j, 1) = w * k.bySteepness;
        }
        const Matrix4d pinv = b.normal.pseudoInverse();
        const bool regular = b.normal.rank() == 4;
        for (std::size_t c : g.curves) {
            const auto y = Values(curves[c]);
            coef[c] = b.normal.solve(b.phi.transpose() * y);
            const Eigen::ArrayXd change =
                (coef[c][2] - coef[c][0]) + (coef[c][3] - coef[c][1]) * g.z;
            Eigen::MatrixXd jShared = slope.array().colwise() * change;
            cross[c] = jShared.transpose() * b.phi;
            gram[c] = b.gram;
            gramInverse[c] = pinv;
            gramRegular[c] = regular;
            schur += jShared.transpose() * jShared - cross[c] * pinv * cross[c].transpose();

            CurveFit& cf = fit.curves[c];
            cf.label = curves[c].label;
            const VectorXd fitted = b.phi * coef[c];
            cf.fitted.assign(fitted.data(), fitted.data() + n);
            const VectorXd r = y - fitted;
            cf.residual.assign(r.data(), r.data() + n);
            cf.rmsd = std::sqrt(r.squaredNorm() / static_cast<double>(n));
            rss += r.squaredNorm();
        }
    }
    const int parameters = 2 + 4 * static_cast<int>(nc);
    const double variance = rss / std::max(1, p.pointCount - parameters);
    fit.rmsd = std::sqrt(rss / p.pointCount);

    // The covariance of the shared parameters, and of each curve's baselines.
    Eigen::LDLT<Matrix2d> schurLdlt(schur);
    const bool located = schurLdlt.info() == Eigen::Success && schurLdlt.isPositive() &&
                         schur.determinant() > 1e-12 * schur.squaredNorm();
    Matrix2d covShared = Matrix2d::Constant(NotKnown);
    if (located) covShared = variance * schurLdlt.solve(Matrix2d::Identity());
    const double midSe = std::sqrt(covShared(0, 0));
    const double steepSe = std::sqrt(covShared(1, 1));

    // Baselines in x (a + b·x) from those in z: a = α − β·centre/half, b = β/half.
    Eigen::Matrix<double, 2, 2> toX;
    toX << 1, -p.centre / p.half, 0, 1 / p.half;
    Matrix4d toX4 = Matrix4d::Zero();
    toX4.block<2, 2>(0, 0) = toX;
    toX4.block<2, 2>(2, 2) = toX;
    const double zMid = (t.midpoint - p.centre) / p.half;
    double aboveNoise = 0, strongest = 0;
    for (std::size_t c = 0; c < nc; ++c) {
        Matrix4d covBase = Matrix4d::Constant(NotKnown);
        Matrix24 covCross = Matrix24::Constant(NotKnown);
        if (located && gramRegular[c]) {
            const Matrix2d sInv = covShared / variance;
            const Matrix24 sb = sInv * cross[c] * gramInverse[c];
            covBase = variance * (gramInverse[c] + sb.transpose() * cross[c] * gramInverse[c]);
            covCross = -variance * sb;
        }
        const Vector4d xCoef = toX4 * coef[c];
        const Matrix4d xCov = toX4 * covBase * toX4.transpose();
        Baselines& base = fit.curves[c].baselines;
        Estimate* slots[4] = {&base.aN, &base.bN, &base.aU, &base.bU};
        for (int k = 0; k < 4; ++k) *slots[k] = {xCoef[k], std::sqrt(xCov(k, k))};

        // The change at the midpoint and its error (through the baselines and
        // the midpoint itself).
        Estimate& amp = fit.curves[c].amplitude;
        amp.value = (coef[c][2] - coef[c][0]) + (coef[c][3] - coef[c][1]) * zMid;
        Vector4d gBase(-1, -zMid, 1, zMid);
        Vector2d gShared((coef[c][3] - coef[c][1]) / p.half, 0);
        amp.se = std::sqrt(gShared.dot(covShared * gShared) + 2 * gShared.dot(covCross * gBase) +
                           gBase.dot(covBase * gBase));
        if (Finite(amp) && amp.se > 0)
            strongest = std::max(strongest, std::abs(amp.value) / amp.se);
        if (fit.curves[c].rmsd > 0)
            aboveNoise = std::max(aboveNoise, std::abs(amp.value) / fit.curves[c].rmsd);
    }

    // Whether the data hold a transition; if not, nothing is reported.
    const double range = p.hi - p.lo;
    const std::string what = thermal ? "Tm" : "Cm";
    const std::string unit = thermal ? " °C" : " M";
    std::set<double> below, above;
    for (const UnfoldingCurve& c : curves)
        for (double x : c.x) (x < t.midpoint ? below : above).insert(x);
    std::string refusal;
    if (!located || !std::isfinite(midSe))
        refusal = "no cooperative transition: the fit cannot place a midpoint";
    else if (aboveNoise < kAmplitudeToNoise || strongest < kAmplitudeZ)
        refusal = "no cooperative transition: the change of signal is not above the noise";
    else if (TransitionWidth(model, t) > range)
        refusal =
            "no cooperative transition inside the range: the fitted change is as broad "
            "as the measured range";
    else if (static_cast<int>(above.size()) < kPointsEachSide)
        refusal = std::string(thermal ? "the ramp" : "the titration") +
                  " ends before the transition's midpoint";
    else if (static_cast<int>(below.size()) < kPointsEachSide)
        refusal = std::string(thermal ? "the ramp" : "the titration") +
                  " starts after the transition's midpoint";
    else if (midSe > range)
        refusal = "the standard error of " + what + " (" + Number(midSe, 1) + unit +
                  ") exceeds the measured range";
    if (!refusal.empty()) {
        fit.notes.push_back("no " + what + ": " + refusal);
        return fit;
    }

    (thermal ? fit.tm : fit.cm) = Estimate{t.midpoint, midSe};
    const double fFirst = fit.fraction(p.lo), fLast = fit.fraction(p.hi);
    if (fLast < 0.8)
        fit.notes.push_back(std::string(thermal ? "the ramp" : "the titration") +
                            " ends before the unfolded baseline: " + what +
                            " rests on an extrapolated baseline");
    if (fFirst > 0.2)
        fit.notes.push_back(std::string(thermal ? "the ramp" : "the titration") +
                            " starts after the native baseline: " + what +
                            " rests on an extrapolated baseline");

    const std::string steepName = thermal ? "ΔHm" : "m";
    const bool steepKnown = std::isfinite(steepSe) && steepSe <= t.steepness;
    if (!steepKnown) {
        fit.notes.push_back(steepName + " is not determined: its standard error exceeds it");
        return fit;
    }
    if (thermal) {
        fit.dh = Estimate{t.steepness, steepSe};
        if (model.temperatureC) {
            const Stability g = ThermalStabilityAt(model, t, *model.temperatureC);
            const Vector2d grad(g.byMidpoint, g.bySteepness);
            fit.dg = Estimate{g.value, std::sqrt(Variance(covShared, grad))};
            const bool inside = *model.temperatureC >= p.lo && *model.temperatureC <= p.hi;
            if (!inside)
                fit.notes.push_back("ΔG at " + Number(*model.temperatureC, 2) +
                                    " °C is extrapolated with ΔCp = " + Number(model.dcpKjMolK, 3) +
                                    " kJ/(mol·K)");
        }
    } else if (!model.temperatureC) {
        fit.notes.push_back("the titration's temperature is not stated: ΔG and m need it");
    } else {
        fit.m = Estimate{t.steepness, steepSe};
        const Vector2d grad(t.steepness, t.midpoint);  // ΔG = m·Cm
        fit.dg = Estimate{t.steepness * t.midpoint, std::sqrt(Variance(covShared, grad))};
    }
    return fit;
}

}  // namespace ellipton
