// The component layer on its own: the description loader, texts set while a handler runs, the
// error display, and the start-up rules.

#include "ErrorBoxWatcher.h"
#include "QtErrorBox.h"
#include "QtText.h"
#include "TestMain.h"
#include "tests/TestForm.h"
#include "vcl/Description.h"
#include "vcl/ErrorText.h"
#include "vcl/Forms.h"
#include "vcl/Native.h"
#include "vcl/StdCtrls.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <optional>

namespace {

constexpr std::string_view kValid = kTestForm;

} // namespace

class LayerTest : public QObject {
    Q_OBJECT

private slots:
    void readsAValidDescription() {
        TTestForm form(kValid);
        QCOMPARE(form.Name(), "TestForm");
        QCOMPARE(form.Caption(), "It's a test");
        QVERIFY(form.E != nullptr && form.Go != nullptr);
        QCOMPARE(form.E->Text(), "start");
        QCOMPARE(vcl::qt::Widget(*form.E)->geometry(), QRect(1, 2, 100, 20));
        QCOMPARE(form.Go->Caption(), "go");
        QVERIFY(form.Go->OnClick);
    }

    void rejectsABadDescription_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");

        const auto row = [](const char *name, std::string text, int line, const char *message) {
            QTest::newRow(name) << QString::fromStdString(text) << line << message;
        };
        row("unknown object", Replace(kValid, "object E: TEdit", "object F: TEdit"), 7,
            "TTestForm has no member 'F'");
        row("unknown class", Replace(kValid, "object E: TEdit", "object E: TMemo"), 7,
            "unknown class 'TMemo'");
        row("member of another class", Replace(kValid, "object E: TEdit", "object E: TButton"), 7,
            "member 'E' of TTestForm is not a TButton");
        row("unknown property", Replace(kValid, "    Text = 'start'", "    Txet = 'start'"), 12,
            "TEdit has no property 'Txet'");
        row("unknown window property",
            Replace(kValid, "  Caption = 'It''s a test'", "  Colour = 1"), 6,
            "TTestForm has no property 'Colour'");
        row("unknown handler", Replace(kValid, "OnClick = GoClick", "OnClick = StopClick"), 20,
            "TTestForm has no handler 'StopClick'");
        row("wrong window class",
            Replace(kValid, "object TestForm: TTestForm", "object TestForm: TForm2"), 1,
            "the window is a TTestForm, not a TForm2");
        row("number wanted", Replace(kValid, "  Left = 10", "  Left = 'ten'"), 2,
            "Left takes a number");
        row("text wanted", Replace(kValid, "Text = 'start'", "Text = start"), 12,
            "Text takes a quoted text");
        row("open quote", Replace(kValid, "Text = 'start'", "Text = 'start"), 12,
            "the text has no closing quote");
        row("missing end", Replace(kValid, "  end\n  object Go", "  object Go"), 1,
            "object TestForm has no 'end'");
        row("stray end", std::string(kValid) + "end\n", 23, "'end' with no open object");
        row("no equals sign", Replace(kValid, "  Top = 20", "  Top 20"), 3, "'=' was expected");
        row("trailing text", Replace(kValid, "  Top = 20", "  Top = 20 30"), 3,
            "unexpected text at the end");
        row("empty", "", 0, "the description holds no object");
        row("unknown font colour",
            Replace(kValid, "    Text = 'start'", "    Text = 'start'\n    Font.Color = clPink"),
            13, "unknown colour 'clPink'");
        row("unknown font style",
            Replace(kValid, "    Text = 'start'",
                "    Text = 'start'\n    Font.Style = [fsBold, fsBlink]"),
            13, "unknown font style 'fsBlink'");
        row("unknown window colour",
            Replace(kValid, "  Caption = 'It''s a test'", "  Color = clPink"), 6,
            "unknown colour 'clPink'");
        row("control holding an object",
            Replace(
                kValid, "    Text = 'start'", "    Text = 'start'\n    object F: TEdit\n    end"),
            13, "a TEdit holds no objects");
        row("second root object", std::string(kValid) + "object Other: TTestForm\nend\n", 23,
            "a second object after the end of the first");
        row("number out of range", Replace(kValid, "  Left = 10", "  Left = 2147483648"), 2,
            "Left takes a number");
        row("number far out of range",
            Replace(kValid, "  Left = 10", "  Left = 99999999999999999999"), 2,
            "a number was expected");
    }

    void rejectsABadDescription() {
        QFETCH(QString, description);
        QFETCH(int, line);
        QFETCH(QString, message);
        try {
            TTestForm form(description.toStdString());
            QFAIL("the description was accepted");
        } catch (const vcl::EDescriptionError &error) {
            QCOMPARE(error.Line(), line);
            const QString what = error.what();
            const QString where = line > 0 ? QString("window description, line %1: ").arg(line)
                                           : QString("window description: ");
            QVERIFY2(what.startsWith(where), qPrintable(what));
            QVERIFY2(what.contains(message), qPrintable(what));
        }
    }

    void aMissingDescriptionIsADescriptionError() {
        try {
            TTestForm form(TTestForm::FromResource{}, "NO_SUCH_FORM");
            QFAIL("a form was made without its description");
        } catch (const vcl::EDescriptionError &error) {
            QCOMPARE(QString(error.what()),
                "window description: the program holds no window description NO_SUCH_FORM");
        }
    }

    void textSetInAHandlerIsSeenAtOnceAndShownWhenItEnds() {
        TTestForm form(kValid);
        QLineEdit *edit = vcl::qt::Edit(*form.E);
        form.onGo = [&] {
            form.E->SetText("first");
            QCOMPARE(form.E->Text(), "first");
            form.E->SetText(form.E->Text() + " second");
            QCOMPARE(form.E->Text(), "first second");
            QCOMPARE(edit->text(), "start"); // the screen waits for the handler's end
        };
        QTest::mouseClick(vcl::qt::Button(*form.Go), Qt::LeftButton);
        QCOMPARE(edit->text(), "first second");
        QCOMPARE(form.E->Text(), "first second");

        // Outside a handler a text goes straight to the screen, and what the user types is read.
        form.E->SetText("direct");
        QCOMPARE(edit->text(), "direct");
        QTest::keyClicks(edit, "!");
        QCOMPARE(form.E->Text(), "direct!");
    }

    void errorLeavingAHandlerIsShownAfterTheTexts() {
        TTestForm form(kValid);
        vcl::qt::Widget(form)->show();
        QString shownBehindTheBox;
        form.onGo = [&] {
            form.E->SetText("changed");
            throw std::runtime_error("Something failed");
        };
        ErrorBoxWatcher watcher;
        QTimer::singleShot(0, [&] { shownBehindTheBox = vcl::qt::Edit(*form.E)->text(); });
        QTest::mouseClick(vcl::qt::Button(*form.Go), Qt::LeftButton);
        QCOMPARE(watcher.Boxes().size(), 1);
        QCOMPARE(watcher.Boxes().front().text, "Something failed.");
        QCOMPARE(shownBehindTheBox, "changed");
        QCOMPARE(vcl::qt::Edit(*form.E)->text(), "changed");
    }

    void fullStopOnlyAfterACharacterThatSortsAfterIt_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Failed"
                                << "Failed.";
        QTest::newRow("full stop") << "Failed."
                                   << "Failed.";
        QTest::newRow("exclamation mark") << "Failed!"
                                          << "Failed!";
        QTest::newRow("digit") << "Code 7"
                               << "Code 7.";
        QTest::newRow("closing quote") << "'x'"
                                       << "'x'";
    }

    void fullStopOnlyAfterACharacterThatSortsAfterIt() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        ErrorBoxWatcher watcher;
        QTimer::singleShot(
            0, [&] { vcl::Application->ShowException(std::runtime_error(message.toStdString())); });
        QTRY_COMPARE(watcher.Boxes().size(), 1);
        QCOMPARE(watcher.Boxes().front().text, shown);
    }

    void anErrorOfNoKnownKindIsShownToo() {
        TTestForm form(kValid);
        form.onGo = [] { throw 42; };
        ErrorBoxWatcher watcher;
        QTest::mouseClick(vcl::qt::Button(*form.Go), Qt::LeftButton);
        QCOMPARE(watcher.Boxes().size(), 1);
        QCOMPARE(watcher.Boxes().front().text, "Unbekannter Fehler.");
        QCOMPARE(watcher.Boxes().front().icon, QMessageBox::Critical);
    }

    // Under AddressSanitizer a touch of the form or its widgets after the handler is an error.
    void aHandlerMayDestroyItsOwnForm_data() {
        QTest::addColumn<bool>("throws");
        QTest::newRow("returns") << false;
        QTest::newRow("throws") << true;
    }

    void aHandlerMayDestroyItsOwnForm() {
        QFETCH(bool, throws);
        auto form = std::make_unique<TTestForm>(kValid);
        vcl::qt::Widget(*form)->show();
        QVERIFY(QTest::qWaitForWindowExposed(vcl::qt::Widget(*form)));
        QPointer<QPushButton> button = vcl::qt::Button(*form->Go);
        form->onGo = [&form, throws] {
            const bool fail = throws; // the closure goes with the form
            form->E->SetText("never shown");
            form.reset();
            if (fail) {
                throw std::runtime_error("gone");
            }
        };
        ErrorBoxWatcher watcher;
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(form == nullptr);
        QCOMPARE(watcher.Boxes().size(), throws ? 1 : 0);
        if (throws) {
            QCOMPARE(watcher.Boxes().front().text, "gone.");
        }
        // The widgets go once the loop runs again.
        QTRY_VERIFY(button.isNull());
    }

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

    void titleFromExecutable_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/numberlist"
                               << "numberlist";
        QTest::newRow("extension") << "C:\\Programs\\Project1.exe"
                                   << "Project1";
        QTest::newRow("first character kept, rest lowered") << "/opt/MyAPP"
                                                            << "Myapp";
        QTest::newRow("cut before first dot") << "./number.list.bin"
                                              << "number";
        QTest::newRow("no directory") << "Tool"
                                      << "Tool";
    }

    void titleFromExecutable() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(QString::fromStdString(vcl::TitleFromExecutable(path.toStdString())), title);
    }

    void showCommand_data() {
        QTest::addColumn<std::optional<int>>("command");
        QTest::addColumn<int>("state");
        QTest::newRow("none") << std::optional<int>() << int(vcl::TWindowState::Normal);
        QTest::newRow("normal") << std::optional<int>(1) << int(vcl::TWindowState::Normal);
        QTest::newRow("maximise") << std::optional<int>(3) << int(vcl::TWindowState::Maximized);
        QTest::newRow("minimise, not active")
            << std::optional<int>(7) << int(vcl::TWindowState::Minimized);
        QTest::newRow("minimise") << std::optional<int>(2) << int(vcl::TWindowState::Normal);
    }

    void showCommand() {
        QFETCH(std::optional<int>, command);
        QFETCH(int, state);
        QCOMPARE(int(vcl::WindowStateForShowCommand(command)), state);
    }

    void windowShowsInTheStateAsked_data() {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("activates");
        QTest::newRow("normal") << int(vcl::TWindowState::Normal) << int(Qt::WindowNoState) << true;
        QTest::newRow("maximised")
            << int(vcl::TWindowState::Maximized) << int(Qt::WindowMaximized) << true;
        QTest::newRow("minimised, not active")
            << int(vcl::TWindowState::Minimized) << int(Qt::WindowMinimized) << false;
    }

    void windowShowsInTheStateAsked() {
        QFETCH(int, state);
        QFETCH(int, shown);
        QFETCH(bool, activates);
        TTestForm form(kValid);
        form.Show(vcl::TWindowState(state));
        QWidget *window = vcl::qt::Widget(form);
        QVERIFY(window->isVisible());
        QCOMPARE(int(window->windowState()), shown);
        QCOMPARE(window->testAttribute(Qt::WA_ShowWithoutActivating), !activates);
        // No system Qt runs on here passes a show command, so the program shows normally.
        QCOMPARE(int(vcl::WindowStateForShowCommand(vcl::native::StartupShowCommand())),
            int(vcl::TWindowState::Normal));
    }
};

NUMBERLIST_TEST_MAIN(LayerTest)

#include "LayerTest.moc"
