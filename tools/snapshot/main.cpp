// snapshot: renders what the app draws into PNG files so that it can be
// looked at without a screen.
//
//   QT_QPA_PLATFORM=offscreen snapshot <output folder> [subject]
//
// Subjects: symbols (the default), buttons, iconbuttons, messagebox, titlebar,
// imagecontrol, textcontrol, wrappers, loadingbox, titlemenu, menubuttons, view,
// viewcontainer, pagetiles, app (the whole app against the stand-in service), all.
// The components are drawn at the viewer scale factors 1 and 2, with the
// settings' default colours and the built-in German strings.

#include "AppSnapshot.h"
#include "Assets/AppSymbol.h"
#include "Assets/Symbol.h"
#include "BL/AppStringTableManager.h"
#include "BL/SettingManager.h"
#include "BL/CacheManager.h"
#include "BL/Interface/ICache.h"
#include "Core/Components/Button.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Time/FrameClock.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Component/TitleBar.h"
#include "Viewer/Controls/ImageControl.h"
#include "Viewer/Controls/TextControl.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/ButtonInvertSkin.h"
#include "Viewer/Skins/ButtonSkin.h"
#include "Core/Xml/XmlElement.h"
#include "Viewer/Component/StatusIndicator.h"
#include "Viewer/Controls/ControlWrapper.h"
#include "Viewer/Controls/JunctionWrapper.h"
#include "BL/Controller.h"
#include "BL/Event/CacheErrorEvent.h"
#include "BL/Event/CacheStatusEvent.h"
#include "BL/Interface/ILanguage.h"
#include "ServiceAccess/Transfer/DeviceCredentials.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/Component/TitleMenu.h"
#include "Core/Components/FadeEffect.h"
#include "Viewer/Component/MenuButton.h"
#include "Viewer/Skins/MenuButtonMetroSkin.h"
#include "Viewer/Interface/ITitleMenuViewer.h"
#include "Viewer/Controls/PageControl.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"
#include "BL/InMemoryCache.h"
#include "Core/Time/Clock.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Controls/CallbackPageControl.h"
#include "Viewer/Controls/LinkControl.h"
#include "Viewer/Controls/PageControl.h"
#include "Viewer/Controls/WebLink.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QTextStream>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>
#include <limits>
#include <memory>
#include <functional>

using Vantel::Pagora::AppSymbol;
using Vantel::Pagora::Assets::Symbol;
namespace Components = Vantel::Core::Components;
using Vantel::Pagora::Viewer::Component::IconButton;
using Vantel::Pagora::Viewer::Component::MessageBox;

namespace {

// The frame clock of the tool: stepped by hand, so that creation, state
// changes and transitions have run before a picture is taken.
Vantel::Core::Time::ManualFrameClock& frames()
{
    static Vantel::Core::Time::ManualFrameClock clock;
    return clock;
}

void settle()
{
    for (int i = 0; i < 30; ++i) {
        frames().step();
        QCoreApplication::processEvents();
    }
}

// The application object of the pictures: a window in the settings' view
// colour, offering a viewer scale factor.
class SnapshotApplication : public Components::VantelApplication, public Vantel::Core::Interfaces::IViewerScale
{
public:
    explicit SnapshotApplication(double factor) : _Factor(factor)
    {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor::fromRgb(QRgb(Vantel::Pagora::BL::SettingManager::instance().viewBGColor())));
        setPalette(p);
    }
    double viewerScaleFactor() const override { return _Factor; }
    double scaleFactor() const override { return _Factor; }
    QString clientType() const override { return QStringLiteral("Snapshot"); }

private:
    double _Factor;
};

// A button that shows the state it is told.
template <class Base>
class StateButton final : public Base
{
public:
    QString state;
    QString getCurrentSkinState() const override { return state; }
};

bool save(const QDir& out, const QString& name, const QImage& image)
{
    const QString file = out.filePath(name);
    if (!image.save(file)) {
        QTextStream(stderr) << "snapshot: cannot write " << file << '\n';
        return false;
    }
    QTextStream(stdout) << file << '\n';
    return true;
}

// Screenshots the window once shown and settled.
bool shoot(const QDir& out, const QString& name, QWidget& window)
{
    window.show();
    settle();
    return save(out, name, window.grab().toImage());
}

// A settings answer of the content service with these key-value pairs.
Vantel::Core::Xml::XmlElement settingsDocument(const QList<std::pair<QString, QString>>& pairs)
{
    auto root = Vantel::Core::Xml::XmlElement::create(QStringLiteral("SettingsResponse"));
    for (const auto& [key, value] : pairs) {
        auto child = root.appendElement(QStringLiteral("Setting"));
        child.setAttribute(QStringLiteral("key"), key);
        child.setAttribute(QStringLiteral("value"), value);
    }
    return root;
}

const QStringList kStates = {QStringLiteral("up"), QStringLiteral("over"), QStringLiteral("down"),
                             QStringLiteral("disabled")};

QLabel* caption(QWidget* parent, const QString& text, const QRect& where, double s)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPixelSize(int(12 * s));
    label->setFont(font);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0xDD, 0xDD, 0xDD));
    label->setPalette(p);
    label->setGeometry(where);
    return label;
}

// Plain, inverted and the framework's own button skin in the four states,
// with a short, a German and a too long label.
bool renderButtons(const QDir& out)
{
    for (const double s : {1.0, 2.0}) {
        SnapshotApplication app(s);
        const int cellW = int(200 * s), cellH = int(80 * s), left = int(120 * s);
        const QStringList labels = {QStringLiteral("OK"), QStringLiteral("Wiederholen"),
                                    QStringLiteral("Ein sehr langer Beschriftungstext")};
        const int rows = 3 * int(labels.size());
        app.resize(left + cellW * 4, int(30 * s) + cellH * rows);
        for (int c = 0; c < kStates.size(); ++c)
            caption(&app, kStates[c], QRect(left + c * cellW, 0, cellW, int(30 * s)), s);
        int row = 0;
        for (int skin = 0; skin < 3; ++skin) {
            for (const QString& text : labels) {
                const int y = int(30 * s) + row * cellH;
                caption(&app, skin == 0 ? QStringLiteral("ButtonSkin") : skin == 1 ? QStringLiteral("Invert")
                                                                                  : QStringLiteral("Plain"),
                        QRect(int(8 * s), y, left, cellH), s);
                for (int c = 0; c < kStates.size(); ++c) {
                    auto* button = new StateButton<Components::Button>;
                    button->setParent(&app);
                    button->state = kStates[c];
                    button->setLabel(text);
                    if (skin == 0)
                        button->setStyle(QStringLiteral("skinClass"), QVariant::fromValue(Components::SkinFactory(
                                                                          [] { return new Vantel::Pagora::Viewer::Skins::ButtonSkin; })));
                    else if (skin == 1)
                        button->setStyle(QStringLiteral("skinClass"), QVariant::fromValue(Components::SkinFactory(
                                                                          [] { return new Vantel::Pagora::Viewer::Skins::ButtonInvertSkin; })));
                    button->setStyle(QStringLiteral("fontSize"), 24 * s);
                    button->setGeometry(left + c * cellW + int(10 * s), y + int(10 * s), int(180 * s), int(60 * s));
                }
                ++row;
            }
        }
        if (!shoot(out, QStringLiteral("buttons@%1x.png").arg(int(s)), app))
            return false;
    }
    return true;
}

// Icon buttons: untinted, tinted, with background and border, with filters,
// in the four states.
bool renderIconButtons(const QDir& out)
{
    const auto& settings = Vantel::Pagora::BL::SettingManager::instance();
    struct Variant
    {
        QString name;
        std::function<void(IconButton*)> set;
    };
    const QList<Variant> variants = {
        {QStringLiteral("plain"), [](IconButton* b) { b->setIconSource(Symbol::homeButton); }},
        {QStringLiteral("tinted"), [&](IconButton* b) {
             b->setIconSource(Symbol::menu);
             b->setIconColor(settings.iconColor());
         }},
        {QStringLiteral("bg+border"), [&](IconButton* b) {
             b->setIconSource(Symbol::close);
             b->setBGColor(settings.titleButtonBGColor());
             b->setBGAlpha(0.8);
             b->setBorderColor(settings.titleBGColor());
             b->setPadding(12);
         }},
        {QStringLiteral("outline"), [](IconButton* b) {
             b->setIconSource(Symbol::play);
             b->setFilter(IconButton::getOutlineFilter());
             b->setFilterDown(IconButton::getWhiteGlowFilter());
             b->setIconColor(0x2F6DB5);
         }},
        {QStringLiteral("glow+pad"), [](IconButton* b) {
             b->setIconSource(Symbol::mapZoomIn);
             b->setPadding(8);
             b->setPaddingLeft(24);
             b->setIconScale(0.75);
             b->setFilterDown(IconButton::getWhiteGlowFilter());
         }},
    };
    for (const double s : {1.0, 2.0}) {
        SnapshotApplication app(s);
        const int cell = int(90 * s), left = int(100 * s), top = int(30 * s);
        app.resize(left + cell * 4, top + cell * int(variants.size()));
        for (int c = 0; c < kStates.size(); ++c)
            caption(&app, kStates[c], QRect(left + c * cell, 0, cell, top), s);
        for (int r = 0; r < variants.size(); ++r) {
            caption(&app, variants[r].name, QRect(int(8 * s), top + r * cell, left, cell), s);
            for (int c = 0; c < kStates.size(); ++c) {
                auto* button = new StateButton<IconButton>;
                button->setParent(&app);
                button->state = kStates[c];
                variants[r].set(button);
                button->setGeometry(left + c * cell + int(10 * s), top + r * cell + int(10 * s), int(70 * s),
                                    int(70 * s));
            }
        }
        if (!shoot(out, QStringLiteral("iconbuttons@%1x.png").arg(int(s)), app))
            return false;
    }
    return true;
}

