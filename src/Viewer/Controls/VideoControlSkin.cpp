/*
 * Builds and arranges the widgets of the video skin and links its two buttons to whatever host
 * wears it. The constructor creates the parts and registers them by name, attached() then connects
 * the buttons to host methods found by name. From there applyState() decides on the bar and its
 * icon, while updateCloseButton() alone decides whether the close button shows. The large parts
 * are placed by hand in layoutParts() on a resize; only the row inside the bar uses a Qt layout.
 */
#include "VideoControlSkin.h"

#include "Assets/Symbol.h"
#include "BL/SettingManager.h"
#include "Core/Components/ViewerScale.h"
#include "Viewer/Component/IconButton.h"
#include "Viewer/Skins/SkinSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>

namespace Vantel::Pagora::Viewer::Controls {

using Component::IconButton;
using Core::Components::ViewerScale;

namespace {

IconButton* makeButton(QWidget* parent, const QString& name, const QString& symbol)
{
    auto* button = new IconButton(parent);
    button->setObjectName(name);
    button->setIconSource(symbol);
    button->setIconColor(BL::SettingManager::instance().iconColor());
    button->setPadding(10);
    // Without a focus policy a press leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setTransitionDown(IconButton::getScaleEffect(0.85));
    button->setTransitionUp(IconButton::getScaleEffect(1));
    const int side = ViewerScale::scaled(VideoControlSkin::BUTTON_SIZE);
    button->setFixedSize(side, side);
    return button;
}

QLabel* makeLabel(QWidget* parent, const QString& name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    // QFont accepts only pixel sizes above 0, so a scale that brings 16 down to 0 still gives 1.
    font.setPixelSize(std::max(1, ViewerScale::scaled(16)));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setText(QStringLiteral("00:00"));
    return label;
}

} // namespace

VideoControlSkin::VideoControlSkin(QWidget* parent)
    : VideoControlSkin(parent, true)
{
}

// The order of creation is also the stacking order: the background lies lowest, then the video
// group, then the bar. Without the video group _Video stays null, so its uses here are guarded.
VideoControlSkin::VideoControlSkin(QWidget* parent, bool withVideoGroup)
    : Skin(parent)
    , _Background(Skins::SkinSupport::makeRectangle(this, QStringLiteral("background"), Qt::black))
    , _Video(withVideoGroup ? new QWidget(this) : nullptr)
    , _Control(new QWidget(this))
{
    if (_Video)
        _Video->setObjectName(QStringLiteral("grpVideo"));
    _Control->setObjectName(QStringLiteral("grpControl"));
    // A child widget does not fill its background by itself; with this the bar is painted black at
    // 180 of 255, about 71 % opaque, and the picture shows through.
    _Control->setAutoFillBackground(true);
    QPalette bar = _Control->palette();
    bar.setColor(QPalette::Window, QColor(0, 0, 0, 180));
    _Control->setPalette(bar);

    auto* row = new QHBoxLayout(_Control);
    const int gap = ViewerScale::scaled(GAP);
    row->setContentsMargins(gap, 0, gap, 0);
    row->setSpacing(gap);
    _PlayPause = makeButton(_Control, QStringLiteral("btnPlayPause"), Assets::Symbol::play);
    _Position = makeLabel(_Control, QStringLiteral("lblPosition"));
    _ProgressFrame = Skins::SkinSupport::makeRectangle(_Control, QStringLiteral("grpProgress"), QColor(80, 80, 80));
    _ProgressFrame->setFixedHeight(std::max(2, ViewerScale::scaled(8)));
    _Progress = Skins::SkinSupport::makeRectangle(
        _ProgressFrame, QStringLiteral("progress"),
        Skins::SkinSupport::rgbColor(BL::SettingManager::instance().iconColor()));
    _Progress->setGeometry(0, 0, 0, _ProgressFrame->height());
    // Minimum and maximum width are now both 0, so a plain resize() cannot widen the bar;
    // setFixedWidth() can.
    _Progress->setFixedWidth(0);
    _Progress->setFixedHeight(_ProgressFrame->height());
    _Length = makeLabel(_Control, QStringLiteral("lblLength"));
    row->addWidget(_PlayPause, 0, Qt::AlignVCenter);
    row->addWidget(_Position, 0, Qt::AlignVCenter);
    row->addWidget(_ProgressFrame, 1, Qt::AlignVCenter);
    row->addWidget(_Length, 0, Qt::AlignVCenter);

    _Close = makeButton(this, QStringLiteral("btnCloseFullscreen"), Assets::Symbol::close);
    _Close->hide();

    registerPart(QStringLiteral("background"), _Background);
    if (_Video)
        registerPart(QStringLiteral("grpVideo"), _Video);
    registerPart(QStringLiteral("grpControl"), _Control);
    registerPart(QStringLiteral("btnPlayPause"), _PlayPause);
    registerPart(QStringLiteral("grpProgress"), _ProgressFrame);
    registerPart(QStringLiteral("progress"), _Progress);
    registerPart(QStringLiteral("lblPosition"), _Position);
    registerPart(QStringLiteral("lblLength"), _Length);
    registerPart(QStringLiteral("btnCloseFullscreen"), _Close);
    setMinimumHeight(ViewerScale::scaled(MIN_HEIGHT));
}

QStringList VideoControlSkin::states() const
{
    return { QStringLiteral("default"), QStringLiteral("pause"), QStringLiteral("playing"),
             QStringLiteral("playingWithControls") };
}

void VideoControlSkin::attached()
{
    QObject* host = hostComponent();
    if (!host)
        return;
    // The host is the context object, so the connection ends with it. Calling by name spares the
    // skin from knowing the host's class.
    connect(_PlayPause, &IconButton::clicked, host, [host] { QMetaObject::invokeMethod(host, "onPlayPauseClick"); });
    connect(_Close, &IconButton::clicked, host, [host] { QMetaObject::invokeMethod(host, "onCloseFullscreenClick"); });
    // The signal is looked up first because a string-based connect to a missing one fails with a
    // warning.
    if (host->metaObject()->indexOfSignal("isFullscreenChanged()") >= 0)
        connect(host, SIGNAL(isFullscreenChanged()), this, SLOT(updateCloseButton()));
    // The signal reports later changes only, so the present value is read once here.
    updateCloseButton();
}

void VideoControlSkin::updateCloseButton()
{
    QObject* host = hostComponent();
    _Close->setVisible(host && host->property("isFullscreen").toBool());
    _Close->raise();
}

// States other than "pause" and "playingWithControls" hide the bar. The close button is raised
// last because the two can overlap: at scale 1 and height 125 the bar starts at 61, while the
// button reaches down to 62.
void VideoControlSkin::applyState(const QString& state)
{
    const bool bar = state == QLatin1String("pause") || state == QLatin1String("playingWithControls");
    _Control->setVisible(bar);
    _PlayPause->setVisible(bar);
    _PlayPause->setIconSource(state == QLatin1String("playingWithControls") ? Assets::Symbol::pause
                                                                              : Assets::Symbol::play);
    _Control->raise();
    _Close->raise();
}

void VideoControlSkin::resizeEvent(QResizeEvent* event)
{
    Skin::resizeEvent(event);
    layoutParts();
}

void VideoControlSkin::layoutParts()
{
    _Background->setGeometry(rect());
    if (_Video) {
        _Video->setGeometry(rect());
        // The display moved into the group has no layout to size it, so direct children are
        // stretched here; widgets deeper inside the display are left to it.
        for (QWidget* child : _Video->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setGeometry(_Video->rect());
    }
    // In a control lower than the bar, the bar shrinks to fit: at height 40 it is 40 high and
    // starts at 0, not above the top edge.
    const int barHeight = std::min(height(), ViewerScale::scaled(BAR_HEIGHT));
    _Control->setGeometry(0, height() - barHeight, width(), barHeight);
    const int side = _Close->width();
    const int gap = ViewerScale::scaled(GAP);
    _Close->move(width() - side - gap, gap);
}

} // namespace Vantel::Pagora::Viewer::Controls
