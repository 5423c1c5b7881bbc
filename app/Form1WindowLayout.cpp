// The window's layout on Qt: every control of the layout table at its place, with its text,
// font and first value, in creation order. No handler is bound yet, so building it runs none.
#include <QHash>
#include <QLabel>
#include <QLineEdit>

#include "Form1Window.h"
#include "controls/CloseGlyph.h"
#include "controls/TButton.h"
#include "controls/TImage.h"
#include "controls/TRadioGroup.h"
#include "controls/TSpinEdit.h"
#include "controls/TStringGrid.h"
#include "controls/TextLength.h"
#include "controls/WindowFont.h"
#include "form/Form1Layout.h"

namespace {

void setTextColour(QWidget* control, QPalette::ColorRole role, TextColour colour)
{
    // Writes the layout's colour into the given palette role, as rgbOf resolves it from the
    // control's current window-text colour. A Window colour is written only for button text;
    // labels, edits and spin boxes with it keep the palette they already have.
    if (colour == TextColour::Window && role != QPalette::ButtonText)
        return;
    // The window text is read before the palette is changed, so rgbOf gets the control's inherited
    // colour as its base.
    const QColor windowText = control->palette().color(QPalette::WindowText);
    const Rgb rgb = rgbOf(colour, {static_cast<unsigned char>(windowText.red()),
                                   static_cast<unsigned char>(windowText.green()),
                                   static_cast<unsigned char>(windowText.blue())});
    // Only for the enabled look: a disabled control keeps the style's greyed text.
    QPalette palette = control->palette();
    // Both the Active and the Inactive group are set, so the colour stays when the window loses
    // focus.
    palette.setColor(QPalette::Active, role, QColor(rgb.r, rgb.g, rgb.b));
    palette.setColor(QPalette::Inactive, role, QColor(rgb.r, rgb.g, rgb.b));
    control->setPalette(palette);
}

void setFontHeight(QWidget* control, int pixels)
{
    // Zero in the table means the control has no font height of its own and keeps the font it
    // inherits from the window.
    if (pixels == 0)
        return;
    QFont font = control->font();
    font.setPixelSize(pixels);
    control->setFont(font);
}

QString text(const ControlLayout& c)
{
    return QString::fromUtf8(c.text);
}

// Labels size themselves to their text, as far as the given width does not already hold it.
QWidget* makeLabel(QWidget* parent, const ControlLayout& c)
{
    auto* label = new QLabel(text(c), parent);
    setTextColour(label, QPalette::WindowText, c.colour);
    // The width is the larger of the table's width and the text's size hint. For example, a table
    // width of 45 and a text needing 52 gives 52. The height stays the table's. The hint is
    // measured in the font inherited from the window, which buildLayout sets before any control is
    // made.
    label->setGeometry(c.left, c.top, std::max(c.width, label->sizeHint().width()), c.height);
    return label;
}

QWidget* makeEdit(QWidget* parent, const ControlLayout& c)
{
    auto* edit = new QLineEdit(text(c), parent);
    allowAnyLength(edit);
    edit->setGeometry(c.left, c.top, c.width, c.height);
    // A QLineEdit built with a text has its cursor at the end; moving it to 0 makes a text longer
    // than the box show its beginning.
    edit->setCursorPosition(0);
    setTextColour(edit, QPalette::Text, c.colour);
    return edit;
}

QWidget* makeButton(QWidget* parent, const ControlLayout& c)
{
    auto* button = new TButton(text(c), parent);
    button->setGeometry(c.left, c.top, c.width, c.height);
    // The close button gets the glyph and keeps the style's text colour. Other buttons get the
    // layout's colour only when they have a font height of their own.
    if (c.kind == ControlKind::CloseButton)
        button->setIcon(closeGlyph());
    else if (c.fontHeight != 0)
        setTextColour(button, QPalette::ButtonText, c.colour);
    // This runs for both button kinds; a zero height leaves the inherited font.
    setFontHeight(button, c.fontHeight);
    return button;
}

QWidget* makeRadioGroup(QWidget* parent, const ControlLayout& c)
{
    QStringList items;
    // The items come from figureKindItems, and the entry's text becomes the group's title.
    for (const char* item : figureKindItems())
        items << QString::fromUtf8(item);
    auto* group = new TRadioGroup(text(c), items, parent);
    group->setGeometry(c.left, c.top, c.width, c.height);
    // The first item is selected here, before any handler is bound, so no click handler runs.
    group->setItemIndex(0);
    return group;
}

QWidget* makeSpinEdit(QWidget* parent, const ControlLayout& c)
{
    auto* spin = new TSpinEdit(parent);
    spin->setGeometry(c.left, c.top, c.width, c.height);
    setTextColour(spin, QPalette::Text, c.colour);
    setFontHeight(spin, c.fontHeight);
    // The entry's text is the first value and must hold a decimal integer for std::stoi.
    spin->setValue(std::stoi(c.text));
    return spin;
}

QWidget* makeControl(QWidget* parent, const ControlLayout& c)
{
    // The place always comes from the entry. A grid's columns, rows and cell size come from
    // ResultGrid instead.
    switch (c.kind) {
    case ControlKind::Label: return makeLabel(parent, c);
    case ControlKind::Picture: {
        auto* image = new TImage(parent);
        image->setGeometry(c.left, c.top, c.width, c.height);
        return image;
    }
    case ControlKind::CloseButton:
    case ControlKind::Button: return makeButton(parent, c);
    case ControlKind::Edit: return makeEdit(parent, c);
    case ControlKind::RadioGroup: return makeRadioGroup(parent, c);
    case ControlKind::SpinEdit: return makeSpinEdit(parent, c);
    case ControlKind::Grid: {
        auto* grid = new TStringGrid(ResultGrid.columns, ResultGrid.rows, ResultGrid.fixedColumns,
                                     ResultGrid.columnWidth, ResultGrid.rowHeight, parent);
        grid->setGeometry(c.left, c.top, c.width, c.height);
        return grid;
    }
    }
    // A kind the switch does not list yields nullptr.
    return nullptr;
}

} // namespace

