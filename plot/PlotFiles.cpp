#include "plot/PlotFiles.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgGenerator>

#include "plot/ConditionPlot.h"
#include "plot/PlotLayout.h"
#include "runtime/Exceptions.h"
#include "stimulus/FileReplace.h"

namespace {

std::vector<std::uint8_t> bytesOf(const QByteArray& data)
{
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            reinterpret_cast<const std::uint8_t*>(data.constData()) + data.size()};
}

// QSvgGenerator names one family, the first of the font's list. Each gets the generic
// family after it, so that a machine without the IPA font still shows the text in a
// sans-serif face rather than the viewer's default serif.
QByteArray withGenericFamily(QByteArray svg)
{
    static const QByteArray attribute = "font-family=\"";
    static const QByteArray generic = "sans-serif";
    for (qsizetype at = svg.indexOf(attribute); at >= 0; at = svg.indexOf(attribute, at)) {
        at += attribute.size();
        const qsizetype end = svg.indexOf('"', at);
        if (end < 0)
            break;
        if (!svg.sliced(at, end - at).endsWith(generic))
            svg.insert(end, ", " + generic);
        at = svg.indexOf('"', at) + 1;
    }
    return svg;
}

bool endsWithSvg(const std::string& path)
{
    return QString::fromStdString(path).endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

} // namespace

QSize plotImageSize(int conditions)
{
    const QSize grid = panelGrid(conditions);
    const bool many = conditions > 16;
    const double width = many ? ReferencePanelWidth * 0.75 : ReferencePanelWidth;
    const double height = many ? ReferencePanelHeight * 0.75 : ReferencePanelHeight;
    const int legend = conditions > 0 ? 28 : 0;
    return {int(grid.width() * width), int(grid.height() * height) + legend};
}

std::vector<std::uint8_t> encodePlotPng(const AnalysisResult& result, const PlotStyle& style)
{
    const QSize size = plotImageSize(int(result.conditions.size()));
    QImage image(size, QImage::Format_RGB32);
    // A picture too large for memory is refused here rather than written empty.
    if (image.isNull())
        throw EWriteError("ストリームへの書き込みエラー");
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    {
        QPainter painter(&image);
        paintConditions(painter, QRectF(QPointF(0, 0), QSizeF(size)), result, style);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw EWriteError("ストリームへの書き込みエラー");
    return bytesOf(data);
}

std::vector<std::uint8_t> encodePlotSvg(const AnalysisResult& result, const PlotStyle& style)
{
    const QSize size = plotImageSize(int(result.conditions.size()));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(96);
    generator.setTitle(QStringLiteral("集計とグラフ"));
    generator.setDescription(QStringLiteral("ミュラー・リヤー錯視: 比較刺激の長さごとの「大」の割合と心理測定関数"));
    {
        QPainter painter(&generator);
        paintConditions(painter, QRectF(QPointF(0, 0), QSizeF(size)), result, style);
    }
    return bytesOf(withGenericFamily(data));
}

void writePlotPng(const AnalysisResult& result, const std::string& path, const PlotStyle& style)
{
    replaceFile(encodePlotPng(result, style), path);
}

void writePlotSvg(const AnalysisResult& result, const std::string& path, const PlotStyle& style)
{
    replaceFile(encodePlotSvg(result, style), path);
}

void writePlot(const AnalysisResult& result, const std::string& path, const PlotStyle& style)
{
    if (endsWithSvg(path))
        writePlotSvg(result, path, style);
    else
        writePlotPng(result, path, style);
}
