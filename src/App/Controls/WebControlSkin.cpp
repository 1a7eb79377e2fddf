/*
 * Two overlapping panels share the skin's area, and the state decides which one is visible. The
 * constructor makes the widgets and registers them by name; attached() fetches them by the same
 * names and wires them to the host control. Clicks go to the control's slots, while its
 * historyChanged and urlChanged signals come back to refresh the buttons and the address text.
 * Positions are set by hand in layoutParts(), on attaching and on each resize.
 */
#include "WebControlSkin.h"

#include "WebControl.h"
#include "Assets/Symbol.h"
#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Components/ViewerScale.h"
#include "Viewer/Component/IconButton.h"

#include <QLabel>

namespace Vantel::Pagora::App::Controls {

using Core::Components::ViewerScale;

WebControlSkin::WebControlSkin(QWidget* parent)
    : Skin(parent), _Open(new QWidget(this)), _Closed(new QWidget(this))
{
    auto* back = new Viewer::Component::IconButton(_Open);
    back->setIconSource(Assets::Symbol::arrowBack);
    auto* next = new Viewer::Component::IconButton(_Open);
    next->setIconSource(Assets::Symbol::arrowNext);
    auto* browser = new Core::Components::Button(QStringLiteral("Browser"), _Open);
    registerPart(QStringLiteral("btnBack"), back);
    registerPart(QStringLiteral("btnNext"), next);
    registerPart(QStringLiteral("btnBrowser"), browser);
    _Open->setAutoFillBackground(true);

    auto* label = new QLabel(QStringLiteral("Die Seite konnte nicht angezeigt werden."), _Closed);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    auto* link = new QLabel(_Closed);
    // With QLabel's default format an address that looks like rich text would be rendered as
    // markup; plain text shows it literally.
    link->setTextFormat(Qt::PlainText);
    link->setAlignment(Qt::AlignCenter);
    link->setWordWrap(true);
    auto* retry = new Core::Components::Button(QStringLiteral("Erneut öffnen"), _Closed);
    registerPart(QStringLiteral("lblClosed"), label);
    registerPart(QStringLiteral("lnkUrl"), link);
    registerPart(QStringLiteral("btnOpen"), retry);
    registerPart(QStringLiteral("grpOpen"), _Open);
    registerPart(QStringLiteral("grpClosed"), _Closed);
}

WebControl* WebControlSkin::host() const
{
    return qobject_cast<WebControl*>(hostComponent());
}

void WebControlSkin::attached()
{
    WebControl* control = host();
    if (!control)
        return;
    auto* back = qobject_cast<Core::Components::Button*>(part(QStringLiteral("btnBack")));
    auto* next = qobject_cast<Core::Components::Button*>(part(QStringLiteral("btnNext")));
    auto* browser = qobject_cast<Core::Components::Button*>(part(QStringLiteral("btnBrowser")));
    auto* retry = qobject_cast<Core::Components::Button*>(part(QStringLiteral("btnOpen")));
    auto* link = qobject_cast<QLabel*>(part(QStringLiteral("lnkUrl")));
    connect(back, &Core::Components::Button::clicked, control, &WebControl::onBackClick);
    connect(next, &Core::Components::Button::clicked, control, &WebControl::onForwardClick);
    connect(browser, &Core::Components::Button::clicked, control, &WebControl::onBrowserClick);
    connect(retry, &Core::Components::Button::clicked, control, &WebControl::openWebView);
    // Each of the two refresh lambdas is connected and then called once, because the signals
    // report later changes only and the control may already have an address and a history.
    const auto history = [control, back, next] {
        back->setEnabled(control->isHistoryBackEnabled());
        next->setEnabled(control->isHistoryForwardEnabled());
    };
    // The skin is the context object, so the connection ends with it and the captured buttons are
    // not used after they are gone.
    connect(control, &WebControl::historyChanged, this, history);
    history();
    const auto address = [control, link] { link->setText(control->url()); };
    connect(control, &WebControl::urlChanged, this, address);
    address();
    layoutParts();
}

void WebControlSkin::applyState(const QString& state)
{
    // The tests are opposites, so exactly one panel is chosen, and an unknown state falls back to
    // the closed one.
    _Open->setVisible(state == QLatin1String("open"));
    _Closed->setVisible(state != QLatin1String("open"));
}

void WebControlSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layoutParts();
}

void WebControlSkin::layoutParts()
{
    const int bar = ViewerScale::scaled(WebControl::NAV_BAR_HEIGHT);
    // With a scaled bar of 45 in a skin 800 by 600 the bar sits at y 555; a skin lower than the
    // bar keeps it at y 0.
    _Open->setGeometry(0, std::max(0, height() - bar), width(), bar);
    QPalette palette = _Open->palette();
    // The mask keeps the 24 colour bits of the setting.
    palette.setColor(QPalette::Window,
                     QColor::fromRgb(QRgb(BL::SettingManager::instance().titleBGColor() & 0xFFFFFFu)));
    _Open->setPalette(palette);
    const int button = bar;
    part(QStringLiteral("btnBack"))->setGeometry(0, 0, button, bar);
    part(QStringLiteral("btnNext"))->setGeometry(button, 0, button, bar);
    // Right-aligned and three bar heights wide: for width 800 and bar 45 it starts at 665 and is
    // 135 wide.
    part(QStringLiteral("btnBrowser"))->setGeometry(width() - 3 * button, 0, 3 * button, bar);
    _Closed->setGeometry(rect());
    const int gap = ViewerScale::scaled(10);
    const int row = ViewerScale::scaled(40);
    part(QStringLiteral("lblClosed"))->setGeometry(gap, gap, width() - 2 * gap, row);
    part(QStringLiteral("lnkUrl"))->setGeometry(gap, gap + row, width() - 2 * gap, row);
    // With gap 10 and row 40 the rows start at 10, 50 and 100; the button is 240 wide, or less
    // once the skin is narrower than 260.
    part(QStringLiteral("btnOpen"))->setGeometry(gap, gap + 2 * row + gap, std::min(width() - 2 * gap, 6 * row), row);
}

} // namespace Vantel::Pagora::App::Controls
