#pragma once
// A captioned group of radio items in one column, one of them always selected.
//  - One tab stop: the focus proxy of the group is its selected item.
//  - The arrow keys select the previous (left, up) or next (right, down) item, wrapping.
//  - OnClick runs when another item becomes selected, by the mouse or by the keyboard;
//    clicking the selected item runs nothing. A click anywhere in an item's row (the width
//    inside the frame, the item's height) is a click on that item.
//  - The focus rests only on the selected item: a click gives an item the focus together
//    with the selection.
//  - A letter typed on an item presses the button whose mnemonic it is.
#include <functional>
#include <vector>

#include <QGroupBox>

class QRadioButton;

class TRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    TRadioGroup(const QString& caption, const QStringList& items, QWidget* parent);

    int ItemIndex() const;
    // Selects an item without running OnClick (the layout's first selection).
    void setItemIndex(int index);
    QRadioButton* item(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    int count() const { return static_cast<int>(items_.size()); }

    // Bound after the layout is built.
    std::function<void()> OnClick;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void selectByKey(int index);
    void itemToggled(QRadioButton* item, bool checked);

    std::vector<QRadioButton*> items_;
    bool quiet_ = false;
};
