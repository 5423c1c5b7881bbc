// The window's layout: every control at its place, with its text, font and first value, in
// creation order. No handler is bound yet, so building it runs none.
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

#include "TForm1.h"
#include "controls/CloseGlyph.h"
#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"
#include "controls/TStringGrid.h"
#include "controls/TextLength.h"
#include "controls/WindowFont.h"

namespace {

// The height for the series buttons, the next-trial button and the comparison length box, above
// the window's 19.
constexpr int LargeFontHeight = 27;

// Fixed colours for single controls; any control not given one keeps its palette.
const QColor textRed(0xFF, 0x00, 0x00);
const QColor textBlue(0x00, 0x00, 0xFF);
const QColor textTeal(0x00, 0x80, 0x80);
const QColor textBlack(0x00, 0x00, 0x00);

void setTextColour(QWidget* control, QPalette::ColorRole role, const QColor& colour)
{
    // Only for the enabled look: a disabled control keeps the style's greyed text.
    QPalette palette = control->palette();
    // Only the Active and Inactive groups are written, so a disabled control still shows the
    // style's greyed text.
    palette.setColor(QPalette::Active, role, colour);
    palette.setColor(QPalette::Inactive, role, colour);
    control->setPalette(palette);
}

void setFontHeight(QWidget* control, int pixels)
{
    QFont font = control->font();
    // Unlike the table-driven version, there is no zero check; every caller passes
    // LargeFontHeight.
    font.setPixelSize(pixels);
    control->setFont(font);
}

// Labels size themselves to their text, as far as the given width does not already hold it.
QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top, int width, int height,
                  const QColor& colour = QColor())
{
    auto* label = new QLabel(text, parent);
    // The default QColor is invalid, which means no colour of its own: the label keeps the window
    // text.
    if (colour.isValid())
        setTextColour(label, QPalette::WindowText, colour);
    // The width is the larger of the given width and the size hint. For example, 45 given and 52
    // needed gives 52. The hint uses the window font set before any label is made.
    label->setGeometry(left, top, std::max(width, label->sizeHint().width()), height);
    return label;
}

QLineEdit* makeEdit(QWidget* parent, const QString& text, int left, int top, int width, int height)
{
    auto* edit = new QLineEdit(text, parent);
    allowAnyLength(edit);
    edit->setGeometry(left, top, width, height);
    // Moves the cursor from the end, where construction leaves it, so a long text shows its
    // beginning.
    edit->setCursorPosition(0);
    return edit;
}

TButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height)
{
    auto* button = new TButton(caption, parent);
    button->setGeometry(left, top, width, height);
    return button;
}

} // namespace

