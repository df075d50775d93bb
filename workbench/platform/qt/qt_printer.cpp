// Printing through QPrinter: a print queue chosen in the print dialog, or a PDF
// file when the system has no queue.
#include "workbench/platform/qt/qt_printer.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QTextLayout>

#include "workbench/platform/qt/qt_convert.h"
#include "workbench/platform/qt/qt_ui.h"

namespace ellipton {

QtPrinter::QtPrinter(QWidget* parent, Ui& ui) : parent_(parent), ui_(ui) {}

QtPrinter::~QtPrinter() {
    page_.reset();
    if (painter_ && painter_->isActive()) painter_->end();
}

bool QtPrinter::HasPrinters() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void QtPrinter::makePrinter() {
    if (printer_) return;
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // A PDF page has no border of its own; the page setup may change this one.
    printer_->setPageMargins(QMarginsF(PdfMargin, PdfMargin, PdfMargin, PdfMargin),
                             QPageLayout::Millimeter);
}

bool QtPrinter::chooseOutput(PageOrientation orientation) {
    makePrinter();
    printer_->setPageOrientation(orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait);
    auto toPdf = [this](const std::string& path) {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(QString::fromLocal8Bit(path.c_str()));
        printer_->setResolution(PdfResolution);
    };
    if (!pdfOutput_.empty()) {
        toPdf(pdfOutput_);
        return true;
    }
    if (!HasPrinters()) {
        FileDialogRequest request;
        request.title = PdfTitle;
        request.filter = PdfFilter;
        request.filterIndex = 1;
        request.fileName = pdfProposal_.empty() ? std::string("ellipton.pdf") : pdfProposal_;
        std::string path = ui_.saveFileDialog(request);
        if (path.empty()) return false;
        if (QFileInfo(QString::fromLocal8Bit(path.c_str())).suffix().isEmpty()) path += ".pdf";
        toPdf(path);
        return true;
    }
    printer_->setOutputFormat(QPrinter::NativeFormat);
    QPrintDialog dialog(printer_.get(), parent_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtPrinter::beginPainting() {
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(printer_.get())) {
        painter_.reset();
        const QString file = printer_->outputFileName();
        ui_.message(file.isEmpty()
                        ? std::string("The printer cannot be opened.")
                        : "Fail to print to " + std::string(file.toLocal8Bit().constData()),
                    MsgIcon::Exclamation);
        return false;
    }
    painter_->setRenderHint(QPainter::Antialiasing, false);
    // The printer's paint engine outlives the painter and keeps the pen of the
    // last job, while a new painter believes its default pen (black) is already
    // set and passes nothing on: a result printed after the plot came out in
    // the readout's green. Passing a pen, brush and font on by changing them
    // twice makes each job start from its own.
    painter_->setPen(Qt::white);
    painter_->setPen(Qt::black);
    painter_->setBrush(Qt::white);
    painter_->setBrush(Qt::NoBrush);
    const QFont font = painter_->font();
    painter_->setFont(QFont(QStringLiteral("Courier New"), 1));
    painter_->setFont(font);
    return true;
}

bool QtPrinter::finishPainting() {
    const bool ok = painter_->end();
    painter_.reset();
    if (!ok) ui_.message("The page could not be printed.", MsgIcon::Exclamation);
    return ok;
}

Canvas* QtPrinter::beginDocument(PageOrientation orientation) {
    if (painter_) endDocument();
    if (!chooseOutput(orientation) || !beginPainting()) return nullptr;
    page_ = std::make_unique<DeviceCanvas>(*painter_, printer_->width(), printer_->height(),
                                           printer_->resolution());
    page_->setOpaqueText(false);
    page_->setBackColor(Rgb(255, 255, 255));
    page_->setForeColor(Rgb(0, 0, 0));
    page_->setFont(font_);
    return page_.get();
}

void QtPrinter::endDocument() {
    page_.reset();
    if (painter_) finishPainting();
}

bool QtPrinter::printImage(const Canvas& window, PageOrientation orientation) {
    const auto* surface = dynamic_cast<const ImageCanvas*>(&window);
    if (surface == nullptr) return false;
    const QImage picture = surface->image();
    if (painter_) endDocument();
    if (!chooseOutput(orientation) || !beginPainting()) return false;
    // The window's size on paper, made smaller only when it would not fit; an
    // image of a high-resolution screen has more pixels per inch.
    const double imageDpi = picture.dotsPerMeterX() * 0.0254;
    const double scale = printer_->resolution() / (imageDpi > 0 ? imageDpi : 96.0);
    QSizeF size(picture.width() * scale, picture.height() * scale);
    if (size.width() > printer_->width() || size.height() > printer_->height())
        size.scale(printer_->width(), printer_->height(), Qt::KeepAspectRatio);
    painter_->drawImage(QRectF(QPointF(0, 0), size), picture);
    return finishPainting();
}

bool QtPrinter::printPainted(const std::function<void(QPainter&, double)>& draw,
                             PageOrientation orientation) {
    if (painter_) endDocument();
    if (!chooseOutput(orientation) || !beginPainting()) return false;
    draw(*painter_, printer_->resolution());
    return finishPainting();
}

bool QtPrinter::printText(const std::string& text, const FontSpec& font) {
    if (painter_) endDocument();
    // A result's lines are read down the page.
    if (!chooseOutput(PageOrientation::Portrait) || !beginPainting()) return false;
    QPainter& p = *painter_;
    const QFont qfont = ToQFont(font);
    p.setFont(qfont);
    p.setPen(Qt::black);
    const QFontMetricsF metrics(qfont, printer_.get());
    const double pageWidth = printer_->width(), pageHeight = printer_->height();

    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(metrics.horizontalAdvance(QLatin1Char(' ')) * 8);

    QString all = FromUtf8(text);
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = all.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();

    double y = 0;
    auto room = [&](double h) {
        if (y > 0 && y + h > pageHeight) {
            printer_->newPage();
            y = 0;
        }
    };
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            room(metrics.lineSpacing());
            y += metrics.lineSpacing();
            continue;
        }
        // Lines wider than the page continue on the next printed line.
        QTextLayout layout(line, qfont, printer_.get());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine())
            l.setLineWidth(pageWidth);
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine l = layout.lineAt(i);
            room(l.height());
            l.draw(&p, QPointF(0, y - l.y()));
            y += l.height();
        }
    }
    return finishPainting();
}

void QtPrinter::setupDialog() {
    makePrinter();
    if (HasPrinters()) {
        printer_->setOutputFormat(QPrinter::NativeFormat);
        QPrintDialog dialog(printer_.get(), parent_);
        dialog.setWindowTitle(QStringLiteral("Printer setup"));
        dialog.exec();
    } else {
        printer_->setOutputFormat(QPrinter::PdfFormat);
        QPageSetupDialog dialog(printer_.get(), parent_);
        dialog.exec();
    }
}

}  // namespace ellipton
