/*
 * Fills texts and an icon from the XML of a content element and turns a click into navigation.
 * initializeControl reads the attributes and passes them through setters that act only on a
 * change, ask for a new layout and raise a signal. Size questions go to the skin, with Control's
 * answer as the fallback. A click uses the content event handler when there is one and is
 * otherwise dispatched as an event.
 */
#include "PageControl.h"

#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Event/MenuButtonPressedEvent.h"
#include "Viewer/Interface/IContentEventHandler.h"
#include "Viewer/Skins/PageControlSkin.h"

namespace Vantel::Pagora::Viewer::Controls {

PageControl::PageControl(QWidget* parent)
    : Control(parent)
{
}

PageControl::~PageControl() = default;

Core::Components::Skin* PageControl::createDefaultSkin()
{
    return new Skins::PageControlSkin;
}

std::optional<QString> PageControl::attribute(const QString& name) const
{
    // Missing content, null data and a missing attribute all give an empty optional, so callers
    // need no checks of their own.
    const Content* c = content();
    if (!c)
        return std::nullopt;
    const Core::Xml::XmlElement data = c->data();
    if (data.isNull())
        return std::nullopt;
    return data.attribute(name);
}

QString PageControl::attributeText(const QString& name) const
{
    return attribute(name).value_or(QString());
}

void PageControl::initializeControl()
{
    Control::initializeControl();
    // Each property is set even when its attribute is absent, so a second run with other content
    // leaves no text of the earlier one behind.
    setText(attributeText(QStringLiteral("label")));
    setText2(attributeText(QStringLiteral("text")));
    setInfo(attributeText(QStringLiteral("info")));
    // Service data: a text that names no picture is no icon, never an error.
    setIconData(ServiceImageData::tryDeserialize(attribute(QStringLiteral("icon"))));
}

void PageControl::onClick()
{
    if (contentEventHandler()) {
        navigateToContent(contentId());
        return;
    }
    // Without a handler the control cannot navigate by itself, so the content id travels in an
    // event for a receiver to act on.
    Event::MenuButtonPressedEvent(contentId()).dispatch(this);
}

void PageControl::navigateToTempElement(const Core::Xml::XmlElement& element)
{
    // Tested first, so that no temporary content is created when nothing could navigate to it.
    if (!contentEventHandler())
        return;
    Content* frame = content();
    // The temporary content is a child of the current content, or of the control if there is none,
    // and is deleted with that owner at the latest.
    QObject* owner = frame ? static_cast<QObject*>(frame) : static_cast<QObject*>(this);
    auto* temp = new Content(owner);
    temp->setData(element);
    navigateToTemp(frame, temp);
}

void PageControl::setText(const QString& value)
{
    // An unchanged value costs neither a layout pass nor a signal. Null and empty strings compare
    // equal, so going from one to the other is no change.
    if (_Text == value)
        return;
    _Text = value;
    // The skin measures the control, so a new text can change the size hint and the parent layout
    // has to ask again.
    updateGeometry();
    Q_EMIT textChanged();
}

void PageControl::setText2(const QString& value)
{
    if (_Text2 == value)
        return;
    _Text2 = value;
    updateGeometry();
    Q_EMIT text2Changed();
}

void PageControl::setInfo(const QString& value)
{
    if (_Info == value)
        return;
    _Info = value;
    updateGeometry();
    Q_EMIT infoChanged();
}

void PageControl::setIconData(const std::optional<ServiceImageData>& value)
{
    if (ServiceImageData::equals(_IconData, value))
        return;
    _IconData = value;
    updateGeometry();
    Q_EMIT iconDataChanged();
}

Core::Components::Skin* PageControl::measuringSkin() const
{
    // The skin is made on first use; measuring is such a use.
    return const_cast<PageControl*>(this)->skin();
}

QSize PageControl::sizeHint() const
{
    const Core::Components::Skin* s = measuringSkin();
    const QSize hint = s ? s->sizeHint() : QSize();
    // A default QSize is invalid, so a missing skin and a skin without a hint both lead to
    // Control's hint.
    return hint.isValid() ? hint : Control::sizeHint();
}

QSize PageControl::minimumSizeHint() const
{
    const Core::Components::Skin* s = measuringSkin();
    const QSize hint = s ? s->minimumSizeHint() : QSize();
    return hint.isValid() ? hint : Control::minimumSizeHint();
}

bool PageControl::hasHeightForWidth() const
{
    const Core::Components::Skin* s = measuringSkin();
    return s && s->hasHeightForWidth();
}

int PageControl::heightForWidth(int width) const
{
    const Core::Components::Skin* s = measuringSkin();
    // The skin is asked for a height only if it says that its height depends on the width;
    // otherwise Control answers.
    return s && s->hasHeightForWidth() ? s->heightForWidth(width) : Control::heightForWidth(width);
}

} // namespace Vantel::Pagora::Viewer::Controls