void Form1Window::buildLayout()
{
    // Called with no arrangement argument; the arranged variants are applied later by fitToScreen
    // through placeControls.
    const WindowLayout& window = form1Window();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(window.caption));
    // The window's font is set before any control exists, so each control inherits it and every
    // label's size hint is measured in it.
    setFont(japaneseGothicFont(window.fontHeight));
    // The window is painted in the button-face colour.
    QPalette windowPalette = palette();
    // The Window role takes the Button role's colour; autoFillBackground makes the widget paint
    // that role behind its children.
    windowPalette.setColor(QPalette::Window, windowPalette.color(QPalette::Button));
    setPalette(windowPalette);
    setAutoFillBackground(true);
    // This place and size come from the table as drawn; fitToScreen later replaces both with the
    // fitted ones.
    move(window.left, window.top);
    resize(window.clientWidth, window.clientHeight);

    // Controls are kept by object name for the members and tab stops below. For a name listed
    // twice, QHash::insert keeps the later control.
    QHash<QString, QWidget*> made;
    // The labels are gathered in creation order. Lowering them from last to first leaves the first
    // label lowest, so they keep their creation stacking among themselves while all lie beneath
    // the other controls.
    std::vector<QWidget*> labels;
    for (const ControlLayout& c : form1Controls()) {
        QWidget* control = makeControl(this, c);
        control->setObjectName(QString::fromUtf8(c.name));
        control->setEnabled(c.enabled);
        made.insert(control->objectName(), control);
        if (c.kind == ControlKind::Label)
            labels.push_back(control);
    }
    // Labels are painted on the window itself, beneath every other control.
    for (auto label = labels.rbegin(); label != labels.rend(); ++label)
        (*label)->lower();

    // made.value gives nullptr for a name the table lacks. static_cast does no check, so the
    // entry's kind must build the member's type.
    const auto take = [&made]<typename T>(T*& member, const char* name) { member = static_cast<T*>(made.value(name)); };
    take(Image1, "Image1");
    take(Image2, "Image2");
    for (auto [member, name] : {std::pair{&Label1, "Label1"}, {&Label2, "Label2"}, {&Label4, "Label4"},
                                {&Label10, "Label10"}, {&Label11, "Label11"}, {&Label3, "Label3"}, {&Label8, "Label8"},
                                {&Label9, "Label9"}, {&Label12, "Label12"}, {&Label13, "Label13"},
                                {&Label14, "Label14"}, {&Label15, "Label15"}, {&Label16, "Label16"},
                                {&Label17, "Label17"}, {&Label18, "Label18"}, {&Label19, "Label19"},
                                {&Label20, "Label20"}, {&Label21, "Label21"}, {&Label22, "Label22"}, {&Label5, "Label5"},
                                {&Label6, "Label6"}, {&Label23, "Label23"}, {&Label24, "Label24"},
                                {&Label25, "Label25"}, {&Label26, "Label26"}, {&Label27, "Label27"},
                                {&Label28, "Label28"}, {&Label32, "Label32"}, {&Label7, "Label7"},
                                {&Label29, "Label29"}, {&Label36, "Label36"}, {&Label31, "Label31"}})
        take(*member, name);
    for (auto [member, name] : {std::pair{&BitBtn1, "BitBtn1"}, {&Button1, "Button1"}, {&Button2, "Button2"},
                                {&Button3, "Button3"}, {&Button4, "Button4"}, {&Button5, "Button5"}})
        take(*member, name);
    for (auto [member, name] : {std::pair{&Edit1, "Edit1"}, {&Edit2, "Edit2"}, {&Edit5, "Edit5"}, {&Edit6, "Edit6"},
                                {&Edit7, "Edit7"}, {&Edit8, "Edit8"}, {&Edit9, "Edit9"}, {&Edit10, "Edit10"},
                                {&Edit11, "Edit11"}, {&Edit12, "Edit12"}, {&Edit3, "Edit3"}})
        take(*member, name);
    take(RadioGroup1, "RadioGroup1");
    take(SpinEdit1, "SpinEdit1");
    take(SpinEdit2, "SpinEdit2");
    take(StringGrid1, "StringGrid1");

    std::vector<QWidget*> stops;
    // Stops follow form1TabOrder by name, not creation order.
    for (const char* name : form1TabOrder())
        stops.push_back(made.value(QString::fromUtf8(name)));
    // tabOrder_ gets the stops first. Qt's chain is then linked pairwise: stops A, B, C give
    // setTabOrder(A, B), then setTabOrder(B, C).
    tabOrder_.setStops(stops);
    // Qt's own focus chain follows the same order.
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}