// Message boxes over an application of portrait and landscape size.
bool renderMessageBoxes(const QDir& out)
{
    struct Case
    {
        QString name;
        QString message;
        std::optional<QString> header;
        std::function<void(MessageBox*)> add;
    };
    const QString longText = QStringLiteral(
        "Die Inhalte konnten nicht vollständig geladen werden. Bitte prüfen Sie Ihre Verbindung zum Internet "
        "und versuchen Sie es erneut. Solange keine Verbindung besteht, zeigt die App die zuletzt geladenen "
        "Inhalte an. Adresse: https://pagora.example/service/ProcessXmlRequest?language=DE&content=12345678");
    QString veryLong;
    for (int i = 0; i < 8; ++i)
        veryLong += longText + QLatin1Char(' ');
    const QList<Case> cases = {
        {QStringLiteral("1button"), QStringLiteral("Die Anmeldung ist abgelaufen."), std::nullopt,
         [](MessageBox* b) { b->addOk(); }},
        {QStringLiteral("2buttons"), QStringLiteral("Die Anfrage ist fehlgeschlagen. Erneut versuchen?"),
         std::nullopt, [](MessageBox* b) { b->addRetry(); b->addClose(); }},
        {QStringLiteral("2buttons-header"), QStringLiteral("Neue Fahrstunde am Montag um 8 Uhr"),
         QStringLiteral("Push-Nachricht"), [](MessageBox* b) { b->addMore(); b->addClose(); }},
        {QStringLiteral("3buttons"), QStringLiteral("Inhalte über das Mobilfunknetz aktualisieren?"),
         QStringLiteral("Aktualisierung"), [](MessageBox* b) { b->addYes(); b->addNo(); b->addMore(); }},
        {QStringLiteral("longtext"), longText, QStringLiteral("Ein Fehler ist aufgetreten, der einen langen Titel hat"),
         [](MessageBox* b) { b->addOk(); }},
        {QStringLiteral("verylongtext"), veryLong, std::nullopt, [](MessageBox* b) { b->addRetry(); b->addExit(); }},
    };
    const QList<std::pair<QString, QSize>> sizes = {{QStringLiteral("portrait"), QSize(360, 640)},
                                                     {QStringLiteral("landscape"), QSize(800, 480)}};
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, units] : sizes) {
            for (const Case& c : cases) {
                SnapshotApplication app(s);
                // Something beneath, to see the backdrop over it.
                auto* beneath = new Components::Button(QStringLiteral("Darunter"), &app);
                beneath->setStyle(QStringLiteral("fontSize"), 20 * s);
                beneath->setGeometry(int(10 * s), int(10 * s), int(160 * s), int(50 * s));
                app.resize(units * s);
                app.show();
                auto* box = new MessageBox;
                box->show(c.message, c.header);
                c.add(box);
                settle();
                if (!save(out, QStringLiteral("messagebox-%1-%2@%3x.png").arg(c.name, orientation).arg(int(s)),
                          app.grab().toImage()))
                    return false;
                box->hide();
                delete box;
            }
        }
    }
    return true;
}

// Every picture of the catalogue on a dark and on a light tile, named, at
// 1x and 2x.
bool renderSymbols(const QDir& out)
{
    const QStringList pictures = Symbol::all();
    for (const qreal scale : {1.0, 2.0}) {
        const int cell = int(96 * scale);
        const int columns = 8;
        const int rows = int((pictures.size() + columns - 1) / columns);
        QImage sheet(columns * cell * 2, rows * cell + int(140 * scale), QImage::Format_ARGB32);
        sheet.fill(QColor(0xF2, 0xF2, 0xF2));
        QPainter painter(&sheet);
        QFont font = painter.font();
        font.setPixelSize(int(10 * scale));
        painter.setFont(font);
        for (int i = 0; i < pictures.size(); ++i) {
            const int x = (i % columns) * cell * 2;
            const int y = (i / columns) * cell;
            painter.fillRect(x, y, cell, cell - int(16 * scale), QColor(0x1E, 0x1E, 0x1E));
            painter.fillRect(x + cell, y, cell, cell - int(16 * scale), QColor(0xCC, 0xCC, 0xCC));
            const QSize size(int(48 * scale), int(48 * scale));
            const QPixmap white = Symbol::pixmap(pictures[i], size);
            const QPixmap tinted = Symbol::pixmap(pictures[i], size, QColor(0x2F, 0x6D, 0xB5));
            painter.drawPixmap(x + (cell - size.width()) / 2, y + int(16 * scale), white);
            painter.drawPixmap(x + cell + (cell - size.width()) / 2, y + int(16 * scale), tinted);
            painter.setPen(Qt::black);
            painter.drawText(QRect(x, y + cell - int(16 * scale), cell * 2, int(16 * scale)), Qt::AlignCenter,
                             QFileInfo(pictures[i]).baseName());
        }
        const QPixmap header = Symbol::pixmap(AppSymbol::header, QSize(int(640 * scale / 1.5), int(120 * scale / 1.5)));
        painter.drawPixmap(int(8 * scale), rows * cell + int(30 * scale), header);
        painter.end();
        const QString file = out.filePath(QStringLiteral("symbols@%1x.png").arg(int(scale)));
        if (!sheet.save(file))
            return false;
        QTextStream(stdout) << file << '\n';
    }
    return true;
}

// --- title bar and image control ------------------------------------------

// A cache that answers every picture request at once with a picture drawn
// here: a round badge in the colour that the image id picks.
class BadgeCache : public Vantel::Pagora::BL::Interface::ICache
{
public:
    void initialize(const QString&) override {}
    void saveXML(const QString&, const Vantel::Core::Xml::XmlElement&) override {}
    Vantel::Core::Xml::XmlElement loadXML(const QString&) const override { return {}; }
    bool supportsMediaItemCaching() const override { return true; }
    bool isMediaItemCached(double, double, double) const override { return false; }
    std::unique_ptr<Vantel::Pagora::BL::Interface::IOutputStream> getMediaItemOutputStream(double, double) override
    {
        return nullptr;
    }
    std::optional<QString> getMediaItemURL(double, double) const override { return std::nullopt; }
    bool isFileCached(const QString&, double) const override { return false; }
    std::unique_ptr<Vantel::Pagora::BL::Interface::IOutputStream> getFileOutputStream(const QString&) override
    {
        return nullptr;
    }
    std::optional<QString> getFileURL(const QString&) const override { return std::nullopt; }
    QString getRootURL() const override { return {}; }
    void getImageURL(const std::optional<Vantel::Pagora::Util::Data::ServiceImageData>& data, ImageCallback callback,
                     QObject*) override
    {
        if (!callback)
            return;
        if (!data) {
            callback(ImageResult());
            return;
        }
        // Pictures with an id above 9000 come as the address of a file.
        if (data->imageId() > 9000 && !fileAddress.isEmpty()) {
            callback(ImageResult(fileAddress));
            return;
        }
        const int w = data->width() > 0 ? int(data->width()) : 320;
        const int h = data->height() > 0 ? int(data->height()) : 100000;
        callback(ImageResult(drawPicture(int(data->imageId()), w, h)));
    }

    // A landscape picture (3:2) for the ids of pictures, a square badge for icons.
    static QImage drawPicture(int id, int w, int h)
    {
        const bool badge = id < 100;
        QSize size = badge ? QSize(std::min(w, h), std::min(w, h)) : QSize(w, int(w * 2.0 / 3.0));
        if (!badge && size.height() > h)
            size = QSize(int(h * 1.5), h);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = QColor::fromHsv((id * 47) % 360, 160, 220);
        if (badge) {
            painter.setBrush(Qt::white);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRectF(image.rect()).adjusted(1, 1, -1, -1));
            painter.setBrush(colour);
            painter.drawEllipse(QRectF(image.rect()).adjusted(size.width() * 0.12, size.height() * 0.12,
                                                              -size.width() * 0.12, -size.height() * 0.12));
            QFont font = painter.font();
            font.setPixelSize(std::max(6, size.height() / 2));
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(Qt::white);
            painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("P"));
        } else {
            QLinearGradient sky(0, 0, 0, size.height());
            sky.setColorAt(0, colour.lighter(130));
            sky.setColorAt(1, colour.darker(130));
            painter.fillRect(image.rect(), sky);
            painter.setBrush(QColor(0x33, 0x33, 0x33));
            painter.setPen(Qt::NoPen);
            QPolygonF road;
            road << QPointF(size.width() * 0.42, size.height() * 0.45) << QPointF(size.width() * 0.58, size.height() * 0.45)
                 << QPointF(size.width() * 0.9, size.height()) << QPointF(size.width() * 0.1, size.height());
            painter.drawPolygon(road);
            painter.setBrush(QColor(0xFF, 0xD5, 0x4F));
            painter.drawEllipse(QPointF(size.width() * 0.8, size.height() * 0.2), size.height() * 0.1,
                                size.height() * 0.1);
            painter.setPen(QPen(Qt::white, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(image.rect()).adjusted(1, 1, -1, -1));
        }
        return image;
    }

    QString fileAddress;
};

std::shared_ptr<BadgeCache> installBadgeCache()
{
    auto cache = std::make_shared<BadgeCache>();
    Vantel::Pagora::BL::CacheManager::instance()->initialize(cache, 103);
    return cache;
}

Vantel::Core::Xml::XmlElement languageList(const QStringList& keys)
{
    auto root = Vantel::Core::Xml::XmlElement::create(QStringLiteral("LanguageListResponse"));
    int id = 1;
    for (const QString& key : keys) {
        auto language = root.appendElement(QStringLiteral("Language"));
        language.setAttribute(QStringLiteral("LanguageId"), QString::number(id++));
        language.setAttribute(QStringLiteral("Key"), key);
        language.setAttribute(QStringLiteral("Label"), key);
    }
    return root;
}

