#pragma once
// The floor the benchmarks compare the program with: a plain Qt window with the program's
// labels in the same font and two 400 × 400 pictures; keypad 8 or 2 swaps the right picture
// between two prepared images and repaints it. Nothing of the experiment runs.
#include <QImage>
#include <QWidget>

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
    BareWindow();
    BarePicture* comparison() const { return right_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    BarePicture* left_;
    BarePicture* right_;
    QImage bars_[2];
    int shown_ = 0;
};
