// The best-estimate window: the table, the warnings, the fit plot and the exports.
#include "workbench/estimate/qt/best_estimate_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "workbench/estimate/qt/fit_plot.h"
#include "workbench/figure/qt/figure_painter.h"
#include "workbench/state/errors.h"
#include "workbench/state/number_text.h"
#include "workbench/state/whole_file.h"

namespace ellipton::estimate {

namespace {

QString Text(const std::string& s) {
    return QString::fromStdString(s);
}

QString Cell(const std::optional<double>& v, const char* pattern) {
    return v ? Text(FormatPattern(*v, pattern)) : QString("-");
}

QString Joined(const std::vector<std::string>& parts, const char* separator) {
    QStringList list;
    for (const std::string& p : parts) list << Text(p);
    return list.join(separator);
}

}  // namespace

figure::FigureStyle FitFigureStyle() {
    figure::FigureStyle style = figure::StyleForWidth(figure::SingleColumnCm, 600);
    style.heightCm = 9;
    return style;
}

BestEstimateWindow::BestEstimateWindow(const QString& spectrumLabel, MethodComparison comparison,
                                       QWidget* parent)
    : QWidget(parent, Qt::Window), rows_(comparison.rows), referenceSet_(comparison.referenceSet) {
    setObjectName("bestEstimateWindow");
    setWindowTitle("Best estimate - " + spectrumLabel);
    setAttribute(Qt::WA_DeleteOnClose);

    headline_ = new QLabel(headline(), this);
    headline_->setObjectName("headline");
    QFont bold = headline_->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    headline_->setFont(bold);
    headline_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Which proteins the methods learnt from.
    auto* referenceSet =
        new QLabel(QString::fromStdString("Reference set: " + comparison.referenceSet), this);
    referenceSet->setObjectName("referenceSet");
    referenceSet->setWordWrap(true);
    referenceSet->setTextInteractionFlags(Qt::TextSelectableByMouse);
    referenceSet->setVisible(!comparison.referenceSet.empty());

    std::vector<std::string> warnings;
    if (!rows_.empty()) {
        for (const std::string& f : rows_.front().flags) warnings.push_back(f);
        if (!rows_.front().note.empty()) warnings.push_back(rows_.front().note);
    }
    warnings_ = new QLabel(Joined(warnings, "\n"), this);
    warnings_->setObjectName("warnings");
    warnings_->setWordWrap(true);
    warnings_->setVisible(!warnings.empty());

    const QStringList headings = {"Method", "Helix", "Sheet", "Turn",
                                  "Other",  "Total", "NRMSD", "Flags and notes"};
    table_ = new QTableWidget(int(rows_.size()), int(headings.size()), this);
    table_->setObjectName("methodTable");
    table_->setHorizontalHeaderLabels(headings);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int r = 0; r < int(rows_.size()); ++r) {
        const MethodRow& row = rows_[std::size_t(r)];
        auto set = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            if (column >= 1 && column <= 6)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, column, item);
        };
        set(0, Text(row.method));
        for (int c = 0; c < ClassCount; ++c) {
            QString value = Cell(row.fractions[c], "0.00");
            if (row.uncertainty && row.fractions[c])
                value += QString::fromUtf8(" \u00b1 ") +
                         Text(FormatPattern((*row.uncertainty)[c], "0.00"));
            set(1 + c, value);
        }
        set(5, Cell(row.total(), "0.00"));
        set(6, Cell(row.nrmsd, "0.000"));
        std::vector<std::string> notes = row.flags;
        if (!row.note.empty() && r > 0) notes.push_back(row.note);
        set(7, Joined(notes, "; "));
        table_->item(r, 7)->setToolTip(Joined(notes, "\n"));  // the whole of a long flag
        if (!row.flags.empty()) table_->item(r, 7)->setForeground(QColor(170, 40, 0));
    }
    if (!rows_.empty())
        for (int c = 0; c < table_->columnCount(); ++c) {
            QFont f = table_->item(0, c)->font();
            f.setBold(true);
            table_->item(0, c)->setFont(f);
        }
    table_->resizeColumnsToContents();
    table_->resizeRowsToContents();
    // Every method in sight without scrolling (ten or so rows).
    int tableHeight = table_->horizontalHeader()->height() + 2 * table_->frameWidth();
    for (int r = 0; r < table_->rowCount(); ++r) tableHeight += table_->rowHeight(r);
    table_->setMinimumHeight(
        std::min(tableHeight + table_->horizontalScrollBar()->sizeHint().height(), 480));
    table_->horizontalHeader()->setStretchLastSection(true);

    plot_ = new FitPlot(this);
    plot_->setComparison(std::move(comparison));
    connect(table_, &QTableWidget::currentCellChanged, this,
            [this](int row) { plot_->setHighlighted(row); });
    highlight(0);

    auto* copy = new QPushButton("&Copy as text", this);
    copy->setObjectName("copyAsText");
    connect(copy, &QPushButton::clicked, this, [this] { copyAsText(); });
    auto* csv = new QPushButton("Export &CSV...", this);
    csv->setObjectName("exportCsv");
    connect(csv, &QPushButton::clicked, this, [this] { askAndExportCsv(); });
    auto* figure = new QPushButton("Export &figure...", this);
    figure->setObjectName("exportFigure");
    connect(figure, &QPushButton::clicked, this, [this] { askAndExportFigure(); });
    auto* close = new QPushButton("C&lose", this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copy);
    buttons->addWidget(csv);
    buttons->addWidget(figure);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headline_);
    layout->addWidget(referenceSet);
    layout->addWidget(warnings_);
    layout->addWidget(table_);
    layout->addWidget(
        new QLabel("Choose a method in the table to see its rebuilt spectrum and "
                   "residuals highlighted.",
                   this));
    layout->addWidget(plot_, 3);
    layout->addLayout(buttons);
    resize(980, 900);
}

