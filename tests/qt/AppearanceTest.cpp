// How the window looks to its users: the names a screen reader hears, the whole window at the
// display's scale, and a dark theme followed. Screenshots go to NUMBERLIST_SCREENSHOTS.

#include "DistinctRoles.h"
#include "MainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <map>

namespace {

void Save(const QImage &image, const QString &name) {
    const QString dir = qEnvironmentVariable("NUMBERLIST_SCREENSHOTS");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        QVERIFY(image.save(dir + "/" + name));
    }
}

int Lightness(QRgb pixel) {
    return QColor(pixel).lightness();
}

// The lightest and darkest pixel inside a rectangle of the image (in device pixels).
std::pair<int, int> LightnessRange(const QImage &image, const QRect &rect) {
    int lightest = 0, darkest = 255;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const int l = Lightness(image.pixel(x, y));
            lightest = std::max(lightest, l);
            darkest = std::min(darkest, l);
        }
    }
    return {lightest, darkest};
}

// The application's palette for as long as it lives, as a theme that changes; the one before
// comes back after it, whatever the test found.
class TTheme {
public:
    explicit TTheme(const QPalette &palette)
        : before_(QApplication::palette()) {
        QApplication::setPalette(palette);
        QApplication::processEvents(); // a theme change reaches the widgets through the loop
    }
    ~TTheme() {
        QApplication::setPalette(before_);
        QApplication::processEvents();
    }
    TTheme(const TTheme &) = delete;
    TTheme &operator=(const TTheme &) = delete;

private:
    const QPalette before_;
};

// The colours a control is painted in, read from the window as it is composed, at four times the
// resolution so that even a small font's strokes cover whole pixels: the commonest inside the
// control's frame is the background, and the commonest of the pixels its text changes is the ink
// (found by painting it once more without the text).
struct TPainted {
    QColor background, ink;
};

template <class Control>
TPainted Painted(Control *control) {
    constexpr int kScale = 4;
    const auto render = [control] {
        QWidget *window = control->window();
        QImage composed(window->size() * kScale, QImage::Format_RGB32);
        composed.setDevicePixelRatio(kScale);
        window->render(&composed);
        return composed.copy(
            QRect(control->mapTo(window, QPoint(0, 0)) * kScale, control->size() * kScale));
    };
    const QString held = control->text();
    control->setText(held.isEmpty() ? QString("Wg") : held);
    const QImage image = render();
    control->setText(QString());
    const QImage bare = render();
    control->setText(held);
    std::map<QRgb, int> all, inked;
    const int frame = 4 * kScale;
    for (int y = frame; y < image.height() - frame; ++y) {
        for (int x = frame; x < image.width() - frame; ++x) {
            ++all[image.pixel(x, y)];
            if (image.pixel(x, y) != bare.pixel(x, y)) {
                ++inked[image.pixel(x, y)];
            }
        }
    }
    const auto commonest = [](const std::map<QRgb, int> &counts) {
        const auto most = std::max_element(counts.begin(), counts.end(),
            [](const auto &a, const auto &b) { return a.second < b.second; });
        return most != counts.end() ? QColor(most->first) : QColor();
    };
    return {commonest(all), commonest(inked)};
}

} // namespace

class AppearanceTest : public QObject {
    Q_OBJECT

private:
    MainWindow form_;
    QString scale_ = qEnvironmentVariable("QT_SCALE_FACTOR", "1");

    QRect DeviceRect(const QWidget *child, qreal ratio) const {
        const QRect r = child->geometry();
        return QRect(r.topLeft() * ratio, r.size() * ratio);
    }

private slots:
    void init() { QVERIFY(form_.Open()); }
    void cleanup() { form_.Close(); }

