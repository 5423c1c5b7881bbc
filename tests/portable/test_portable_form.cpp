// The window's behaviour on every system, over controls of plain fields: start-up, a series
// answered by the keypad into the recording, a held key counted once, the boxes and levels
// fixed while a series runs, a bad number reported as an error, and the test picture saved
// under a Japanese name.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "form/Form1Layout.h"
#include "form/HandlerErrors.h"
#include "form/TForm1.h"
#include "runtime/Exceptions.h"
#include "runtime/VirtualKeys.h"
#include "stimulus/BmpExport.h"
#include "tests/portable/PortableTest.h"

using portable_test::fileBytes;
using portable_test::TemporaryFolder;

namespace {

ButtonControl* focused = nullptr;

struct FakeEdit final : EditControl {
    explicit FakeEdit(const char* name) : text(form1Control(name).text) {}
    std::string Text() const override { return text; }
    void SetText(const std::string& t) override { text = t; }
    void SetReadOnly(bool r) override { readOnly = r; }
    std::string text;
    bool readOnly = false;
};

struct FakeButton final : ButtonControl {
    explicit FakeButton(const char* name) : enabled(form1Control(name).enabled) {}
    bool Enabled() const override { return enabled; }
    void SetEnabled(bool e) override
    {
        if (!e && focused == this)
            focused = nullptr; // the window itself
        enabled = e;
    }
    void SetFocus() override { focused = this; }
    bool enabled;
};

struct FakeSpin final : SpinEditControl {
    explicit FakeSpin(const char* name) : text(form1Control(name).text) {}
    std::string Text() const override { return text; }
    void SetValue(std::int32_t value) override
    {
        const std::string t = std::to_string(value);
        if (t == text)
            return;
        text = t;
        if (onChange)
            onChange();
    }
    void SetReadOnly(bool r) override { readOnly = r; }
    std::string text;
    bool readOnly = false;
    std::function<void()> onChange;
};

struct FakeRadio final : RadioGroupControl {
    int ItemIndex() const override { return index; }
    int index = 0;
};

struct FakeImage final : ImageControl {
    TBitmap& Picture() override { return bitmap; }
    void PictureChanged() override { ++changes; }
    std::chrono::steady_clock::time_point ShownAt() const override { return std::chrono::steady_clock::now(); }
    TBitmap bitmap;
    int changes = 0;
};

struct FakeGrid final : GridControl {
    std::string Cells(int c, int r) const override { return cells.at(std::size_t(r)).at(std::size_t(c)); }
    void SetCells(int c, int r, const std::string& t) override { cells.at(std::size_t(r)).at(std::size_t(c)) = t; }
    void SetRowReadOnly(int r, bool readOnly) override { readOnlyRows.at(std::size_t(r)) = readOnly; }
    std::array<std::array<std::string, 12>, 2> cells;
    std::array<bool, 2> readOnlyRows{};
};

struct FakeHost final : FormHost {
    void AfterRepaint(std::function<void()> task) override { tasks.push_back(std::move(task)); }
    void runTasks()
    {
        auto now = std::move(tasks);
        tasks.clear();
        for (auto& task : now)
            task();
    }
    std::vector<std::function<void()>> tasks;
};

// The window's controls and behaviour, wired as the platforms wire them.
struct Window {
    FakeImage image1, image2;
    FakeButton bitBtn1{"BitBtn1"}, button1{"Button1"}, button2{"Button2"}, button3{"Button3"}, button4{"Button4"},
        button5{"Button5"};
    FakeEdit edit1{"Edit1"}, edit2{"Edit2"}, edit5{"Edit5"}, edit6{"Edit6"}, edit7{"Edit7"}, edit8{"Edit8"},
        edit9{"Edit9"}, edit10{"Edit10"}, edit11{"Edit11"}, edit12{"Edit12"}, edit3{"Edit3"};
    FakeRadio radioGroup1;
    FakeSpin spinEdit1{"SpinEdit1"}, spinEdit2{"SpinEdit2"};
    FakeGrid grid;
    FakeHost host;
    TForm1 form{Form1Controls{&image1, &image2, &bitBtn1, &button1, &edit1, &edit2, &edit5, &edit6, &edit7, &edit8,
                              &edit9, &edit10, &edit11, &radioGroup1, &edit12, &button2, &spinEdit1, &spinEdit2,
                              &button3, &edit3, &button4, &button5, &grid},
                host};

