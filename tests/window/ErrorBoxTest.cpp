// What only the Qt backend does to the error box's text: a run with no space or line break that
// is wider than the box is cut in the middle, so the box still fits on the screen.

#include "QtErrorBox.h"
#include "QtText.h"
#include "TestMain.h"
#include "vcl/ErrorText.h"

#include <QFontMetrics>
#include <QRegularExpression>
#include <QTest>

class ErrorBoxTest : public QObject {
    Q_OBJECT

private slots:
    void longMessageIsFittedToTheBox_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("starts");
        QTest::addColumn<QString>("ends");
        QTest::addColumn<int>("lines");
        const QString tail = "' ist kein g\u00fcltiger Integerwert.";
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

NUMBERLIST_TEST_MAIN(ErrorBoxTest)

#include "ErrorBoxTest.moc"