    void accessibleNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("accessible");
        for (const TAccessibleName &named : kAccessibleNames) {
            QTest::newRow(std::string(named.object).c_str())
                << Fact(named.object) << Fact(named.name);
        }
    }

    void accessibleNames() {
        QFETCH(QString, name);
        QFETCH(QString, accessible);
        QWidget *widget = nullptr;
        for (const auto &component : form_->Components()) {
            if (component->Name() == name.toStdString()) {
                widget = vcl::qt::Widget(*static_cast<vcl::TControl *>(component.get()));
            }
        }
        QVERIFY(widget != nullptr);
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(face != nullptr);
        QCOMPARE(face->text(QAccessible::Name), accessible);
    }

    void windowDescription() {
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(vcl::qt::Widget(*form_));
        QVERIFY(face != nullptr);
        QCOMPARE(face->text(QAccessible::Description), Fact(kWindowDescription));
        QCOMPARE(face->text(QAccessible::Name), Fact(kCaption));
        // A screen reader announces a window only for this role; a plain widget is a filler.
        QCOMPARE(face->role(), QAccessible::Window);
    }

    void wholeWindowAtTheDisplayScale() {
        const qreal ratio = scale_.toDouble();
        QCOMPARE(vcl::qt::Widget(*form_)->devicePixelRatioF(), ratio);
        QTest::mouseClick(vcl::qt::Button(*form_->Button1), Qt::LeftButton);
        const QImage image = vcl::qt::Widget(*form_)->grab().toImage();
        // Frame and caption included, the window keeps its designed size at any scale.
        QCOMPARE(vcl::qt::Widget(*form_)->frameGeometry().size(), WindowBounds().size());
        QCOMPARE(image.size(), vcl::qt::Widget(*form_)->size() * ratio);
        for (QWidget *child : vcl::qt::Widget(*form_)->findChildren<QWidget *>()) {
            QVERIFY(vcl::qt::Widget(*form_)->rect().contains(child->geometry()));
            // Something is drawn in every control: a frame, a text or a caption.
            const auto [lightest, darkest] = LightnessRange(image, DeviceRect(child, ratio));
            QVERIFY2(lightest - darkest > 60, qPrintable(child->accessibleName()));
        }
        Save(image, "window-scale-" + scale_ + ".png");
    }

    void darkThemeIsFollowed() {
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::ButtonText, QColor(0xee, 0xee, 0xee));
        const QPalette before = QApplication::palette();
        QApplication::setPalette(dark);
        QApplication::processEvents(); // a theme change reaches the widgets through the loop
        QTest::mouseClick(vcl::qt::Button(*form_->Button1), Qt::LeftButton);
        const QImage image = vcl::qt::Widget(*form_)->grab().toImage();
        QApplication::setPalette(before);

        const qreal ratio = image.devicePixelRatio();
        QCOMPARE(QColor(image.pixel(QPoint(8, 200) * ratio)), dark.color(QPalette::Button));
        const auto [lightest, darkest]
            = LightnessRange(image, DeviceRect(vcl::qt::Edit(*form_->A), ratio));
        QVERIFY(darkest < 60); // the field's background
        QVERIFY(lightest > 200); // its text
        Save(image, "window-dark-scale-" + scale_ + ".png");
    }

    // In a theme whose every role has a colour of its own (the window's text not the fields',
    // the window not the fields' base, the buttons' text not the fields'), each control is drawn
    // in the roles a native control of its kind takes: a field's text in Text on Base, the
    // button's in ButtonText on Button, and the form, described in clBtnFace, in Button. The
    // colours are those of DistinctRoles.h.
    void eachControlIsDrawnInTheRolesOfItsKind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("ink"); // none: the form draws no text
        QTest::addColumn<QColor>("background");
        const QColor text(0x00, 0x00, 0x80), base(0xff, 0xff, 0xe0);
        for (const char *field : {"A", "B", "C", "nfield"}) {
            QTest::newRow(field) << field << text << base;
        }
        const QColor buttonText(0xff, 0xff, 0x00), button(0x30, 0x60, 0x30);
        QTest::newRow("Button1") << "Button1" << buttonText << button;
        QTest::newRow(std::string(kFormName).c_str()) << Fact(kFormName) << QColor() << button;
    }

    void eachControlIsDrawnInTheRolesOfItsKind() {
        QFETCH(QString, name);
        QFETCH(QColor, ink);
        QFETCH(QColor, background);
        const TTheme theme(DistinctRoles());
        QWidget *form = vcl::qt::Widget(*form_);
        if (name == Fact(kFormName)) {
            const QImage image = form->grab().toImage();
            QCOMPARE(QColor(image.pixel(QPoint(8, 200) * image.devicePixelRatio())), background);
            Save(image, "window-distinct-roles-scale-" + scale_ + ".png");
            return;
        }
        QWidget *control = nullptr;
        for (const auto &component : form_->Components()) {
            if (component->Name() == name.toStdString()) {
                control = vcl::qt::Widget(*static_cast<vcl::TControl *>(component.get()));
            }
        }
        QVERIFY(control != nullptr);
        if (auto *field = qobject_cast<QLineEdit *>(control)) {
            const TPainted painted = Painted(field);
            QCOMPARE(painted.ink, ink);
            QCOMPARE(painted.background, background);
        } else {
            auto *button = qobject_cast<QPushButton *>(control);
            QVERIFY(button != nullptr);
            QCOMPARE(Painted(button).ink, ink);
            // The style shades a button's face from it.
            QCOMPARE(button->palette().color(button->backgroundRole()), background);
        }
    }
};

NUMBERLIST_TEST_MAIN(AppearanceTest)

#include "AppearanceTest.moc"
