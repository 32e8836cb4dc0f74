// The error box on a desktop of two monitors, as tests/e2e/monitors.sh makes them of one X screen
// of 3200×1024 (RandR 1.5 monitors, which Qt takes for screens): the primary, 2560×1024, at the
// left, and beside it a smaller one of 640×480 that is not primary. A box belongs to its owner's
// monitor: it stays there, and its lines are cut to that monitor's width, as on a monitor of that
// size alone. The pointer stays in the middle of the X screen, on the primary.

#include "ErrorBoxWatcher.h"
#include "TestMain.h"
#include "tests/MainWindowFacts.h"
#include "tests/TestForm.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <stdexcept>

namespace {

// As monitors.sh makes them.
const QRect kPrimary(0, 0, 2560, 1024);
const QRect kSmall(2560, 0, 640, 480);

const QScreen *ScreenOf(const QRect &geometry) {
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->geometry() == geometry) {
            return screen;
        }
    }
    return nullptr;
}

QByteArray Described(const QRect &rect) {
    return QString("%1,%2 %3×%4")
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height())
        .toUtf8();
}

// What the box showed, read while it was open.
struct TShown {
    QRect inside, frame; // on the X screen, without and with the window manager's frame
    QRect monitor; // of the box's screen, as Qt has it
    QString text;
    QFont font;
};

} // namespace

class MonitorTest : public QObject {
    Q_OBJECT

private slots:
    void theMonitorsAreAsMade() {
        QCOMPARE(QGuiApplication::platformName(), "xcb");
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->geometry(), kPrimary);
        QVERIFY(ScreenOf(kSmall) != nullptr);
        // No panel takes a part of either.
        QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), kPrimary);
        QCOMPARE(ScreenOf(kSmall)->availableGeometry(), kSmall);
    }

    void theBoxKeepsToItsOwnersMonitor_data() {
        QTest::addColumn<QRect>("monitor");
        QTest::addColumn<QPoint>("place"); // of the owner's frame, a window of 300×200
        // The widest word the box shows: half the monitor's width, 640 / 2 and 2560 / 2.
        QTest::addColumn<int>("widest");
        QTest::newRow("small, not primary") << kSmall << QPoint(2660, 100) << 320;
        QTest::newRow("primary") << kPrimary << QPoint(200, 100) << 1280;
    }

    void theBoxKeepsToItsOwnersMonitor() {
        QFETCH(QRect, monitor);
        QFETCH(QPoint, place);
        QFETCH(int, widest);
        TTestForm form(Replace(kTestForm, "  Left = 10\n  Top = 20",
            "  Left = " + std::to_string(place.x()) + "\n  Top = " + std::to_string(place.y())));
        const std::string item = "1" + std::string(1 << 16, 'x') + "9";
        form.onGo = [&item] { throw std::runtime_error(NotAnInteger(item)); };
        form.Show();
        QWidget *window = vcl::qt::Widget(form);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QTRY_COMPARE(window->screen()->geometry(), monitor);

        TShown shown;
        ErrorBoxWatcher watcher([&shown] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            QVERIFY(QTest::qWaitForWindowExposed(box));
            // Once the window manager has framed and placed it.
            QTRY_VERIFY(box->frameGeometry() != box->geometry());
            QTest::qWait(100);
            const auto *label = box->findChild<QLabel *>("qt_msgbox_label");
            QVERIFY(label != nullptr);
            shown = {box->geometry(), box->frameGeometry(), box->screen()->geometry(),
                label->text(), label->font()};
        });
        QTest::mouseClick(vcl::qt::Button(*form.Go), Qt::LeftButton);
        QCOMPARE(watcher.Boxes().size(), 1);

        QCOMPARE(shown.monitor, monitor);
        // Qt sizes the box once for the primary before it moves it to its owner's monitor, and
        // then for that monitor, keeping its left edge: the frame's border may lie a pixel over
        // the monitor's edge.
        const QByteArray where
            = "the box at " + Described(shown.inside) + ", its frame at " + Described(shown.frame);
        QVERIFY2(monitor.contains(shown.inside), where);
        QVERIFY2(shown.frame.width() <= monitor.width(), where);
        // The item is shortened in its middle to a word that just fits half the monitor, short of
        // it by less than a few characters; cut to the other monitor, it would be four times as
        // wide or a quarter.
        QVERIFY2(shown.text.startsWith("'1xxx"), qPrintable(shown.text.left(40)));
        QVERIFY2(shown.text.contains("xx9'"), qPrintable(shown.text.right(60)));
        const QFontMetrics metrics(shown.font);
        int word = 0; // the widest word's width
        for (const QString &each : shown.text.split(QRegularExpression("[ \n]"))) {
            word = std::max(word, metrics.horizontalAdvance(each));
        }
        const QByteArray wide = "the item is " + QByteArray::number(word) + " pixels wide";
        QVERIFY2(word <= widest, wide);
        QVERIFY2(word > widest - 4 * metrics.horizontalAdvance('x'), wide);
    }
};

NUMBERLIST_TEST_MAIN(MonitorTest)

#include "MonitorTest.moc"
