/*
 * Builds the benchmark's bare window from two tables of label texts and places, two 400 × 400
 * BarePicture widgets and, with answer widgets, a spin box and a result grid. The constructor
 * prepares two bar images once. Each keypad 8 or 2 in keyPressEvent flips shown_ between them and
 * hands the new image to the right picture; with answer widgets it also changes the spin box's
 * number and one grid cell. BarePicture counts its own paints, and spinBoxText and tableCells
 * return the parts those changes repaint.
 */
#include "BareWindow.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSpinBox>
#include <QTableWidget>

#include "controls/WindowFont.h"

namespace {

// The program's labels at their places.
struct LabelPlace {
    // The constructor reads text as UTF-8; left and top are the label's position in the window.
    const char* text;
    int left, top;
};

const LabelPlace labels[] = {
    {"被誘導領域（主線）の長さ（横）", 12, 576}, {"pixels", 344, 548}, {"pixels", 344, 576},
    {"（0黒～255白）", 344, 640}, {"（0黒～255白）", 344, 668}, {"被誘導領域（主線）の幅（縦）", 12, 548},
    {"被誘導領域（主線）の枠の明るさ", 12, 640}, {"被誘導領域（主線）の中の明るさ", 12, 668},
    {"被誘導領域（主線）の枠の太さ", 12, 608}, {"pixels", 344, 608}, {"矢羽の太さ", 180, 456},
    {"pixels", 344, 456}, {"矢羽の明るさ", 168, 424}, {"（0黒～255白）", 344, 424}, {"矢羽の長さ", 180, 484},
    {"pixels", 344, 484}, {"矢羽の角度", 180, 516}, {"度", 344, 516}, {"2つ上下の場合のgap", 0, 444},
    {"比較刺激の横の長さ", 476, 464}, {"比較刺激の縦の長さ", 476, 428}, {"pixels", 64, 472},
    {"pixels", 728, 428}, {"pixels", 728, 464}, {"テスト刺激", 0, 20}, {"比較刺激", 916, 20},
    {"保存先とファイル名", 680, 624}, {"データの保存機能はありません", 680, 676},
    {"テスト刺激が比較刺激より", 780, 452}, {"長いと判断したらテンキー", 780, 476},
    {"の8を押し、短いと判断し", 777, 500}, {"たら2を押す。", 777, 524},
};

// The texts of the program's other controls, with their character heights.
struct TextPlace {
    const char* text;
    int left, top, pixels;
};

const TextPlace otherTexts[] = {
    {"閉じる(C)", 930, 636, 19}, {"次の試行", 576, 515, 27}, {"テスト刺激を保存", 688, 592, 19},
    {"開始", 422, 515, 27}, {"停止", 502, 515, 27}, {"テスト図形の種類", 516, 572, 19},
    {"内向図形のみ", 540, 596, 19}, {"外向図形のみ", 540, 620, 19}, {"2つ上下に", 540, 644, 19},
    {"ブレンターノ型", 540, 668, 19}, {"150", 284, 576, 19}, {"1", 284, 548, 19}, {"0", 284, 640, 19},
    {"255", 284, 668, 19}, {"1", 284, 608, 19}, {"1", 284, 456, 19}, {"0", 284, 424, 19},
    {"50", 284, 484, 19}, {"30", 284, 516, 19}, {"150", 8, 472, 19}, {"150", 652, 460, 27},
    {"1", 652, 424, 19}, {"c:\\stimulus.bmp", 684, 648, 19}, {"判断", 2, 660, 19},
    {"100", 43, 635, 19}, {"110", 84, 635, 19}, {"120", 125, 635, 19}, {"130", 166, 635, 19},
    {"140", 207, 635, 19}, {"150", 248, 635, 19}, {"160", 289, 635, 19}, {"170", 330, 635, 19},
    {"180", 371, 635, 19}, {"190", 412, 635, 19}, {"200", 453, 635, 19},
};

// A white image with a one-pixel black bar on row 199, centred on column 200: for length 150 it
// runs from column 125 (200 - 75) through 274.
QImage barImage(int length)
{
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(200 - length / 2, 199, length, 1, Qt::black);
    return image;
}

} // namespace

