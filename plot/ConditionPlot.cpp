#include "plot/ConditionPlot.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPainterPath>

#include "plot/PsychometricCurve.h"

namespace {

// Ticks every 1, 2 or 5 times a power of ten, about six across.
double tickStep(double span)
{
    const double rough = span / 6;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double multiple : {1.0, 2.0, 5.0})
        if (multiple * power >= rough)
            return multiple * power;
    return 10 * power;
}

// One line of text in the rectangle, cut short with "…" where it does not fit.
void drawLine(QPainter& painter, const QRectF& rect, int alignment, const QString& text)
{
    const QFontMetricsF metrics(painter.font());
    painter.drawText(rect, alignment | Qt::TextSingleLine, metrics.elidedText(text, Qt::ElideRight, rect.width()));
}

bool insideAcross(const PanelGeometry& g, double x)
{
    return x >= g.plotArea.left() && x <= g.plotArea.right();
}

// The part of the plotting area between two comparison lengths; an open end reaches its edge.
QRectF spanBetween(const PanelGeometry& g, std::optional<double> low, std::optional<double> high)
{
    const double left = low ? std::clamp(g.xOf(*low), g.plotArea.left(), g.plotArea.right()) : g.plotArea.left();
    const double right = high ? std::clamp(g.xOf(*high), g.plotArea.left(), g.plotArea.right()) : g.plotArea.right();
    return QRectF(QPointF(left, g.plotArea.top()), QPointF(right, g.plotArea.bottom()));
}

void paintTitle(QPainter& painter, const PanelGeometry& g, const ConditionResult& c, const PanelContext& context,
                const PlotStyle& style)
{
    const double s = g.scale;
    painter.setPen(style.colours.text);
    painter.setFont(style.font(15 * s, true));
    const QRectF first(g.title.left(), g.title.top(), g.title.width(), 20 * s);
    // A long observer name is cut short first, so that the stimulus values stay in sight.
    const QFontMetricsF metrics(painter.font());
    const QString values = QStringLiteral("　") + stimulusText(c.key, context.values);
    const double room = first.width() - metrics.horizontalAdvance(values);
    const QString title = conditionTitle(c.key);
    const QString shortened = room > 0 ? metrics.elidedText(title, Qt::ElideRight, room) : title;
    drawLine(painter, first, Qt::AlignLeft | Qt::AlignVCenter,
             (shortened.isEmpty() ? title.left(1) + QStringLiteral("…") : shortened) + values);

    QString results = pseSummary(c);
    if (c.pseCi)
        results += QStringLiteral("　95 % 区間 %1〜%2").arg(formatFixed(c.pseCi->low, 1), formatFixed(c.pseCi->high, 1));
    results += QStringLiteral("　判断 %1").arg(c.judgments);
    painter.setFont(style.font(13 * s));
    const QRectF second(g.title.left(), first.bottom() + 2 * s, g.title.width(), 18 * s);
    drawLine(painter, second, Qt::AlignLeft | Qt::AlignVCenter, results);
}

void paintScales(QPainter& painter, const PanelGeometry& g, const PlotStyle& style)
{
    const double s = g.scale;
    const QRectF& area = g.plotArea;
    painter.setFont(style.font(11 * s));
    const QFontMetricsF metrics(painter.font());

    // Proportions at quarters, with a stronger line at one half: where the PSE lies.
    for (int quarter = 0; quarter <= 4; ++quarter) {
        const double y = g.yOf(quarter / 4.0);
        painter.setPen(QPen(style.colours.grid, (quarter == 2 ? 2 : 1) * s));
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        painter.setPen(style.colours.axis);
        const QString label = QString::number(quarter / 4.0);
        painter.drawText(QRectF(area.left() - 40 * s, y - 8 * s, 34 * s, 16 * s), Qt::AlignRight | Qt::AlignVCenter,
                         label);
    }

    const double step = tickStep(g.lengthHigh - g.lengthLow);
    const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step)));
    for (double length = std::ceil(g.lengthLow / step) * step; length <= g.lengthHigh; length += step) {
        const double x = g.xOf(length);
        painter.setPen(QPen(style.colours.grid, 1 * s));
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
        painter.setPen(QPen(style.colours.axis, 1 * s));
        painter.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4 * s));
        painter.drawText(QRectF(x - 30 * s, area.bottom() + 5 * s, 60 * s, metrics.height()), Qt::AlignCenter,
                         QString::number(length, 'f', decimals));
    }

    painter.setPen(QPen(style.colours.axis, 1 * s));
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.bottomLeft(), area.topLeft());

    painter.setFont(style.font(12 * s));
    painter.drawText(QRectF(area.left(), area.bottom() + 6 * s + metrics.height(), area.width(), 18 * s),
                     Qt::AlignCenter, QStringLiteral("比較刺激の長さ（px）"));
    painter.save();
    painter.translate(g.panel.left() + 14 * s, area.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-area.height() / 2, -9 * s, area.height(), 18 * s), Qt::AlignCenter,
                     QStringLiteral("「大」の割合"));
    painter.restore();
}