void useAlternativeHeader(bool on)
{
    auto settings = Vantel::Core::Xml::XmlElement::create(QStringLiteral("SettingsResponse"));
    auto setting = settings.appendElement(QStringLiteral("Setting"));
    setting.setAttribute(QStringLiteral("key"), QStringLiteral("useAlternativeHeader"));
    setting.setAttribute(QStringLiteral("value"), on ? QStringLiteral("true") : QStringLiteral("false"));
    Vantel::Pagora::BL::SettingManager::instance().loadFromXML(settings);
}

// Title bars in every combination of their switches: the standard header
// with back, advanced back, menu and icon (on and off), titles short, long
// and none; the alternative header with back and advanced back, with two,
// three and one language, flags and a key without a flag.
bool renderTitleBars(const QDir& out)
{
    using Vantel::Pagora::Viewer::Component::TitleBar;
    using Vantel::Pagora::Util::Data::ServiceImageData;
    const auto cache = installBadgeCache();
    auto* strings = Vantel::Pagora::BL::AppStringTableManager::Instance();
    const QString longTitle = QStringLiteral("Theorieunterricht für die Führerscheinklasse B mit allen Grundstoff- "
                                             "und Zusatzstoff-Lektionen im Überblick, Sommerhalbjahr");
    struct Row
    {
        QString name;
        std::optional<QString> title;
        bool back, advancedBack, menu, icon, showIconFlag;
    };
    QList<Row> standard;
    for (int bits = 0; bits < 16; ++bits) {
        const bool back = bits & 1, advanced = bits & 2, menu = bits & 4, icon = bits & 8;
        QStringList parts;
        parts << (back ? QStringLiteral("back") : QStringLiteral("-")) << (advanced ? QStringLiteral("adv") : QStringLiteral("-"))
              << (menu ? QStringLiteral("menu") : QStringLiteral("-")) << (icon ? QStringLiteral("icon") : QStringLiteral("-"));
        standard.append({parts.join(QLatin1Char(' ')), QStringLiteral("Fahrschule Mustermann"), back, advanced, menu,
                         icon, true});
    }
    standard.append({QStringLiteral("icon, flag off"), QStringLiteral("Fahrschule Mustermann"), true, false, false,
                     true, false});
    standard.append({QStringLiteral("long title"), longTitle, false, false, false, false, true});
    standard.append({QStringLiteral("long + back icon"), longTitle, true, false, false, true, true});
    standard.append({QStringLiteral("long + adv menu"), longTitle, false, true, true, false, true});
    standard.append({QStringLiteral("markup stays text"), QStringLiteral("<b>Preise</b> & <i>Kurse</i>"), true, false,
                     true, false, true});
    standard.append({QStringLiteral("no title"), std::nullopt, true, false, true, false, true});

    struct AltRow
    {
        QString name;
        std::optional<QString> title;
        bool back, advancedBack;
        QStringList languages;
        int current;
    };
    const QList<AltRow> alternative = {
        {QStringLiteral("- - DE EN"), QStringLiteral("Fahrschule Mustermann"), false, false, {QStringLiteral("DE"), QStringLiteral("EN")}, 1},
        {QStringLiteral("back - EN DE"), QStringLiteral("Fahrschule Mustermann"), true, false, {QStringLiteral("DE"), QStringLiteral("EN")}, 2},
        {QStringLiteral("- adv DE EN FR"), QStringLiteral("Fahrschule Mustermann"), false, true, {QStringLiteral("DE"), QStringLiteral("EN"), QStringLiteral("FR")}, 2},
        {QStringLiteral("back adv DE TR"), QStringLiteral("Fahrschule Mustermann"), true, true, {QStringLiteral("DE"), QStringLiteral("TR")}, 1},
        {QStringLiteral("back, key XX"), QStringLiteral("Fahrschule Mustermann"), true, false, {QStringLiteral("DE"), QStringLiteral("XX")}, 1},
        {QStringLiteral("one language"), QStringLiteral("Fahrschule Mustermann"), true, false, {QStringLiteral("DE")}, 1},
        {QStringLiteral("long title"), longTitle, true, false, {QStringLiteral("DE"), QStringLiteral("EN")}, 1},
        {QStringLiteral("long, no buttons"), longTitle, false, false, {QStringLiteral("DE")}, 1},
    };

    const QList<std::pair<QString, double>> widths = {{QStringLiteral("portrait"), 360}, {QStringLiteral("landscape"), 640}};
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, unitsWide] : widths) {
            for (const bool alt : {false, true}) {
                useAlternativeHeader(alt);
                SnapshotApplication app(s);
                const int captionH = int(18 * s), gap = int(6 * s);
                const int barH = int(std::lround(TitleBar::HEIGHT() * s));
                const int rows = alt ? int(alternative.size()) : int(standard.size());
                app.resize(int(unitsWide * s), rows * (captionH + barH + gap) + gap);
                QList<TitleBar*> bars;
                for (int r = 0; r < rows; ++r) {
                    const int y = gap + r * (captionH + barH + gap);
                    auto* bar = new TitleBar(&app);
                    bar->setGeometry(0, y + captionH, app.width(), barH);
                    if (alt) {
                        const AltRow& row = alternative[r];
                        caption(&app, row.name, QRect(int(8 * s), y, app.width(), captionH), s);
                        bar->setTitle(row.title);
                        bar->setShowBack(row.back);
                        bar->setShowAdvancedBack(row.advancedBack);
                    } else {
                        const Row& row = standard[r];
                        caption(&app, row.name, QRect(int(8 * s), y, app.width(), captionH), s);
                        bar->setTitle(row.title);
                        bar->setShowBack(row.back);
                        bar->setShowAdvancedBack(row.advancedBack);
                        bar->setShowMenu(row.menu);
                        bar->setShowIcon(row.showIconFlag);
                        if (row.icon)
                            bar->setIcon(ServiceImageData(7 + r));
                    }
                    bars.append(bar);
                }
                app.show();
                settle();
                QImage sheet = app.grab().toImage();
                if (alt) {
                    // Each bar follows the language list in force: draw the rows one by one.
                    QPainter painter(&sheet);
                    for (int r = 0; r < rows; ++r) {
                        strings->LoadLanguageListFromXML(languageList(alternative[r].languages));
                        strings->setCurrentLanguageId(alternative[r].current);
                        settle();
                        painter.drawImage(bars[r]->pos(), bars[r]->grab().toImage());
                    }
                }
                if (!save(out, QStringLiteral("titlebar-%1-%2@%3x.png")
                                   .arg(alt ? QStringLiteral("alternative") : QStringLiteral("standard"), orientation)
                                   .arg(int(s)),
                          sheet))
                    return false;
            }
        }
    }
    useAlternativeHeader(false);
    return true;
}

// Image controls: the three scale modes, the alignments, a picture without
// a fixed height (its height follows its width), one loaded from a file
// address, and one without picture data.
bool renderImageControls(const QDir& out)
{
    using Vantel::Pagora::Viewer::Controls::ImageControl;
    using Vantel::Pagora::Util::Data::ServiceImageData;
    const auto cache = installBadgeCache();
    QTemporaryDir folder;
    if (folder.isValid()) {
        const QString file = folder.filePath(QStringLiteral("picture.png"));
        if (BadgeCache::drawPicture(333, 300, 200).save(file))
            cache->fileAddress = QUrl::fromLocalFile(file).toString();
    }
    struct Cell
    {
        QString name;
        double id;
        std::optional<QString> scaleMode;
        QString horizontal, vertical;
        double w, h; // units; NaN: no fixed size
    };
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const QList<Cell> cells = {
        {QStringLiteral("letterbox"), 101, QStringLiteral("letterbox"), QStringLiteral("center"), QStringLiteral("middle"), 100, 100},
        {QStringLiteral("zoom"), 101, QStringLiteral("zoom"), QStringLiteral("center"), QStringLiteral("middle"), 100, 100},
        {QStringLiteral("stretch"), 101, QStringLiteral("stretch"), QStringLiteral("center"), QStringLiteral("middle"), 100, 100},
        {QStringLiteral("left top"), 202, std::nullopt, QStringLiteral("left"), QStringLiteral("top"), 100, 100},
        {QStringLiteral("right bottom"), 202, std::nullopt, QStringLiteral("right"), QStringLiteral("bottom"), 100, 100},
        {QStringLiteral("file address"), 9333, std::nullopt, QStringLiteral("center"), QStringLiteral("middle"), 100, 100},
        {QStringLiteral("badge 44"), 5, std::nullopt, QStringLiteral("center"), QStringLiteral("middle"), 44, 44},
        {QStringLiteral("no data"), NaN, std::nullopt, QStringLiteral("center"), QStringLiteral("middle"), 100, 100},
    };
    const QList<std::pair<QString, double>> widths = {{QStringLiteral("portrait"), 360}, {QStringLiteral("landscape"), 640}};
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, unitsWide] : widths) {
            SnapshotApplication app(s);
            const int pad = int(10 * s), captionH = int(18 * s), cell = int(110 * s);
            const int columns = std::max(1, int((unitsWide * s - pad) / (cell + pad)));
            const int gridRows = int((cells.size() + columns - 1) / columns);
            // A picture across the page whose height follows its width.
            const int fullW = int(unitsWide * s) - 2 * pad;
            const int top = pad + captionH;
            auto* full = new ImageControl(&app);
            full->setExplicitWidth(unitsWide - 20);
            full->setImageData(ServiceImageData(404));
            caption(&app, QStringLiteral("fixed width, height follows"), QRect(pad, pad, fullW, captionH), s);
            full->move(pad, top);
            // The skin (and with it the first load) before the page is shown,
            // to measure the picture's height.
            full->skin();
            settle();
            full->resize(full->width(), full->heightForWidth(full->width()));
            const int gridTop = top + full->height() + pad;
            app.resize(int(unitsWide * s), gridTop + gridRows * (cell + captionH + pad) + pad);
            for (int i = 0; i < cells.size(); ++i) {
                const Cell& c = cells[i];
                const int x = pad + (i % columns) * (cell + pad);
                const int y = gridTop + (i / columns) * (cell + captionH + pad);
                caption(&app, c.name, QRect(x, y, cell + pad, captionH), s);
                auto* frame = new QWidget(&app);
                frame->setGeometry(x, y + captionH, cell, cell);
                frame->setStyleSheet(QStringLiteral("background: #DDDDDD"));
                auto* control = new ImageControl(&app);
                control->setExplicitWidth(c.w);
                control->setExplicitHeight(c.h);
                control->setHorizontalAlign(c.horizontal);
                control->setVerticalAlign(c.vertical);
                control->move(x + (cell - control->width()) / 2, y + captionH + (cell - control->height()) / 2);
                if (!std::isnan(c.id)) {
                    ServiceImageData data(c.id);
                    data.setScaleMode(c.scaleMode);
                    control->setImageData(data);
                }
                control->show();
            }
            if (!shoot(out, QStringLiteral("imagecontrol-%1@%2x.png").arg(orientation).arg(int(s)), app))
                return false;
        }
    }
    return true;
}

