// How the window looks to its users: the names a screen reader hears, the whole window at the
// display's scale, and a dark theme followed. Screenshots go to NUMBERLIST_SCREENSHOTS.

#include "MainWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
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
        const auto text = [](std::string_view text) {
            return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        };
        for (const TAccessibleName &named : kAccessibleNames) {
            QTest::newRow(std::string(named.object).c_str())
                << text(named.object) << text(named.name);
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
        QCOMPARE(face->text(QAccessible::Description),
            QString::fromUtf8(kWindowDescription.data(), qsizetype(kWindowDescription.size())));
        QCOMPARE(face->text(QAccessible::Name), "Form1");
        // A screen reader announces a window only for this role; a plain widget is a filler.
        QCOMPARE(face->role(), QAccessible::Window);
    }

    void wholeWindowAtTheDisplayScale() {
        const qreal ratio = scale_.toDouble();
        QCOMPARE(vcl::qt::Widget(*form_)->devicePixelRatioF(), ratio);
        QTest::mouseClick(vcl::qt::Button(*form_->Button1), Qt::LeftButton);
        const QImage image = vcl::qt::Widget(*form_)->grab().toImage();
        // Frame and caption included, the window keeps its designed size at any scale.
        QCOMPARE(vcl::qt::Widget(*form_)->frameGeometry().size(), DescribedBounds("Form1").size());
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
};

NUMBERLIST_TEST_MAIN(AppearanceTest)

#include "AppearanceTest.moc"