    Window()
    {
        focused = nullptr;
        spinEdit1.onChange = [this] { form.SpinEdit1Change(&spinEdit1); };
        form.FormCreate(&form);
    }

    void press(std::uint16_t key, bool autoRepeat = false) { form.Button2KeyDown(&button2, key, autoRepeat); }

    // Which of the boxes, spin boxes and grid rows take no edits, in the layout's order:
    // "1" read-only, "0" free.
    std::string readOnly() const
    {
        std::string flags;
        for (const FakeEdit* box : {&edit1, &edit2, &edit5, &edit6, &edit7, &edit8, &edit9, &edit10, &edit11, &edit12,
                                    &edit3})
            flags += box->readOnly ? '1' : '0';
        flags += ' ';
        for (const FakeSpin* spin : {&spinEdit1, &spinEdit2})
            flags += spin->readOnly ? '1' : '0';
        flags += ' ';
        for (const bool row : grid.readOnlyRows)
            flags += row ? '1' : '0';
        return flags;
    }
};

// Every stimulus box, both spin boxes and the level row; the picture's path and the
// judgments stay free.
const std::string AllFixed = "11111111110 11 10";
const std::string AllFree = "00000000000 00 00";

} // namespace

TEST_CASE("start-up: the grid labelled, the first level shown, Start focused")
{
    Window w;
    CHECK_EQ(w.grid.Cells(0, 1), std::string("判断"));
    CHECK_EQ(w.grid.Cells(1, 0), std::string("100"));
    CHECK_EQ(w.grid.Cells(11, 0), std::string("200"));
    CHECK_EQ(w.button1.enabled, false);
    CHECK_EQ(w.button4.enabled, true);
    CHECK_EQ(w.button5.enabled, false);
    CHECK(focused == &w.button4);
    const int level = 100 + 10 * w.form.series().order()[0];
    CHECK_EQ(w.spinEdit1.text, std::to_string(level));
    // The default figure is on the test picture, and the comparison picture is white.
    const PixelArea figure = w.image1.bitmap.differingFromFill(Bgr{255, 255, 255});
    CHECK(!figure.empty());
    CHECK(figure.left < 200 && figure.right > 200);
    CHECK(w.image2.bitmap.differingFromFill(Bgr{255, 255, 255}).empty());
}

TEST_CASE("a series by the keypad: eleven judgments recorded, a held key counted once")
{
    Window w;
    w.form.Button4Click(&w.button4);
    CHECK(focused == &w.button2);
    CHECK_EQ(w.button5.enabled, true);
    w.press(VK_NUMPAD8);
    w.press(VK_NUMPAD8, true); // held: no second answer
    w.press(VK_NUMPAD0 + 5);   // another key: nothing
    for (int trial = 2; trial <= 11; ++trial)
        w.press(trial % 2 ? VK_NUMPAD8 : VK_NUMPAD2);
    w.host.runTasks();
    CHECK_EQ(w.form.recording().record().size(), std::size_t(11));
    int longer = 0;
    for (int column = 1; column <= 11; ++column)
        longer += w.grid.Cells(column, 1) == "大";
    CHECK_EQ(longer, 6);
    // The series stopped: Next trial on and focused.
    CHECK_EQ(w.button1.enabled, true);
    CHECK(focused == &w.button1);
}