// --- wrappers: the boxes of list and tile pages, the junction add button
// and the status lamp ---------------------------------------------------

// A content control that shows one line of text, as a page's text would.
class WrapperSampleControl final : public Vantel::Pagora::Viewer::Controls::Control
{
public:
    WrapperSampleControl(const QString& text, double s)
        : _Label(new QLabel(text, this))
    {
        _Label->setTextFormat(Qt::PlainText);
        _Label->setAlignment(Qt::AlignCenter);
        QFont font = _Label->font();
        font.setPixelSize(int(16 * s));
        _Label->setFont(font);
        QPalette p = _Label->palette();
        p.setColor(QPalette::WindowText,
                   QColor::fromRgb(QRgb(Vantel::Pagora::BL::SettingManager::instance().fontColor())));
        _Label->setPalette(p);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        Control::resizeEvent(event);
        _Label->setGeometry(rect());
        _Label->raise();
    }

private:
    QLabel* _Label;
};

// A box that shows the state it is told.
class StateControlWrapper final : public Vantel::Pagora::Viewer::Controls::ControlWrapper
{
public:
    StateControlWrapper(Vantel::Pagora::Viewer::Controls::Control* control, QString state)
        : ControlWrapper(control), _State(std::move(state))
    {
    }
    // The box's own rule: "over" and "down" only with the pressed look.
    QString getCurrentSkinState() const override
    {
        if (!allowTransition() && (_State == QLatin1String("over") || _State == QLatin1String("down")))
            return QStringLiteral("up");
        return _State;
    }

private:
    QString _State;
};

// Boxes in the four states (all with the pressed look allowed, so that
// "over" and "down" show): the settings' box, a control's own colour and
// opacity, a black control box, the settings white at 77 %; then junction
// wrappers around a boxed and a bare control; then the lamp in its four
// states at two sizes.
bool renderWrappers(const QDir& out)
{
    namespace Controls = Vantel::Pagora::Viewer::Controls;
    using Vantel::Pagora::Viewer::Component::StatusIndicator;
    auto& settings = Vantel::Pagora::BL::SettingManager::instance();
    struct Row
    {
        QString name;
        QList<std::pair<QString, QString>> settings;
        std::function<void(Controls::Control*)> set;
    };
    const QList<Row> rows = {
        {QStringLiteral("settings"), {}, [](Controls::Control* c) { c->setAllowTransition(true); }},
        {QStringLiteral("control #2F6DB5 0.6"), {}, [](Controls::Control* c) {
             c->setAllowTransition(true);
             c->setBackgroundColor(0x2F6DB5);
             c->setBackgroundAlpha(0.6);
         }},
        {QStringLiteral("control black"), {}, [](Controls::Control* c) {
             c->setAllowTransition(true);
             c->setBackgroundColor(0);
         }},
        {QStringLiteral("white 77%"),
         {{QStringLiteral("boxColor"), QStringLiteral("0xFFFFFF")}, {QStringLiteral("boxAlpha"), QStringLiteral("77")}},
         [](Controls::Control* c) { c->setAllowTransition(true); }},
        {QStringLiteral("no transition"), {}, [](Controls::Control*) {}},
    };
    for (const double s : {1.0, 2.0}) {
        SnapshotApplication app(s);
        const int left = int(150 * s), top = int(30 * s), cellW = int(200 * s), cellH = int(80 * s);
        const int junctionTop = top + cellH * int(rows.size());
        const int lampTop = junctionTop + int(30 * s) + cellH;
        app.resize(left + cellW * 4, lampTop + int(90 * s));
        std::vector<std::unique_ptr<Controls::Control>> controls; // the page's part: owns the controls
        for (int c = 0; c < kStates.size(); ++c)
            caption(&app, kStates[c], QRect(left + c * cellW, 0, cellW, top), s);
        for (int r = 0; r < rows.size(); ++r) {
            if (!rows[r].settings.isEmpty())
                settings.loadFromXML(settingsDocument(rows[r].settings));
            caption(&app, rows[r].name, QRect(int(8 * s), top + r * cellH, left, cellH), s);
            for (int c = 0; c < kStates.size(); ++c) {
                auto* control = controls.emplace_back(new WrapperSampleControl(QStringLiteral("Fahrstunden"), s)).get();
                rows[r].set(control);
                auto* box = new StateControlWrapper(control, kStates[c]);
                box->setParent(&app);
                box->setEnabled(kStates[c] != QLatin1String("disabled"));
                box->setGeometry(left + c * cellW + int(6 * s), top + r * cellH + int(6 * s), cellW - int(12 * s),
                                 cellH - int(12 * s));
            }
            if (!rows[r].settings.isEmpty())
                settings.clean();
        }
        caption(&app, QStringLiteral("junction: boxed, bare, boxed 2x1"), QRect(int(8 * s), junctionTop, cellW * 3, int(30 * s)), s);
        for (int c = 0; c < 3; ++c) {
            auto* control = controls.emplace_back(new WrapperSampleControl(QStringLiteral("Theorie"), s)).get();
            control->setAllowWrapperBox(c != 1);
            auto* junction = new Controls::JunctionWrapper(control, &app);
            const int w = c == 2 ? cellW * 2 - int(12 * s) : cellW - int(12 * s);
            junction->setGeometry(left + c * cellW + int(6 * s), junctionTop + int(30 * s) + int(6 * s), w,
                                  cellH - int(12 * s));
        }
        caption(&app, QStringLiteral("lamp: none, undefined, closed, open (1x and 3x its size)"), QRect(int(8 * s), lampTop, cellW * 3, int(30 * s)), s);
        const QList<double> statuses = {StatusIndicator::NaN, StatusIndicator::STATUS_UNDEFINED,
                                        StatusIndicator::STATUS_CLOSED, StatusIndicator::STATUS_OPEN};
        for (int c = 0; c < statuses.size(); ++c) {
            for (int big = 0; big < 2; ++big) {
                auto* lamp = new StatusIndicator(&app);
                lamp->setStatus(statuses[c]);
                const QSize size = big ? lamp->sizeHint() * 3 : lamp->sizeHint();
                lamp->setGeometry(left + c * cellW + int(20 * s) + big * int(40 * s), lampTop + int(35 * s),
                                  size.width(), size.height());
            }
        }
        const bool saved = shoot(out, QStringLiteral("wrappers@%1x.png").arg(int(s)), app);
        // The boxes hand their controls back when the application's children go.
        for (auto* child : app.findChildren<Controls::ControlWrapper*>(QString(), Qt::FindDirectChildrenOnly))
            delete child;
        for (auto* child : app.findChildren<Controls::JunctionWrapper*>(QString(), Qt::FindDirectChildrenOnly))
            delete child;
        if (!saved)
            return false;
    }
    return true;
}

