// The window on a scaled screen (run once per scale and screen, QT_SCALE_FACTOR and the
// offscreen screen set by the test, MULLERLYER_EXPECTED_FIT the layout's dpi and arrangement
// that the screen calls for): the window inside the screen's available area; each picture
// shows every picture pixel as an exact n × n block of device pixels, n the whole part of the
// layout's scale, centred in its 400 × 400 place; the rest of the window still fits.
#include <QAbstractButton>
#include <QPaintEvent>
#include <QRadioButton>
#include <QScreen>
#include <QWindow>

#include <cmath>

#include "FormFixture.h"
#include "controls/TRadioGroup.h"
#include "form/Form1Layout.h"
#include "form/WindowFit.h"

namespace {

qreal expectedScale()
{
    bool ok = false;
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? scale : 1.0;
}

// The layout's dpi and arrangement the test expects, "96 standard" by default.
std::pair<int, Arrangement> expectedFit()
{
    const QStringList words = qEnvironmentVariable("MULLERLYER_EXPECTED_FIT", "96 standard").split(' ');
    const int dpi = words.value(0).toInt();
    return {dpi, words.value(1) == "compact" ? Arrangement::Compact : Arrangement::Standard};
}

// Picture pixels per device pixel in each direction: the whole part of the layout's scale.
int blockSize(const Form1Window& w)
{
    return std::max(1, int(std::floor(w.layoutScale() + 1e-9)));
}

// The window as the screen holds it, at the device pixel ratio.
QImage screenshot(Form1Window& w)
{
    QPixmap shot = w.screen()->grabWindow(w.winId());
    if (shot.isNull() || shot.size() != (QSizeF(w.size()) * w.devicePixelRatioF()).toSize())
        shot = w.grab(); // the same painting, into a pixmap of the window's device size
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb pictureRgb(const TBitmap& bitmap, int x, int y)
{
    const std::uint8_t* p = bitmap.bytes().data() + y * TBitmap::RowBytes + x * 3;
    return qRgb(p[2], p[1], p[0]);
}

struct Placement {
    bool found = false;
    QPoint at;        // the picture's top-left device pixel
    QString mismatch; // why no place matched
};

// Finds where, near the centre of the place, the shot holds the bitmap as n × n blocks,
// the rest of the place in the window's colour.
Placement findPicture(const QImage& shot, const QRect& place, const TBitmap& bitmap, int n, QRgb window)
{
    Placement result;
    const int size = n * TBitmap::Width;
    const int centreX = place.left() + (place.width() - size) / 2;
    const int centreY = place.top() + (place.height() - size) / 2;
    for (int dy = -1; dy <= 1 && !result.found; ++dy) {
        for (int dx = -1; dx <= 1 && !result.found; ++dx) {
            const QPoint at(centreX + dx, centreY + dy);
            const QRect picture(at, QSize(size, size));
            if (!place.contains(picture))
                continue;
            QString mismatch;
            for (int y = place.top(); y <= place.bottom() && mismatch.isEmpty(); ++y) {
                const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
                for (int x = place.left(); x <= place.right(); ++x) {
                    const QRgb expected = picture.contains(x, y)
                                              ? pictureRgb(bitmap, (x - at.x()) / n, (y - at.y()) / n)
                                              : window;
                    if ((row[x] & 0xFFFFFF) != (expected & 0xFFFFFF)) {
                        mismatch = QString("device pixel (%1, %2) is %3, not %4")
                                       .arg(x).arg(y).arg(row[x] & 0xFFFFFF, 6, 16, QChar('0'))
                                       .arg(expected & 0xFFFFFF, 6, 16, QChar('0'));
                        break;
                    }
                }
            }
            if (mismatch.isEmpty()) {
                result.found = true;
                result.at = at;
            } else if (result.mismatch.isEmpty()) {
                result.mismatch = mismatch;
            }
        }
    }
    return result;
}

// The region painted on one widget while it lives, in the widget's logical pixels.
class PaintRegion : public QObject {
public:
    explicit PaintRegion(QWidget* widget) : widget_(widget) { widget->installEventFilter(this); }
    ~PaintRegion() override { widget_->removeEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }

private:
    QWidget* widget_;
};

QRect deviceRect(const QWidget* control, const QWidget* window, qreal scale)
{
    const QRectF logical(control->mapTo(window, QPoint(0, 0)), QSizeF(control->size()));
    return QRectF(logical.topLeft() * scale, logical.size() * scale).toAlignedRect();
}

} // namespace

class TestScaledWindow : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale::c()); }

    void theTestRunsScaled()
    {
        auto w = openForm();
        QCOMPARE(w->devicePixelRatioF(), expectedScale());
        const auto [dpi, arrangement] = expectedFit();
        QCOMPARE(w->layoutScale(), dpi / 96.0);
        QCOMPARE(int(w->arrangement()), int(arrangement));
        // Logical pixels: as laid out where the window fits at the display's scale.
        const WindowLayout& layout = form1Window(arrangement);
        const qreal factor = w->layoutScale() / w->devicePixelRatioF();
        QCOMPARE(w->size(), QSize(qRound(layout.clientWidth * factor), qRound(layout.clientHeight * factor)));
        if (dpi == qRound(96 * expectedScale()) && arrangement == Arrangement::Standard)
            QCOMPARE(w->size(), QSize(1008, 698));
    }

    // The window with a usual frame round it inside the screen's available area, and every
    // control, the recording line included, inside the window.
    void insideTheScreen()
    {
        auto w = openForm();
        const QRect available = w->screen()->availableGeometry();
        // The usual frame is in pixels at 96 dpi, which are logical pixels here.
        const QRect framed(w->pos(), w->size() + QSize(UsualFrame.width, UsualFrame.height));
        QVERIFY2(available.contains(framed),
                 qPrintable(QString("window %1,%2 %3x%4 framed, screen %5x%6").arg(framed.x()).arg(framed.y())
                                .arg(framed.width()).arg(framed.height()).arg(available.width()).arg(available.height())));
        for (QWidget* control : w->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(w.get()) || control->isWindow())
                continue;
            const QRect inWindow(control->mapTo(w.get(), QPoint(0, 0)), control->size());
            QVERIFY2(w->rect().contains(inWindow), qPrintable(control->objectName() + " leaves the window"));
        }
        // The recording line is in sight: not under another control.
        const QPoint line = w->Label32->geometry().center();
        QCOMPARE(w->childAt(line), static_cast<QWidget*>(w->Label32));
    }

    // Both pictures, with the test figure and the comparison bar of a running series.
    void picturesAreWholeBlocks()
    {
        auto w = openForm();
        press(Qt::Key_Return); // Start: the comparison bar too
        QVERIFY(!isBlank(w->Image1));
        QVERIFY(!isBlank(w->Image2));
        const qreal scale = w->devicePixelRatioF();
        const int n = blockSize(*w);
        QCOMPARE(TImage::devicePixelsPerPicturePixel(w->layoutScale()), n);
        const QImage shot = screenshot(*w);
        QCOMPARE(shot.size(), (QSizeF(w->size()) * scale).toSize());
        shot.save(QString("scaled-window-%1.png").arg(scale));
        const QRgb window = w->palette().color(QPalette::Window).rgb();
        for (TImage* image : {w->Image1, w->Image2}) {
            const QRect place = deviceRect(image, w.get(), scale);
            const Placement found = findPicture(shot, place, image->Picture(), n, window);
            QVERIFY2(found.found, qPrintable(found.mismatch));
            const QRect picture(found.at, QSize(n * TBitmap::Width, n * TBitmap::Height));
            qInfo("scale %.2f: %s place %dx%d at (%d, %d) device pixels; picture %dx%d at (%d, %d), n = %d; "
                  "margins left %d, right %d, top %d, bottom %d",
                  scale, qPrintable(image == w->Image1 ? QString("Image1") : QString("Image2")), place.width(),
                  place.height(), place.x(), place.y(), picture.width(), picture.height(), picture.x(), picture.y(), n,
                  picture.left() - place.left(), place.right() - picture.right(), picture.top() - place.top(),
                  place.bottom() - picture.bottom());
            // Centred: the margins on either side differ by one device pixel at most.
            QVERIFY(std::abs((picture.left() - place.left()) - (place.right() - picture.right())) <= 1);
            QVERIFY(std::abs((picture.top() - place.top()) - (place.bottom() - picture.bottom())) <= 1);
        }
    }

    // An answer repaints only the part of the comparison picture that its drawings changed:
    // on the device, every block of a changed picture pixel lies inside the painted region.
    void answersRepaintTheChangedPart()
    {
        auto w = openForm();
        press(Qt::Key_Return); // Start
        const qreal scale = w->devicePixelRatioF();
        const int n = blockSize(*w);
        const QRgb window = w->palette().color(QPalette::Window).rgb();
        const QRect place = deviceRect(w->Image2, w.get(), scale);
        const Placement found = findPicture(screenshot(*w), place, w->Image2->Picture(), n, window);
        QVERIFY2(found.found, qPrintable(found.mismatch));

        for (Qt::Key digit : {Qt::Key_8, Qt::Key_2, Qt::Key_8, Qt::Key_2}) {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            const QImage before = w->Image2->toImage();
            PaintRegion painted(w->Image2);
            pressKeypad(digit);
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents(QEventLoop::AllEvents);
            const QImage after = w->Image2->toImage();
            QVERIFY(after != before);
            // The device pixels wholly inside the painted logical region.
            QRegion device;
            const QPoint origin = w->Image2->mapTo(w.get(), QPoint(0, 0));
            for (const QRect& r : painted.region) {
                const QRectF d(QPointF(r.translated(origin).topLeft()) * scale, QSizeF(r.size()) * scale);
                device += QRect(QPoint(int(std::ceil(d.left() - 1e-9)), int(std::ceil(d.top() - 1e-9))),
                                QPoint(int(std::floor(d.right() + 1e-9)) - 1, int(std::floor(d.bottom() + 1e-9)) - 1));
            }
            for (int y = 0; y < TBitmap::Height; ++y)
                for (int x = 0; x < TBitmap::Width; ++x)
                    if (after.pixel(x, y) != before.pixel(x, y)) {
                        const QRect block(found.at + QPoint(n * x, n * y), QSize(n, n));
                        QVERIFY2((device & block) == QRegion(block),
                                 qPrintable(QString("picture pixel (%1, %2) changed but was not painted").arg(x).arg(y)));
                    }
        }
    }

    // The rest of the window scales as a whole: every control inside the window, every text
    // within its control, and every label's text painted.
    void nothingElseBreaks()
    {
        auto w = openForm();
        const qreal scale = w->devicePixelRatioF();
        const QImage shot = screenshot(*w);
        const QRgb window = w->palette().color(QPalette::Window).rgb();
        for (QWidget* control : w->findChildren<QWidget*>()) {
            if (!control->isVisibleTo(w.get()) || control->isWindow())
                continue;
            const QRect inWindow(control->mapTo(w.get(), QPoint(0, 0)), control->size());
            QVERIFY2(w->rect().contains(inWindow), qPrintable(control->objectName() + " leaves the window"));
        }
        for (QLabel* label : w->findChildren<QLabel*>()) {
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(textWidth <= label->contentsRect().width(), qPrintable("cut off: " + label->text()));
            // Ink in the label's place, unless the grid lies over it.
            if (w->childAt(label->geometry().center()) != label)
                continue;
            const QRect area = deviceRect(label, w.get(), scale);
            int ink = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    ink += (shot.pixel(x, y) & 0xFFFFFF) != (window & 0xFFFFFF);
            QVERIFY2(ink > area.width(), qPrintable("no text painted: " + label->text()));
        }
        for (QAbstractButton* button : w->findChildren<QAbstractButton*>()) {
            if (button->text().isEmpty())
                continue;
            QString text = button->text();
            text.remove('&');
            const int textWidth = button->fontMetrics().horizontalAdvance(text) +
                                  (button->icon().isNull() ? 0 : button->iconSize().width());
            QVERIFY2(textWidth <= button->width(), qPrintable("cut off: " + text));
            QVERIFY2(button->fontMetrics().height() <= button->height(), qPrintable("too low: " + text));
        }
        for (QLineEdit* edit : w->findChildren<QLineEdit*>())
            QVERIFY2(edit->fontMetrics().height() <= edit->height(), qPrintable("too low: " + edit->text()));
    }
};

QTEST_MAIN(TestScaledWindow)
#include "test_scaled_window.moc"
