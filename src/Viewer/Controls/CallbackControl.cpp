#include "CallbackControl.h"

#include "Core/Logging/Categories.h"
#include "Core/Platform/HostPageBridge.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Component/TitleBar.h"
#include "Viewer/Skins/CallbackControlSkin.h"

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QUrl>
#include <cmath>

namespace Vantel::Pagora::Viewer::Controls {

using Core::Platform::HostPageBridge;
using Core::Time::FrameClock;

CallbackControl::CallbackControl(QWidget* parent)
    : Control(parent)
{
    setAllowVerticalScroll(false);
    setAllowWrapperBox(false);
    setAllowFullscreen(true);
}

CallbackControl::~CallbackControl()
{
    followStage(false);
}

Core::Components::Skin* CallbackControl::createDefaultSkin()
{
    return new Skins::CallbackControlSkin;
}

bool CallbackControl::isCallbackName(const QString& name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,63}$"));
    return identifier.match(name).hasMatch();
}

std::optional<QVariantMap> CallbackControl::decodeParameters(const QString& text)
{
    if (text.size() > MAX_PARAMETERS_CHARS)
        return std::nullopt;
    QVariantMap pairs;
    if (text.isEmpty())
        return pairs;
    const QStringList pieces = text.split(QLatin1Char('&'));
    for (const QString& piece : pieces) {
        const qsizetype separator = piece.indexOf(QLatin1Char('='));
        if (separator <= 0)
            return std::nullopt;
        const QString name = QUrl::fromPercentEncoding(piece.left(separator).toUtf8());
        const QString value = QUrl::fromPercentEncoding(piece.mid(separator + 1).toUtf8());
        // A name given more than once keeps its first value.
        if (!pairs.contains(name))
            pairs.insert(name, value);
    }
    return pairs;
}

void CallbackControl::readAllowTitleBar()
{
    Content* c = content();
    const Core::Xml::XmlElement data = c ? c->data() : Core::Xml::XmlElement();
    if (!data)
        return;
    if (const std::optional<QString> flag = data.attribute(QStringLiteral("allowTitleBar")))
        setAllowTitleBar(*flag == QLatin1String("true"));
}

void CallbackControl::initializeControl()
{
    Content* c = content();
    const Core::Xml::XmlElement data = c ? c->data() : Core::Xml::XmlElement();
    if (!data)
        return;
    if (const std::optional<QString> name = data.attribute(QStringLiteral("callback")))
        setCallback(*name);
    if (const std::optional<QString> text = data.attribute(QStringLiteral("parameters"))) {
        if (const std::optional<QVariantMap> pairs = decodeParameters(*text)) {
            QVariantMap map = _Parameters;
            for (auto it = pairs->cbegin(); it != pairs->cend(); ++it)
                map.insert(it.key(), it.value());
            setParameters(map);
        } else {
            qCDebug(lcViewer) << "CallbackControl::initializeControl: parameters do not decode";
        }
    }
    readAllowTitleBar();
    openExternalView();
}

void CallbackControl::unloadControl()
{
    Control::unloadControl();
    closeExternalView();
}

bool CallbackControl::mayCallHost() const
{
    return HostPageBridge::instance().isAvailable() && isVisible() && isCallbackName(_Callback);
}

bool CallbackControl::openExternalView()
{
    if (!mayCallHost())
        return false;
    if (_Open)
        closeExternalView();
    _Open = true;
    _LastPointer = QCursor::pos();
    const QWidget* stage = window();
    const double top = _AllowTitleBar ? std::round(Component::TitleBar::HEIGHT() * viewerScaleFactor()) : 0;
    _Parameters.insert(QStringLiteral("top"), int(top));
    _Parameters.insert(QStringLiteral("stageHeight"), stage->height());
    _Parameters.insert(QStringLiteral("stageWidth"), stage->width());
    Q_EMIT parametersChanged();
    if (!HostPageBridge::instance().call(OPEN + _Callback, {QVariant(_Parameters)})) {
        qCDebug(lcViewer) << "CallbackControl::openExternalView: the host page failed";
        return false;
    }
    return true;
}

bool CallbackControl::closeExternalView()
{
    // An overlay that counts as open is closed also when the control has
    // just left the screen (the page is being left).
    if (!HostPageBridge::instance().isAvailable() || !isCallbackName(_Callback))
        return false;
    if (!_Open)
        return isVisible();
    _Open = false;
    if (!HostPageBridge::instance().call(CLOSE + _Callback)) {
        qCDebug(lcViewer) << "CallbackControl::closeExternalView: the host page failed";
        return false;
    }
    return true;
}

void CallbackControl::setCallback(const QString& value)
{
    if (Core::Utils::assign(_Callback, value))
        Q_EMIT callbackChanged();
}

void CallbackControl::setAllowTitleBar(bool value)
{
    if (Core::Utils::assign(_AllowTitleBar, value))
        Q_EMIT allowTitleBarChanged();
}

void CallbackControl::setParameters(const QVariantMap& value)
{
    if (_Parameters == value)
        return;
    _Parameters = value;
    Q_EMIT parametersChanged();
}

// --- following the screen ---

void CallbackControl::showEvent(QShowEvent* event)
{
    Control::showEvent(event);
    followStage(true);
    openExternalView();
}

void CallbackControl::hideEvent(QHideEvent* event)
{
    Control::hideEvent(event);
    followStage(false);
    closeExternalView();
}

void CallbackControl::followStage(bool follow)
{
    if (_Stage) {
        _Stage->removeEventFilter(this);
        _Stage = nullptr;
    }
    if (_FrameConnection)
        disconnect(std::exchange(_FrameConnection, {}));
    if (!follow)
        return;
    _Stage = window();
    if (_Stage && _Stage != this)
        _Stage->installEventFilter(this);
    else
        _Stage = nullptr;
    _FrameConnection = connect(&FrameClock::instance(), &FrameClock::frame, this, &CallbackControl::onFrame);
}

bool CallbackControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == _Stage && event->type() == QEvent::Resize && _Open && !_ReopenPending) {
        _ReopenPending = true;
        FrameClock::instance().callNextFrame([this] {
            _ReopenPending = false;
            if (_Open)
                openExternalView();
        }, this);
    }
    return Control::eventFilter(watched, event);
}

void CallbackControl::onFrame()
{
    if (!_Open || !_Stage)
        return;
    const QPoint pointer = QCursor::pos();
    if (_LastPointer && *_LastPointer == pointer)
        return;
    _LastPointer = pointer;
    const QPointF local = _Stage->mapFromGlobal(QPointF(pointer));
    QMouseEvent move(QEvent::MouseMove, local, QPointF(pointer), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(_Stage, &move);
}

} // namespace Vantel::Pagora::Viewer::Controls
