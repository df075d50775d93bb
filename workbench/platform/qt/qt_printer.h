// The printer of the Qt program. With a print queue installed, each print asks
// the print dialog; without one (a desktop without CUPS queues, a build machine)
// it asks for a PDF file with the save dialog and writes the page there.
#pragma once

#include <QPainter>
#include <QPrinter>
#include <functional>
#include <memory>
#include <string>

#include "workbench/platform/printer.h"
#include "workbench/platform/qt/painter_canvas.h"
#include "workbench/platform/ui.h"

class QWidget;

namespace ellipton {

class QtPrinter : public Printer {
  public:
    static constexpr const char* PdfFilter = "PDF document (*.pdf)|*.pdf";
    static constexpr const char* PdfTitle = "Print to a PDF file";
    // Printer dots per inch of a PDF page; line widths are counted in these dots.
    static constexpr int PdfResolution = 600;
    // The unprinted border of a PDF page, in millimetres, as a printer has one.
    static constexpr double PdfMargin = 6.35;

    QtPrinter(QWidget* parent, Ui& ui);
    ~QtPrinter() override;

    Canvas* beginDocument(PageOrientation orientation) override;
    void endDocument() override;
    bool printImage(const Canvas& window, PageOrientation orientation) override;
    bool printText(const std::string& text, const FontSpec& font) override;
    void setupDialog() override;
    // Prints what draw paints with the painter begun on the page (whose
    // resolution, dots per inch, it is given); false when nothing was printed.
    bool printPainted(const std::function<void(QPainter&, double dpi)>& draw,
                      PageOrientation orientation);
    FontSpec font() const override { return font_; }
    void setFont(const FontSpec& font) override { font_ = font; }

    // Every later print goes to this PDF file, without any dialog (an empty path
    // turns this off). Meant for tests and unattended runs.
    void setPdfOutput(const std::string& path) { pdfOutput_ = path; }
    // The file name proposed by the save dialog when printing to a PDF file.
    void setPdfNameProposal(const std::string& path) { pdfProposal_ = path; }

    // Whether the system knows any print queue.
    static bool HasPrinters();

  private:
    void makePrinter();
    // Chooses where the next job goes, on pages of the given orientation (the
    // print dialog may still turn them); false when the user cancelled.
    bool chooseOutput(PageOrientation orientation);
    // Begins painting on the chosen output; false (with a message) when it cannot.
    bool beginPainting();
    bool finishPainting();

    QWidget* parent_;
    Ui& ui_;
    FontSpec font_;
    std::string pdfOutput_;
    std::string pdfProposal_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<DeviceCanvas> page_;
};

}  // namespace ellipton