QString BestEstimateWindow::headline() const {
    if (rows_.empty() || !rows_.front().fractions[Helix] || !rows_.front().uncertainty)
        return "No best estimate for this spectrum.";
    const MethodRow& best = rows_.front();
    QStringList parts;
    for (int c = 0; c < ClassCount; ++c)
        parts << QString(ClassNames[c]) + " " + Text(FormatPattern(*best.fractions[c], "0.00")) +
                     QString::fromUtf8(" \u00b1 ") +
                     Text(FormatPattern((*best.uncertainty)[c], "0.00"));
    return "Best estimate: " + parts.join(", ");
}

void BestEstimateWindow::copyAsText() const {
    QApplication::clipboard()->setText(Text(TableText(rows_, referenceSet_)));
}

void BestEstimateWindow::highlight(int row) {
    table_->setCurrentCell(row, 0);
}

std::optional<std::string> BestEstimateWindow::exportCsv(const std::string& path) const {
    try {
        WriteWholeFile(path, TableCsv(rows_, referenceSet_));
    } catch (const FileNotWritten& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

std::optional<std::string> BestEstimateWindow::exportFigure(const std::string& path) const {
    return figure::WriteFigureFile(path, plot_->panels(), FitFigureStyle());
}

void BestEstimateWindow::askAndExportCsv() {
    const QString path = QFileDialog::getSaveFileName(this, "Export CSV", {}, "CSV table (*.csv)");
    if (path.isEmpty()) return;
    if (auto error = exportCsv(path.toStdString()))
        QMessageBox::warning(this, "Best estimate", Text(*error));
}

void BestEstimateWindow::askAndExportFigure() {
    const QString path = QFileDialog::getSaveFileName(
        this, "Export figure", {}, "PNG image (*.png);;SVG drawing (*.svg);;PDF document (*.pdf)");
    if (path.isEmpty()) return;
    if (auto error = exportFigure(path.toStdString()))
        QMessageBox::warning(this, "Best estimate", Text(*error));
}

}  // namespace ellipton::estimate
