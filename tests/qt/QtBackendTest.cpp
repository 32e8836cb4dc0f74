// What only the Qt backend does: the error box's text fitted to the screen, and a window shown
// without taking the focus, which the offscreen platform cannot show.

#include "MainWindow.h"
#include "TestMain.h"
#include "tests/TestForm.h"
#include "tests/qt/QtTesting.h"
#include "vcl/ErrorBoxText.h"
#include "vcl/qt/QtErrorBox.h"
#include "vcl/qt/QtText.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <stdexcept>

class QtBackendTest : public QObject {
    Q_OBJECT

private slots:
    // A session manager ends the session with a quit event to the application (what Qt's X11
    // platform sends on its "die", and the backend on SIGTERM and SIGHUP). The box goes, as
    // nobody is left to close it, the window with it, and the loop ends.
    void theSessionsQuitClosesBoxAndWindowAndEndsTheLoop_data() {
        QTest::addColumn<bool>("boxOpen");
        QTest::newRow("window alone") << false;
        QTest::newRow("box open") << true;
    }

    void theSessionsQuitClosesBoxAndWindowAndEndsTheLoop() {
        QFETCH(bool, boxOpen);
        TTestForm form(kTestForm);
        QCOMPARE(vcl::Application->MainForm(), &form);
        const auto sessionEnds = [] {
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
        };
        bool boxShown = false;
        form.onGo = [&] {
            // Waiting when the box opens, so it runs in the box's own loop.
            QTimer::singleShot(0, [&] {
                boxShown = QApplication::activeModalWidget() != nullptr;
                sessionEnds();
            });
            throw std::runtime_error("Failed");
        };
        QTimer::singleShot(0, [&] {
            if (boxOpen) {
                QTest::mouseClick(vcl::qt::Button(*form.Go), Qt::LeftButton);
            } else {
                sessionEnds();
            }
        });
        bool timedOut = false;
        QTimer::singleShot(5000, [&] {
            timedOut = true;
            vcl::Application->Toolkit().Quit();
        });
        vcl::Application->Run();
        QVERIFY(!timedOut);
        QCOMPARE(boxShown, boxOpen);
        QVERIFY(!vcl::qt::Widget(form)->isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // A window system is asked not to activate a window that starts minimised.
    void aMinimisedWindowAsksNotToBeActivated_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("activates");
        QTest::newRow("normal") << int(vcl::TWindowState::Normal) << true;
        QTest::newRow("maximised") << int(vcl::TWindowState::Maximized) << true;
        QTest::newRow("minimised") << int(vcl::TWindowState::Minimized) << false;
    }

    void aMinimisedWindowAsksNotToBeActivated() {
        QFETCH(int, state);
        QFETCH(bool, activates);
        TTestForm form(kTestForm);
        form.Show(vcl::TWindowState(state));
        QCOMPARE(vcl::qt::Widget(form)->testAttribute(Qt::WA_ShowWithoutActivating), !activates);
    }

    void longMessageIsFittedToTheBox_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("ends");
        QTest::addColumn<int>("lines");
        // The conversion error's message after its item's opening quote, as a long message ends.
        const QString tail = NotAnIntegerBoxText("").mid(1);
        QTest::newRow("short") << "'x" + tail << "'x" + tail << "'x" + tail << 1;
        QTest::newRow("long item") << "'" + QString(1 << 20, 'x') + "y" + tail << "'xxx"
                                   << "xy" + tail << 1;
        QTest::newRow("long item of words")
            << "'" + QString("ab ").repeated(1 << 18) + "y" + tail << "'ab ab"
            << "ab y" + tail << 1;
        QTest::newRow("many lines") << "'" + QString("a\n").repeated(100) + "y" + tail << "'a\na\n"
                                    << "a\ny" + tail << 13;
    }

    void longMessageIsFittedToTheBox() {
        QFETCH(QString, message);
        QFETCH(QString, starts);
        QFETCH(QString, ends);
        QFETCH(int, lines);
        const QFont font;
        const QString fitted = vcl::qt::FitToWidth(
            vcl::qt::ToQt(vcl::ErrorBoxText(vcl::qt::FromQt(message))), 300, font);
        QVERIFY2(fitted.startsWith(starts), qPrintable(fitted.left(40)));
        QVERIFY2(fitted.endsWith(ends), qPrintable(fitted.right(40)));
        QCOMPARE(fitted.count('\n') + 1, lines);
        QVERIFY(fitted.size() <= 600);
        for (const QString &word : fitted.split(QRegularExpression("[ \n]"))) {
            QVERIFY(QFontMetrics(font).horizontalAdvance(word) <= 300);
        }
    }
};

NUMBERLIST_TEST_MAIN(QtBackendTest)

#include "QtBackendTest.moc"
