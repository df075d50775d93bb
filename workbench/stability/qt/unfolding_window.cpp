#include "workbench/stability/qt/unfolding_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QSpinBox>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>

#include "workbench/plot/figure_export.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/number_parse.h"
#include "workbench/stability/qt/unfolding_chart.h"
#include "workbench/stability/unfolding_report.h"
#include "workbench/state/errors.h"
#include "workbench/state/whole_file.h"

namespace ellipton {

namespace {

constexpr double kNotStated = -300;  // the temperature box's "not stated"

QString Utf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A value with as many decimals as its standard error deserves (two
// significant digits of the error).
QString Rounded(double value, double se) {
    int decimals = 2;
    if (std::isfinite(se) && se > 0)
        decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(se))), 0, 6);
    return QString::number(value, 'f', decimals);
}

}  // namespace

UnfoldingWindow::UnfoldingWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("unfoldingWindow");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Unfolding");
    buildControls();
}

void UnfoldingWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    layout->addLayout(bar);

    modelChoice_ = new QComboBox;
    modelChoice_->setObjectName("modelChoice");
    modelChoice_->addItems({"Thermal melt", "Chemical denaturation"});
    bar->addWidget(new QLabel("&Model:"));
    static_cast<QLabel*>(bar->itemAt(bar->count() - 1)->widget())->setBuddy(modelChoice_);
    bar->addWidget(modelChoice_);

    dcp_ = new QDoubleSpinBox;
    dcp_->setObjectName("dcpValue");
    dcp_->setRange(0, 50);
    dcp_->setDecimals(2);
    dcp_->setSingleStep(0.5);
    dcp_->setSpecialValueText("none");
    dcp_->setToolTip("Heat capacity change of unfolding, kJ/(mol·K): given, not fitted");
    bar->addWidget(new QLabel("ΔCp (kJ/mol/K):"));
    bar->addWidget(dcp_);

    temperature_ = new QDoubleSpinBox;
    temperature_->setObjectName("temperatureValue");
    temperature_->setRange(kNotStated, 150);
    temperature_->setDecimals(1);
    temperature_->setSpecialValueText("not stated");
    temperature_->setValue(kNotStated);
    temperature_->setToolTip(
        "A titration's temperature (needed for ΔG and m); for a melt, where ΔG is given");
    bar->addWidget(new QLabel("T (°C):"));
    bar->addWidget(temperature_);

    curveChoice_ = new QComboBox;
    curveChoice_->setObjectName("curveChoice");
    bar->addWidget(curveChoice_);

    wavelengthValue_ = new QSpinBox;
    wavelengthValue_->setObjectName("wavelengthValue");
    wavelengthValue_->setSuffix(" nm");
    wavelengthValue_->setRange(100, 400);
    wavelengthValue_->setValue(DefaultUnfoldingNm);
    bar->addWidget(wavelengthValue_);
    globalRange_ = new QCheckBox("&Global over");
    globalRange_->setObjectName("globalRange");
    bar->addWidget(globalRange_);
    rangeLow_ = new QSpinBox;
    rangeLow_->setObjectName("rangeLow");
    rangeHigh_ = new QSpinBox;
    rangeHigh_->setObjectName("rangeHigh");
    for (QSpinBox* b : {rangeLow_, rangeHigh_}) {
        b->setRange(100, 400);
        b->setSuffix(" nm");
        bar->addWidget(b);
    }
    rangeLow_->setValue(215);
    rangeHigh_->setValue(230);
    bar->addStretch();

    auto* exportFigure = new QPushButton("Export &figure...");
    exportFigure->setObjectName("exportUnfoldingFigure");
    auto* exportCsv = new QPushButton("Export &CSV...");
    exportCsv->setObjectName("exportUnfoldingCsv");
    bar->addWidget(exportFigure);
    bar->addWidget(exportCsv);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    chart_ = new UnfoldingChart;
    body->addWidget(chart_, 3);
    auto* side = new QVBoxLayout;
    body->addLayout(side, 2);
    parameters_ = new QTableWidget(0, 3);
    parameters_->setObjectName("parameterTable");
    parameters_->setHorizontalHeaderLabels({"Parameter", "Value", "Standard error"});
    parameters_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    parameters_->verticalHeader()->hide();
    parameters_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    side->addWidget(parameters_, 1);
    note_ = new QLabel;
    note_->setObjectName("fitNote");
    note_->setWordWrap(true);
    note_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    side->addWidget(note_);

    const auto changed = [this] {
        if (!updating_) refit();
    };
    connect(modelChoice_, &QComboBox::currentIndexChanged, this, [this] {
        if (!updating_) sourceChanged();
    });
    connect(dcp_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(temperature_, &QDoubleSpinBox::valueChanged, this, changed);
    connect(curveChoice_, &QComboBox::currentIndexChanged, this, changed);
    connect(wavelengthValue_, &QSpinBox::valueChanged, this, changed);
    connect(globalRange_, &QCheckBox::toggled, this, changed);
    connect(rangeLow_, &QSpinBox::valueChanged, this, changed);
    connect(rangeHigh_, &QSpinBox::valueChanged, this, changed);
    connect(exportFigure, &QPushButton::clicked, this, [this] { askExportFigure(); });
    connect(exportCsv, &QPushButton::clicked, this, [this] { askExportCsv(); });
    resize(1280, 720);
}

