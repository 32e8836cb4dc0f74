// The main window as a person uses it: real widgets on the offscreen platform, driven by input
// events.

#include "ErrorBoxWatcher.h"
#include "MainWindow.h"

#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

class WindowTest : public QObject {
    Q_OBJECT

private:
    MainWindow form_;

    QLineEdit *Edit(vcl::TEdit *edit) { return vcl::qt::Edit(*edit); }
    QPushButton *Go() { return vcl::qt::Button(*form_->Button1); }

    void Type(QLineEdit *edit, const QString &text) {
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

private slots:
    void init() { QVERIFY(form_.Open()); }
    void cleanup() { form_.Close(); }

    void controls_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("A") << "A" << StartText();
        QTest::newRow("B") << "B"
                           << "";
        QTest::newRow("C") << "C"
                           << "";
        QTest::newRow("nfield") << "nfield"
                                << "";
    }

    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        auto *edit = vcl::qt::Widget(*form_)->findChildren<QLineEdit *>().value(
            int(QList<QString>{"A", "B", "C", "nfield"}.indexOf(name)));
        QVERIFY(edit != nullptr);
        QVERIFY(!DescribedBounds(name).isEmpty());
        QCOMPARE(edit->geometry(), DescribedBounds(name));
        QCOMPARE(edit->text(), text);
        QVERIFY(!edit->isReadOnly());
        const QFontInfo font(edit->font());
        QCOMPARE(font.pixelSize(), 21);
        // fontconfig does not report every monospace font as fixed pitch; the advances tell.
        const QFontMetrics metrics(edit->font());
        QVERIFY2(metrics.horizontalAdvance('i') == metrics.horizontalAdvance('W'),
            qPrintable(font.family()));
    }

    void window() {
        QWidget *window = vcl::qt::Widget(*form_);
        QCOMPARE(window->windowTitle(), Fact(kCaption));
        QVERIFY(!WindowBounds().isEmpty());
        QCOMPARE(window->frameGeometry(), WindowBounds());
        QCOMPARE(QFontInfo(window->font()).pixelSize(), 11);
        QCOMPARE(Go()->geometry(), DescribedBounds("Button1"));
        QCOMPARE(Go()->text(), "go");
        QCOMPARE(QFontInfo(Go()->font()).pixelSize(), 11);
        const QFontMetrics metrics(Go()->font());
        QVERIFY(metrics.horizontalAdvance('i') < metrics.horizontalAdvance('W'));
        QCOMPARE(window->backgroundRole(), QPalette::Button);
        QCOMPARE(form_->Name(), std::string(kFormName));
    }

    void icon() {
        const QImage icon(":/MAINICON");
        QCOMPARE(icon.size(), QSize(32, 32));
        QSet<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                colours.insert(icon.pixel(x, y));
            }
        }
        QVERIFY(colours.size() > 2 && colours.size() <= 16);
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void tabOrder() {
        const QList<QWidget *> order{
            Edit(form_->A), Edit(form_->B), Edit(form_->C), Go(), Edit(form_->nfield)};
        order.front()->setFocus();
        for (qsizetype i = 1; i <= order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), order[i % order.size()]);
        }
    }

    // The box shows the item as it was typed, not as markup.
    void markupInAnItemIsShownAsTyped() {
        Type(Edit(form_->A), "<b>x</b>,1");
        ErrorBoxWatcher watcher;
        QTest::mouseClick(Go(), Qt::LeftButton);
        QCOMPARE(watcher.Boxes().size(), 1);
        const ErrorBoxWatcher::Seen &box = watcher.Boxes().front();
        QCOMPARE(box.text, NotAnIntegerBoxText("<b>x</b>"));
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(box.title, "window_tests");
    }

    void pressingAgainGivesTheSameResult() {
        QTest::mouseClick(Go(), Qt::LeftButton);
        const QString listing = Edit(form_->B)->text();
        QTest::mouseClick(Go(), Qt::LeftButton);
        QCOMPARE(Edit(form_->A)->text(), StartText());
        QCOMPARE(Edit(form_->B)->text(), listing);
        QCOMPARE(Edit(form_->nfield)->text(), "n=16");
    }

    void megabytePasteIsKeptWhole() {
        // 100 items padded with leading zeros to a megabyte, far past QLineEdit's default limit.
        QStringList items;
        for (int i = 1; i <= 100; ++i) {
            items << QString(10500, '0') + QString::number(i);
        }
        const QString input = items.join(',');
        QVERIFY(input.size() > 1024 * 1024);
        QApplication::clipboard()->setText(input);
        QLineEdit *a = Edit(form_->A);
        QTest::mouseClick(a, Qt::LeftButton);
        a->selectAll();
        QTest::keyClick(a, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(a->text().size(), input.size());

        QTest::mouseClick(Go(), Qt::LeftButton);
        QCOMPARE(a->text(), input);
        QCOMPARE(Edit(form_->nfield)->text(), "n=100");
        QVERIFY(Edit(form_->B)->text().endsWith(",99,100,"));
    }
};

NUMBERLIST_TEST_MAIN(WindowTest)

#include "WindowTest.moc"
