// Partial least squares regression (SIMPLS, de Jong, Chemometr. Intell. Lab.
// Syst. 18:251, 1993) from spectra to structure fractions, with what the
// estimate needs beside the prediction: the sample's scores (its leverage) and
// the spectrum the components rebuild (how far the sample lies outside the
// span of the references).
#pragma once

#include <Eigen/Dense>

namespace ellipton::estimate {

struct PlsModel {
    Eigen::RowVectorXd xMean, yMean;
    Eigen::MatrixXd
        weights;  // p x a: scores t = (x - xMean) weights, orthonormal over the training rows
    Eigen::MatrixXd loadings;  // p x a: the spectrum rebuilt from scores t is xMean + t loadings^T
    Eigen::MatrixXd coefficients;  // p x m: y = yMean + (x - xMean) coefficients
    int trainingRows = 0;
};

struct PlsPrediction {
    Eigen::RowVectorXd y;
    Eigen::RowVectorXd rebuilt;  // the sample's spectrum as the components rebuild it
    double leverage = 0;         // 1/n + |t|^2: how far from the references' centre
};

// X: n x p (one spectrum per row), Y: n x m. Fewer components than asked are
// kept when the training data run out of independent directions.
PlsModel FitPls(const Eigen::MatrixXd& x, const Eigen::MatrixXd& y, int components);

PlsPrediction Predict(const PlsModel& model, const Eigen::RowVectorXd& x);

}  // namespace ellipton::estimate