// The loading box over portrait and landscape applications: without header
// and status, with the header only, at each download step (the media step
// with counts and sizes), complete, and failed with its Retry button.
bool renderLoadingBoxes(const QDir& out)
{
    using Vantel::Pagora::BL::Event::CacheErrorEvent;
    using Vantel::Pagora::BL::Event::CacheStatusEvent;
    using Vantel::Pagora::Viewer::Component::LoadingBox;
    struct Case
    {
        QString name;
        bool header;
        QList<CacheStatusEvent> statuses;
        bool error;
    };
    const QList<Case> cases = {
        {QStringLiteral("empty"), false, {}, false},
        {QStringLiteral("header"), true, {}, false},
        {QStringLiteral("footer-only"), false, {CacheStatusEvent(CacheStatusEvent::CacheStatus_Settings)}, false},
        {QStringLiteral("settings"), true, {CacheStatusEvent(CacheStatusEvent::CacheStatus_Settings)}, false},
        {QStringLiteral("languages"), true, {CacheStatusEvent(CacheStatusEvent::CacheStatus_LanguageList)}, false},
        {QStringLiteral("content"), true, {CacheStatusEvent(CacheStatusEvent::CacheStatus_Content)}, false},
        {QStringLiteral("media"), true,
         {CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, 3, 12, 1572864, 10485760)}, false},
        {QStringLiteral("media-large"), true,
         {CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, 1187, 1204, 3.1e9, 3.3e9)}, false},
        {QStringLiteral("complete"), true, {CacheStatusEvent(CacheStatusEvent::CacheStatus_Complete)}, false},
        {QStringLiteral("error"), true,
         {CacheStatusEvent(CacheStatusEvent::CacheStatus_MediaItems, 3, 12, 1572864, 10485760)}, true},
        {QStringLiteral("error-settings"), true, {CacheStatusEvent(CacheStatusEvent::CacheStatus_Settings)}, true},
    };
    const QList<std::pair<QString, QSize>> sizes = {{QStringLiteral("portrait"), QSize(360, 640)},
                                                     {QStringLiteral("landscape"), QSize(800, 480)}};
    auto* manager = Vantel::Pagora::BL::CacheManager::instance();
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, units] : sizes) {
            for (const Case& c : cases) {
                SnapshotApplication app(s);
                app.resize(units * s);
                app.show();
                auto* box = new LoadingBox;
                // The retry button in the look the app gives every plain button.
                if (auto* retry = qobject_cast<Components::Button*>(box->skin()->part(QStringLiteral("btnRetry"))))
                    retry->setStyle(QStringLiteral("skinClass"), QVariant::fromValue(Components::SkinFactory(
                                                                     [] { return new Vantel::Pagora::Viewer::Skins::ButtonSkin; })));
                if (c.header) {
                    box->setHeaderImage(AppSymbol::header);
                    box->setHeaderColor(0x1E1E1E);
                }
                box->show();
                for (const CacheStatusEvent& status : c.statuses)
                    manager->dispatchEvent(status);
                if (c.error)
                    manager->dispatchEvent(CacheErrorEvent(CacheErrorEvent::CacheError_Content,
                                                           CacheErrorEvent::CONTENT_NOT_LOADED));
                settle();
                const bool saved =
                    save(out, QStringLiteral("loadingbox-%1-%2@%3x.png").arg(c.name, orientation).arg(int(s)),
                         app.grab().toImage());
                box->hide();
                delete box;
                if (!saved)
                    return false;
            }
        }
    }
    return true;
}

// The built-in German texts plus the menu texts that a service table brings.
class MenuSnapshotLanguage final : public Vantel::Pagora::BL::Interface::ILanguage
{
public:
    QHash<QString, QString> GetStringTables() const override
    {
        QHash<QString, QString> table = Vantel::Pagora::Viewer::Language::German().GetStringTables();
        table.insert(QStringLiteral("Menu_Login"), QStringLiteral("Anmelden"));
        table.insert(QStringLiteral("Menu_Logoff"), QStringLiteral("Abmelden"));
        table.insert(QStringLiteral("Menu_UserProfile"), QStringLiteral("Mein Profil"));
        return table;
    }
};

// The application of the menu pictures: a viewer with or without built-in
// credentials and with a user-profile page.
class MenuSnapshotApplication final : public SnapshotApplication,
                                      public Vantel::Pagora::Viewer::Interface::ITitleMenuViewer
{
public:
    MenuSnapshotApplication(double factor, bool hardcoded) : SnapshotApplication(factor), _Hardcoded(hardcoded) {}
    bool hasHardcodedCredentials() const override { return _Hardcoded; }
    bool hasUserProfile(double) const override { return true; }
    void showLogin(double, double) override {}
    void logoff() override {}
    void showUserProfile(double, double) override {}

private:
    bool _Hardcoded;
};

// The title menu below a title bar stand-in, by languages and credentials:
// one language or three, logged in (role password), logged out, login
// disabled, and the role system off.
bool renderTitleMenus(const QDir& out)
{
    using Vantel::Pagora::BL::AppStringTableManager;
    using Vantel::Pagora::BL::SettingManager;
    using Vantel::Pagora::Viewer::Component::TitleMenu;
    struct Case
    {
        QString name;
        bool severalLanguages;
        bool loggedIn;
        bool hardcoded;
        bool loginDisabled;
        bool roleSystem;
    };
    const QList<Case> cases = {
        {QStringLiteral("one-language-loggedout"), false, false, true, false, true},
        {QStringLiteral("one-language-loggedin"), false, true, true, false, true},
        {QStringLiteral("languages-loggedout"), true, false, false, false, true},
        {QStringLiteral("languages-loggedin"), true, true, true, false, true},
        {QStringLiteral("languages-login-disabled"), true, false, false, true, true},
        {QStringLiteral("languages-no-roles"), true, false, true, false, false},
    };
    const QString one = QStringLiteral(
        "<LanguageListResponse><Language LanguageId='1' Key='DE' Label='Deutsch'/></LanguageListResponse>");
    const QString several = QStringLiteral(
        "<LanguageListResponse><Language LanguageId='1' Key='DE' Label='Deutsch'/>"
        "<Language LanguageId='2' Key='EN' Label='English'/><Language LanguageId='3' Key='FR' Label='Français'/>"
        "<Language LanguageId='4' Key='TR' Label='Türkçe'/></LanguageListResponse>");
    AppStringTableManager* strings = AppStringTableManager::Instance();
    strings->InitialStringTable(MenuSnapshotLanguage());
    bool ok = true;
    for (const double s : {1.0, 2.0}) {
        for (const Case& c : cases) {
            strings->LoadLanguageListFromXML(Vantel::Core::Xml::XmlElement::parse(c.severalLanguages ? several : one));
            strings->setCurrentLanguageId(1);
            const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
            auto settings = Vantel::Core::Xml::XmlElement::create(QStringLiteral("SettingsResponse"));
            for (const auto& [key, value] : QList<std::pair<QString, QString>>{
                     {QStringLiteral("isRoleSystemEnabled"), flag(c.roleSystem)},
                     {QStringLiteral("isLoginButtonDisabled"), flag(c.loginDisabled)}}) {
                auto setting = settings.appendElement(QStringLiteral("Setting"));
                setting.setAttribute(QStringLiteral("key"), key);
                setting.setAttribute(QStringLiteral("value"), value);
            }
            SettingManager::instance().loadFromXML(settings);
            auto credentials = std::make_shared<Vantel::Pagora::ServiceAccess::Transfer::DeviceCredentials>();
            if (c.loggedIn)
                credentials->setRolePassword(QStringLiteral("demopass"));
            Vantel::Pagora::BL::Controller::instance()->setCredentials(credentials);

            MenuSnapshotApplication app(s, c.hardcoded);
            const int width = int(360 * s);
            const int barHeight = int(60 * s);
            auto* bar = new QLabel(QStringLiteral("Titel der Seite"), &app);
            bar->setTextFormat(Qt::PlainText);
            bar->setAlignment(Qt::AlignCenter);
            bar->setAutoFillBackground(true);
            QPalette p = bar->palette();
            p.setColor(QPalette::Window, QColor::fromRgb(QRgb(SettingManager::instance().titleBGColor())));
            p.setColor(QPalette::WindowText, QColor::fromRgb(QRgb(SettingManager::instance().titleFontColor())));
            bar->setPalette(p);
            QFont font = bar->font();
            font.setPixelSize(int(24 * s));
            bar->setFont(font);
            bar->setGeometry(0, 0, width, barHeight);
            auto* menu = new TitleMenu(&app);
            menu->addLanguageEntries();
            menu->addLoginEntry();
            menu->addLogoffEntry();
            menu->addUserProfileEntry();
            const QSize hint = menu->sizeHint();
            const int menuWidth = std::min(width, hint.width());
            menu->setGeometry(width - menuWidth, barHeight, menuWidth, hint.height());
            app.resize(width, int(420 * s));
            if (!shoot(out, QStringLiteral("titlemenu-%1@%2x.png").arg(c.name).arg(int(s)), app)) {
                ok = false;
                break;
            }
        }
        if (!ok)
            break;
    }
    Vantel::Pagora::BL::Controller::instance()->setCredentials(nullptr);
    SettingManager::instance().clean();
    strings->CleanUp();
    strings->InitialStringTable(Vantel::Pagora::Viewer::Language::German());
    return ok;
}

// --- menu buttons: the rows of list pages and the tiles of tile pages -----

// The box a page draws behind a control: the settings' box colour and opacity.
QWidget* menuBox(QWidget* parent, const QRect& where)
{
    const auto& settings = Vantel::Pagora::BL::SettingManager::instance();
    QColor colour = QColor::fromRgb(QRgb(settings.boxColor() & 0xFFFFFFu));
    colour.setAlphaF(std::clamp(settings.boxAlpha() / 100.0, 0.0, 1.0));
    auto* box = new QWidget(parent);
    box->setGeometry(where);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("background: rgba(%1,%2,%3,%4)")
                           .arg(colour.red())
                           .arg(colour.green())
                           .arg(colour.blue())
                           .arg(colour.alphaF()));
    return box;
}

struct MenuCase
{
    QString name;
    QString text;
    QString text2;
    QString info;
    double iconId; // NaN: no picture
};

void applyMenuCase(Vantel::Pagora::Viewer::Component::MenuButton* button, const MenuCase& c)
{
    button->setText(c.text);
    button->setText2(c.text2);
    button->setInfo(c.info);
    if (!std::isnan(c.iconId))
        button->setIconData(Vantel::Pagora::Util::Data::ServiceImageData(c.iconId));
}

