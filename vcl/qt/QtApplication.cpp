#include "QtIcon.h"
#include "QtNative.h"
#include "QtText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QPixmap>

namespace vcl::native {

namespace {

std::unique_ptr<QApplication> application;

// A form's window is a window to a screen reader; a plain top-level QWidget would be a filler.
QAccessibleInterface *FormWindowAccessible(const QString & /*className*/, QObject *object) {
    if (auto *window = dynamic_cast<qt::TFormWindow *>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void Start(int &argc, char **argv) {
    if (QApplication::instance() == nullptr) {
        application = std::make_unique<QApplication>(argc, argv);
    }
    QAccessible::installFactory(FormWindowAccessible);
}

void Stop() {
    // The widgets of windows that are gone are deleted later; that is now, while Qt still runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QAccessible::removeFactory(FormWindowAccessible);
    application.reset();
}

std::optional<std::string> Resource(const std::string &name) {
    QFile file(":/" + qt::ToQt(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray text = file.readAll();
    return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

bool SetApplicationIcon(const std::string &resource) {
    const std::optional<std::string> source = Resource(resource);
    if (!source) {
        return false;
    }
    const QImage icon
        = qt::ImageFromXpm(QByteArray(source->data(), static_cast<qsizetype>(source->size())));
    if (icon.isNull()) {
        return false;
    }
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    return true;
}

std::string ExecutablePath() {
    return qt::FromQt(QCoreApplication::applicationFilePath());
}

void SetDesktopFileName(const std::string &name) {
    QGuiApplication::setDesktopFileName(qt::ToQt(name));
}

std::optional<int> StartupShowCommand() {
    return std::nullopt; // the systems Qt runs on here pass none
}

void Run(TNativeWindow & /*mainWindow*/) {
    // Qt ends the loop when the last window closes, and the main window is the only one.
    QApplication::exec();
}

} // namespace vcl::native
