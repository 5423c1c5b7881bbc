#pragma once
// Shared helpers of the window tests: an open window with the error box replaced by a
// recorder, keys sent to whatever has the focus, and readings of the grid, buttons and pictures.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <memory>

#include "Form1Window.h"
#include "controls/ErrorBox.h"
#include "canvas/TCanvas.h"
#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TSpinEdit.h"
#include "controls/TStringGrid.h"
#include "series/Random.h"
#include "series/TrialSeries.h"

// Records the error boxes instead of showing them.
class ErrorRecorder {
public:
    ErrorRecorder()
    {
        previous_ = setErrorPresenter([this](const QString& title, const QString& text) {
            titles << title;
            texts << text;
        });
    }
    ~ErrorRecorder() { setErrorPresenter(previous_); }
    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    QStringList titles;
    QStringList texts;

private:
    ErrorPresenter previous_;
};

// A shown, active window.
inline std::unique_ptr<Form1Window> openForm()
{
    auto form = std::make_unique<Form1Window>();
    form->show();
    form->activateWindow(); // an X server without a window manager activates nothing itself
    if (!QTest::qWaitForWindowActive(form.get()))
        qWarning("the window did not become active");
    return form;
}

// A key pressed and released on the control that has the focus, as the keyboard sends it.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

inline void pressKeypad(Qt::Key digit)
{
    press(digit, Qt::KeypadModifier);
}

// A seed whose first drawn level reads (or does not read) like the text shown now.
inline quint32 seedWhoseFirstLevel(const Form1Window& w, bool sameAsShown)
{
    for (quint32 seed = 1;; ++seed) {
        RandSeed = seed;
        const int first = Random(LevelCount);
        const bool same = QString::fromStdString(w.StringGrid1->Cells(first + 1, LevelRow)) == w.SpinEdit1->Text();
        if (same == sameAsShown)
            return seed;
    }
}

inline QString judgmentUnder(const Form1Window& w, int levelIndex)
{
    return QString::fromStdString(w.StringGrid1->Cells(levelIndex + 1, JudgmentRow));
}

inline QStringList judgments(const Form1Window& w)
{
    QStringList row;
    for (int k = 0; k < LevelCount; ++k)
        row << judgmentUnder(w, k);
    return row;
}

// The column of the level text shown, or -1.
inline int levelIndexOf(const Form1Window& w, const QString& levelText)
{
    for (int k = 0; k < LevelCount; ++k)
        if (QString::fromStdString(w.StringGrid1->Cells(k + 1, LevelRow)) == levelText)
            return k;
    return -1;
}

inline QString levelOfTrial(const Form1Window& w, int trial)
{
    return QString::fromStdString(w.StringGrid1->Cells(w.series().order()[trial] + 1, LevelRow));
}

// "N", "S", "P" for the enabled Next trial, Start and Stop buttons, "-" for a disabled one.
inline QString buttons(const Form1Window& w)
{
    return QString(w.Button1->isEnabled() ? "N" : "-") + (w.Button4->isEnabled() ? "S" : "-") +
           (w.Button5->isEnabled() ? "P" : "-");
}

// The horizontal extent of everything drawn on a picture (non-white pixels), 0 when blank.
// A comparison bar of length L covers L pixels.
inline int drawnWidth(const TImage* image)
{
    const QImage picture = image->toImage();
    int left = picture.width();
    int right = -1;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if ((row[x] & 0xFFFFFF) != 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return right < 0 ? 0 : right - left + 1;
}

inline bool isBlank(const TImage* image)
{
    return drawnWidth(image) == 0;
}

// Covers a picture in black, so that a redraw shows.
inline void paintBlack(TImage* image)
{
    TCanvas& canvas = image->Picture().Canvas();
    canvas.Brush.setColor(clBlack);
    canvas.FillRect({0, 0, TBitmap::Width, TBitmap::Height});
}

// The picture's bytes, to tell whether a step left it as it was.
inline QImage snapshot(const TImage* image)
{
    return image->toImage();
}
