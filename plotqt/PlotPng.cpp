/*
 * Renders an analysis into an RGB image through QtPainter and paintConditions, then encodes it as
 * PNG bytes in memory. The file writers hand those bytes to replaceFile or to writePlotFile.
 */
#include "plotqt/PlotPng.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "plot/ConditionPlot.h"
#include "plot/PlotFiles.h"
#include "plotqt/QtPainter.h"
#include "runtime/Exceptions.h"
#include "stimulus/FileReplace.h"

std::vector<std::uint8_t> encodePlotPng(const AnalysisResult& result, const PlotStyle& style)
{
    const PlotSize size = plotImageSize(int(result.conditions.size()));
    QImage image(size.width, size.height, QImage::Format_RGB32);
    // A picture too large for memory is refused here rather than written empty.
    if (image.isNull())
        throw EWriteError("ストリームへの書き込みエラー");
    image.setDotsPerMeterX(3780); // 96 dpi
    image.setDotsPerMeterY(3780);
    {
        QPainter qpainter(&image);
        QtPainter painter(qpainter);
        paintConditions(painter, plotImageArea(result), result, style);
    }
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        throw EWriteError("ストリームへの書き込みエラー");
    return {reinterpret_cast<const std::uint8_t*>(data.constData()),
            reinterpret_cast<const std::uint8_t*>(data.constData()) + data.size()};
}

void writePlotPng(const AnalysisResult& result, const std::string& path, const PlotStyle& style)
{
    replaceFile(encodePlotPng(result, style), path);
}

void writePlot(const AnalysisResult& result, const std::string& path, const PlotStyle& style)
{
    // writePlotFile is given the PNG encoder for names that do not select SVG.
    writePlotFile(result, path, style, encodePlotPng);
}