// One sheet: the cases in rows, the four states in columns; the tiles get a
// fifth column with their second screen.
bool renderMenuButtonSheet(const QDir& out, const QString& palette, bool metro, double s)
{
    using Vantel::Pagora::Viewer::Component::MenuButton;
    using Vantel::Pagora::Viewer::Skins::MenuButtonMetroSkin;
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const QString longText = QStringLiteral("Anmeldung zur praktischen Führerscheinprüfung der Klasse B mit "
                                            "Begleitetem Fahren ab 17");
    const QList<MenuCase> cases = metro ? QList<MenuCase>{
        {QStringLiteral("picture + info"), QStringLiteral("Theorie"), {}, QStringLiteral("12 neu"), 5},
        {QStringLiteral("picture"), QStringLiteral("Fahrstunden"), {}, {}, 202},
        {QStringLiteral("text + info"), QStringLiteral("Preise"), {}, QStringLiteral("ab 35 €"), NaN},
        {QStringLiteral("long text"), longText, {}, QStringLiteral("Info"), NaN},
        {QStringLiteral("picture, long"), longText, {}, QStringLiteral("Neue Termine"), 7},
        {QStringLiteral("second text"), QStringLiteral("Termine"), QStringLiteral("Nächste Fahrstunde: Montag, 8 Uhr"), {}, 9},
        {QStringLiteral("markup, blank"), QStringLiteral("<b>Preise</b> & <i>Kurse</i>"), QStringLiteral(" "), QStringLiteral(" "), NaN},
    } : QList<MenuCase>{
        {QStringLiteral("picture + info"), QStringLiteral("Theorie"), {}, QStringLiteral("12 neu"), 5},
        {QStringLiteral("no picture"), QStringLiteral("Fahrstunden"), {}, {}, NaN},
        {QStringLiteral("text2 + info"), QStringLiteral("Preise"), QStringLiteral("Klasse B, A und BE"), QStringLiteral("ab 35 €"), 202},
        {QStringLiteral("long text"), longText, {}, {}, NaN},
        {QStringLiteral("long, all parts"), longText, QStringLiteral("Alle Termine der nächsten Wochen auf einen Blick, mit Ort und Fahrlehrer"),
         QStringLiteral("Neue Termine verfügbar"), 7},
        {QStringLiteral("markup"), QStringLiteral("<b>Preise</b> & <i>Kurse</i>"), {}, QStringLiteral("<br>"), NaN},
    };
    // Tiles get a fifth column with their second screen, rows one with a
    // narrow row (the info and the picture give way to the text there).
    QStringList columns = kStates;
    columns << (metro ? QStringLiteral("screen 2") : QStringLiteral("narrow"));
    SnapshotApplication app(s);
    const int pad = int(8 * s), captionW = int(110 * s), captionH = int(20 * s);
    const int cellW = int((metro ? 160 : 330) * s);
    const int lastW = metro ? cellW : int(200 * s);
    const int tileH = int(160 * s);
    const QColor captionColour = QColor::fromRgb(
        QRgb(Vantel::Pagora::BL::SettingManager::instance().fontColor() & 0xFFFFFFu));
    auto label = [&](const QString& text, const QRect& where) {
        QLabel* l = caption(&app, text, where, s);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, captionColour);
        l->setPalette(p);
    };
    auto columnLeft = [&](int col) { return captionW + pad + col * (cellW + pad); };
    QList<MenuButton*> buttons;
    int y = captionH + pad;
    for (int c = 0; c < columns.size(); ++c)
        label(columns[c], QRect(columnLeft(c), 0, c + 1 < columns.size() ? cellW : lastW, captionH));
    for (const MenuCase& c : cases) {
        int rowH = 0;
        for (int col = 0; col < columns.size(); ++col) {
            auto* button = new StateButton<MenuButton>;
            button->state = col < kStates.size() ? kStates[col] : QStringLiteral("up");
            button->setEnabled(button->state != QLatin1String("disabled"));
            button->setLayoutStyle(metro ? QStringLiteral("metro") : QStringLiteral("list"));
            applyMenuCase(button, c);
            const int w = col + 1 < columns.size() ? cellW : lastW;
            const int h = metro ? tileH : button->heightForWidth(w);
            rowH = std::max(rowH, h);
            QWidget* box = menuBox(&app, QRect(columnLeft(col), y, w, h));
            button->setParent(box);
            button->setGeometry(0, 0, w, h);
            button->show();
            buttons.append(button);
        }
        label(c.name, QRect(pad, y, captionW, rowH));
        y += rowH + pad;
    }
    app.resize(columnLeft(int(columns.size()) - 1) + lastW + pad, y);
    app.show();
    settle();
    // The list rows: a row whose text wrapped measures again at the smaller size.
    if (!metro) {
        for (MenuButton* button : buttons) {
            const int h = button->heightForWidth(button->width());
            button->parentWidget()->resize(button->width(), h);
            button->resize(button->width(), h);
        }
        settle();
    }
    if (metro) {
        // The fifth column: the second screen, where there is one.
        for (int r = 0; r < cases.size(); ++r) {
            auto* skin = qobject_cast<MenuButtonMetroSkin*>(buttons[r * columns.size() + columns.size() - 1]->skin());
            if (skin && skin->showText2()) {
                skin->fadeOutScreen1()->end();
                skin->fadeInScreen2()->end();
            }
        }
        // The other tiles at the start of their circle.
        for (int i = 0; i < buttons.size(); ++i) {
            if (i % columns.size() == columns.size() - 1)
                continue;
            auto* skin = qobject_cast<MenuButtonMetroSkin*>(buttons[i]->skin());
            if (skin && skin->fadeOutScreen1()->isPlaying())
                Vantel::Core::Components::FadeEffect::setOpacityOf(skin->screen1(), 1);
        }
    }
    return save(out, QStringLiteral("menubuttons-%1-%2@%3x.png")
                         .arg(metro ? QStringLiteral("metro") : QStringLiteral("list"), palette)
                         .arg(int(s)),
                app.grab().toImage());
}

// Rows and tiles in the default colours and in the driving-school colours
// (white boxes at 77 % on white, dark text, blue accent).
bool renderMenuButtons(const QDir& out)
{
    const auto cache = installBadgeCache();
    auto& settings = Vantel::Pagora::BL::SettingManager::instance();
    const QList<std::pair<QString, QString>> school = {
        {QStringLiteral("fontColor"), QStringLiteral("0x333333")},   {QStringLiteral("viewBGColor"), QStringLiteral("0xFFFFFF")},
        {QStringLiteral("titleBGColor"), QStringLiteral("0x0099FF")}, {QStringLiteral("boxColor"), QStringLiteral("0xFFFFFF")},
        {QStringLiteral("boxAlpha"), QStringLiteral("77")},
    };
    for (const double s : {1.0, 2.0}) {
        for (const bool metro : {false, true}) {
            if (!renderMenuButtonSheet(out, QStringLiteral("default"), metro, s))
                return false;
            settings.loadFromXML(settingsDocument(school));
            const bool ok = renderMenuButtonSheet(out, QStringLiteral("school"), metro, s);
            settings.clean();
            if (!ok)
                return false;
        }
    }
    return true;
}

// --- text controls: heading, plain, markup and HTML bodies, a web link -----

bool renderTextControls(const QDir& out)
{
    using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
    using Vantel::Pagora::Viewer::Controls::TextControl;
    const QString ns = QStringLiteral(" xmlns=&quot;http://ns.adobe.com/textLayout/2008&quot;");
    const QStringList elements = {
        QStringLiteral("header=\"Theorieunterricht\""),
        QStringLiteral("header=\"Öffnungszeiten\" text=\"Mo–Fr 16:00–19:00 Uhr&#10;Sa nach Vereinbarung\""),
        QStringLiteral("header=\"Die Prüfung\" isTLF=\"true\" text=\"&lt;TextFlow%1&gt;&lt;p&gt;Die &lt;span fontWeight=&quot;bold&quot;&gt;theoretische Prüfung&lt;/span&gt; "
                       "besteht aus 30 Fragen. Du darfst höchstens &lt;span fontStyle=&quot;italic&quot;&gt;zehn Fehlerpunkte&lt;/span&gt; haben, "
                       "und zwei Fragen zu fünf Punkten falsch bedeutet: &lt;span color=&quot;#CC0000&quot;&gt;nicht bestanden&lt;/span&gt;.&lt;br/&gt;"
                       "Mehr unter &lt;a href=&quot;https://www.example.org/pruefung&quot;&gt;www.example.org/pruefung&lt;/a&gt;.&lt;/p&gt;"
                       "&lt;list listStyleType=&quot;decimal&quot;&gt;&lt;li&gt;&lt;p&gt;Anmelden&lt;/p&gt;&lt;/li&gt;&lt;li&gt;&lt;p&gt;Lernen mit der App, "
                       "bis alle Fragen sitzen&lt;/p&gt;&lt;/li&gt;&lt;li&gt;&lt;p&gt;Prüfung&lt;/p&gt;&lt;/li&gt;&lt;/list&gt;"
                       "&lt;p fontSize=&quot;12&quot;&gt;Stand: 2026&lt;/p&gt;&lt;/TextFlow&gt;\"").arg(ns),
        QStringLiteral("isHTML=\"true\" text=\"&lt;b&gt;Kontakt&lt;/b&gt;&#10;Telefon: &lt;a href=&quot;tel:+4930123456&quot;&gt;030 123456&lt;/a&gt;&#10;"
                       "E-Mail: &lt;a href=&quot;mailto:info@example.org&quot;&gt;info@example.org&lt;/a&gt;"
                       "&lt;ul&gt;&lt;li&gt;Klasse B &amp;amp; BE&lt;/li&gt;&lt;li&gt;Klasse A1, A2 und A&lt;/li&gt;&lt;/ul&gt;"
                       "&lt;font color=&quot;#0066AA&quot;&gt;Wir freuen uns auf dich!&lt;/font&gt;&lt;img src=&quot;http://127.0.0.1:9/x.png&quot;&gt;\""),
        QStringLiteral("link=\"www.fahrschule-example.de/anmeldung/online-formular-fuer-neue-fahrschueler\""),
    };
    const QList<std::pair<QString, double>> widths = {{QStringLiteral("portrait"), 360}, {QStringLiteral("landscape"), 640}};
    const QColor box = QColor::fromRgb(QRgb(Vantel::Pagora::BL::SettingManager::instance().boxColor() & 0xFFFFFFu));
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, unitsWide] : widths) {
            SnapshotApplication app(s);
            const int pad = int(10 * s);
            const int w = int(unitsWide * s) - 2 * pad;
            std::vector<std::unique_ptr<Content>> contents;
            int y = pad;
            for (const QString& attributes : elements) {
                contents.push_back(Content::fromXML(Vantel::Core::Xml::XmlElement::parse(
                    QStringLiteral("<Content contentId=\"1\" parentId=\"0\" isActive=\"true\" position=\"1\"><Text %1/></Content>")
                        .arg(attributes))));
                auto* frame = new QWidget(&app);
                frame->setAutoFillBackground(true);
                QPalette p = frame->palette();
                p.setColor(QPalette::Window, box);
                frame->setPalette(p);
                auto* control = new TextControl(frame);
                control->setContent(contents.back().get());
                control->initializeControl();
                const int h = control->heightForWidth(w);
                frame->setGeometry(pad, y, w, h);
                control->setGeometry(0, 0, w, h);
                y += h + pad;
            }
            app.resize(int(unitsWide * s), y);
            if (!shoot(out, QStringLiteral("textcontrol-%1@%2x.png").arg(orientation).arg(int(s)), app))
                return false;
        }
    }
    return true;
}


