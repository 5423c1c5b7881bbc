#pragma once
// The floor the benchmarks compare the program with: a plain Qt window with the program's
// labels in the same font and two 400 × 400 pictures; keypad 8 or 2 swaps the right picture
// between two prepared images and repaints it. Nothing of the experiment runs.
//
// With all texts it also shows, as plain labels at about their places, every other text the
// program's window shows in its first picture, each in the font the program shows it in: the
// captions of the buttons and of the figure-kind group, the texts of the boxes and the spin
// boxes, and the grid's. It then loads the same fonts and draws the same glyphs, so that what
// it leaves out is the controls themselves.
//
// With answer widgets it also does the rest of what one answer changes on the screen, with
// stock Qt widgets at the program's places, sizes and fonts: a QSpinBox whose number changes
// and a 12 × 2 QTableWidget one of whose judgment cells gets a new text.
#include <QImage>
#include <QWidget>

class QSpinBox;
class QTableWidget;

class BarePicture : public QWidget {
public:
    explicit BarePicture(QWidget* parent);
    void setImage(const QImage& image);
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
};

class BareWindow : public QWidget {
public:
    enum class Widgets { PicturesOnly, Answer };
    enum class Texts { Labels, All };
    explicit BareWindow(Widgets widgets = Widgets::PicturesOnly, Texts texts = Texts::Labels);
    BarePicture* comparison() const { return right_; }
    // The answer widgets' painted parts; null with pictures only.
    QWidget* spinBoxText() const;
    QWidget* tableCells() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    BarePicture* left_;
    BarePicture* right_;
    QSpinBox* spinBox_ = nullptr;
    QTableWidget* table_ = nullptr;
    QImage bars_[2];
    int shown_ = 0;
    int answers_ = 0;
};
