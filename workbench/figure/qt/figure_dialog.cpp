// The figure dialog.
#include "workbench/figure/qt/figure_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ellipton::figure {

namespace {
QString RangeText(AxisRange r) {
    return QString::fromStdString(TickLabel(r.lo, 1) + "-" + TickLabel(r.hi, 1));
}
}  // namespace

FigureDialog::FigureDialog(const FigureChoices& start, std::optional<AxisRange> zoomed,
                           QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(tr("Figure"));
    auto* form = new QFormLayout(this);

    width_ = new QComboBox(this);
    width_->setObjectName("figureWidth");
    width_->addItem(tr("Single column, 8.5 cm"), SingleColumnCm);
    width_->addItem(tr("Double column, 17.5 cm"), DoubleColumnCm);
    width_->setCurrentIndex(start.widthCm > SingleColumnCm ? 1 : 0);
    form->addRow(tr("&Width:"), width_);

    dpi_ = new QComboBox(this);
    dpi_->setObjectName("figureDpi");
    dpi_->addItem(tr("300 dpi"), 300);
    dpi_->addItem(tr("600 dpi"), 600);
    dpi_->setCurrentIndex(start.dpi > 300 ? 1 : 0);
    form->addRow(tr("&Resolution (PNG):"), dpi_);

    unit_ = new QComboBox(this);
    unit_->setObjectName("figureUnit");
    for (FigureUnit u : FigureUnits)
        unit_->addItem(QString::fromStdString(PlainText(ValueTitle(u))), static_cast<int>(u));
    unit_->setCurrentIndex(static_cast<int>(start.unit));
    form->addRow(tr("&Unit:"), unit_);

    auto* ranges = new QVBoxLayout;
    whole_ = new QRadioButton(tr("&All wavelengths"), this);
    zoomed_ = new QRadioButton(zoomed ? tr("As &zoomed: %1 nm").arg(RangeText(*zoomed))
                                      : tr("As &zoomed (not zoomed now)"),
                               this);
    zoomed_->setEnabled(zoomed.has_value());
    typed_ = new QRadioButton(tr("&From-to (nm):"), this);
    range_ = new QLineEdit(QString::fromStdString(start.typedRange), this);
    range_->setPlaceholderText("190-260");
    whole_->setObjectName("figureWholeRange");
    zoomed_->setObjectName("figureZoomedRange");
    typed_->setObjectName("figureTypedRange");
    range_->setObjectName("figureRange");
    auto* typedRow = new QHBoxLayout;
    typedRow->addWidget(typed_);
    typedRow->addWidget(range_);
    ranges->addWidget(whole_);
    ranges->addWidget(zoomed_);
    ranges->addLayout(typedRow);
    (start.range == RangeChoice::Typed              ? typed_
     : start.range == RangeChoice::Zoomed && zoomed ? zoomed_
                                                    : whole_)
        ->setChecked(true);
    connect(range_, &QLineEdit::textEdited, this, [this] { typed_->setChecked(true); });
    form->addRow(tr("Range:"), ranges);

    slotNumbers_ = new QCheckBox(tr("&Number the legend entries"), this);
    slotNumbers_->setObjectName("figureSlotNumbers");
    slotNumbers_->setChecked(start.slotNumbers);
    form->addRow(slotNumbers_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

FigureChoices FigureDialog::choices() const {
    FigureChoices c;
    c.widthCm = width_->currentData().toDouble();
    c.dpi = dpi_->currentData().toInt();
    c.unit = static_cast<FigureUnit>(unit_->currentData().toInt());
    c.range = typed_->isChecked()    ? RangeChoice::Typed
              : zoomed_->isChecked() ? RangeChoice::Zoomed
                                     : RangeChoice::Whole;
    c.typedRange = range_->text().toStdString();
    c.slotNumbers = slotNumbers_->isChecked();
    return c;
}

std::optional<FigureChoices> FigureDialog::ask(const FigureChoices& start,
                                               std::optional<AxisRange> zoomed, QWidget* parent) {
    FigureDialog dialog(start, zoomed, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.choices();
}

}  // namespace ellipton::figure
