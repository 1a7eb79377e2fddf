/*
 * Holds a text with its alignment and form flags, and leaves drawing and measuring to the skin.
 * The first partsAttached() runs convert(), which reads the text and flags as they are at that
 * moment, so they have to be set before the skin's parts arrive. For HTML, cachedResource is
 * handed to the converter to answer requests for pictures.
 */
#include "TextComponent.h"

#include "BL/CacheManager.h"
#include "Core/Components/PictureDecoder.h"
#include "Core/Platform/UrlOpener.h"
#include "Core/Utils/LongText.h"
#include "Util/Lib/TextUtil.h"
#include "Viewer/Skins/TextComponentSkin.h"
#include "Core/Logging/Categories.h"

#include <QDebug>

#include <QImageReader>

namespace Vantel::Pagora::Viewer::Component {

using Util::Lib::TextUtil;

namespace {

// Pictures larger than this on a side are not decoded.
constexpr int MaxPictureSide = 4096;

} // namespace

TextComponent::TextComponent(QWidget* parent)
    : SkinnableComponent(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Tells layouts that the height depends on the width, in step with hasHeightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

TextComponent::~TextComponent() = default;

Core::Components::Skin* TextComponent::createDefaultSkin()
{
    return new Skins::TextComponentSkin;
}

void TextComponent::setText(const std::optional<QString>& value)
{
    // No text and an empty text are different values here, so going from one to the other does
    // signal a change.
    if (_Text == value)
        return;
    _Text = value;
    Q_EMIT textChanged();
    updateGeometry();
}

void TextComponent::setTextAlign(const std::optional<QString>& value)
{
    if (_TextAlign == value)
        return;
    _TextAlign = value;
    Q_EMIT textAlignChanged();
    updateGeometry();
}

QString TextComponent::getCurrentSkinState() const
{
    return _IsTLF || _IsHTML ? QStringLiteral("richtext") : QStringLiteral("text");
}

void TextComponent::partsAttached()
{
    // Once, when the component has been created; a new skin later keeps the
    // converted text.
    if (!_Converted) {
        // Set before converting, so a listener of richTextChanged that leads back here cannot
        // start a second conversion.
        _Converted = true;
        convert();
    }
}

void TextComponent::convert()
{
    if (_IsHTML)
        _RichText = TextUtil::ConvertHtmlToTextFlow(_Text, &TextComponent::cachedResource);
    else if (_IsTLF)
        _RichText = TextUtil::ConvertMarkupToTextFlow(_Text);
    else
        return;
    // A page's text shows whole however long it is; a word of it longer than
    // any line gets breaks that keep its layout linear in its length.
    if (_RichText)
        Core::Utils::LongText::makeBreakable(*_RichText);
    // Raised even when the conversion gave no document, so listeners must expect richText() to be
    // null.
    Q_EMIT richTextChanged();
    updateGeometry();
}

bool TextComponent::activateLink(const QString& address)
{
    // Listeners get the address as it stands in the text; the opener gets it without surrounding
    // spaces.
    Q_EMIT linkActivated(address);
    return Core::Platform::UrlOpener::open(address.trimmed());
}

QVariant TextComponent::cachedResource(int type, const QUrl& address)
{
    if (type != QTextDocument::ImageResource || !address.isValid() || !address.isRelative()
        || !address.host().isEmpty() || address.path().isEmpty())
        return {};
    BL::CacheManager* cache = BL::CacheManager::existingInstance();
    if (!cache)
        return {};
    // The lookup uses the path alone; a query or fragment in the address plays no part.
    const std::optional<QString> file = cache->getFileURL(address.path());
    if (!file)
        return {};
    const QUrl fileUrl(*file);
    const QString path = fileUrl.isLocalFile() ? fileUrl.toLocalFile() : QString();
    if (path.isEmpty())
        return {};
    QImageReader reader(path, Core::Components::PictureDecoder::formatOfFile(path));
    // Once a format is known the reader is held to it instead of trying others.
    reader.setAutoDetectImageFormat(reader.format().isEmpty());
    // The size is asked for before read(), so an oversized picture is turned away without being
    // decoded: 4096 by 4096 passes, 4097 by 10 does not.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > MaxPictureSide || size.height() > MaxPictureSide)) {
        qCWarning(lcViewer).noquote() << QStringLiteral("TextComponent: a picture of the text is too large to show");
        return {};
    }
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    return picture;
}

int TextComponent::heightForWidth(int width) const
{
    Core::Components::Skin* s = const_cast<TextComponent*>(this)->skin();
    return s ? s->heightForWidth(width) : 0;
}

QSize TextComponent::sizeHint() const
{
    // Before a layout has given the component a width, the height is worked out for 320 pixels.
    const int w = width() > 0 ? width() : 320;
    return {w, heightForWidth(w)};
}

} // namespace Vantel::Pagora::Viewer::Component