void TForm1::buildLayout()
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("基礎実験・ミュラー・リヤー錯視の測定（恒常法）"));
    // The font is set before the controls are created, so each inherits it and the labels measure
    // their text in it.
    setFont(japaneseGothicFont(WindowFontHeight));
    // The window is painted in the button-face colour.
    QPalette windowPalette = palette();
    // The Window role takes the Button role's colour, and autoFillBackground makes the widget
    // paint it.
    windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Button));
    setPalette(windowPalette);
    setAutoFillBackground(true);
    // The fixed place and client size of the window; fitToScreen can replace them later.
    move(4, 13);
    resize(1008, 698);

    // The controls are created in the header's declaration order, since a later Qt sibling is
    // drawn above an earlier one.
    Image1 = new TImage(this);
    Image1->setGeometry(88, 8, 400, 400);
    Label1 = makeLabel(this, "被誘導領域（主線）の長さ（横）", 12, 576, 245, 19);
    Label2 = makeLabel(this, "pixels", 344, 548, 45, 19);
    Label4 = makeLabel(this, "pixels", 344, 576, 45, 19);
    Label10 = makeLabel(this, "（0黒～255白）", 344, 640, 117, 19);
    Label11 = makeLabel(this, "（0黒～255白）", 344, 668, 117, 19);
    Label3 = makeLabel(this, "被誘導領域（主線）の幅（縦）", 12, 548, 230, 19);
    Label8 = makeLabel(this, "被誘導領域（主線）の枠の明るさ", 12, 640, 260, 19);
    Label9 = makeLabel(this, "被誘導領域（主線）の中の明るさ", 12, 668, 260, 19);
    Label12 = makeLabel(this, "被誘導領域（主線）の枠の太さ", 12, 608, 244, 19);
    Label13 = makeLabel(this, "pixels", 344, 608, 45, 19);
    Label14 = makeLabel(this, "矢羽の太さ", 180, 456, 91, 19);
    Label15 = makeLabel(this, "pixels", 344, 456, 45, 19);
    Label16 = makeLabel(this, "矢羽の明るさ", 168, 424, 107, 19);
    Label17 = makeLabel(this, "（0黒～255白）", 344, 424, 117, 19);
    Label18 = makeLabel(this, "矢羽の長さ", 180, 484, 91, 19);
    Label19 = makeLabel(this, "pixels", 344, 484, 45, 19);
    Label20 = makeLabel(this, "矢羽の角度", 180, 516, 95, 19);
    Label21 = makeLabel(this, "度", 344, 516, 19, 19);
    Label22 = makeLabel(this, "2つ上下の場合のgap", 0, 444, 169, 19);
    Image2 = new TImage(this);
    Image2->setGeometry(512, 8, 400, 400);
    Label5 = makeLabel(this, "比較刺激の横の長さ", 476, 464, 167, 19);
    Label6 = makeLabel(this, "比較刺激の縦の長さ", 476, 428, 167, 19);
    Label23 = makeLabel(this, "pixels", 64, 472, 45, 19);
    Label24 = makeLabel(this, "pixels", 728, 428, 45, 19);
    Label25 = makeLabel(this, "pixels", 728, 464, 45, 19);
    Label26 = makeLabel(this, "テスト刺激", 0, 20, 84, 19);
    Label27 = makeLabel(this, "比較刺激", 916, 20, 76, 19);
    Label28 = makeLabel(this, "保存先とファイル名", 680, 624, 154, 19);
    // Label32 is teal; the four red labels below carry the response instructions.
    Label32 = makeLabel(this, "データの保存機能はありません", 680, 676, 251, 19, textTeal);
    Label7 = makeLabel(this, "テスト刺激が比較刺激より", 780, 452, 209, 19, textRed);
    Label29 = makeLabel(this, "長いと判断したらテンキー", 780, 476, 207, 19, textRed);
    Label36 = makeLabel(this, "の8を押し、短いと判断し", 777, 500, 196, 19, textRed);
    Label31 = makeLabel(this, "たら2を押す。", 777, 524, 108, 19, textRed);

    BitBtn1 = makeButton(this, "閉じる(&C)", 896, 620, 109, 53);
    BitBtn1->setIcon(closeGlyph());
    Button1 = makeButton(this, "次の試行", 572, 500, 117, 61);
    // Button1's text colour is set to black explicitly rather than left to the palette.
    setTextColour(Button1, QPalette::ButtonText, textBlack);
    setFontHeight(Button1, LargeFontHeight);
    Edit1 = makeEdit(this, "150", 280, 572, 57, 27);
    // Only Edit1 (blue) and Edit2 (black) get their own text colour; the other edits keep the
    // palette's.
    setTextColour(Edit1, QPalette::Text, textBlue);
    Edit2 = makeEdit(this, "1", 280, 544, 57, 27);
    setTextColour(Edit2, QPalette::Text, textBlack);
    Edit5 = makeEdit(this, "0", 280, 636, 57, 27);
    Edit6 = makeEdit(this, "255", 280, 664, 57, 27);
    Edit7 = makeEdit(this, "1", 280, 604, 57, 27);
    Edit8 = makeEdit(this, "1", 280, 452, 57, 27);
    Edit9 = makeEdit(this, "0", 280, 420, 57, 27);
    Edit10 = makeEdit(this, "50", 280, 480, 57, 27);
    Edit11 = makeEdit(this, "30", 280, 512, 57, 27);
    RadioGroup1 = new TRadioGroup("テスト図形の種類", {"内向図形のみ", "外向図形のみ", "2つ上下に", "ブレンターノ型"}, this);
    RadioGroup1->setGeometry(512, 572, 161, 125);
    // The first figure kind is selected before bindEvents runs, so RadioGroup1Click is not called.
    RadioGroup1->setItemIndex(0);
    Edit12 = makeEdit(this, "150", 4, 468, 57, 27);
    // The response button has no caption and is 9 pixels wide at the right edge; it takes the
    // answer keys through Button2KeyDown.
    Button2 = makeButton(this, QString(), 992, 56, 9, 41);
    SpinEdit1 = new TSpinEdit(this);
    SpinEdit1->setGeometry(648, 456, 73, 37);
    setTextColour(SpinEdit1, QPalette::Text, textRed);
    setFontHeight(SpinEdit1, LargeFontHeight);
    // These first values are set before any handler is bound, so SpinEdit1Change and
    // SpinEdit2Change do not run.
    SpinEdit1->setValue(150);
    SpinEdit2 = new TSpinEdit(this);
    SpinEdit2->setGeometry(648, 420, 73, 29);
    setTextColour(SpinEdit2, QPalette::Text, textBlack);
    SpinEdit2->setValue(1);
    Button3 = makeButton(this, "テスト刺激を保存", 680, 584, 157, 37);
    // The raw string keeps the backslash literal.
    Edit3 = makeEdit(this, R"(c:\stimulus.bmp)", 680, 644, 193, 27);
    Button4 = makeButton(this, "開始", 412, 500, 75, 61);
    // Start and Stop take the window's current text colour, read from the window's own palette
    // after it was changed above.
    setTextColour(Button4, QPalette::ButtonText, palette().color(QPalette::WindowText));
    setFontHeight(Button4, LargeFontHeight);
    Button5 = makeButton(this, "停止", 492, 500, 75, 61);
    setTextColour(Button5, QPalette::ButtonText, palette().color(QPalette::WindowText));
    setFontHeight(Button5, LargeFontHeight);
    // Stop starts disabled.
    Button5->setEnabled(false);
    // The grid has 12 columns, 2 rows and 1 fixed column, with 40 by 24 pixel cells, matching
    // ResultGrid's order of arguments.
    StringGrid1 = new TStringGrid(12, 2, 1, 40, 24, this);
    // After this last control, the labels are lowered from the last created to the first, so
    // Label1 ends lowest and all labels lie beneath the other controls.
    StringGrid1->setGeometry(0, 632, 501, 61);

    // Labels are painted on the window itself, beneath every other control.
    for (QLabel* label : {Label31, Label36, Label29, Label7, Label32, Label28, Label27, Label26, Label25, Label24,
                          Label23, Label6, Label5, Label22, Label21, Label20, Label19, Label18, Label17, Label16,
                          Label15, Label14, Label13, Label12, Label9, Label8, Label3, Label11, Label10, Label4,
                          Label2, Label1})
        label->lower();

    // The stops leave out the pictures and labels and start with the close button, so their order
    // differs from creation order.
    tabOrder_.setStops({BitBtn1, Button1, Edit1, Edit2, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, RadioGroup1,
                        Edit12, Button2, SpinEdit1, SpinEdit2, Button3, Edit3, Button4, Button5, StringGrid1});
    // Qt's own focus chain follows the same order.
    const auto& stops = tabOrder_.stops();
    // Links each stop to the next: stops A, B, C give setTabOrder(A, B), then setTabOrder(B, C).
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}
