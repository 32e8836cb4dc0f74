// The go command through the real window on the offscreen platform: a click delivered as an
// event, timed until the fields hold their final texts. The floor is the same click on a bare
// window of plain widgets, at the same places and in the same fonts, whose button does the same
// visible work with nothing between the widgets and the number list.

#include "Inputs.h"
#include "Ratio.h"
#include "numberlist/NumberList.h"
#include "tests/MainWindowFacts.h"
#include "tests/qt/QtTesting.h"
#include "ui/Unit1.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <map>
#include <vector>

namespace {

// Closes the error box once it shows; the fields have their final texts before it opens.
class BoxCloser : public QObject {
public:
    bool eventFilter(QObject *object, QEvent *event) override {
        if (event->type() == QEvent::Show) {
            if (auto *box = qobject_cast<QMessageBox *>(object)) {
                ++boxes;
                QTimer::singleShot(0, box, &QDialog::accept);
            }
        }
        return false;
    }

    int boxes = 0;
};

// A plain QLineEdit as the number list sees a field: every read and write goes to the widget.
class PlainField final : public numberlist::TextField {
public:
    explicit PlainField(QLineEdit &edit)
        : edit_(edit) { }
    std::string Text() const override {
        const QByteArray utf8 = edit_.text().toUtf8();
        return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    }
    void SetText(std::string text) override {
        edit_.setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }

private:
    QLineEdit &edit_;
};

// The fields and the button a figure works on.
struct GoWindow {
    QLineEdit *a, *b, *nfield;
    QPushButton *go;
};

void Copy(const QWidget &from, QWidget &to) {
    to.setGeometry(from.geometry());
    to.setFont(from.font());
}

void Copy(const QLineEdit &from, QLineEdit &to) {
    Copy(static_cast<const QWidget &>(from), to);
    to.setMaxLength(from.maxLength());
    to.setText(from.text());
}

// The floor: plain widgets copied from the real window's, and a clicked handler that reads A,
// writes the listing into B and the count into nfield, and shows an error in a message box.
class BareWindow {
public:
    explicit BareWindow(const TForm1 &form) {
        const QWidget &real = *vcl::qt::Widget(form);
        window_.setWindowTitle(real.windowTitle());
        window_.resize(real.size());
        window_.setFont(real.font());
        window_.setPalette(real.palette());
        window_.setBackgroundRole(real.backgroundRole());
        window_.setAutoFillBackground(real.autoFillBackground());
        Copy(*vcl::qt::Edit(*form.A), a_);
        Copy(*vcl::qt::Edit(*form.B), b_);
        Copy(*vcl::qt::Edit(*form.C), c_);
        Copy(*vcl::qt::Edit(*form.nfield), nfield_);
        const QPushButton &go = *vcl::qt::Button(*form.Button1);
        Copy(go, go_);
        go_.setText(go.text());
        QObject::connect(&go_, &QPushButton::clicked, [this] { Go(); });
        window_.show();
    }

    QWidget &Window() { return window_; }
    GoWindow Fields() { return {&a_, &b_, &nfield_, &go_}; }

private:
    void Go() {
        PlainField a(a_), b(b_), nfield(nfield_);
        try {
            numberlist::Go(list_, {a, b, nfield});
        } catch (const std::exception &error) {
            QMessageBox box(
                QMessageBox::Critical, window_.windowTitle(), QString(), QMessageBox::Ok, &window_);
            box.setTextFormat(Qt::PlainText);
            box.setText(QString::fromUtf8(error.what()));
            box.exec();
        }
    }