std::optional<std::string> UnfoldingWindow::openFile(const std::string& path) {
    try {
        // The file says what it is where it can; where it does not (series
        // values without a unit), the model chosen here says it.
        UnfoldingSource source;
        try {
            source = ReadUnfoldingFile(path, {});
        } catch (const FormatError&) {
            const Denaturation chosen =
                modelChoice_->currentIndex() == 1 ? Denaturation::Chemical : Denaturation::Thermal;
            source = ReadUnfoldingFile(path, {chosen, {}, {}});
        }
        path_ = path;
        source_ = std::move(source);
    } catch (const FormatError& e) {
        return std::filesystem::path(path).filename().string() + ": " + e.what();
    }
    updating_ = true;
    modelChoice_->setCurrentIndex(source_->kind() == Denaturation::Chemical ? 1 : 0);
    temperature_->setValue(source_->temperatureC.value_or(kNotStated));
    curveChoice_->clear();
    const bool series = source_->series.has_value();
    if (!series) {
        for (const UnfoldingCurve& c : source_->curves->curves)
            curveChoice_->addItem(Utf8(c.label));
        if (source_->curves->curves.size() > 1) curveChoice_->addItem("All curves (global fit)");
    } else {
        const SpectralSeries& s = *source_->series;
        for (QSpinBox* b : {wavelengthValue_, rangeLow_, rangeHigh_})
            b->setRange(s.firstNm, s.lastNm);
        wavelengthValue_->setValue(NearestCovered(s, DefaultUnfoldingNm));
        rangeLow_->setValue(NearestCovered(s, 215));
        rangeHigh_->setValue(NearestCovered(s, 230));
        svd_ = SvdOfSeries(s);
    }
    if (!series) svd_.reset();
    curveChoice_->setVisible(!series);
    for (QWidget* w :
         std::initializer_list<QWidget*>{wavelengthValue_, globalRange_, rangeLow_, rangeHigh_})
        w->setVisible(series);
    updating_ = false;
    setWindowTitle("Unfolding - " + Utf8(std::filesystem::path(path).filename().string()));
    refit();
    return std::nullopt;
}

void UnfoldingWindow::sourceChanged() {
    if (path_.empty()) return;
    // The chosen model reads the file again: it may say what the file leaves open.
    const Denaturation chosen =
        modelChoice_->currentIndex() == 1 ? Denaturation::Chemical : Denaturation::Thermal;
    try {
        source_ = ReadUnfoldingFile(path_, {chosen, {}, {}});
    } catch (const FormatError& e) {
        fit_.reset();
        curves_.clear();
        chart_->setContent({});
        parameters_->setRowCount(0);
        note_->setText(Utf8(e.what()));
        return;
    }
    refit();
}

