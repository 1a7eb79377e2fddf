#include "CallbackPageControl.h"

#include "ServiceAccess/Transfer/Objects/Content.h"

namespace Vantel::Pagora::Viewer::Controls {

CallbackPageControl::CallbackPageControl(QWidget* parent)
    : PageControl(parent)
{
}

CallbackPageControl::~CallbackPageControl() = default;

void CallbackPageControl::initializeControl()
{
    PageControl::initializeControl();
    if (const auto value = attribute(QStringLiteral("callback")))
        setCallback(*value);
    if (const auto value = attribute(QStringLiteral("parameters")))
        setParameters(*value);
}

void CallbackPageControl::onClick()
{
    auto element = Core::Xml::XmlElement::create(QStringLiteral("Callback"));
    element.setAttribute(QStringLiteral("callback"), _Callback);
    element.setAttribute(QStringLiteral("parameters"), _Parameters);
    navigateToTempElement(element);
}

void CallbackPageControl::setCallback(const QString& value)
{
    if (_Callback == value)
        return;
    _Callback = value;
    Q_EMIT callbackChanged();
}

void CallbackPageControl::setParameters(const QString& value)
{
    if (_Parameters == value)
        return;
    _Parameters = value;
    Q_EMIT parametersChanged();
}

} // namespace Vantel::Pagora::Viewer::Controls