// --- page tiles: the sub-page, link and callback tiles of a page, and web links

// One sheet of a page's tiles: a list page (rows in a column, each in the
// page's box) or a tile page (three columns of square tiles), then the web
// links that texts and web pages show under them.
bool renderPageTileSheet(const QDir& out, bool metro, double s)
{
    using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
    using Vantel::Pagora::Viewer::Controls::CallbackPageControl;
    using Vantel::Pagora::Viewer::Controls::LinkControl;
    using Vantel::Pagora::Viewer::Controls::PageControl;
    using Vantel::Pagora::Viewer::Controls::WebLink;
    struct Tile
    {
        QString kind;
        QString element;
    };
    const QList<Tile> tiles = {
        {QStringLiteral("Page"), QStringLiteral(R"(<Page label="Theorie" info="12 neu" icon="id=5"/>)")},
        {QStringLiteral("Page"), QStringLiteral(R"(<Page label="Fahrstunden" text="Klasse B, A und BE" icon="id=202"/>)")},
        {QStringLiteral("Page"), QStringLiteral(R"(<Page label="Preise" info="ab 35 €"/>)")},
        {QStringLiteral("Link"), QStringLiteral(R"(<Link label="Unsere Webseite" info="www" protocol="https://" url="fahrschule.de" icon="id=7"/>)")},
        {QStringLiteral("Link"), QStringLiteral(R"(<Link label="Anrufen" protocol="tel:" url="+49301234567"/>)")},
        {QStringLiteral("CallbackPage"), QStringLiteral(R"(<CallbackPage label="Termin buchen" callback="openBooking" icon="id=9"/>)")},
        {QStringLiteral("Page"), QStringLiteral(R"(<Page label="Broken icon" icon="id=abc&amp;crop=x"/>)")},
        {QStringLiteral("Page"), QStringLiteral(R"(<Page label="Anmeldung zur praktischen Führerscheinprüfung der Klasse B mit Begleitetem Fahren ab 17"/>)")},
    };
    SnapshotApplication app(s);
    std::vector<std::unique_ptr<Content>> contents;
    const int pad = int(8 * s);
    const int columns = metro ? 3 : 1;
    const int cellW = int((metro ? 160 : 360) * s);
    const int tileH = int(160 * s);
    const int sheetW = pad + columns * (cellW + pad);
    QList<PageControl*> controls;
    QList<WebLink*> webLinks;
    double id = 100;
    for (const Tile& tile : tiles) {
        const QString item = QStringLiteral(R"(<ContentItem contentId="%1" parentId="1" isActive="true">%2</ContentItem>)")
                                 .arg(id++)
                                 .arg(tile.element);
        contents.push_back(Content::fromXML(Vantel::Core::Xml::XmlElement::parse(item)));
        PageControl* control = tile.kind == QLatin1String("Link")           ? new LinkControl
                               : tile.kind == QLatin1String("CallbackPage") ? new CallbackPageControl
                                                                            : new PageControl;
        control->setContent(contents.back().get());
        control->setLayoutStyle(metro ? QStringLiteral("metro") : QStringLiteral("list"));
        control->initializeControl();
        control->setParent(menuBox(&app, QRect(0, 0, cellW, tileH)));
        controls.append(control);
    }
    // The web links: left, centred, and a long address that wraps.
    const QList<std::pair<QString, QString>> links = {
        {QStringLiteral("www.fahrschule-muster.de"), QStringLiteral("left")},
        {QStringLiteral("https://www.fahrschule-muster.de/kurse"), QStringLiteral("center")},
        {QStringLiteral("https://www.fahrschule-muster.de/downloads/anmeldung/formular-klasse-b-begleitetes-fahren.pdf"),
         QStringLiteral("left")},
    };
    for (const auto& [address, align] : links) {
        auto* link = new WebLink(&app);
        link->WebUrl(address);
        link->setTextAlign(align);
        link->setPaddingTop(5);
        link->setPaddingBottom(5);
        webLinks.append(link);
    }
    // Places everything as a page's grid would: rows measured, tiles square.
    auto place = [&] {
        int x = pad, y = pad, rowH = 0, column = 0;
        for (PageControl* control : controls) {
            const int h = metro ? tileH : control->heightForWidth(cellW);
            control->parentWidget()->setGeometry(x, y, cellW, h);
            control->setGeometry(0, 0, cellW, h);
            rowH = std::max(rowH, h);
            if (++column == columns) {
                column = 0;
                x = pad;
                y += rowH + pad;
                rowH = 0;
            } else {
                x += cellW + pad;
            }
        }
        if (column != 0)
            y += rowH + pad;
        for (WebLink* link : webLinks) {
            const int w = sheetW - 2 * pad;
            const int h = link->heightForWidth(w);
            link->setGeometry(pad, y, w, h);
            y += h + pad;
        }
        app.resize(sheetW, y);
    };
    place();
    app.show();
    settle();
    // Once shown, a row whose text wrapped measures again at the smaller size.
    place();
    settle();
    // Tiles with a second text show their first screen, at the start of their circle.
    for (PageControl* control : controls) {
        auto* button = control->skin()->findChild<Vantel::Pagora::Viewer::Component::MenuButton*>();
        auto* skin = button ? qobject_cast<Vantel::Pagora::Viewer::Skins::MenuButtonMetroSkin*>(button->skin()) : nullptr;
        if (skin && skin->fadeOutScreen1()->isPlaying())
            Vantel::Core::Components::FadeEffect::setOpacityOf(skin->screen1(), 1);
    }
    return save(out, QStringLiteral("pagetiles-%1@%2x.png").arg(metro ? QStringLiteral("metro") : QStringLiteral("list")).arg(int(s)),
                app.grab().toImage());
}

bool renderPageTiles(const QDir& out)
{
    const auto cache = installBadgeCache();
    for (const double s : {1.0, 2.0})
        for (const bool metro : {false, true})
            if (!renderPageTileSheet(out, metro, s))
                return false;
    return true;
}
// --- pages: a page with pictures, texts and page buttons in each layout
// style, portrait and landscape; "single" is a page whose only control is a
// picture, which fills the page whatever its style --------------------------

// A text of a page: the one-line sample of the boxes, with the preferred
// size a text control gives for its text.
class ViewSampleText final : public Vantel::Pagora::Viewer::Controls::Control
{
public:
    ViewSampleText(const QString& text, double s)
        : _Inner(new WrapperSampleControl(text, s))
    {
        _Inner->setParent(this);
        QFont font;
        font.setPixelSize(int(16 * s));
        const int pad = int(16 * s);
        _Hint = QFontMetrics(font).size(Qt::TextSingleLine, text) + QSize(2 * pad, 2 * pad);
    }
    QSize sizeHint() const override { return _Hint; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        Control::resizeEvent(event);
        _Inner->setGeometry(rect());
    }

private:
    WrapperSampleControl* _Inner;
    QSize _Hint;
};

bool renderViews(const QDir& out)
{
    namespace Controls = Vantel::Pagora::Viewer::Controls;
    using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
    using Vantel::Pagora::Util::Data::ServiceImageData;
    using Vantel::Pagora::Viewer::Views::View;
    const auto cache = installBadgeCache();
    auto content = [](const QString& element) {
        return std::shared_ptr<Content>(Content::fromXML(Vantel::Core::Xml::XmlElement::parse(
            QStringLiteral("<Content contentId=\"11\" parentId=\"7\" isActive=\"true\" position=\"1\">%1</Content>")
                .arg(element))));
    };
    const QStringList styles = {QStringLiteral("list"), QStringLiteral("metro"), QStringLiteral("horizontal"),
                                QStringLiteral("vertical"), QStringLiteral("fullscreen"), QStringLiteral("single")};
    // A phone of 412 × 732 units: two tile columns in portrait, three in landscape.
    const QList<std::pair<QString, QSize>> sizes = {{QStringLiteral("portrait"), QSize(412, 732)},
                                                    {QStringLiteral("landscape"), QSize(732, 412)}};
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, units] : sizes) {
            for (const QString& style : styles) {
                SnapshotApplication app(s);
                app.resize(int(units.width() * s), int(units.height() * s));
                std::vector<std::shared_ptr<Content>> contents;
                contents.push_back(content(QStringLiteral("<Page label=\"Fahrschule Muster: %1\"/>").arg(style)));
                const bool single = style == QLatin1String("single");
                auto* view = new View(contents.front().get(), orientation, single ? QStringLiteral("metro") : style, &app);
                auto picture = [&](double id) {
                    auto* image = new Controls::ImageControl;
                    image->setImageData(ServiceImageData(id));
                    view->addControl(image);
                };
                auto text = [&](const QString& label) { view->addControl(new ViewSampleText(label, s)); };
                auto tile = [&](const QString& label, const QString& icon) {
                    contents.push_back(
                        content(QStringLiteral("<Page label=\"%1\" text=\"Mehr\" icon=\"%2\"/>").arg(label, icon)));
                    auto* page = new Controls::PageControl;
                    page->setContent(contents.back().get());
                    page->initializeControl();
                    view->addControl(page);
                };
                picture(101);
                if (!single) {
                    text(QStringLiteral("Willkommen"));
                    tile(QStringLiteral("Theorie"), QStringLiteral("5"));
                    tile(QStringLiteral("Praxis"), QStringLiteral("6"));
                    tile(QStringLiteral("Anmeldung"), QStringLiteral("7"));
                    picture(202);
                    text(QStringLiteral("Öffnungszeiten"));
                    tile(QStringLiteral("Kontakt"), QStringLiteral("8"));
                }
                view->setGeometry(app.rect());
                bool saved = shoot(out, QStringLiteral("view-%1-%2@%3x.png").arg(style, orientation).arg(int(s)), app);
                // The whole scrolled area, to see what lies below the fold.
                if (QWidget* group = view->controlsGroup(); group && !single) {
                    QImage whole(group->size(), QImage::Format_ARGB32_Premultiplied);
                    whole.fill(app.palette().color(QPalette::Window));
                    QPainter painter(&whole);
                    group->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
                    painter.end();
                    saved = save(out, QStringLiteral("view-%1-%2-content@%3x.png").arg(style, orientation).arg(int(s)),
                                 whole) && saved;
                }
                delete view;
                if (!saved)
                    return false;
            }
        }
    }
    return true;
}

