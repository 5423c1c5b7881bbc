// What the screen gets from an answer: the changed part of the comparison picture, the
// comparison box and the judged grid cell are painted, each widget once, and nothing else;
// and the picture as painted always equals the picture as drawn, whichever drawing changed it.
#include <QPaintEvent>

#include "FormFixture.h"
#include "controls/TRadioGroup.h"

namespace {

// Records every paint event: per widget how many, and the region in window coordinates.
class PaintRecorder : public QObject {
public:
    QMap<QWidget*, int> paints;
    QMap<QWidget*, QRegion> regions; // in each widget's own coordinates
    QRegion region;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            ++paints[widget];
            regions[widget] += static_cast<QPaintEvent*>(event)->region();
            region += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(widget->window(), QPoint()));
        }
        return false;
    }
};

QRect inWindow(const QWidget* widget, const QRect& rect)
{
    return rect.translated(widget->mapTo(widget->window(), QPoint()));
}

// Lets every paint that is due happen.
void paintPending()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The pixels in which two pictures of the same size differ.
QRegion differing(const QImage& a, const QImage& b)
{
    QRegion region;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                region += QRect(x, y, 1, 1);
    return region;
}

QImage onScreen(TImage* image)
{
    return image->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestAnswerPaints : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    void answerPaintsThreeRegionsOnce_data()
    {
        QTest::addColumn<Qt::Key>("digit");
        QTest::addColumn<int>("answersBefore");
        QTest::newRow("first answer, longer") << Qt::Key_8 << 0;
        QTest::newRow("fifth answer, shorter") << Qt::Key_2 << 4;
    }

    void answerPaintsThreeRegionsOnce()
    {
        QFETCH(Qt::Key, digit);
        QFETCH(int, answersBefore);
        RandSeed = 7;
        auto w = openForm();
        press(Qt::Key_Return); // Start
        for (int i = 0; i < answersBefore; ++i)
            pressKeypad(Qt::Key_8);
        QCOMPARE(QApplication::focusWidget(), w->Button2);
        QTRY_VERIFY(w->isActiveWindow());
        paintPending();

        const int level = w->series().order()[answersBefore];
        const QRect cell = inWindow(w->StringGrid1->viewport(),
                                    w->StringGrid1->visualRect(w->StringGrid1->model()->index(JudgmentRow, level + 1)));
        const QImage before = w->Image2->toImage();
        PaintRecorder recorder;
        qApp->installEventFilter(&recorder);
        pressKeypad(digit);
        QTRY_VERIFY(recorder.paints.value(w->Image2) > 0);
        paintPending();
        qApp->removeEventFilter(&recorder);

        for (auto it = recorder.paints.cbegin(); it != recorder.paints.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(QStringLiteral("%1 painted %2 times")
                                                     .arg(it.key()->metaObject()->className())
                                                     .arg(it.value())));
        QVERIFY(recorder.paints.contains(w->SpinEdit1->editor()));
        QVERIFY(recorder.paints.contains(w->StringGrid1->viewport()));
        // Of the picture, every changed pixel and little else: the old and the new bar, with a
        // pixel to spare around them.
        const QRegion changed = differing(before, w->Image2->toImage());
        const QRegion picture = recorder.regions.value(w->Image2);
        QVERIFY(!changed.isEmpty());
        QCOMPARE(picture & changed, changed);
        QVERIFY(changed.boundingRect().adjusted(-2, -2, 2, 2).contains(picture.boundingRect()));
        const QRegion expected = QRegion(inWindow(w->Image2, picture.boundingRect())) +
                                 inWindow(w->SpinEdit1, w->SpinEdit1->rect()) + cell;
        QCOMPARE(recorder.region, expected);
    }

    // The shown picture is converted only where a drawing changed it, so a change that went
    // unnoticed would leave old pixels on the screen.
    void shownPictureFollowsEveryDrawing()
    {
        RandSeed = 11;
        auto w = openForm();
        paintPending();
        const auto shownAsDrawn = [&] {
            return onScreen(w->Image1) == w->Image1->toImage() && onScreen(w->Image2) == w->Image2->toImage();
        };
        QVERIFY(shownAsDrawn());

        press(Qt::Key_Return); // Start: the first bar
        QVERIFY(shownAsDrawn());
        for (int i = 0; i < 3; ++i) {
            pressKeypad(i % 2 ? Qt::Key_2 : Qt::Key_8);
            QVERIFY(shownAsDrawn());
        }
        // A taller bar, then a flat one again, over a wide frame.
        w->Edit7->setText(QStringLiteral("6"));
        w->SpinEdit2->setValue(80);
        QVERIFY(shownAsDrawn());
        w->SpinEdit2->setValue(1);
        QVERIFY(shownAsDrawn());
        // Other figures with wide fins, then the first one again: Next trial redraws both.
        w->Edit8->setText(QStringLiteral("9"));
        for (int kind : {fkBrentano, fkPair, fkInward}) {
            w->RadioGroup1->setItemIndex(kind);
            w->form().RadioGroup1Click(w->form().RadioGroup1);
            QVERIFY2(shownAsDrawn(), qPrintable(QStringLiteral("figure kind %1").arg(kind)));
        }
    }
};

QTEST_MAIN(TestAnswerPaints)
#include "test_answer_paints.moc"
