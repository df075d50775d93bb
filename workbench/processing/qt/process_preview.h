// The Process dialog's live preview: the raw and the processed curves in the
// instrument's unit (the processed one with its error band as a light band),
// and the HT channel on a second axis at the right.
#pragma once

#include <QWidget>
#include <optional>

#include "workbench/processing/scan.h"

namespace ellipton {

class ProcessPreview : public QWidget {
    Q_OBJECT
  public:
    explicit ProcessPreview(QWidget* parent = nullptr);
    void setCurves(const Scan& raw, const std::optional<Scan>& processed, const QString& unit);
    QSize sizeHint() const override { return {520, 340}; }

  protected:
    void paintEvent(QPaintEvent*) override;

  private:
    Scan raw_;
    std::optional<Scan> processed_;
    QString unit_;
};

}  // namespace ellipton
