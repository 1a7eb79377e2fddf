#pragma once

#include "Core/Components/SkinnableComponent.h"

#include <QTextDocument>
#include <QUrl>
#include <QVariant>
#include <memory>
#include <optional>

namespace Vantel::Pagora::Viewer::Component {

// Shows a text, either as a plain label or, when the text is marked as HTML
// or as the layout engine's markup, as rich text. The form is chosen from the
// flags the component has when its skin is made, and the rich text is
// converted once then (HTML wins over markup): a later change of text shows
// in the plain label, the rich form is not rebuilt, and the flag setters do
// not re-evaluate the skin state.
//
// Rich text loads nothing by itself: a picture it names is shown only when it
// is a file of the offline cache (a relative name, looked up through the cache
// manager); any other address, style sheet or resource is refused. A touched
// link is never opened by the display: it goes to activateLink, which hands
// it to the URL opener (http, https, mailto and tel only).
//
// Skin states: "richtext" when IsTLF or IsHTML is set, else "text".
class TextComponent : public Core::Components::SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(bool IsTLF READ IsTLF WRITE setIsTLF)
    Q_PROPERTY(bool IsHTML READ IsHTML WRITE setIsHTML)
public:
    explicit TextComponent(QWidget* parent = nullptr);
    ~TextComponent() override;

    const std::optional<QString>& text() const { return _Text; }
    void setText(const std::optional<QString>& value);

    // The converted text; null until the skin is made, and for plain text.
    QTextDocument* richText() const { return _RichText.get(); }

    // Alignment handed to the skin: "left", "center", "right", "justify";
    // anything else (none too) aligns to the start.
    const std::optional<QString>& textAlign() const { return _TextAlign; }
    void setTextAlign(const std::optional<QString>& value);

    bool IsTLF() const { return _IsTLF; }
    void setIsTLF(bool value) { _IsTLF = value; }
    bool IsHTML() const { return _IsHTML; }
    void setIsHTML(bool value) { _IsHTML = value; }

    QString getCurrentSkinState() const override;

    // A link of the rich text was touched: hands the address to the URL
    // opener, which refuses everything but http, https, mailto and tel.
    // True when it was handed on; whether the system opened it comes later
    // (Core::Platform::UrlOpener::events()).
    bool activateLink(const QString& address);

    // The answer of rich text to a resource: a picture of the offline cache
    // for a relative name of an image; nothing for anything else.
    static QVariant cachedResource(int type, const QUrl& address);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return {0, 0}; }

Q_SIGNALS:
    void textChanged();
    void richTextChanged();
    void textAlignChanged();
    // Raised for every touched link, before it is handed to the URL opener.
    void linkActivated(const QString& address);

protected:
    Core::Components::Skin* createDefaultSkin() override;
    void partsAttached() override;

private:
    void convert();

    std::optional<QString> _Text;
    std::unique_ptr<QTextDocument> _RichText;
    std::optional<QString> _TextAlign;
    bool _IsTLF = false;
    bool _IsHTML = false;
    bool _Converted = false;
};

} // namespace Vantel::Pagora::Viewer::Component
