// The go command through the real window on the offscreen platform: a click delivered as an
// event, timed until the fields hold their final texts. The floor is what any implementation
// must do: show the whole input once in a QLineEdit.

#include "Inputs.h"
#include "QtTesting.h"
#include "Ratio.h"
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

    QLineEdit *a = vcl::qt::Edit(*Form1->A);
    QLineEdit *b = vcl::qt::Edit(*Form1->B);
    QLineEdit *nfield = vcl::qt::Edit(*Form1->nfield);
    QPushButton *go = vcl::qt::Button(*Form1->Button1);
    BoxCloser closer;
    qApp->installEventFilter(&closer);

    // The clock stops when the last field takes its final text; what Qt draws after that, such as
    // the released button, is not the command's.
    bench::Clock::time_point lastChange;
    for (QLineEdit *field : {a, b, nfield}) {
        QObject::connect(field, &QLineEdit::textChanged, [&] { lastChange = bench::Clock::now(); });
    }

    // The floor's field: a plain QLineEdit like A, on a window of its own.
    QWidget floorWindow;
    QLineEdit floorEdit(&floorWindow);
    floorEdit.setMaxLength(a->maxLength());
    floorEdit.setFont(a->font());
    floorEdit.setGeometry(a->geometry());
    // And a plain button like go, to show what a click costs Qt alone.
    QPushButton plain("go", &floorWindow);
    plain.setGeometry(go->geometry());
    plain.setFont(go->font());
    floorWindow.resize(vcl::qt::Widget(*Form1)->size());
    floorWindow.show();
    if (!QTest::qWaitForWindowExposed(&floorWindow)) {
        return 2;
    }

    const auto measure = [&](const std::string &text, bool fails, int runs) {
        const QString input = QString::fromStdString(text);
        const bench::Case c{
            [&, input] {
                // A new list typed over the last one's results.
                a->setText(input);
                b->clear();
                nfield->clear();
                QApplication::processEvents(); // drawn before the user can click
                const int boxes = closer.boxes;
                const auto start = bench::Clock::now();
                QTest::mouseClick(go, Qt::LeftButton);
                if ((closer.boxes > boxes) != fails) {
                    qFatal("the command did not end as it should");
                }
                return std::chrono::duration<double>(lastChange - start).count();
            },
            bench::Timed([&, input] { floorEdit.setText(input); },
                [&] {
                    floorEdit.clear();
                    QApplication::processEvents();
                }),
        };
        return bench::Measure(c, runs);
    };

    const std::vector<bench::Figure> figures{
        {"start text", "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16", false, 21},
        {"100 items", bench::Items(100), false, 21},
        {"1 MiB, 100 items after spaces", bench::PaddedItems(bench::kMiB, ' '), false, 11},
        {"1 MiB, the 50th item fails", bench::PaddedItemsFailingAt(bench::kMiB, 50), true, 11},
        {"1 MiB, 100 items after zeros", bench::PaddedItems(bench::kMiB, '0'), false, 11},
        {"4 MiB, 100 items after zeros", bench::PaddedItems(4 * bench::kMiB, '0'), false, 11},
        {"16 MiB, 100 items after zeros", bench::PaddedItems(16 * bench::kMiB, '0'), false, 5},
    };
    // One argument runs only the figures whose name holds it.
    const QStringList arguments = QCoreApplication::arguments();
    const std::string only = arguments.size() > 1 ? arguments[1].toStdString() : "";

    constexpr double kTarget = 4.0;
    bool met = true;
    std::map<std::string, bench::Measured> measured;
    bench::Header(
        "The go command through the window's fields, against one QLineEdit::setText of the input");
    for (const bench::Figure &figure : figures) {
        if (figure.name.find(only) == std::string::npos) {
            continue;
        }
        const bench::Measured m = measure(figure.input, figure.fails, figure.runs);
        met &= bench::Report(figure.name, m, kTarget);
        measured[figure.name] = m;
    }
    if (only.empty() || std::string("start text").find(only) != std::string::npos) {
        // For scale, not a target: what Qt alone spends on a click, which paints the button
        // pressed and released before any handler runs.
        const bench::Measured click = bench::Measure(
            {bench::Timed([&] { QTest::mouseClick(&plain, Qt::LeftButton); },
                 [] { QApplication::processEvents(); }),
                bench::Timed([&] { floorEdit.setText("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16"); },
                    [&] {
                        floorEdit.clear();
                        QApplication::processEvents();
                    })},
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
