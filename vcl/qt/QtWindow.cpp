#include "QtNative.h"
#include "QtText.h"

#include <QEvent>
#include <QWindow>

namespace vcl::qt {

std::unique_ptr<TNativeControl> CreateEdit(QWidget &parent);
std::unique_ptr<TNativeControl> CreateButton(QWidget &parent, std::function<void()> onClick);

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

class TQtWindow final : public TNativeWindow {
public:
    TQtWindow()
        : window_(new TFormWindow) { }

    ~TQtWindow() override {
        // Later, not now: the form may go from inside one of its own widgets' events.
        window_->hide();
        window_->deleteLater();
    }

    void SetOuterBounds(const TBounds &outer) override {
        window_->SetOuterGeometry(QRect(outer.left, outer.top, outer.width, outer.height));
    }
    std::string Caption() const override { return FromQt(window_->windowTitle()); }
    void SetCaption(const std::string &caption) override { window_->setWindowTitle(ToQt(caption)); }
    void SetColor(TSystemColor color) override {
        window_->setBackgroundRole(PaletteRole(color));
        window_->setAutoFillBackground(true);
    }
    void SetFont(const TFont &font) override { ApplyFont(*window_, font); }
    void SetAccessibleName(const std::string &name) override {
        window_->setAccessibleName(ToQt(name));
    }
    void SetAccessibleDescription(const std::string &description) override {
        window_->setAccessibleDescription(ToQt(description));
    }

    std::unique_ptr<TNativeControl> CreateEdit() override { return qt::CreateEdit(*window_); }
    std::unique_ptr<TNativeControl> CreateButton(std::function<void()> onClick) override {
        return qt::CreateButton(*window_, std::move(onClick));
    }
    void SetTabOrder(const std::vector<TNativeControl *> &order) override {
        for (std::size_t i = 1; i < order.size(); ++i) {
            QWidget::setTabOrder(static_cast<QWidget *>(order[i - 1]->Handle()),
                static_cast<QWidget *>(order[i]->Handle()));
        }
    }

    void Show(TWindowState state) override {
        switch (state) {
        case TWindowState::Maximized:
            window_->showMaximized();
            break;
        case TWindowState::Minimized:
            window_->setAttribute(Qt::WA_ShowWithoutActivating);
            window_->showMinimized();
            break;
        case TWindowState::Normal:
            window_->show();
            break;
        }
    }

    void *Handle() const override { return window_; }

private:
    TFormWindow *window_;
};

} // namespace

} // namespace vcl::qt

namespace vcl::native {

std::unique_ptr<TNativeWindow> CreateNativeWindow() {
    return std::make_unique<qt::TQtWindow>();
}

} // namespace vcl::native
