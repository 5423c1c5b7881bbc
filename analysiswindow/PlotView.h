#pragma once
// The plot in the analysis window: the same drawing as the files, at the widget's size.
#include <memory>

#include <QWidget>

#include "analysis/Analysis.h"
#include "plot/PlotStyle.h"

class PlotView : public QWidget {
    Q_OBJECT

public:
    explicit PlotView(PlotStyle style, QWidget* parent = nullptr);

    void setResult(std::shared_ptr<const AnalysisResult> result);
    const AnalysisResult& result() const { return *result_; }

    // Room for every panel at a readable size; a scroll area shows the rest.
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PlotStyle style_;
    std::shared_ptr<const AnalysisResult> result_;
};
