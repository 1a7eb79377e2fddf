// snapshot: renders what the app draws into PNG files so that it can be
// looked at without a screen.
//
//   QT_QPA_PLATFORM=offscreen snapshot <output folder> [subject]
//
// Subjects: symbols (the default), buttons, iconbuttons, messagebox, all.
// The components are drawn at the viewer scale factors 1 and 2, with the
// settings' default colours and the built-in German strings.

#include "Assets/AppSymbol.h"
#include "Assets/Symbol.h"
#include "BL/AppStringTableManager.h"
#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Components/VantelApplication.h"
#include "Core/Interfaces/IViewerScale.h"
#include "Core/Time/FrameClock.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Component/MessageBox.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/ButtonInvertSkin.h"
#include "Viewer/Skins/ButtonSkin.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QTextStream>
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
class SnapshotApplication final : public Components::VantelApplication, public Vantel::Core::Interfaces::IViewerScale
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
        app.show();
        settle();
        if (!save(out, QStringLiteral("buttons@%1x.png").arg(int(s)), app.grab().toImage()))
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
        app.show();
        settle();
        if (!save(out, QStringLiteral("iconbuttons@%1x.png").arg(int(s)), app.grab().toImage()))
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        QTextStream(stderr) << "usage: snapshot <output folder> [symbols|buttons|iconbuttons|messagebox|all]\n";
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
    const bool all = what == QLatin1String("all");
    bool ok = false;
    if (what == QLatin1String("symbols"))
        ok = renderSymbols(out);
    else if (what == QLatin1String("buttons"))
        ok = renderButtons(out);
    else if (what == QLatin1String("iconbuttons"))
        ok = renderIconButtons(out);
    else if (what == QLatin1String("messagebox"))
        ok = renderMessageBoxes(out);
    else if (all)
        ok = renderSymbols(out) && renderButtons(out) && renderIconButtons(out) && renderMessageBoxes(out);
    else
        QTextStream(stderr) << "snapshot: unknown subject " << what << '\n';
    Vantel::Core::Time::FrameClock::install(nullptr);
    return ok ? 0 : 1;
}
