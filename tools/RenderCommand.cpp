/*
 * Parses the mullerlyer-render command line into stimulus box texts, draws the test figure or the
 * comparison bar on a TBitmap, and writes it with encodePng or encodeBmp through saveFile.
 * runRenderCommand first looks for a help word and then walks the options in pairs. Each TEXT goes
 * into the StimulusBoxes field that the chosen figure's name-to-pointer map points at. Usage
 * errors are thrown as UsageError and end with status 2 and the usage text. An Exception from
 * drawing or from the file ends with status 1 and only its message.
 */
#include "tools/RenderCommand.h"

#include <map>

#include "runtime/Exceptions.h"
#include "canvas/TBitmap.h"
#include "stimulus/BmpExport.h"
#include "stimulus/ComparisonBar.h"
#include "stimulus/StrToInt.h"
#include "stimulus/TestFigure.h"
#include "tools/PngEncode.h"

namespace {

// Printed whole for help, to out, and after every usage error, to err.
const char* const Usage =
    "usage: mullerlyer-render test [--NAME TEXT]... [--kind N] [--format F] --out FILE\n"
    "       mullerlyer-render bar  [--NAME TEXT]... [--format F] --out FILE\n"
    "\n"
    "Draws the test figure or the comparison bar on a 400 x 400 picture and writes it\n"
    "as a 24-bit BMP file (480054 bytes) or as a PNG file (8-bit RGB, lossless, the same\n"
    "pixels). Each TEXT is read exactly as the window reads the box of that name; a\n"
    "parameter not given keeps the window's default.\n"
    "\n"
    "test: lineLength lineWidth frameGray fillGray finGray frameWidth finWidth\n"
    "      finLength finAngle pairGap, and --kind N (0 inward, 1 outward, 2 pair,\n"
    "      3 Brentano; any other integer leaves the picture white)\n"
    "bar:  compLength compHeight (a text that is not an integer reads as 0)\n"
    "      frameGray fillGray finGray frameWidth finWidth finLength finAngle\n"
    "\n"
    "--format bmp or png chooses the file format; without it a FILE ending in .png\n"
    "(in any case) is written as PNG, any other FILE as BMP. FILE is used as given.\n"
    "\n"
    "--help or -h in place of the first word or of an option prints this text; after\n"
    "an option it is that option's TEXT like any other.\n"
    "\n"
    "Exit status (a message goes to standard error for 1 and 2):\n"
    "  0  the picture is written;\n"
    "  1  a text is not an integer or the file cannot be created: nothing is written\n"
    "     and a file already at that path stays as it was; or a write failed after\n"
    "     the file was created (a full disk): the file keeps what was written so far;\n"
    "  2  a usage error: nothing is written.\n";

bool isHelp(const std::string& word)
{
    return word == "--help" || word == "-h";
}

// Only A to Z change; UTF-8 bytes and every other character stay as they are, so no locale is
// involved.
std::string lowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A path shorter than four characters never matches; for example, "a.PNG" gives ".PNG", which
// lowers to ".png", so the result is true.
bool endsWithPng(const std::string& path)
{
    return path.size() >= 4 && lowerAscii(path.substr(path.size() - 4)) == ".png";
}

using Fields = std::map<std::string, std::string*>;

// The pointers point into the caller's boxes and are valid only while that StimulusBoxes lives;
// frameGray and the fin fields are in both maps, so either figure takes them by the same option
// names.
Fields testFields(StimulusBoxes& t)
{
    return {{"lineLength", &t.lineLength}, {"lineWidth", &t.lineWidth},   {"frameGray", &t.frameGray},
            {"fillGray", &t.fillGray},     {"finGray", &t.finGray},       {"frameWidth", &t.frameWidth},
            {"finWidth", &t.finWidth},     {"finLength", &t.finLength},   {"finAngle", &t.finAngle},
            {"pairGap", &t.pairGap}};
}

Fields barFields(StimulusBoxes& t)
{
    return {{"compLength", &t.compLength}, {"compHeight", &t.compHeight}, {"frameGray", &t.frameGray},
            {"fillGray", &t.fillGray},     {"finGray", &t.finGray},       {"frameWidth", &t.frameWidth},
            {"finWidth", &t.finWidth},     {"finLength", &t.finLength},   {"finAngle", &t.finAngle}};
}

struct UsageError {
    std::string what;
};

} // namespace

int runRenderCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    // Help only where a word of its own is expected; the word after an option is that
    // option's text, whatever it reads.
    if (!args.empty() && isHelp(args[0])) {
        out << Usage;
        return 0;
    }
    // Options sit at odd positions and their texts at even ones, so in "test --out -h" the -h at
    // position 2 is never checked here and becomes the output path.
    for (std::size_t i = 1; i < args.size(); i += 2)
        if (isHelp(args[i])) {
            out << Usage;
            return 0;
        }
    try {
        if (args.empty() || (args[0] != "test" && args[0] != "bar"))
            throw UsageError{"the first word must be test or bar"};
        const bool test = args[0] == "test";
        StimulusBoxes boxes;
        const Fields fields = test ? testFields(boxes) : barFields(boxes);
        std::string kindText = "0", outPath, format;
        bool haveOut = false;
        // Each step takes an option and its text; a repeated option overwrites the earlier text,
        // and a last option with no text after it is a usage error.
        for (std::size_t i = 1; i < args.size(); i += 2) {
            const std::string& option = args[i];
            if (option.rfind("--", 0) != 0)
                throw UsageError{"unexpected '" + option + "'"};
            if (i + 1 >= args.size())
                throw UsageError{option + " needs a value"};
            const std::string name = option.substr(2);
            const std::string& value = args[i + 1];
            if (name == "out") {
                outPath = value;
                haveOut = true;
            } else if (name == "format") {
                format = lowerAscii(value);
                if (format != "bmp" && format != "png")
                    throw UsageError{"--format takes bmp or png"};
            } else if (name == "kind" && test) {
                kindText = value;
            } else if (auto field = fields.find(name); field != fields.end()) {
                *field->second = value;
            } else {
                throw UsageError{"unknown option " + option};
            }
        }
        if (!haveOut)
            throw UsageError{"--out FILE is missing"};
        // This is converted only after every option has been read and --out checked, so those
        // usage errors are reported before a bad --kind.
        std::int32_t kind = 0;
        if (!tryStrToInt(kindText, kind))
            throw UsageError{"--kind takes an integer"};

        TBitmap picture;
        if (test) {
            // drawTestFigure also takes a second bitmap; nothing from it is written.
            TBitmap comparison;
            drawTestFigure(picture, comparison, boxes, kind);
        } else {
            drawComparisonBar(picture, boxes);
        }
        // --format overrides the path's ending: --format bmp with out.png writes a BMP file named
        // out.png.
        const bool png = format.empty() ? endsWithPng(outPath) : format == "png";
        // Drawing and encoding finish before saveFile is called, so an exception from either
        // leaves any file at outPath untouched.
        saveFile(png ? encodePng(picture) : encodeBmp(picture), outPath);
        return 0;
    } catch (const UsageError& e) {
        err << "mullerlyer-render: " << e.what << "\n" << Usage;
        return 2;
    } catch (const Exception& e) {
        err << e.Message() << "\n";
        return 1;
    }
}
