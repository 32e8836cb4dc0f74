#include "vcl/qt/QtWindow.h"

#include "vcl/qt/QtControls.h"
#include "vcl/qt/QtObject.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QWindow>
#include <memory>
#include <utility>

namespace vcl::qt {

void TFormWindow::SetOuterGeometry(const QRect &outer) {
    outer_ = outer;
    fitted_ = false;
    move(outer.topLeft()); // a top-level window's position is that of its frame
    resize(outer.size());
    FitToFrame();
}

bool TFormWindow::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        FitToFrame();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void TFormWindow::closeEvent(QCloseEvent *event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        ReportGone();
    }
}

// What the window system destroyed is not touched again: the widget goes too, once the event is
// done, and its object lives on without it.
void TFormWindow::NativeWindowDestroyed() {
    ReportGone();
    deleteLater();
}

void TFormWindow::ReportGone() {
    if (onGone_) {
        // The report may destroy this window's object: a copy runs.
        const std::function<void()> report = onGone_;
        report();
    }
}

// The frame is known only once the window manager has framed the window; until then, and where
// there is no frame at all, the outer size is the client size.
void TFormWindow::FitToFrame() {
    if (fitted_ || windowHandle() == nullptr
        || (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
        return;
    }
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull()) {
        return;
    }
    fitted_ = true;
    resize(outer_.width() - frame.left() - frame.right(),
        outer_.height() - frame.top() - frame.bottom());
    move(outer_.topLeft());
}

namespace {

class TQtWindow final : public TQtObject<TNativeWindow> {
public:
    TQtWindow(TFontFamilies &families, std::function<void()> onGone)
        : TQtObject(new TFormWindow, QPalette::WindowText, families) {
        // A form is in the button face until its description says otherwise, as on Win32 and on
        // the web; a theme may give a plain window another colour.
        SetColor(TSystemColor::BtnFace);
        // A window closed and then destroyed is gone once.
        const std::function<void()> once
            = [run = std::move(onGone), reported = std::make_shared<bool>(false)] {
                  if (!std::exchange(*reported, true)) {
                      run();
                  }
              };
        Window().SetOnGone(once);
        destroyed_ = QObject::connect(widget_, &QObject::destroyed, [this, once] {
            widget_ = nullptr; // half destroyed by now: not to be touched again
            once();
        });
    }

    ~TQtWindow() override {
        // The core destroys the form: that is no news to it.
        QObject::disconnect(destroyed_);
        if (widget_ != nullptr) {
            Window().SetOnGone({});
        }
    }

    void SetOuterBounds(const TBounds &outer) override {
        if (widget_ != nullptr) {
            Window().SetOuterGeometry(QRect(outer.left, outer.top, outer.width, outer.height));
        }
    }
    std::string Caption() const override {
        return widget_ != nullptr ? FromQt(widget_->windowTitle()) : "";
    }
    void SetCaption(const std::string &caption) override {
        if (widget_ != nullptr) {
            widget_->setWindowTitle(ToQt(caption));
        }
    }
    void SetColor(TSystemColor color) override {
        if (widget_ != nullptr) {
            widget_->setBackgroundRole(PaletteRole(color));
            widget_->setAutoFillBackground(true);
        }
    }

    std::unique_ptr<TNativeControl> CreateEdit() override {
        return qt::CreateEdit(Window(), families_);
    }
    std::unique_ptr<TNativeControl> CreateButton(std::function<void()> onClick) override {
        return qt::CreateButton(Window(), families_, std::move(onClick));
    }
    void SetTabOrder(const std::vector<TNativeControl *> &order) override {
        for (std::size_t i = 1; i < order.size(); ++i) {
            QWidget::setTabOrder(static_cast<QWidget *>(order[i - 1]->Handle()),
                static_cast<QWidget *>(order[i]->Handle()));
        }
        // A screen reader goes through the window's children in their order: the tab order too.
        for (TNativeControl *control : order) {
            static_cast<QWidget *>(control->Handle())->raise();
        }
    }

    void Show(TWindowState state) override {
        if (widget_ == nullptr) {
            return;
        }
        switch (state) {
        case TWindowState::Maximized:
            widget_->showMaximized();
            break;
        case TWindowState::Minimized:
            widget_->setAttribute(Qt::WA_ShowWithoutActivating);
            widget_->showMinimized();
            break;
        case TWindowState::Normal:
            widget_->show();
            break;
        }
    }

private:
    TFormWindow &Window() const { return *static_cast<TFormWindow *>(widget_.data()); }

    QMetaObject::Connection destroyed_;
};

} // namespace

std::unique_ptr<TNativeWindow> CreateWindow(TFontFamilies &families, std::function<void()> onGone) {
    return std::make_unique<TQtWindow>(families, std::move(onGone));
}

} // namespace vcl::qt