TwoStateModel UnfoldingWindow::model() const {
    TwoStateModel m;
    m.kind = source_ ? source_->kind() : Denaturation::Thermal;
    if (m.kind == Denaturation::Thermal) m.dcpKjMolK = dcp_->value();
    if (temperature_->value() > kNotStated) m.temperatureC = temperature_->value();
    return m;
}

std::vector<UnfoldingCurve> UnfoldingWindow::chosenCurves(std::string* place,
                                                          std::string* wavelength) const {
    if (source_->curves) {
        const auto& all = source_->curves->curves;
        const auto nm = source_->curves->wavelengthNm;
        *wavelength = nm ? CompactNumber(*nm) : "";
        const int k = curveChoice_->currentIndex();
        if (k >= 0 && static_cast<std::size_t>(k) < all.size()) {
            *place = all[static_cast<std::size_t>(k)].label;
            return {all[static_cast<std::size_t>(k)]};
        }
        *place = "all curves";
        return all;
    }
    const SpectralSeries& s = *source_->series;
    if (globalRange_->isChecked()) {
        const int lo = std::min(rangeLow_->value(), rangeHigh_->value());
        const int hi = std::max(rangeLow_->value(), rangeHigh_->value());
        *wavelength = std::to_string(lo) + "-" + std::to_string(hi);
        *place = *wavelength + " nm";
        return CurvesOver(s, lo, hi);
    }
    *wavelength = std::to_string(wavelengthValue_->value());
    *place = *wavelength + " nm";
    return {CurveAt(s, wavelengthValue_->value())};
}

void UnfoldingWindow::refit() {
    if (!source_) return;
    dcp_->setEnabled(source_->kind() == Denaturation::Thermal);
    try {
        curves_ = chosenCurves(&place_, &wavelength_);
        fit_ = FitTwoState(curves_, model());
        note_->clear();
    } catch (const std::runtime_error& e) {  // a curve the fit refuses, a wavelength outside
        fit_.reset();
        note_->setText(Utf8(e.what()));
    }
    const bool thermal = source_->kind() == Denaturation::Thermal;
    ChartContent content;
    content.curves = curves_;
    content.fit = fit_;
    content.xTitle = thermal           ? "Temperature (°C)"
                     : source_->curves ? source_->curves->axisName + " (M)"
                                       : source_->series->axisName + " (M)";
    content.yTitle = SignalName(*source_);
    content.caption = std::filesystem::path(path_).filename().string() + "  " + place_;
    chart_->setContent(std::move(content));
    showParameters();
}

