/*
 * Draws an analysis result at the widget's own size, with size hints that grow with the count of
 * conditions so that an enclosing scroll area shows what does not fit.
 */
#include "analysiswindow/PlotView.h"

#include <QPaintEvent>
#include <QPainter>

#include "analysisform/PlotViewSize.h"
#include "plot/ConditionPlot.h"
#include "plot/PlotLayout.h"
#include "plotqt/QtPainter.h"

PlotView::PlotView(PlotStyle style, QWidget* parent)
    : QWidget(parent), style_(std::move(style)), result_(std::make_shared<const AnalysisResult>())
{
    // Every pixel is painted: nothing to clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PlotView::setResult(std::shared_ptr<const AnalysisResult> result)
{
    // The size hints depend only on the count of conditions, so only a change in that count makes
    // the layout recompute; otherwise a repaint suffices. The result must not be null, since its
    // count is read here.
    const bool shapeChanged = result->conditions.size() != result_->conditions.size();
    result_ = std::move(result);
    if (shapeChanged)
        updateGeometry();
    update();
}

QSize PlotView::minimumSizeHint() const
{
    const ScreenSize size = smallestPlotSize(int(result_->conditions.size()));
    return {size.width, size.height};
}

QSize PlotView::sizeHint() const
{
    const ScreenSize size = preferredPlotSize(int(result_->conditions.size()));
    return {size.width, size.height};
}

void PlotView::paintEvent(QPaintEvent* event)
{
    QPainter qpainter(this);
    QtPainter painter(qpainter);
    // Scrolled, only the panels in sight.
    paintConditions(painter, plotRect(QRectF(rect())), *result_, style_, plotRect(QRectF(event->rect())));
}