BarePicture::BarePicture(QWidget* parent) : QWidget(parent)
{
    // The image drawn at 0,0 is as large as the widget, so Qt need not clear the background before
    // each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void BarePicture::setImage(const QImage& image)
{
    image_ = image;
    // Only schedules the repaint; paintEvent then counts it.
    update();
}

void BarePicture::paintEvent(QPaintEvent*)
{
    // Callers compare this count before and after an answer to learn that the picture was
    // repainted.
    ++paints;
    QPainter(this).drawImage(0, 0, image_);
}

namespace {

// The program's comparison-length spin box: 27-pixel red digits in a 73 × 37 box.
QSpinBox* makeSpinBox(QWidget* parent)
{
    auto* spinBox = new QSpinBox(parent);
    // With the default range of 0 to 99, the values 150 and 160 would be clamped to 99.
    spinBox->setRange(-1000000, 1000000);
    spinBox->setGeometry(648, 456, 73, 37);
    QFont font = spinBox->font();
    font.setPixelSize(27);
    spinBox->setFont(font);
    QPalette palette = spinBox->palette();
    palette.setColor(QPalette::Text, QColor(0xFF, 0x00, 0x00));
    spinBox->setPalette(palette);
    // Without focus the spin box cannot take the keypad keys; they stay with the window's
    // keyPressEvent.
    spinBox->setFocusPolicy(Qt::NoFocus);
    spinBox->setValue(150);
    return spinBox;
}

// The program's result grid: 12 columns of 40 + 1 pixels, 2 rows of 24 + 1, no headers, no
// scroll bars, the levels in the first row.
QTableWidget* makeTable(QWidget* parent)
{
    auto* table = new QTableWidget(2, 12, parent);
    for (QHeaderView* header : {table->horizontalHeader(), table->verticalHeader()}) {
        header->hide();
        // A minimum of 0 lets the default section sizes below apply as given.
        header->setMinimumSectionSize(0);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    table->horizontalHeader()->setDefaultSectionSize(41);
    table->verticalHeader()->setDefaultSectionSize(25);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setWordWrap(false);
    table->setFocusPolicy(Qt::NoFocus);
    table->setGeometry(0, 632, 501, 61);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 12; ++column)
            table->setItem(row, column, new QTableWidgetItem());
    table->item(1, 0)->setText(QStringLiteral("判断"));
    for (int column = 1; column < 12; ++column)
        table->item(0, column)->setText(QString::number(90 + 10 * column));
    return table;
}

} // namespace

BareWindow::BareWindow(Widgets widgets, Texts texts)
    : left_(new BarePicture(this)), right_(new BarePicture(this)), bars_{barImage(150), barImage(160)}
{
    setWindowTitle(QStringLiteral("bare window"));
    setFont(japaneseGothicFont(19));
    setFocusPolicy(Qt::StrongFocus);
    resize(1008, 698);
    left_->setGeometry(88, 8, 400, 400);
    right_->setGeometry(512, 8, 400, 400);
    left_->setImage(barImage(150));
    right_->setImage(bars_[0]);
    for (const LabelPlace& place : labels) {
        auto* label = new QLabel(QString::fromUtf8(place.text), this);
        label->move(place.left, place.top);
    }
    if (texts == Texts::All) {
        for (const TextPlace& place : otherTexts) {
            auto* label = new QLabel(QString::fromUtf8(place.text), this);
            // Labels at 19 pixels keep the window font set above; only the others get their own
            // size.
            if (place.pixels != 19)
                label->setFont(japaneseGothicFont(place.pixels));
            label->move(place.left, place.top);
        }
    }
    // Otherwise spinBox_ and table_ stay null, and spinBoxText and tableCells return null.
    if (widgets == Widgets::Answer) {
        spinBox_ = makeSpinBox(this);
        table_ = makeTable(this);
    }
}

QWidget* BareWindow::spinBoxText() const
{
    // The spin box's line edit is the part repainted when its number changes.
    return spinBox_ ? spinBox_->findChild<QLineEdit*>() : nullptr;
}

QWidget* BareWindow::tableCells() const
{
    return table_ ? table_->viewport() : nullptr;
}

void BareWindow::keyPressEvent(QKeyEvent* event)
{
    // Top-row 8 and 2 lack the keypad modifier, so they fall through to QWidget's handling and
    // change nothing.
    const bool answer = (event->key() == Qt::Key_8 || event->key() == Qt::Key_2) &&
                        (event->modifiers() & Qt::KeypadModifier);
    if (!answer) {
        QWidget::keyPressEvent(event);
        return;
    }
    // shown_ alternates between 0 and 1, so the right picture goes 150, 160, 150 and so on.
    shown_ = 1 - shown_;
    right_->setImage(bars_[shown_]);
    if (spinBox_) {
        spinBox_->setValue(shown_ ? 160 : 150);
        // Each judgment cell in turn, with the other text in each round of 11, so that every
        // answer changes a cell's text.
        const QString judgment = answers_ / 11 % 2 == 0 ? QStringLiteral("大") : QStringLiteral("小");
        // Answers 0 to 10 write 大 into columns 1 to 11, and answers 11 to 21 write 小 into the same
        // cells. Answer 12, for example, gives 12 / 11 = 1, which is odd, so 小 goes into column 1
        // + 12 % 11 = 2.
        table_->item(1, 1 + answers_ % 11)->setText(judgment);
    }
    ++answers_;
}
