// The least a program with this window must do to start: the same five plain Qt widgets at the
// same places, with the same texts and fonts, and no layer or description in between.

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Form1");
    window.setGeometry(192, 107, 696, 480);
    QFont sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    sans.setPixelSize(11);
    window.setFont(sans);
    window.setBackgroundRole(QPalette::Button);
    window.setAutoFillBackground(true);

    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(21);
    const auto edit = [&](int top, const char *text) {
        auto *e = new QLineEdit(text, &window);
        e->setGeometry(40, top, 577, 29);
        e->setFont(mono);
        return e;
    };
    edit(8, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    edit(40, "");
    edit(72, "");
    auto *button = new QPushButton("go", &window);
    button->setGeometry(96, 248, 75, 25);
    edit(104, "");

    window.show();
    return QApplication::exec();
}
