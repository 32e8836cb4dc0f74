#include "vcl/Forms.h"

#include "vcl/Accessibility.h"
#include "vcl/Controls.h"
#include "vcl/Description.h"
#include "vcl/ErrorBox.h"
#include "vcl/FormWindow.h"
#include "vcl/QtText.h"
#include "vcl/StdCtrls.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <vector>

namespace vcl {

TApplication *Application = nullptr;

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

TForm::TForm(TComponent *Owner, std::string className)
    : TComponent(Owner)
    , className_(std::move(className))
    , window_(std::make_unique<TFormWindow>()) { }

TForm::~TForm() {
    // The controls delete their widgets, which are children of the window.
    DestroyComponents();
}

std::string TForm::Caption() const {
    return FromQt(window_->windowTitle());
}

void TForm::SetCaption(const std::string &caption) {
    window_->setWindowTitle(ToQt(caption));
}

QWidget *TForm::Widget() const {
    return window_.get();
}

void TForm::Show(TWindowState state) {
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

void TForm::Dispatch(const TNotifyEvent &handler, TObject *Sender) {
    // No exception may cross Qt's event loop.
    std::exception_ptr error;
    ++dispatching_;
    try {
        handler(Sender);
    } catch (...) {
        error = std::current_exception();
    }
    if (--dispatching_ == 0) {
        FlushTexts();
    }
    if (!error) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        Application->ShowException(e);
    } catch (...) {
        Application->ShowException(std::runtime_error("Unbekannter Fehler"));
    }
}

void TForm::FlushTexts() {
    for (const auto &component : Components()) {
        if (auto *control = dynamic_cast<TControl *>(component.get())) {
            control->Flush();
        }
    }
}

const TNotifyEvent &TForm::Handler(const std::string &name, int line) const {
    const auto found = handlers_.find(name);
    if (found == handlers_.end()) {
        throw EDescriptionError(line, className_ + " has no handler '" + name + "'");
    }
    return found->second;
}

void TForm::ReadDescription(const std::string &resource) {
    QFile file(":/" + ToQt(resource));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("the window description " + resource + " is missing");
    }
    const QByteArray text = file.readAll();
    ReadDescriptionText(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

void TForm::ReadDescriptionText(std::string_view text) {
    Apply(ParseDescription(text));
}

void TForm::Apply(const TObjectDescription &description) {
    if (description.className != className_) {
        throw EDescriptionError(
            description.line, "the window is a " + className_ + ", not a " + description.className);
    }
    SetName(description.name);
    for (const TPropertyValue &property : description.properties) {
        if (!SetProperty(property)) {
            throw EDescriptionError(
                property.line, className_ + " has no property '" + property.name + "'");
        }
    }
    window_->SetOuterGeometry(QRect(outer_.left, outer_.top, outer_.width, outer_.height));
    font_.ApplyTo(*window_);

    std::vector<TControl *> controls;
    for (const TObjectDescription &child : description.children) {
        std::unique_ptr<TControl> made;
        if (child.className == "TEdit") {
            made = std::make_unique<TEdit>(*this);
        } else if (child.className == "TButton") {
            made = std::make_unique<TButton>(*this);
        } else {
            throw EDescriptionError(child.line, "unknown class '" + child.className + "'");
        }
        if (!child.children.empty()) {
            throw EDescriptionError(
                child.children.front().line, "a " + child.className + " holds no objects");
        }
        TControl &control = Adopt(std::move(made));
        control.SetName(child.name);
        const auto member = members_.find(child.name);
        if (member == members_.end()) {
            throw EDescriptionError(child.line, className_ + " has no member '" + child.name + "'");
        }
        if (!member->second(control)) {
            throw EDescriptionError(child.line,
                "member '" + child.name + "' of " + className_ + " is not a " + child.className);
        }
        for (const TPropertyValue &property : child.properties) {
            if (!control.SetProperty(property)) {
                throw EDescriptionError(
                    property.line, child.className + " has no property '" + property.name + "'");
            }
        }
        control.Loaded();
        controls.push_back(&control);
    }

    std::stable_sort(controls.begin(), controls.end(),
        [](const TControl *a, const TControl *b) { return a->TabOrder() < b->TabOrder(); });
    for (std::size_t i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(controls[i - 1]->Widget(), controls[i]->Widget());
    }
}

bool TForm::SetProperty(const TPropertyValue &property) {
    if (outer_.Set(property)) {
        return true;
    }
    const std::string &name = property.name;
    if (name == "Caption") {
        SetCaption(property.Text());
    } else if (name == "Color") {
        if (property.Identifier() != "clBtnFace") {
            throw EDescriptionError(property.line, "unknown window colour '" + property.text + "'");
        }
        window_->setBackgroundRole(QPalette::Button);
        window_->setAutoFillBackground(true);
    } else if (name == "PixelsPerInch" || name == "TextHeight") {
        // Qt already scales the 96 pixels per inch that the description is laid out at.
        property.Number();
    } else {
        return SetAccessibleProperty(*window_, property) || font_.Set(property);
    }
    return true;
}

namespace {

// An icon stored as XPM source. Its strings are handed to QImage directly: going through
// QImageReader would load every image plugin to ask whether it knows the format.
QImage ResourceIcon(const QString &name) {
    QFile file(":/" + name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray source = file.readAll();
    std::vector<QByteArray> strings;
    for (qsizetype open = source.indexOf('"'); open >= 0; open = source.indexOf('"', open + 1)) {
        const qsizetype close = source.indexOf('"', open + 1);
        if (close < 0) {
            return {};
        }
        strings.push_back(source.mid(open + 1, close - open - 1));
        open = close;
    }
    std::vector<const char *> lines;
    for (const QByteArray &s : strings) {
        lines.push_back(s.constData());
    }
    lines.push_back(nullptr);
    return lines.size() > 1 ? QImage(lines.data()) : QImage();
}

} // namespace

TApplication::TApplication(int argc, char **argv)
    : argc_(argc)
    , argv_(argv) {
    Application = this;
}

TApplication::~TApplication() {
    // The windows go before the toolkit they live in.
    DestroyComponents();
    qt_.reset();
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::Initialize() {
    if (QApplication::instance() == nullptr) {
        qt_ = std::make_unique<QApplication>(argc_, argv_);
    }
    if (const QImage icon = ResourceIcon("MAINICON"); !icon.isNull()) {
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon)));
    }
    title_ = TitleFromExecutable(FromQt(QCoreApplication::applicationFilePath()));
}

void TApplication::SetDesktopFileName(const std::string &name) {
    QGuiApplication::setDesktopFileName(ToQt(name));
}

void TApplication::Run() {
    if (mainForm_ == nullptr) {
        return;
    }
    mainForm_->Show(WindowStateForShowCommand(StartupShowCommand()));
    QApplication::exec();
}

void TApplication::ShowException(const std::exception &error) const {
    QString message = ToQt(error.what());
    if (!message.isEmpty() && message.back() > QChar('.')) {
        message += '.';
    }
    QWidget *parent = QApplication::activeWindow();
    if (parent == nullptr && mainForm_ != nullptr) {
        parent = mainForm_->Widget();
    }
    ShowErrorBox(parent, ToQt(title_), message);
}

std::string TitleFromExecutable(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    name = name.substr(0, name.find('.'));
    std::string title(name);
    for (std::size_t i = 1; i < title.size(); ++i) {
        title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
    }
    return title;
}

} // namespace vcl