void UnfoldingWindow::showParameters() {
    parameters_->setRowCount(0);
    if (!fit_) return;
    const TwoStateFit& f = *fit_;
    const auto add = [this](const QString& name, const QString& value, const QString& se) {
        const int row = parameters_->rowCount();
        parameters_->insertRow(row);
        parameters_->setItem(row, 0, new QTableWidgetItem(name));
        parameters_->setItem(row, 1, new QTableWidgetItem(value));
        parameters_->setItem(row, 2, new QTableWidgetItem(se));
    };
    const auto estimate = [&](const QString& name, const std::optional<Estimate>& e) {
        if (e)
            add(name, Rounded(e->value, e->se), Rounded(e->se, e->se));
        else
            add(name, "—", "");
    };
    if (f.model.kind == Denaturation::Thermal) {
        estimate("Tm (°C)", f.tm);
        estimate("ΔHm (kJ/mol)", f.dh);
        if (f.model.temperatureC)
            estimate("ΔG at " + QString::number(*f.model.temperatureC) + " °C (kJ/mol)", f.dg);
    } else {
        estimate("Cm (M)", f.cm);
        estimate("m (kJ/mol/M)", f.m);
        estimate("ΔG(H2O) (kJ/mol)", f.dg);
    }
    add("RMSD", QString::number(f.rmsd, 'g', 3), "");
    if (f.curves.size() == 1) {
        const Baselines& b = f.curves[0].baselines;
        estimate("Native intercept", b.aN);
        estimate("Native slope", b.bN);
        estimate("Unfolded intercept", b.aU);
        estimate("Unfolded slope", b.bU);
    } else {
        add("Curves fitted together", QString::number(f.curves.size()), "");
    }
    QString note = Utf8(f.note());
    if (svd_) {
        QString values;
        for (std::size_t k = 0; k < svd_->singularValues.size() && k < 4; ++k)
            values += (k ? ", " : "") + QString::number(svd_->singularValues[k], 'g', 3);
        note += QString(note.isEmpty() ? "" : "\n") +
                "SVD of the series: " + QString::number(svd_->significant) +
                " components above the noise (singular values " + values +
                ", ...); a two-state transition shows two.";
    }
    note_->setText(note);
}

QString UnfoldingWindow::noteText() const {
    return note_->text();
}

std::optional<std::string> UnfoldingWindow::exportFigure(const std::string& path, int widthPx,
                                                         int heightPx) {
    const auto format = FigureFormatOf(path);
    if (!format) return "the figure's name must end in .png, .svg or .pdf";
    const QString file = Utf8(path);
    const QRectF rect(0, 0, widthPx, heightPx);
    switch (*format) {
        case FigureFormat::Png: {
            QImage image(widthPx, heightPx, QImage::Format_ARGB32);
            image.fill(Qt::white);
            {
                QPainter p(&image);
                DrawUnfoldingChart(p, rect, chart_->content());
            }
            if (!image.save(file, "PNG")) return "cannot write " + path;
            return std::nullopt;
        }
        case FigureFormat::Svg: {
            QSvgGenerator svg;
            svg.setFileName(file);
            svg.setSize(QSize(widthPx, heightPx));
            svg.setViewBox(rect);
            svg.setTitle("Unfolding");
            QPainter p;
            if (!p.begin(&svg)) return "cannot write " + path;
            DrawUnfoldingChart(p, rect, chart_->content());
            p.end();
            return std::nullopt;
        }
        case FigureFormat::Pdf: {
            QPdfWriter pdf(file);
            pdf.setPageSize(QPageSize(QSizeF(widthPx * 0.75, heightPx * 0.75), QPageSize::Point));
            pdf.setPageMargins({});
            pdf.setResolution(96);
            QPainter p;
            if (!p.begin(&pdf)) return "cannot write " + path;
            DrawUnfoldingChart(p, QRectF(0, 0, pdf.width(), pdf.height()), chart_->content());
            p.end();
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> UnfoldingWindow::exportCsv(const std::string& path) {
    if (!fit_) return "there is no fit to export";
    try {
        WriteWholeFile(path, UnfoldingExportText({path_, place_, wavelength_}, curves_, *fit_));
    } catch (const FileNotWritten&) {
        return "cannot write " + path;
    }
    return std::nullopt;
}

void UnfoldingWindow::askExportFigure() {
    const QString name = QFileDialog::getSaveFileName(
        this, "Export figure", QString(),
        "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)");
    if (name.isEmpty()) return;
    if (auto error = exportFigure(name.toStdString()))
        QMessageBox::warning(this, "Unfolding", Utf8(*error));
}

void UnfoldingWindow::askExportCsv() {
    const QString name =
        QFileDialog::getSaveFileName(this, "Export CSV", QString(), "CSV table (*.csv)");
    if (name.isEmpty()) return;
    if (auto error = exportCsv(name.toStdString()))
        QMessageBox::warning(this, "Unfolding", Utf8(*error));
}

}  // namespace ellipton
