/*
 * Turns the attributes of a content element into a header, a text or a link and names the skin
 * state that fits them. initializeControl() feeds the setters; each one ignores an equal value,
 * and otherwise stores it and signals the change. The three text setters then go through
 * contentsChanged(), which refreshes the skin state and the layout, while the two format flags
 * only signal. Height comes from the skin for a given width.
 */
#include "TextControl.h"

#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Viewer/Skins/TextControlSkin.h"

namespace Vantel::Pagora::Viewer::Controls {

namespace {

bool isEmpty(const std::optional<QString>& value)
{
    return !value || value->isEmpty();
}

} // namespace

TextControl::TextControl(QWidget* parent)
    : Control(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

TextControl::~TextControl() = default;

Core::Components::Skin* TextControl::createDefaultSkin()
{
    return new Skins::TextControlSkin;
}

bool TextControl::isTrue(const std::optional<QString>& value)
{
    return value && value->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void TextControl::initializeControl()
{
    Content* c = content();
    if (!c)
        return;
    const Core::Xml::XmlElement data = c->data();
    if (!data)
        return;
    setHeader(data.attributeText(QStringLiteral("header")));
    setLink(data.attributeText(QStringLiteral("link")));
    setText(data.attributeText(QStringLiteral("text")));
    // With isTLF="false" and isHTML="true" the first branch is taken, because it asks whether the
    // attribute exists and not whether it is true; isHTML is then not read.
    if (const auto tlf = data.attribute(QStringLiteral("isTLF")))
        setIsTLF(isTrue(tlf));
    else if (const auto html = data.attribute(QStringLiteral("isHTML")))
        setIsHTML(isTrue(html));
}

void TextControl::setHeader(const std::optional<QString>& value)
{
    // An unset optional and one holding an empty text are unequal here, so a change between them
    // still signals, although isEmpty() treats both alike when the state is chosen.
    if (_Header == value)
        return;
    _Header = value;
    Q_EMIT headerChanged();
    contentsChanged();
}

void TextControl::setText(const std::optional<QString>& value)
{
    if (_Text == value)
        return;
    _Text = value;
    Q_EMIT textChanged();
    contentsChanged();
}

void TextControl::setLink(const std::optional<QString>& value)
{
    if (_Link == value)
        return;
    _Link = value;
    Q_EMIT linkChanged();
    contentsChanged();
}

void TextControl::setIsTLF(bool value)
{
    if (_IsTLF == value)
        return;
    _IsTLF = value;
    Q_EMIT isTLFChanged();
}

void TextControl::setIsHTML(bool value)
{
    if (_IsHTML == value)
        return;
    _IsHTML = value;
    Q_EMIT isHTMLChanged();
}

void TextControl::contentsChanged()
{
    invalidateSkinState();
    updateGeometry();
}

QString TextControl::getCurrentSkinState() const
{
    if (!isEmpty(_Header) && !isEmpty(_Text))
        return QStringLiteral("headerAndText");
    if (!isEmpty(_Header))
        return QStringLiteral("header");
    if (!isEmpty(_Text))
        return QStringLiteral("text");
    if (!isEmpty(_Link))
        return QStringLiteral("link");
    return QStringLiteral("none");
}

int TextControl::heightForWidth(int width) const
{
    Core::Components::Skin* s = const_cast<TextControl*>(this)->skin();
    return s ? s->heightForWidth(width) : 0;
}

QSize TextControl::sizeHint() const
{
    // With no width yet, 320 stands in, so that the skin is not asked for its height at width 0.
    const int w = width() > 0 ? width() : 320;
    return {w, heightForWidth(w)};
}

} // namespace Vantel::Pagora::Viewer::Controls
