#include "ScreensaverView.h"

#include "Core/Components/Effect.h"
#include "Core/EventGuard.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Utils/NumberText.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/Control.h"
#include "Viewer/Controls/ScreensaverControl.h"

#include <QLayout>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <cmath>

namespace Vantel::Pagora::Viewer::Views {

using Core::Components::Effect;
using Core::Utils::NumberText;

namespace {

const char* const WAIT_TIME_PROPERTY = "waitTime";
const char* const CREATION_COMPLETE_PROPERTY = "isCreationComplete";

std::optional<QString> attributeOf(const ServiceAccess::Transfer::Objects::Content* content, const QString& name)
{
    if (!content)
        return std::nullopt;
    const Core::Xml::XmlElement element = content->data();
    if (element.isNull())
        return std::nullopt;
    return element.attribute(name);
}

// The picture of a slide that fades out, painted at an opacity of its own.
// No graphics effect: effects do not nest, and the pages on the slides use
// them. It takes no pointer input.
class SlideCover final : public QWidget
{
public:
    explicit SlideCover(QWidget* parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("slideCover"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        hide();
    }
    double opacity() const { return _Opacity; }
    void setOpacity(double value)
    {
        value = std::clamp(value, 0.0, 1.0);
        if (value == _Opacity)
            return;
        _Opacity = value;
        update();
    }
    void setPicture(const QPixmap& picture)
    {
        _Picture = picture;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (_Picture.isNull() || _Opacity <= 0)
            return;
        QPainter painter(this);
        painter.setOpacity(_Opacity);
        painter.drawPixmap(rect(), _Picture);
    }

private:
    QPixmap _Picture;
    double _Opacity = 1;
};

// A slide as it shows, on a transparent ground: what lies behind the slides
// (the container's background) shows through its see-through parts, as it
// does while the slide is on screen. A plain grab would paint the window's
// own background there, a dark frame around every box of the page.
QPixmap pictureOf(QWidget* slide)
{
    const qreal ratio = slide->devicePixelRatioF();
    QPixmap picture(slide->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    slide->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    return picture;
}

// Fades a cover from opaque to transparent, on the frames.
class CoverFade final : public Effect
{
public:
    CoverFade(SlideCover* cover, double durationMs, QObject* parent)
        : Effect(durationMs, parent)
        , _Cover(cover)
    {
        setTarget(cover);
    }

protected:
    void start(QWidget*) override
    {
        if (_Cover)
            _Cover->setOpacity(1);
    }
    void step(QWidget*, double progress) override
    {
        if (_Cover)
            _Cover->setOpacity(1 - progress);
    }

private:
    QPointer<SlideCover> _Cover;
};

} // namespace

ScreensaverView::ScreensaverView(Content* content, const QString& orientation, const QString& style, QWidget* parent)
    : View(content, orientation, style, parent)
{
    setAllowTitleBar(false);
    setAllowVariableSize(false);
    // allowBackgroundImage is read from the content.
    connect(this, &View::contentChanged, this, &View::allowBackgroundImageChanged);
}

ScreensaverView::~ScreensaverView()
{
    // The view's destructor deletes the controls: nothing of this class may
    // react to that any more.
    stopSlideClock();
    for (const QMetaObject::Connection& connection : std::as_const(_CreationConnections))
        disconnect(connection);
    _CreationConnections.clear();
    for (const QPointer<Control>& slide : std::as_const(_ScreensaverControls))
        if (slide)
            disconnect(slide, nullptr, this, nullptr);
    _ScreensaverControls.clear();
    if (_Fade)
        disconnect(_Fade, nullptr, this, nullptr);
}

// --- properties ---------------------------------------------------------------------

double ScreensaverView::startTime() const
{
    const std::optional<QString> text = attributeOf(_Content.data(), QStringLiteral("startTime"));
    return text ? NumberText::toNumber(*text) : START_TIME;
}

bool ScreensaverView::allowBackgroundImage() const
{
    const std::optional<QString> text = attributeOf(_Content.data(), QStringLiteral("allowBGImage"));
    return text ? *text == QLatin1String("true") : true;
}

// --- slides ---------------------------------------------------------------------------

View::SkinStateAnswer ScreensaverView::stateRule() const
{
    if (_ScreensaverControls.isEmpty())
        return View::stateRule();
    return stateFor(STATE_FULLSCREEN, _Orientation);
}

bool ScreensaverView::isScreensaverControl(const Control* control)
{
    if (!control)
        return false;
    for (const QMetaObject* type = control->metaObject(); type; type = type->superClass())
        if (ControlFactory::shortClassName(*type) == SLIDE_CLASS)
            return true;
    return false;
}

double ScreensaverView::waitTimeOf(const Control* slide)
{
    if (!slide)
        return DEFAULT_WAIT_TIME;
    if (const auto* own = qobject_cast<const Controls::ScreensaverControl*>(slide))
        return own->waitTime();
    if (slide->metaObject()->indexOfProperty(WAIT_TIME_PROPERTY) >= 0) {
        bool ok = false;
        const double value = slide->property(WAIT_TIME_PROPERTY).toDouble(&ok);
        // A slide that gives no usable time would stop the clock for good.
        if (ok && std::isfinite(value) && value > 0)
            return value;
        return DEFAULT_WAIT_TIME;
    }
    const double value = NumberText::read(attributeOf(slide->content(), QStringLiteral("waitTime")), NaN);
    return value > MIN_WAIT_TIME ? value : DEFAULT_WAIT_TIME;
}

bool ScreensaverView::isCreationCompleteOf(const Control* slide)
{
    if (!slide)
        return false;
    if (const auto* own = qobject_cast<const Controls::ScreensaverControl*>(slide))
        return own->isCreationComplete();
    if (slide->metaObject()->indexOfProperty(CREATION_COMPLETE_PROPERTY) < 0)
        return true;
    return slide->property(CREATION_COMPLETE_PROPERTY).toBool();
}

QList<ScreensaverView::Control*> ScreensaverView::screensaverControls() const
{
    QList<Control*> result;
    for (const QPointer<Control>& slide : _ScreensaverControls)
        if (slide)
            result.append(slide);
    return result;
}

int ScreensaverView::numScreensaverControls() const
{
    return int(screensaverControls().size());
}

ScreensaverView::Control* ScreensaverView::slideAt(int index) const
{
    if (index < 0 || index >= _ScreensaverControls.size())
        return nullptr;
    return _ScreensaverControls.at(index).data();
}

void ScreensaverView::addControl(Control* control, double index)
{
    View::addControl(control, index);
    if (!control || !isScreensaverControl(control) || !controls().contains(control))
        return;
    for (const QPointer<Control>& held : std::as_const(_ScreensaverControls))
        if (held == control)
            return;
    _ScreensaverControls.append(control);
}

void ScreensaverView::purgeSlides()
{
    // A slide deleted from outside leaves the show; the one after it comes
    // next.
    for (int i = int(_ScreensaverControls.size()) - 1; i >= 0; --i) {
        if (_ScreensaverControls.at(i).isNull()) {
            _ScreensaverControls.removeAt(i);
            if (i <= _Index)
                --_Index;
        }
    }
    if (_ScreensaverControls.isEmpty())
        _Index = -1;
}

// --- placing --------------------------------------------------------------------------

void ScreensaverView::partsAttached()
{
    View::partsAttached();
    // No pointer input for the children: it reaches the view and goes on to
    // its parent (the container, which ends the screensaver).
    if (Core::Components::Skin* s = skin())
        s->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void ScreensaverView::createControls()
{
    if (!controlsGroup())
        return;
    purgeSlides();
    if (_ScreensaverControls.isEmpty()) {
        View::createControls();
        return;
    }
    stopFade();
    removeControls();
    applyControlConfiguration();
    for (Control* slide : screensaverControls()) {
        followCreation(slide);
        // A hidden slide keeps its cell in the layouts of the grid states.
        QSizePolicy policy = slide->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        slide->setSizePolicy(policy);
        setSlideOpaque(slide, false);
    }
    startSlideClock();
    next();
}

void ScreensaverView::followCreation(Control* slide)
{
    if (auto* own = qobject_cast<Controls::ScreensaverControl*>(slide)) {
        const QMetaObject::Connection connection
            = connect(own, &Controls::ScreensaverControl::isCreationCompleteChanged, this,
                &ScreensaverView::onSlideCreationChanged, Qt::UniqueConnection);
        if (connection)
            _CreationConnections.append(connection);
        return;
    }
    // A slide class of another layer: its creation flag by name.
    const QMetaObject* type = slide->metaObject();
    const int index = type->indexOfProperty(CREATION_COMPLETE_PROPERTY);
    if (index < 0)
        return;
    const QMetaMethod notify = type->property(index).notifySignal();
    if (!notify.isValid())
        return;
    const QMetaMethod receiver = staticMetaObject.method(staticMetaObject.indexOfSlot("onSlideCreationChanged()"));
    const QMetaObject::Connection connection = connect(slide, notify, this, receiver, Qt::UniqueConnection);
    if (connection)
        _CreationConnections.append(connection);
}

void ScreensaverView::onSlideCreationChanged()
{
    auto* slide = qobject_cast<Control*>(sender());
    // Only the slide coming up is waited for; the creation of another one
    // changes nothing.
    Core::EventGuard::run("ScreensaverView::onSlideCreationComplete", [&] {
        if (!_WaitingForCreation || !slide || slide != slideAt(_Index) || !isCreationCompleteOf(slide))
            return;
        _WaitingForCreation = false;
        showSlide();
    });
}

QList<QWidget*> ScreensaverView::groupElements() const
{
    QList<QWidget*> result;
    QWidget* group = controlsGroup();
    if (!group)
        return result;
    if (QLayout* layout = group->layout()) {
        for (int i = 0; i < layout->count(); ++i)
            if (QWidget* element = layout->itemAt(i)->widget())
                result.append(element);
        return result;
    }
    result = group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    result.removeAll(_FadeCover.data());
    return result;
}

void ScreensaverView::setGroupElements(const QList<QWidget*>& elements)
{
    QWidget* group = controlsGroup();
    if (!group)
        return;
    QLayout* layout = group->layout();
    const QList<Control*> own = controls();
    for (QWidget* element : groupElements()) {
        if (layout)
            layout->removeWidget(element);
        if (elements.contains(element))
            continue;
        auto* control = qobject_cast<Control*>(element);
        if (control && own.contains(control)) {
            // The view keeps its controls: a slide waits, hidden, on the view
            // itself (a widget without parent would become a window).
            control->hide();
            control->setParent(this);
        } else {
            delete element;
        }
    }
    for (QWidget* element : elements) {
        if (layout)
            layout->addWidget(element);
        else if (element->parentWidget() != group)
            element->setParent(group);
    }
    // The stacking follows the order: the first at the back, the last in
    // front; a fading picture lies over them all.
    for (QWidget* element : elements)
        element->raise();
    if (_FadeCover)
        _FadeCover->raise();
}

// --- the slide show ----------------------------------------------------------------------

void ScreensaverView::next()
{
    purgeSlides();
    if (_ScreensaverControls.isEmpty())
        return;
    ++_Index;
    if (_Index >= int(_ScreensaverControls.size()) || _Index < 0)
        _Index = 0;
    Control* slide = slideAt(_Index);
    if (!slide)
        return;
    // With two slides the one coming back may still be fading out: that fade
    // ends first (its slide is unloaded), so it cannot blank the slide again.
    if (_Fade && _Fade->isPlaying() && _FadeSlide == slide)
        stopFade();
    slide->resumeControl();
    // A slide that is not created yet is shown when its creation completes,
    // which may happen while it is being placed.
    const bool created = isCreationCompleteOf(slide);
    _WaitingForCreation = !created;
    QList<QWidget*> elements = groupElements();
    elements.removeAll(slide);
    elements.prepend(slide);
    setGroupElements(elements);
    setSlideOpaque(slide, true);
    if (created)
        showSlide();
}

void ScreensaverView::showSlide()
{
    QList<QWidget*> elements = groupElements();
    if (elements.size() > 2) {
        elements = elements.mid(0, 2);
        setGroupElements(elements);
    }
    if (elements.size() > 1)
        if (auto* before = qobject_cast<Control*>(elements.at(1)))
            fadeOut(before);
}

void ScreensaverView::fadeOut(Control* slide)
{
    stopFade();
    if (!slide)
        return;
    const double duration = std::min(waitTimeOf(slide), MAX_FADE_DURATION);
    auto* cover = static_cast<SlideCover*>(fadeCover());
    if (cover) {
        // The picture is taken while the slide still shows; then the slide
        // is transparent and only its picture fades.
        cover->setPicture(slide->isVisible() ? pictureOf(slide) : QPixmap());
        cover->setGeometry(slide->geometry());
        cover->setOpacity(1);
        cover->show();
        cover->raise();
    }
    setSlideOpaque(slide, false);
    auto* fade = new CoverFade(cover, duration, this);
    const QPointer<Control> faded = slide;
    connect(fade, &Effect::effectEnd, this, Core::EventGuard::wrap("ScreensaverView::fadeOut", [this, faded] {
        if (auto* done = static_cast<SlideCover*>(_FadeCover.data())) {
            done->hide();
            done->setPicture(QPixmap());
        }
        if (faded)
            faded->unloadControl();
    }));
    _Fade = fade;
    _FadeSlide = slide;
    fade->play();
    // Without a cover nothing plays: the slide goes at once.
    if (!fade->isPlaying()) {
        stopFade();
        if (faded)
            faded->unloadControl();
    }
}

void ScreensaverView::stopFade()
{
    Effect* fade = _Fade;
    _Fade = nullptr;
    _FadeSlide = nullptr;
    if (!fade)
        return;
    // A running fade ends here; its end handling unloads its slide.
    fade->end();
    disconnect(fade, nullptr, this, nullptr);
    fade->deleteLater();
}

QWidget* ScreensaverView::fadeCover()
{
    QWidget* group = controlsGroup();
    if (!group)
        return nullptr;
    if (!_FadeCover || _FadeCover->parentWidget() != group) {
        delete _FadeCover.data();
        _FadeCover = new SlideCover(group);
    }
    return _FadeCover;
}

void ScreensaverView::setSlideOpaque(Control* slide, bool opaque)
{
    if (slide)
        slide->setVisible(opaque);
}

double ScreensaverView::slideOpacity(const Control* slide) const
{
    if (!slide)
        return 0;
    if (slide == _FadeSlide && _Fade && _Fade->isPlaying() && _FadeCover)
        return static_cast<const SlideCover*>(_FadeCover.data())->opacity();
    return slide->isVisibleTo(slide->parentWidget()) && slide->parentWidget() == controlsGroup() ? 1 : 0;
}

void ScreensaverView::onSlideClock()
{
    purgeSlides();
    if (_Index < 0)
        return;
    const Control* slide = slideAt(_Index);
    if (!slide)
        return;
    const double waitTime = waitTimeOf(slide);
    const double now = double(Core::Time::Clock::nowMs());
    if (_LastKeyFrame == -1)
        _LastKeyFrame = now;
    if (_LastKeyFrame + waitTime < now) {
        _LastKeyFrame += waitTime;
        if (_LastKeyFrame + MAX_TOLERANCE < now)
            _LastKeyFrame = now;
        next();
    }
}

void ScreensaverView::startSlideClock()
{
    if (_SlideClock)
        return;
    _SlideClock = connect(&Core::Time::FrameClock::instance(), &Core::Time::FrameClock::frame, this,
        Core::EventGuard::wrap("ScreensaverView::onSlideClock", [this] { onSlideClock(); }));
}

void ScreensaverView::stopSlideClock()
{
    if (_SlideClock)
        disconnect(_SlideClock);
    _SlideClock = {};
}

bool ScreensaverView::isSlideClockRunning() const
{
    return bool(_SlideClock);
}

// --- life ---------------------------------------------------------------------------------

void ScreensaverView::unload()
{
    View::unload();
    stopFade();
}

void ScreensaverView::dispose()
{
    View::dispose();
    removeControls();
    stopSlideClock();
    _WaitingForCreation = false;
    for (const QMetaObject::Connection& connection : std::as_const(_CreationConnections))
        disconnect(connection);
    _CreationConnections.clear();
}

} // namespace Vantel::Pagora::Viewer::Views