// The view container in the app's window: a root page, a sub-page with its
// back button, the same sub-page under a message box, a background picture
// behind a page and the screensaver over a page, portrait and landscape, at
// 1x and 2x.
bool renderViewContainer(const QDir& out)
{
    using Vantel::Pagora::BL::CacheManager;
    using Vantel::Pagora::BL::InMemoryCache;
    using Vantel::Pagora::Viewer::Views::ViewContainer;
    // Documents from memory, pictures drawn on the spot.
    class ContainerCache final : public BadgeCache
    {
    public:
        InMemoryCache documents;
        void initialize(const QString& key) override { documents.initialize(key); }
        void saveXML(const QString& key, const Vantel::Core::Xml::XmlElement& xml) override { documents.saveXML(key, xml); }
        Vantel::Core::Xml::XmlElement loadXML(const QString& key) const override { return documents.loadXML(key); }
    };
    const char* tree = R"(<Contents>
<ContentItem contentId="1" parentId="-1" position="0"><Page label="Fahrschule Muster" style="list"/></ContentItem>
<ContentItem contentId="2" parentId="1" position="1"><Text header="Willkommen" text="Schön, dass Sie da sind. Hier finden Sie alles zu Ihrer Ausbildung."/></ContentItem>
<ContentItem contentId="3" parentId="1" position="2"><Page label="Theorie" text="Lektionen"/></ContentItem>
<ContentItem contentId="4" parentId="1" position="3"><Page label="Praxis" text="Fahrstunden"/></ContentItem>
<ContentItem contentId="31" parentId="3" position="1"><Text header="Lektion 1" text="Persönliche Voraussetzungen, Risikofaktor Mensch, rechtliche Rahmenbedingungen."/></ContentItem>
<ContentItem contentId="32" parentId="3" position="2"><Text header="Lektion 2" text="Straßenverkehrssystem und seine Nutzung."/></ContentItem>
<ContentItem contentId="9" parentId="-1" position="1"><Screensaver label="Bildschirmschoner" startTime="1000"/></ContentItem>
</Contents>)";
    struct Case
    {
        QString name;
        double page;
        bool messageBox;
        bool background;
        bool screensaver;
    };
    const QList<Case> cases = {
        {QStringLiteral("root"), 1, false, false, false},
        {QStringLiteral("subpage"), 3, false, false, false},
        {QStringLiteral("messagebox"), 3, true, false, false},
        {QStringLiteral("background"), 3, false, true, false},
        {QStringLiteral("screensaver"), 3, false, true, true},
    };
    // A phone of 412 × 732 units: two tile columns in portrait, three in landscape.
    const QList<std::pair<QString, QSize>> sizes = {{QStringLiteral("portrait"), QSize(412, 732)},
                                                    {QStringLiteral("landscape"), QSize(732, 412)}};
    auto applySettings = [](bool background) {
        auto settings = Vantel::Core::Xml::XmlElement::create(QStringLiteral("SettingsResponse"));
        if (background) {
            for (const auto& [key, value] : {std::pair{QStringLiteral("viewBGImage"), QStringLiteral("id=301")},
                                             std::pair{QStringLiteral("viewLandscapeBGImage"), QStringLiteral("id=302")}}) {
                auto setting = settings.appendElement(QStringLiteral("Setting"));
                setting.setAttribute(QStringLiteral("key"), key);
                setting.setAttribute(QStringLiteral("value"), value);
            }
        }
        Vantel::Pagora::BL::SettingManager::instance().loadFromXML(settings);
    };
    // "Now" moves only when told, so the screensaver comes up without waiting.
    Vantel::Core::Time::ManualClock now(1'000'000);
    Vantel::Core::Time::ScopedClock scope(now);
    const auto cache = std::make_shared<ContainerCache>();
    cache->saveXML(QStringLiteral("Content.1"), Vantel::Core::Xml::XmlElement::parse(QString::fromUtf8(tree)));
    CacheManager::instance()->initialize(cache, 103);
    Vantel::Pagora::BL::AppStringTableManager::Instance()->setCurrentLanguageId(1);
    bool ok = true;
    for (const double s : {1.0, 2.0}) {
        for (const auto& [orientation, units] : sizes) {
            for (const Case& c : cases) {
                applySettings(c.background);
                SnapshotApplication app(s);
                app.resize(int(units.width() * s), int(units.height() * s));
                auto* container = new ViewContainer(&app);
                container->setGeometry(app.rect());
                container->setContent(CacheManager::instance()->getContent(c.page, 1));
                app.show();
                settle();
                MessageBox* box = nullptr;
                if (c.messageBox) {
                    box = new MessageBox;
                    box->show(QStringLiteral("Die Inhalte wurden aktualisiert."), QStringLiteral("Aktualisierung"));
                    box->addOk();
                    settle();
                }
                if (c.screensaver) {
                    container->setScreensaver(CacheManager::instance()->getContent(9, 1));
                    // The check takes the time, then finds it idle long enough.
                    for (int i = 0; i < 30 && !container->screensaverView(); ++i) {
                        now.advance(200);
                        frames().step();
                        QCoreApplication::processEvents();
                    }
                    settle();
                }
                ok = save(out, QStringLiteral("viewcontainer-%1-%2@%3x.png").arg(c.name, orientation).arg(int(s)),
                          app.grab().toImage()) && ok;
                if (box) {
                    box->hide();
                    delete box;
                }
                delete container;
            }
        }
    }
    applySettings(false);
    return ok;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        QTextStream(stderr) << "usage: snapshot <output folder> [symbols|buttons|iconbuttons|messagebox|titlebar|imagecontrol|textcontrol|wrappers|loadingbox|titlemenu|menubuttons|view|viewcontainer|pagetiles|app|all]\n";
        return 2;
    }
    QDir out(args[0]);
    if (!out.mkpath(QStringLiteral("."))) {
        QTextStream(stderr) << "snapshot: cannot create " << args[0] << '\n';
        return 1;
    }
    const QString what = args.value(1, QStringLiteral("symbols"));
    Vantel::Core::Time::FrameClock::install(&frames());
    Vantel::Pagora::BL::AppStringTableManager::Instance()->InitialStringTable(Vantel::Pagora::Viewer::Language::German());
    const QList<std::pair<QString, std::function<bool(const QDir&)>>> subjects = {
        {QStringLiteral("symbols"), renderSymbols},
        {QStringLiteral("buttons"), renderButtons},
        {QStringLiteral("iconbuttons"), renderIconButtons},
        {QStringLiteral("messagebox"), renderMessageBoxes},
        {QStringLiteral("titlebar"), renderTitleBars},
        {QStringLiteral("imagecontrol"), renderImageControls},
        {QStringLiteral("textcontrol"), renderTextControls},
        {QStringLiteral("wrappers"), renderWrappers},
        {QStringLiteral("loadingbox"), renderLoadingBoxes},
        {QStringLiteral("titlemenu"), renderTitleMenus},
        {QStringLiteral("menubuttons"), renderMenuButtons},
        {QStringLiteral("app"), [](const QDir& dir) { return renderApp(dir, frames()); }},
        {QStringLiteral("view"), renderViews},
        {QStringLiteral("viewcontainer"), renderViewContainer},
        {QStringLiteral("pagetiles"), renderPageTiles},
    };
    bool ok = false;
    bool known = false;
    if (what == QLatin1String("all")) {
        known = true;
        ok = true;
        for (const auto& [name, render] : subjects)
            ok = render(out) && ok;
    } else {
        for (const auto& [name, render] : subjects) {
            if (name == what) {
                known = true;
                ok = render(out);
            }
        }
    }
    if (!known)
        QTextStream(stderr) << "snapshot: unknown subject " << what << '\n';
    Vantel::Core::Time::FrameClock::install(nullptr);
    return ok ? 0 : 1;
}
