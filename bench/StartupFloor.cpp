// The least a program with this window must do to start: the same five plain Qt widgets at the
// places the window's description gives, with the same texts and fonts, and no layer in between.

#include "vcl/DescribedGraphics.h"
#include "vcl/Description.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace {

QRect Bounds(const vcl::TObjectDescription &object) {
    const vcl::TBounds b = vcl::BoundsOf(object);
    return QRect(b.left, b.top, b.width, b.height);
}

QString Text(const vcl::TObjectDescription &object, const char *name) {
    const vcl::TPropertyValue *property = object.Property(name);
    return property != nullptr ? QString::fromStdString(property->text) : QString();
}

} // namespace

int main(int argc, char *argv[]) {
    QApplication application(argc, argv);
    QFile file(":/TFORM1");
    file.open(QIODevice::ReadOnly);
    const vcl::TObjectDescription form = vcl::ParseDescription(file.readAll().toStdString());

    QWidget window;
    window.setWindowTitle(Text(form, "Caption"));
    window.setGeometry(Bounds(form));
    QFont sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    sans.setPixelSize(11);
    window.setFont(sans);
    window.setBackgroundRole(QPalette::Button);
    window.setAutoFillBackground(true);

    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(21);
    for (const vcl::TObjectDescription &child : form.children) {
        QWidget *control = nullptr;
        if (child.className == "TButton") {
            control = new QPushButton(Text(child, "Caption"), &window);
        } else {
            auto *edit = new QLineEdit(Text(child, "Text"), &window);
            edit->setFont(mono);
            control = edit;
        }
        control->setGeometry(Bounds(child));
    }

    window.show();
    return QApplication::exec();
}
