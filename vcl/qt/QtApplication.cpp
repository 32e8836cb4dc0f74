#include "vcl/Native.h"
#include "vcl/qt/QtAccessibility.h"
#include "vcl/qt/QtIcon.h"
#include "vcl/qt/QtSession.h"
#include "vcl/qt/QtText.h"
#include "vcl/qt/QtWindow.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QPixmap>

namespace vcl::native {

namespace {

class TQtToolkit final : public TToolkit {
public:
    TQtToolkit(int &argc, char **argv) {
        if (QApplication::instance() == nullptr) {
            application_ = std::make_unique<QApplication>(argc, argv);
        }
        // The core ends the loop when the main window goes, whatever other windows are open.
        QApplication::setQuitOnLastWindowClosed(false);
        qt::InstallAccessibility();
        QCoreApplication::instance()->installNativeEventFilter(&windowWatch_);
        session_ = std::make_unique<qt::TSessionEnd>();
    }

    ~TQtToolkit() override {
        session_.reset();
        // The widgets of windows that are gone are deleted later; that is now, while Qt still
        // runs.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::instance()->removeNativeEventFilter(&windowWatch_);
        qt::RemoveAccessibility();
    }

private:
    std::unique_ptr<QApplication> application_; // none when the tests made their own
    qt::TDestroyedWindowWatch windowWatch_;
    std::unique_ptr<qt::TSessionEnd> session_;
};

} // namespace

std::unique_ptr<TToolkit> Start(int &argc, char **argv) {
    return std::make_unique<TQtToolkit>(argc, argv);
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

TWindowState StartupState() {
    return TWindowState::Normal; // the systems Qt runs on here pass no request
}

void Run() {
    QApplication::exec();
}

void Quit() {
    QCoreApplication::exit(0);
}

} // namespace vcl::native