    numberlist::NumberList list_;
    QWidget window_;
    QLineEdit a_{&window_}, b_{&window_}, c_{&window_}, nfield_{&window_};
    QPushButton go_{&window_};
};

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::TApplication application(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->CreateForm(Form1);
    Form1->Show();
    if (!QTest::qWaitForWindowExposed(vcl::qt::Widget(*Form1))) {
        return 2;
    }
    BareWindow bare(*Form1);
    if (!QTest::qWaitForWindowExposed(&bare.Window())) {
        return 2;
    }

    const GoWindow program{vcl::qt::Edit(*Form1->A), vcl::qt::Edit(*Form1->B),
        vcl::qt::Edit(*Form1->nfield), vcl::qt::Button(*Form1->Button1)};
    const GoWindow floor = bare.Fields();
    BoxCloser closer;
    qApp->installEventFilter(&closer);

    // The clock stops when the last field takes its final text; what Qt draws after that, such as
    // the released button, is not the command's.
    bench::Clock::time_point lastChange;
    for (const GoWindow &window : {program, floor}) {
        for (QLineEdit *field : {window.a, window.b, window.nfield}) {
            QObject::connect(
                field, &QLineEdit::textChanged, [&] { lastChange = bench::Clock::now(); });
        }
    }

    // A click on go in either window, after a new list is typed over the last one's results.
    const auto clickGo = [&](const GoWindow &window, const QString &input, bool fails) {
        return [&, window, input, fails] {
            // The user clicks in the active window; a click on another would activate it first.
            window.go->activateWindow();
            window.a->setText(input);
            window.b->clear();
            window.nfield->clear();
            QApplication::processEvents(); // drawn before the user can click
            const int boxes = closer.boxes;
            const auto start = bench::Clock::now();
            QTest::mouseClick(window.go, Qt::LeftButton);
            if ((closer.boxes > boxes) != fails || lastChange < start) {
                qFatal("the command did not end as it should");
            }
            return std::chrono::duration<double>(lastChange - start).count();
        };
    };
    const auto measure = [&](const std::string &text, bool fails, int runs) {
        const QString input = QString::fromStdString(text);
        const bench::Measured m
            = bench::Measure({clickGo(program, input, fails), clickGo(floor, input, fails)}, runs);
        // The floor is only a floor if it leaves what the program leaves.
        for (const auto &[real, plain] :
            {std::pair{program.a, floor.a}, {program.b, floor.b}, {program.nfield, floor.nfield}}) {
            if (real->text() != plain->text()) {
                qFatal("the bare window did not show what the program shows");
            }
        }
        return m;
    };

    const std::vector<bench::Figure> figures{
        {"start text", std::string(kStartText), false, 51},
        {"100 items", bench::Items(100), false, 51},
        {"1 MiB, 100 items after spaces", bench::PaddedItems(bench::kMiB, ' '), false, 11},
        {"1 MiB, the 50th item fails", bench::PaddedItemsFailingAt(bench::kMiB, 50), true, 11},
        {"1 MiB, 100 items after zeros", bench::PaddedItems(bench::kMiB, '0'), false, 11},
        {"4 MiB, 100 items after zeros", bench::PaddedItems(4 * bench::kMiB, '0'), false, 11},
        {"16 MiB, 100 items after zeros", bench::PaddedItems(16 * bench::kMiB, '0'), false, 5},
    };
    // One argument runs only the figures whose name holds it.
    const QStringList arguments = QCoreApplication::arguments();
    const std::string only = arguments.size() > 1 ? arguments[1].toStdString() : "";

    constexpr double kTarget = 1.10;
    bool met = true;
    std::map<std::string, bench::Measured> measured;
    bench::Header("The go command through the window's fields, against the same work in a bare "
                  "window of plain widgets");
    for (const bench::Figure &figure : figures) {
        if (figure.name.find(only) == std::string::npos) {
            continue;
        }
        const bench::Measured m = measure(figure.input, figure.fails, figure.runs);
        met &= bench::Report(figure.name, m, kTarget);
        measured[figure.name] = m;
    }
    if (measured.count("start text")) {
        // For scale, not a target: how much of the floor is Qt's own click, which paints the
        // button pressed and released before any handler runs.
        QWidget clickWindow;
        QPushButton plain(floor.go->text(), &clickWindow);
        Copy(*floor.go, plain);
        clickWindow.resize(bare.Window().size());
        clickWindow.show();
        if (!QTest::qWaitForWindowExposed(&clickWindow)) {
            return 2;
        }
        const bench::Measured click
            = bench::Measure({bench::Timed([&] { QTest::mouseClick(&plain, Qt::LeftButton); },
                                  [&] {
                                      plain.activateWindow();
                                      QApplication::processEvents();
                                  }),
                                 clickGo(floor, QString::fromStdString(figures[0].input), false)},
                21);
        std::printf("| %-44s | %10s | %10s | %5.2f | (for scale) |  |\n",
            "a plain QPushButton click, no handler", bench::Duration(click.subject).c_str(),
            bench::Duration(click.floor).c_str(), click.Ratio());
    }
    const std::string smallest = "1 MiB, 100 items after zeros",
                      largest = "16 MiB, 100 items after zeros";
    if (measured.count(smallest) && measured.count(largest)) {
        const bench::Measured &small = measured[smallest], &large = measured[largest];
        const double growth = bench::PerDoubling(small.subject, large.subject, 16);
        std::printf("\ngrowth from 1 to 16 MiB: x%.2f per doubling of the input (floor x%.2f; "
                    "linear: x2.00, "
                    "target <= x2.20) %s\n",
            growth, bench::PerDoubling(small.floor, large.floor, 16),
            growth <= 2.2 ? "met" : "MISSED");
        met &= growth <= 2.2;
    }
    return met ? 0 : 1;
}