TEST_CASE("the stimulus fixed from Start to the eleventh answer or Stop, however the series began")
{
    {
        Window w;
        CHECK_EQ(w.readOnly(), AllFree);
        w.form.Button4Click(&w.button4);
        CHECK_EQ(w.readOnly(), AllFixed);
        for (int trial = 1; trial <= 10; ++trial)
            w.press(VK_NUMPAD8);
        CHECK_EQ(w.readOnly(), AllFixed);
        w.press(VK_NUMPAD2);
        CHECK_EQ(w.readOnly(), AllFree);
    }
    {
        Window w;
        w.form.Button4Click(&w.button4);
        w.press(VK_NUMPAD8);
        w.form.Button5Click(&w.button5);
        CHECK_EQ(w.readOnly(), AllFree);
        // A choice of figure kind mid-series begins a new series, not yet running.
        w.form.Button4Click(&w.button4);
        w.form.RadioGroup1Click(&w.radioGroup1);
        CHECK_EQ(w.readOnly(), AllFree);
    }
    {
        // Answered after a click on the response button, without Start: the first answer
        // runs the series as Start would, and the eleventh leaves Start off.
        Window w;
        w.form.Button2Click(&w.button2);
        w.button2.SetFocus();
        w.press(VK_NUMPAD8);
        CHECK_EQ(w.readOnly(), AllFixed);
        CHECK_EQ(w.button4.enabled, false);
        CHECK_EQ(w.button5.enabled, true);
        for (int trial = 2; trial <= 11; ++trial)
            w.press(VK_NUMPAD2);
        CHECK_EQ(w.readOnly(), AllFree);
        CHECK_EQ(w.button4.enabled, false);
        CHECK_EQ(w.button5.enabled, false);
        CHECK_EQ(w.button1.enabled, true);
        CHECK(focused == &w.button1);
    }
}

TEST_CASE("every judgment of a series at the level the grid names, with the figure drawn")
{
    Window w;
    w.form.Button4Click(&w.button4);
    for (int trial = 1; trial <= 11; ++trial)
        w.press(trial % 3 ? VK_NUMPAD8 : VK_NUMPAD2);
    w.host.runTasks();
    const RunRecord& record = w.form.recording().record();
    CHECK_EQ(record.size(), std::size_t(11));
    if (record.size() != 11)
        return;
    for (std::size_t i = 0; i < record.size(); ++i) {
        const int column = w.form.series().order()[i] + 1;
        CHECK_EQ(std::to_string(record[i].compLength), w.grid.Cells(column, 0));
        CHECK_EQ(w.grid.Cells(column, 1), std::string(record[i].longer ? "大" : "小"));
        CHECK_EQ(record[i].figure.lineLength, 150);
        CHECK_EQ(record[i].figure.frameWidth, 1);
    }
}

TEST_CASE("a box that holds no integer: the drawing's error, as the platform shows it")
{
    Window w;
    w.edit1.text = "15O";
    bool raised = false;
    try {
        w.form.Button1Click(&w.button1);
    } catch (const EConvertError& e) {
        raised = true;
        CHECK_EQ(e.Message(), std::string("'15O' は整数ではありません"));
    }
    CHECK(raised);
}

TEST_CASE("the test picture saved to the path as typed, a Japanese name too")
{
    const TemporaryFolder folder;
    Window w;
    w.edit3.text = folder.path("刺激 画像.bmp");
    w.form.Button3Click(&w.button3);
    const std::string bytes = fileBytes(w.edit3.text);
    CHECK_EQ(bytes.size(), std::size_t(480054));
    const std::vector<std::uint8_t> expected = encodeBmp(w.image1.bitmap);
    CHECK(bytes == std::string(expected.begin(), expected.end()));
}

// The error box ends every message with one full stop: the "." added, or the Japanese one a
// message already ends with, never both.
TEST_CASE("the error box's full stop")
{
    const std::pair<std::string, std::string> rows[] = {
        {"'15O' は整数ではありません", "'15O' は整数ではありません."},
        {"ファイル a.csv を開けません（ほかのプログラムが使用中です（表計算ソフトなどで開いていれば閉じてください））",
         "ファイル a.csv を開けません（ほかのプログラムが使用中です（表計算ソフトなどで開いていれば閉じてください））."},
        {"結果は書き込まれていません。", "結果は書き込まれていません。"},
        {"", "."},
    };
    for (const auto& [message, shown] : rows)
        CHECK_EQ_ROW(message, errorBoxText(message), shown);
}
