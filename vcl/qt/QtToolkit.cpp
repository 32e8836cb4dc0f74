#include "vcl/qt/QtToolkit.h"

#include "vcl/qt/QtAccessibility.h"
#include "vcl/qt/QtErrorBox.h"
#include "vcl/qt/QtIcon.h"
#include "vcl/qt/QtSession.h"
#include "vcl/qt/QtText.h"
#include "vcl/qt/QtWindow.h"

#include <QFile>
#include <utility>

namespace vcl::qt {

TQtToolkit::TQtToolkit(int &argc, char **argv) {
    if (QApplication::instance() == nullptr) {
        application_ = std::make_unique<QApplication>(argc, argv);
    }
    // The core ends the loop when the main window goes, whatever other windows are open.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallAccessibility();
    QCoreApplication::instance()->installNativeEventFilter(&windowWatch_);
    session_ = std::make_unique<TSessionEnd>();
}

TQtToolkit::~TQtToolkit() {
    session_.reset();
    // The widgets of windows that are gone are deleted later; that is now, while Qt still runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::instance()->removeNativeEventFilter(&windowWatch_);
    RemoveAccessibility();
}

std::unique_ptr<TNativeWindow> TQtToolkit::CreateNativeWindow(std::function<void()> onGone) {
    return CreateWindow(families_, std::move(onGone));
}

std::optional<std::string> TQtToolkit::Resource(const std::string &name) {
    QFile file(":/" + ToQt(name));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray text = file.readAll();
    return std::string(text.constData(), static_cast<std::size_t>(text.size()));
}

bool TQtToolkit::SetApplicationIcon(const std::string &resource) {
    const std::optional<std::string> source = Resource(resource);
    return source && SetApplicationIconFromXpm(*source);
}

std::string TQtToolkit::ExecutablePath() {
    return FromQt(QCoreApplication::applicationFilePath());
}

bool TQtToolkit::HasCapability(native::TCapability capability) const {
    return capability == native::TCapability::DesktopFileName;
}

void TQtToolkit::SetDesktopFileName(const std::string &name) {
    QGuiApplication::setDesktopFileName(ToQt(name));
}

bool TQtToolkit::Run(std::function<int()> /*ended*/) {
    QApplication::exec();
    return true;
}

void TQtToolkit::Quit() {
    QCoreApplication::exit(0);
}

void TQtToolkit::ShowErrorBox(TNativeWindow *owner, const std::string &title,
    const std::string &text, std::function<void()> onClosed) {
    qt::ShowErrorBox(owner, title, text, std::move(onClosed));
}

} // namespace vcl::qt

namespace vcl::native {

std::unique_ptr<TToolkit> Start(int &argc, char **argv) {
    return std::make_unique<qt::TQtToolkit>(argc, argv);
}

} // namespace vcl::native