void paintVerticalLine(QPainter& painter, const PanelGeometry& g, double length, const QPen& pen)
{
    const double x = g.xOf(length);
    if (!std::isfinite(x) || !insideAcross(g, x))
        return;
    painter.setPen(pen);
    painter.drawLine(QPointF(x, g.plotArea.top()), QPointF(x, g.plotArea.bottom()));
}

void paintCurve(QPainter& painter, const PanelGeometry& g, const ConditionResult& c, const PlotStyle& style)
{
    const int steps = std::max(16, int(g.plotArea.width() / 2));
    QPainterPath path;
    for (int i = 0; i <= steps; ++i) {
        const double length = g.lengthLow + (g.lengthHigh - g.lengthLow) * i / steps;
        const QPointF point(g.xOf(length), g.yOf(*fittedProportion(c, length)));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    painter.setPen(QPen(style.colours.curve, 2.5 * g.scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
}

void paintPoints(QPainter& painter, const PanelGeometry& g, const ConditionResult& c, const PanelContext& context,
                 const PlotStyle& style)
{
    // A thin ring in the background colour parts overlapping points; it lies outside the
    // point's own area, which stays proportional to the count.
    const double ring = 1 * g.scale;
    painter.setPen(QPen(style.colours.background, ring));
    painter.setBrush(style.colours.point);
    for (const LevelTally& level : c.levels) {
        if (level.n <= 0)
            continue;
        const QPointF centre(g.xOf(level.compLength), g.yOf(double(level.longer) / level.n));
        const double radius = pointRadius(level.n, context.largestLevelCount, g.scale) + ring / 2;
        painter.drawEllipse(centre, radius, radius);
    }
    painter.setBrush(Qt::NoBrush);
}

// Lines of text in a box on the background, at the top of the plotting area: on the right
// beside a fitted curve (which falls from the top left), in the middle where there is none.
void paintNotes(QPainter& painter, const PanelGeometry& g, const QStringList& lines, bool centred,
                const PlotStyle& style)
{
    if (lines.isEmpty())
        return;
    const double s = g.scale;
    painter.setFont(style.font(12 * s));
    const QFontMetricsF metrics(painter.font());
    double width = 0;
    for (const QString& line : lines)
        width = std::max(width, metrics.horizontalAdvance(line));
    width = std::min(width + 12 * s, g.plotArea.width() - 8 * s);
    const double height = lines.size() * metrics.height() + 8 * s;
    const double left = centred ? g.plotArea.center().x() - width / 2 : g.plotArea.right() - width - 4 * s;
    // Below the largest point at proportion 1 (where every point of "all 大" lies).
    const QRectF box(left, g.plotArea.top() + pointRadius(1, 1, s) + 3 * s, width, height);
    painter.fillRect(box, style.colours.background);
    painter.setPen(style.colours.note);
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF row(box.left() + 6 * s, box.top() + 4 * s + i * metrics.height(), box.width() - 12 * s,
                         metrics.height());
        drawLine(painter, row, Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
    }
}

void paintLegend(QPainter& painter, const QRectF& area, const PlotStyle& style)
{
    const double h = area.height();
    painter.setFont(style.font(h * 0.5));
    const QFontMetricsF metrics(painter.font());
    const double y = area.center().y();
    double x = area.left() + h * 0.5;

    const auto label = [&](const QString& text) {
        painter.setPen(style.colours.text);
        const double width = metrics.horizontalAdvance(text);
        painter.drawText(QRectF(x, area.top(), width + 2, h), Qt::AlignLeft | Qt::AlignVCenter, text);
        x += width + h;
    };
    const auto symbolWidth = h * 1.2;

    painter.setPen(Qt::NoPen);
    painter.setBrush(style.colours.point);
    painter.drawEllipse(QPointF(x + symbolWidth / 2, y), h * 0.22, h * 0.22);
    painter.setBrush(Qt::NoBrush);
    x += symbolWidth + h * 0.2;
    label(QStringLiteral("水準ごとの「大」の割合（面積は判断の数）"));

    painter.setPen(QPen(style.colours.curve, 2.5));
    painter.drawLine(QPointF(x, y), QPointF(x + symbolWidth, y));
    x += symbolWidth + h * 0.2;
    label(QStringLiteral("当てはめた関数"));

    painter.fillRect(QRectF(x, area.top() + h * 0.15, symbolWidth, h * 0.7), style.colours.pseBand);
    painter.setPen(QPen(style.colours.pseLine, 2));
    painter.drawLine(QPointF(x + symbolWidth / 2, area.top() + h * 0.15), QPointF(x + symbolWidth / 2, area.bottom() - h * 0.15));
    x += symbolWidth + h * 0.2;
    label(QStringLiteral("PSE と 95 % 区間"));

    painter.setPen(QPen(style.colours.testLine, 2, Qt::DashLine));
    painter.drawLine(QPointF(x + symbolWidth / 2, area.top() + h * 0.1), QPointF(x + symbolWidth / 2, area.bottom() - h * 0.1));
    x += symbolWidth + h * 0.2;
    label(QStringLiteral("テスト刺激の主線の長さ"));
}

} // namespace

PanelContext panelContext(const AnalysisResult& result)
{
    PanelContext context;
    if (!result.conditions.empty())
        context.values = valuesThatDiffer(result.conditions);
    for (const ConditionResult& condition : result.conditions)
        for (const LevelTally& level : condition.levels)
            context.largestLevelCount = std::max(context.largestLevelCount, level.n);
    return context;
}

double pointRadius(int count, int largestLevelCount, double scale)
{
    const double largest = 7 * scale;
    const double share = double(std::max(count, 0)) / std::max(largestLevelCount, 1);
    // A single judgment stays a dot one sees at once beside a level of forty.
    return std::max(SmallestPointRadius * scale, largest * std::sqrt(std::min(share, 1.0)));
}

void paintCondition(QPainter& painter, const PanelGeometry& g, const ConditionResult& c, const PanelContext& context,
                    const PlotStyle& style)
{
    const double s = g.scale;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(g.panel, style.colours.background);
    painter.setPen(QPen(style.colours.frame, 1));
    painter.drawRect(g.panel.adjusted(0.5, 0.5, -0.5, -0.5));

    paintTitle(painter, g, c, context, style);

    const bool curve = hasFittedCurve(c);
    if (!curve && c.pseBracket)
        painter.fillRect(spanBetween(g, c.pseBracket->low, c.pseBracket->high), style.colours.bracket);
    if (c.pse && c.pseCi && std::isfinite(c.pseCi->low) && std::isfinite(c.pseCi->high))
        painter.fillRect(spanBetween(g, c.pseCi->low, c.pseCi->high), style.colours.pseBand);

    paintScales(painter, g, style);
    paintVerticalLine(painter, g, c.key.figure.lineLength, QPen(style.colours.testLine, 2 * s, Qt::DashLine));
    if (curve)
        paintCurve(painter, g, c, style);
    if (c.pse && std::isfinite(*c.pse))
        paintVerticalLine(painter, g, *c.pse, QPen(style.colours.pseLine, 2 * s));

    QStringList notes;
    if (!curve)
        notes << QStringLiteral("傾き未定: 曲線なし");
    if (!c.flags.empty())
        notes << flagsText(c.flags);
    paintNotes(painter, g, notes, !curve, style);
    // Last: the data are never covered, at proportion 0 and 1 included.
    paintPoints(painter, g, c, context, style);
    painter.restore();
}

void paintConditions(QPainter& painter, const QRectF& area, const AnalysisResult& result, const PlotStyle& style,
                     const QRectF& exposed)
{
    const QRectF painted = exposed.isNull() ? area : exposed & area;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(painted, style.colours.background);
    const PlotLayout layout = plotLayout(area, int(result.conditions.size()));

    if (result.conditions.empty()) {
        const QRectF& panel = layout.panels.front();
        const double s = std::max(0.4, std::min(panel.width() / ReferencePanelWidth, panel.height() / ReferencePanelHeight));
        painter.setPen(style.colours.text);
        painter.setFont(style.font(15 * s));
        painter.drawText(panel, Qt::AlignCenter, QStringLiteral("まだ判断がありません"));
        painter.restore();
        return;
    }

    const PanelContext context = panelContext(result);
    for (std::size_t i = 0; i < result.conditions.size(); ++i)
        if (layout.panels[i].intersects(painted))
            paintCondition(painter, panelGeometry(layout.panels[i], result.conditions[i]), result.conditions[i],
                           context, style);
    if (layout.legend.intersects(painted))
        paintLegend(painter, layout.legend, style);
    painter.restore();
}
