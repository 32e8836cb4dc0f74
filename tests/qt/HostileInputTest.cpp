// Whatever a user types or pastes ends in a listing or an error box, with the window running on
// and the input still there.

#include "ErrorBoxWatcher.h"
#include "MainWindow.h"

#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
namespace {

// What the box says after an item.
const QString kAfterTheItem = NotAnIntegerBoxText("").mid(1);

} // namespace

class HostileInputTest : public QObject {
    Q_OBJECT

private:
    MainWindow form_;

    QLineEdit *A() { return vcl::qt::Edit(*form_->A); }
    QLineEdit *B() { return vcl::qt::Edit(*form_->B); }
    QLineEdit *C() { return vcl::qt::Edit(*form_->C); }
    QLineEdit *Count() { return vcl::qt::Edit(*form_->nfield); }
    void Go() { QTest::mouseClick(vcl::qt::Button(*form_->Button1), Qt::LeftButton); }

    // Pastes over whatever A holds, as a user would.
    void Paste(const QString &text) {
        QApplication::clipboard()->setText(text);
        QTest::mouseClick(A(), Qt::LeftButton);
        QTest::keyClick(A(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(A(), Qt::Key_V, Qt::ControlModifier);
    }

    void VerifyStillRunning() {
        QVERIFY(vcl::qt::Widget(*form_)->isVisible());
        QTest::mouseClick(C(), Qt::LeftButton);
        QTest::keyClicks(C(), "ok");
        QCOMPARE(C()->text(), "ok");
        C()->clear();
    }

private slots:
    void init() { QVERIFY(form_.Open()); }
    void cleanup() { form_.Close(); }

    void badItems_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("shown"); // the item as the box shows it
        QTest::addColumn<QString>("kept"); // what A and B hold of it after go

        QTest::newRow("control characters")
            << QString("a\x01\x1b[31m\x7f") << QString("a\x01\x1b[31m\x7f")
            << QString("a\x01\x1b[31m\x7f");
        QTest::newRow("nul") << QString::fromUtf8("7\0"
                                                  "8",
            3) << QString("7\u24008")
                             << QString::fromUtf8("7\0"
                                                  "8",
                                    3);
        // Half a surrogate pair is no character; Qt writes it to UTF-8 as a question mark.
        // and so does the number list, which holds texts in UTF-8.
        QTest::newRow("lone surrogate") << QString(QChar(0xDC00)) << "?"
                                        << "?";
        QTest::newRow("noncharacter")
            << QString(QChar(0xFFFF)) << QString(QChar(0xFFFF)) << QString(QChar(0xFFFF));
        QTest::newRow("right-to-left override")
            << QString("\u202E12") << QString("\u202E12") << QString("\u202E12");
        QTest::newRow("right-to-left marks")
            << QString("\u200F1\u200E2\u061C") << QString("\u200F1\u200E2\u061C")
            << QString("\u200F1\u200E2\u061C");
        QTest::newRow("hebrew") << QString("\u05E9\u05DC\u05D5\u05DD")
                                << QString("\u05E9\u05DC\u05D5\u05DD")
                                << QString("\u05E9\u05DC\u05D5\u05DD");
        QTest::newRow("bold markup") << "<b>x</b>"
                                     << "<b>x</b>"
                                     << "<b>x</b>";
        QTest::newRow("image markup") << "<img src=x>"
                                      << "<img src=x>"
                                      << "<img src=x>";
        QTest::newRow("entity") << "&lt;"
                                << "&lt;"
                                << "&lt;";
    }

    void badItems() {
        QFETCH(QString, item);
        QFETCH(QString, shown);
        QFETCH(QString, kept);
        const QString input = item + ",1";
        Paste(input);
        QCOMPARE(A()->text(), input);

        ErrorBoxWatcher watcher;
        Go();
        QCOMPARE(watcher.Boxes().size(), 1);
        const ErrorBoxWatcher::Seen &box = watcher.Boxes().front();
        QCOMPARE(box.text, NotAnIntegerBoxText(shown));
        QCOMPARE(box.format, Qt::PlainText);
        QVERIFY(box.screen.contains(box.geometry));
        QVERIFY(box.screen.contains(box.okGeometry));
        QCOMPARE(Count()->text(), "n=1");
        // The first item failed: A holds the input from it on, B the whole input.
        QCOMPARE(A()->text(), kept + ",1");
        QCOMPARE(B()->text(), kept + ",1");
        VerifyStillRunning();
    }

    void megabyteItemIsShortenedOnlyInTheBox() {
        const QString item = "1" + QString(1 << 20, 'x') + "9";
        const QString input = item + ",1";
        Paste(input);
        ErrorBoxWatcher watcher;
        Go();
        QCOMPARE(watcher.Boxes().size(), 1);
        const ErrorBoxWatcher::Seen &box = watcher.Boxes().front();
        QVERIFY(box.text.startsWith("'1xxx"));
        QVERIFY(box.text.endsWith("xx9" + kAfterTheItem));
        QVERIFY(box.text.contains(QChar(0x2026)));
        QVERIFY(box.text.size() < 600);
        QVERIFY(box.screen.contains(box.geometry));
        QVERIFY(box.screen.contains(box.okGeometry));
        QCOMPARE(A()->text(), input);
        QCOMPARE(B()->text(), input);
        VerifyStillRunning();
    }

    void sixteenMegabytePaste() {
        // 99 items behind long runs of leading zeros, then one that is no number.
        QStringList items;
        for (int i = 1; i <= 99; ++i) {
            items << QString(170000, '0') + QString::number(i * 7919);
        }
        items << "bad";
        const QString input = items.join(',');
        QVERIFY(input.size() > 16 * 1024 * 1024);
        Paste(input);
        QCOMPARE(A()->text().size(), input.size());

        ErrorBoxWatcher watcher;
        Go();
        QCOMPARE(watcher.Boxes().size(), 1);
        QCOMPARE(watcher.Boxes().front().text, NotAnIntegerBoxText("bad"));
        QCOMPARE(Count()->text(), "n=100");
        QCOMPARE(A()->text(), "bad");
        QVERIFY(B()->text() == input); // not QCOMPARE: it would print 16 MiB on failure
        VerifyStillRunning();
    }

    void thousandErrorBoxesInARow() {
        A()->setText("no,1");
        ErrorBoxWatcher watcher;
        for (int i = 0; i < 1000; ++i) {
            Go();
            QCOMPARE(A()->text(), "no,1"); // the first item failed, so A is as pressed
        }
        QCOMPARE(watcher.Boxes().size(), 1000);
        QCOMPARE(watcher.Boxes().back().text, NotAnIntegerBoxText("no"));
        VerifyStillRunning();
    }
};

NUMBERLIST_TEST_MAIN(HostileInputTest)

#include "HostileInputTest.moc"
