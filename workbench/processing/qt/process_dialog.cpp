#include "workbench/processing/qt/process_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "workbench/platform/qt/qt_ui.h"
#include "workbench/processing/concentration.h"
#include "workbench/processing/processing_error.h"
#include "workbench/processing/qt/process_preview.h"
#include "workbench/spectra/formats/format_error.h"
#include "workbench/spectra/formats/number_parse.h"

namespace ellipton {

namespace {

std::optional<double> NumberIn(const QLineEdit* edit) {
    return ParseNumber(edit->text().toStdString(), DecimalMark::Period);
}

QString NumberText(const std::optional<double>& v) {
    return v ? QString::fromStdString(CompactNumber(*v)) : QString();
}

QString FileName(const std::string& path) {
    return FromUtf8(path.substr(path.find_last_of('/') + 1));
}

constexpr const char* kFileFilter =
    "Instrument and table files (*.txt *.csv *.dat *.d* *.gen *.pcd)|*.txt;*.csv;*.dat;*.d*;*.gen;"
    "*.pcd;*.TXT;*.CSV;*.DAT|All files (*)|*";

}  // namespace

ProcessDialog::ProcessDialog(ProcessSession& session, Ui& ui, QWidget* parent)
    : QDialog(parent), session_(session), ui_(ui) {
    setObjectName("processDialog");
    setWindowTitle("Process " + FileName(session.samplePath()));
    auto* left = new QVBoxLayout;
    left->addWidget(buildFiles());
    left->addWidget(buildSteps());
    left->addWidget(buildConcentration());
    left->addStretch();

    preview_ = new ProcessPreview;
    log_ = new QPlainTextEdit;
    log_->setObjectName("processLog");
    log_->setReadOnly(true);
    log_->setMaximumHeight(130);
    error_ = new QLabel;
    error_->setObjectName("processError");
    error_->setWordWrap(true);
    error_->setStyleSheet("color: #b02020");
    auto* buttons = new QDialogButtonBox;
    buttons->addButton("&Accept", QDialogButtonBox::AcceptRole)->setObjectName("acceptProcessed");
    buttons->addButton(QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &ProcessDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* right = new QVBoxLayout;
    right->addWidget(preview_, 1);
    right->addWidget(new QLabel("Processing log:"));
    right->addWidget(log_);
    right->addWidget(error_);
    right->addWidget(buttons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right, 1);
    refresh();
}

QWidget* ProcessDialog::buildFiles() {
    auto* box = new QGroupBox("Files");
    auto* form = new QVBoxLayout(box);
    form->addWidget(new QLabel("Sample: " + FileName(session_.samplePath()) + " (" +
                               QString::fromStdString(session_.sample().family) + ")"));
    auto list = [&](const QString& caption, bool baseline) {
        auto* widget = new QListWidget;
        widget->setObjectName(baseline ? "baselineFiles" : "repeatFiles");
        widget->setMaximumHeight(64);
        auto* add = new QPushButton(baseline ? "Add &baseline..." : "Add &repeat...");
        add->setObjectName(baseline ? "addBaseline" : "addRepeat");
        auto* remove = new QPushButton("Remove");
        connect(add, &QPushButton::clicked, this, [this, baseline] { addFile(baseline); });
        connect(remove, &QPushButton::clicked, this, [this, baseline] { removeFile(baseline); });
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(caption));
        row->addStretch();
        row->addWidget(add);
        row->addWidget(remove);
        form->addLayout(row);
        form->addWidget(widget);
        return widget;
    };
    repeats_ = list("Repeat scans, averaged with the sample:", false);
    baselines_ = list("Baselines (buffer, averaged, subtracted):", true);
    return box;
}

QWidget* ProcessDialog::buildSteps() {
    auto* box = new QGroupBox("Processing steps, in this order after the baseline and the average");
    auto* form = new QFormLayout(box);
    const Scan& first = session_.sample().scans.front();
    auto spin = [&](int lo, int hi, int value, const char* name) {
        auto* s = new QSpinBox;
        s->setRange(lo, hi);
        s->setValue(value);
        s->setObjectName(name);
        connect(s, &QSpinBox::valueChanged, this, &ProcessDialog::refresh);
        return s;
    };
    auto check = [&](const QString& caption, const char* name) {
        auto* c = new QCheckBox(caption);
        c->setObjectName(name);
        connect(c, &QCheckBox::toggled, this, &ProcessDialog::refresh);
        return c;
    };

    zeroOn_ = check("&Zero on", "zeroOn");
    zeroLo_ =
        spin(first.firstNm, first.lastNm(), std::max(first.firstNm, first.lastNm() - 5), "zeroLo");
    zeroHi_ = spin(first.firstNm, first.lastNm(), first.lastNm(), "zeroHi");
    auto* zero = new QHBoxLayout;
    zero->addWidget(zeroLo_);
    zero->addWidget(new QLabel("to"));
    zero->addWidget(zeroHi_);
    zero->addWidget(new QLabel("nm"));
    form->addRow(zeroOn_, zero);

    smoothOn_ = check("&Smooth", "smoothOn");
    window_ = spin(3, 51, 7, "smoothWindow");
    window_->setSingleStep(2);
    order_ = spin(0, 6, 2, "smoothOrder");
    auto* smooth = new QHBoxLayout;
    smooth->addWidget(new QLabel("Savitzky-Golay, window"));
    smooth->addWidget(window_);
    smooth->addWidget(new QLabel("points, order"));
    smooth->addWidget(order_);
    form->addRow(smoothOn_, smooth);

    htOn_ = check("&HT cut-off", "htOn");
    htLimit_ = new QDoubleSpinBox;
    htLimit_->setObjectName("htLimit");
    htLimit_->setRange(1, 2000);
    htLimit_->setSuffix(" V");
    const auto proposed = session_.proposedHtLimit();
    htLimit_->setValue(proposed.value_or(600));
    connect(htLimit_, &QDoubleSpinBox::valueChanged, this, &ProcessDialog::refresh);
    auto* ht = new QHBoxLayout;
    ht->addWidget(new QLabel("drop the low end up to the last point above"));
    ht->addWidget(htLimit_);
    form->addRow(htOn_, ht);
    if (first.highVoltage.empty()) {
        htOn_->setEnabled(false);
        htOn_->setToolTip("The file records no HT channel.");
        htLimit_->setEnabled(false);
    } else if (!proposed) {
        htOn_->setToolTip("No documented limit for this instrument family: set your own.");
    }

    scaleOn_ = check("S&cale by", "scaleOn");
    scale_ = new QDoubleSpinBox;
    scale_->setObjectName("scale");
    scale_->setDecimals(4);
    scale_->setRange(0.0001, 10000);
    scale_->setValue(1);
    connect(scale_, &QDoubleSpinBox::valueChanged, this, &ProcessDialog::refresh);
    form->addRow(scaleOn_, scale_);
    return box;
}

QWidget* ProcessDialog::buildConcentration() {
    auto* box = new QGroupBox("Conversion to mean residue ellipticity");
    auto* form = new QFormLayout(box);
    const SampleValues& stated = session_.sample().sample;
    auto edit = [&](const std::optional<double>& v, const char* name) {
        auto* e = new QLineEdit(NumberText(v));
        e->setObjectName(name);
        connect(e, &QLineEdit::textChanged, this, &ProcessDialog::refresh);
        return e;
    };
    path_ = edit(stated.pathCm, "pathCm");
    conc_ = edit(stated.concMgMl, "concMgMl");
    mrw_ = edit(stated.mrw, "mrw");
    form->addRow("Path length (cm):", path_);
    form->addRow("Concentration (mg/mL):", conc_);
    form->addRow("Mean residue weight (Da):", mrw_);

    method_ = new QComboBox;
    method_->setObjectName("concentrationMethod");
    method_->addItems({"A205, Scopes", "A205, Anthis & Clore (sequence)",
                       "A214, Kuipers & Gruppen (sequence)", "A280, Pace (sequence)",
                       "Given ε (M⁻¹cm⁻¹, with the molecular weight)", "Given ε (mL mg⁻¹cm⁻¹)"});
    absorbance_ = new QLineEdit;
    absorbance_->setObjectName("absorbance");
    a280_ = new QLineEdit;
    sequence_ = new QLineEdit;
    sequence_->setObjectName("sequence");
    coefficient_ = new QLineEdit;
    weight_ = new QLineEdit;
    auto* calculate = new QPushButton("Ca&lculate concentration");
    calculate->setObjectName("calculateConcentration");
    connect(calculate, &QPushButton::clicked, this, &ProcessDialog::calculateConcentration);
    concResult_ = new QLabel;
    concResult_->setWordWrap(true);
    form->addRow("From absorbance:", method_);
    form->addRow("Absorbance (blanked):", absorbance_);
    form->addRow("A280 (Scopes, optional):", a280_);
    form->addRow("Sequence:", sequence_);
    form->addRow("Given ε:", coefficient_);
    form->addRow("Molecular weight (Da):", weight_);
    form->addRow(calculate, concResult_);
    return box;
}

void ProcessDialog::addFile(bool baseline) {
    FileDialogRequest request;
    request.title = baseline ? "Choose a baseline file" : "Choose a repeat scan";
    request.filter = kFileFilter;
    const std::string path = ui_.openFileDialog(request);
    if (path.empty()) return;
    try {
        if (baseline) {
            session_.addBaseline(path);
            baselines_->addItem(FileName(path));
        } else {
            session_.addRepeat(path);
            repeats_->addItem(FileName(path));
        }
    } catch (const std::runtime_error& e) {
        ui_.message(e.what(), MsgIcon::Critical);
    }
    refresh();
}

void ProcessDialog::removeFile(bool baseline) {
    QListWidget* list = baseline ? baselines_ : repeats_;
    const int row = list->currentRow();
    if (row < 0) return;
    if (baseline)
        session_.removeBaseline(row);
    else
        session_.removeRepeat(row);
    delete list->takeItem(row);
    refresh();
}

void ProcessDialog::calculateConcentration() {
    ConcentrationInput in;
    in.method = static_cast<ConcentrationMethod>(method_->currentIndex());
    in.absorbance = NumberIn(absorbance_).value_or(0);
    in.pathCm = NumberIn(path_).value_or(1);
    in.a280 = NumberIn(a280_);
    in.coefficient = NumberIn(coefficient_);
    in.molecularWeight = NumberIn(weight_);
    in.mrw = NumberIn(mrw_);
    try {
        if (!sequence_->text().trimmed().isEmpty())
            in.sequence = ProteinSequence::parse(sequence_->text().toStdString());
        const Concentration c = ConcentrationFromAbsorbance(in);
        conc_->setText(QString::fromStdString(ShortNumber(c.mgPerMl)));
        if (in.sequence)
            mrw_->setText(QString::fromStdString(ShortNumber(in.sequence->meanResidueWeight())));
        concResult_->setText(QString::fromStdString(
            ShortNumber(c.mgPerMl) + " mg/mL" +
            (c.residueMolar ? ", residues " + ShortNumber(*c.residueMolar) + " M" : "") + " (" +
            c.how + ")"));
    } catch (const ProcessingError& e) {
        concResult_->setText(QString::fromStdString(e.what()));
    }
}

void ProcessDialog::refresh() {
    ProcessingSteps steps;
    if (zeroOn_->isChecked()) steps.zero = WavelengthRange{zeroLo_->value(), zeroHi_->value()};
    if (smoothOn_->isChecked())
        steps.smoothing = SmoothingSettings{window_->value(), order_->value()};
    if (htOn_->isChecked()) steps.htLimitVolts = htLimit_->value();
    if (scaleOn_->isChecked()) steps.scale = scale_->value();
    session_.steps = steps;
    SampleValues values;
    values.pathCm = NumberIn(path_);
    values.concMgMl = NumberIn(conc_);
    values.mrw = NumberIn(mrw_);
    session_.sampleValues = values;

    const ProcessSession::Preview p = session_.preview();
    const QString unit = QString::fromStdString(
        session_.sample().unit ? std::string(CdUnitName(*session_.sample().unit)) : "signal");
    preview_->setCurves(p.raw, p.processed ? std::optional<Scan>(p.processed->scan) : std::nullopt,
                        unit);
    QString log;
    if (p.processed)
        for (const std::string& line : p.processed->log) log += QString::fromStdString(line) + "\n";
    log_->setPlainText(log);
    error_->setText(QString::fromStdString(p.error));
}

void ProcessDialog::accept() {
    refresh();
    try {
        processed_ = session_.result();
    } catch (const std::runtime_error& e) {
        ui_.message(std::string("The spectrum cannot be processed: ") + e.what(),
                    MsgIcon::Exclamation);
        return;
    }
    QDialog::accept();
}

}  // namespace ellipton
