#include "controls/TRadioGroup.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <qdrawutil.h>

#include "controls/ErrorBox.h"
#include "controls/FocusNavigation.h"

namespace {

// The etched frame takes this many pixels at each edge of the group.
constexpr int FrameWidth = 2;
// The items' circles stand this far from the group's left edge.
constexpr int ItemIndent = 8;

// An item that its whole row selects: a click anywhere in it, from one side of the frame to
// the other, counts as a click on its circle. The circle and the caption keep their places.
class RowRadioButton : public QRadioButton {
public:
    RowRadioButton(const QString& text, QWidget* parent) : QRadioButton(text, parent)
    {
        // The mouse gives an item the focus only together with the selection (TRadioGroup).
        setFocusPolicy(Qt::TabFocus);
    }

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }

    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        const int indent = ItemIndent - FrameWidth;
        option.rect.adjust(indent, 0, -indent, 0);
        painter.drawControl(QStyle::CE_RadioButton, option);
    }
};

} // namespace

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent)
    : QGroupBox(caption, parent)
{
    for (const QString& text : items) {
        auto* button = new RowRadioButton(text, this);
        button->installEventFilter(this);
        connect(button, &QRadioButton::toggled, this, [this, button](bool checked) { itemToggled(button, checked); });
        items_.push_back(button);
    }
}

int TRadioGroup::ItemIndex() const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->isChecked())
            return static_cast<int>(i);
    return -1;
}

void TRadioGroup::setItemIndex(int index)
{
    quiet_ = true;
    item(index)->setChecked(true);
    quiet_ = false;
}

void TRadioGroup::itemToggled(QRadioButton* button, bool checked)
{
    if (!checked)
        return;
    setFocusProxy(button);
    if (quiet_)
        return;
    // The focus comes with the selection (a key has already put it there, a click has not),
    // before the handler runs, which may move it on.
    button->setFocus(Qt::MouseFocusReason);
    if (OnClick)
        runHandler(OnClick);
}

void TRadioGroup::selectByKey(int index)
{
    QRadioButton* next = item((index + count()) % count());
    next->setFocus(Qt::TabFocusReason);
    next->setChecked(true);
}

bool TRadioGroup::eventFilter(QObject* watched, QEvent* event)
{
    // A press on the selected item gives it the focus, as a click on any control does; a
    // press on another item waits for the click that selects it. So the focus never rests on
    // an item that is not selected, also when the mouse is let go outside the item.
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* pressed = qobject_cast<QRadioButton*>(watched);
        if (pressed && pressed->isChecked() && pressed->isEnabled())
            pressed->setFocus(Qt::MouseFocusReason);
    }
    if (event->type() == QEvent::KeyPress) {
        const int at = ItemIndex();
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            selectByKey(at - 1);
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
            selectByKey(at + 1);
            return true;
        default:
            break;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    // The items share the space below the caption evenly, one under the other, each across
    // the whole width inside the frame.
    const int top = fontMetrics().height();
    const int bottom = 4;
    const int itemHeight = (height() - top - bottom) / std::max(1, count());
    for (int i = 0; i < count(); ++i)
        item(i)->setGeometry(FrameWidth, top + i * itemHeight, width() - 2 * FrameWidth, itemHeight);
}

void TRadioGroup::paintEvent(QPaintEvent*)
{
    // Drawn here, not by the style: the style's frame is a picture that it reads through the
    // image plugins on first use, which took a good part of start-up. An etched line round
    // the items, broken at the top by the caption in the group's own font.
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    qDrawShadeRect(&painter, rect().adjusted(0, metrics.height() / 2, 0, 0), palette(), true);
    const QString caption = title();
    if (caption.isEmpty())
        return;
    const int padding = 2;
    const QRect place(8, 0, metrics.horizontalAdvance(caption) + 2 * padding, metrics.height());
    painter.fillRect(place, palette().color(QPalette::Window));
    style()->drawItemText(&painter, place.adjusted(padding, 0, -padding, 0), Qt::AlignLeft | Qt::AlignVCenter,
                          palette(), isEnabled(), caption, QPalette::WindowText);
}
