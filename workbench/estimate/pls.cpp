#include "workbench/estimate/pls.h"

#include <Eigen/Eigenvalues>

namespace ellipton::estimate {

PlsModel FitPls(const Eigen::MatrixXd& x, const Eigen::MatrixXd& y, int components) {
    PlsModel m;
    m.trainingRows = static_cast<int>(x.rows());
    m.xMean = x.colwise().mean();
    m.yMean = y.colwise().mean();
    const Eigen::MatrixXd x0 = x.rowwise() - m.xMean;
    const Eigen::MatrixXd y0 = y.rowwise() - m.yMean;
    Eigen::MatrixXd cross = x0.transpose() * y0;  // p x m, deflated component by component

    const Eigen::Index p = x.cols();
    Eigen::MatrixXd weights(p, components), loadings(p, components), basis(p, components);
    Eigen::MatrixXd yLoadings(y.cols(), components);
    const double scale = x0.norm();
    const double firstCross = cross.norm();
    int kept = 0;
    for (int a = 0; a < components; ++a) {
        // Once the loadings span the data, nothing of X is left to relate to Y.
        if (!(cross.norm() > 1e-10 * firstCross)) break;
        // The dominant left singular vector of the cross-product matrix, from the
        // small m x m problem: r = S q, q the top eigenvector of S^T S.
        Eigen::SelfAdjointEigenSolver<Eigen::MatrixXd> eig(cross.transpose() * cross);
        Eigen::VectorXd r = cross * eig.eigenvectors().col(eig.eigenvectors().cols() - 1);
        Eigen::VectorXd t = x0 * r;
        const double tNorm = t.norm();
        if (!(tNorm > 1e-12 * scale * r.norm())) break;  // no direction left
        t /= tNorm;
        r /= tNorm;
        const Eigen::VectorXd load = x0.transpose() * t;
        Eigen::VectorXd v = load;
        // Twice, so that rounding does not let the basis drift from orthogonal.
        for (int pass = 0; pass < 2; ++pass)
            v -= basis.leftCols(a) * (basis.leftCols(a).transpose() * v);
        v.normalize();
        cross -= v * (v.transpose() * cross);
        weights.col(a) = r;
        loadings.col(a) = load;
        basis.col(a) = v;
        yLoadings.col(a) = y0.transpose() * t;
        kept = a + 1;
    }
    m.weights = weights.leftCols(kept);
    m.loadings = loadings.leftCols(kept);
    m.coefficients = m.weights * yLoadings.leftCols(kept).transpose();
    return m;
}

PlsPrediction Predict(const PlsModel& model, const Eigen::RowVectorXd& x) {
    const Eigen::RowVectorXd centred = x - model.xMean;
    const Eigen::RowVectorXd scores = centred * model.weights;
    PlsPrediction out;
    out.y = model.yMean + centred * model.coefficients;
    out.rebuilt = model.xMean + scores * model.loadings.transpose();
    out.leverage = 1.0 / model.trainingRows + scores.squaredNorm();
    return out;
}

}  // namespace ellipton::estimate
