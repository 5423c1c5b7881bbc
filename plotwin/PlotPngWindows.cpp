/*
 * Renders the analysis result's plot through GdiplusPainter onto an in-memory GDI+ bitmap, encodes
 * it as PNG into a memory stream and hands the bytes on to replaceFile or writePlotFile. Any GDI+
 * or COM failure on the way ends in failEncoding's EWriteError, so a caller gets either the whole
 * picture or an exception.
 */
#include "plotwin/PlotPngWindows.h"

#include <windows.h>

#include <gdiplus.h>
#include <objidl.h>

#include <memory>

#include "plot/ConditionPlot.h"
#include "plot/PlotFiles.h"
#include "plotwin/GdiplusPainter.h"
#include "runtime/Exceptions.h"
#include "stimulus/FileReplace.h"

namespace {

[[noreturn]] void failEncoding()
{
    throw EWriteError("ストリームへの書き込みエラー");
}

// Finds the PNG encoder's class ID by its MIME type among the installed encoders; GetImageEncoders
// fills one buffer sized in bytes, not entries, with the ImageCodecInfo array and the data it
// refers to.
CLSID pngEncoder()
{
    UINT count = 0;
    UINT bytes = 0;
    if (Gdiplus::GetImageEncodersSize(&count, &bytes) != Gdiplus::Ok || bytes == 0)
        failEncoding();
    std::vector<std::uint8_t> buffer(bytes);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::GetImageEncoders(count, bytes, encoders) != Gdiplus::Ok)
        failEncoding();
    for (UINT i = 0; i < count; ++i)
        if (encoders[i].MimeType && std::wstring(encoders[i].MimeType) == L"image/png")
            return encoders[i].Clsid;
    failEncoding();
}

struct StreamRelease {
    void operator()(IStream* stream) const { stream->Release(); }
};

// The encoded bytes, from a stream in memory.
std::vector<std::uint8_t> pngBytes(Gdiplus::Bitmap& bitmap)
{
    IStream* raw = nullptr;
    if (CreateStreamOnHGlobal(nullptr, TRUE, &raw) != S_OK)
        failEncoding();
    // Owned from here on, so the stream is released on every exit, the throws below included.
    const std::unique_ptr<IStream, StreamRelease> stream(raw);
    const CLSID encoder = pngEncoder();
    if (bitmap.Save(stream.get(), &encoder, nullptr) != Gdiplus::Ok)
        failEncoding();
    HGLOBAL memory = nullptr;
    if (GetHGlobalFromStream(stream.get(), &memory) != S_OK)
        failEncoding();
    // Stat gives the stream's own size, which is taken as the length of the encoded data copied
    // out of the locked memory.
    STATSTG status{};
    if (stream->Stat(&status, STATFLAG_NONAME) != S_OK)
        failEncoding();
    const auto* data = static_cast<const std::uint8_t*>(GlobalLock(memory));
    if (!data)
        failEncoding();
    std::vector<std::uint8_t> bytes(data, data + status.cbSize.QuadPart);
    GlobalUnlock(memory);
    return bytes;
}

} // namespace

std::vector<std::uint8_t> encodePlotPng(const AnalysisResult& result, const PlotStyle& style)
{
    const PlotSize size = plotImageSize(int(result.conditions.size()));
    Gdiplus::Bitmap bitmap(size.width, size.height, PixelFormat32bppRGB);
    // A picture too large for memory is refused here rather than written empty.
    if (bitmap.GetLastStatus() != Gdiplus::Ok)
        failEncoding();
    // 96 dpi, the resolution stored in the PNG, as the Linux picture has.
    bitmap.SetResolution(96, 96);
    {
        Gdiplus::Graphics graphics(&bitmap);
        if (graphics.GetLastStatus() != Gdiplus::Ok)
            failEncoding();
        GdiplusPainter painter(graphics);
        paintConditions(painter, plotImageArea(result), result, style);
    }
    return pngBytes(bitmap);
}

void writePlotPng(const AnalysisResult& result, const std::string& path, const PlotStyle& style)
{
    replaceFile(encodePlotPng(result, style), path);
}

// writePlotFile chooses SVG or PNG by the name's ending and calls encodePlotPng only for PNG.
void writePlot(const AnalysisResult& result, const std::string& path, const PlotStyle& style)
{
    writePlotFile(result, path, style, encodePlotPng);
}
