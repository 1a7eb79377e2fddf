#pragma once

#include "Core/Components/SkinnableComponent.h"

#include <optional>

namespace Vantel::Pagora::Viewer::Interface {
class IContentEventHandler;
}

namespace Vantel::Pagora::Viewer::Controls {

// A clickable web address under a text or a web page: its skin
// (Skins::WebLinkSkin) shows webUrl in the label "labelLink" and calls
// HandleLabelLinkClick() when it is touched. The touch opens
// Util::Lib::WebUtil::AddHtmlToUrl(webUrl) in a new browser window (through
// Core::Platform::UrlOpener, which refuses and logs anything but http,
// https, mailto and tel); once a content event handler has been given to the
// link, a touch does nothing, so that a page which handles its addresses
// itself keeps the user in the app.
//
// webUrl and textAlign are none at first, the paddings 0 (unscaled units);
// each announces its change with its own signal, and writing the value held
// does nothing (NaN equals NaN). The handler is not owned and not observable.
class WebLink : public Core::Components::SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(std::optional<QString> webUrl READ webUrl WRITE WebUrl NOTIFY webUrlChanged)
    Q_PROPERTY(std::optional<QString> textAlign READ TextAlign WRITE setTextAlign NOTIFY textAlignChanged)
    Q_PROPERTY(double paddingTop READ paddingTop WRITE setPaddingTop NOTIFY paddingTopChanged)
    Q_PROPERTY(double paddingBottom READ paddingBottom WRITE setPaddingBottom NOTIFY paddingBottomChanged)
public:
    using IContentEventHandler = Interface::IContentEventHandler;

    static inline const QString WINDOW_BLANK = QStringLiteral("_blank");

    explicit WebLink(QWidget* parent = nullptr);
    ~WebLink() override;

    const std::optional<QString>& webUrl() const { return _WebUrl; }
    void WebUrl(const std::optional<QString>& value);
    // "left", "center", "right" or "justify" for the skin; none: left.
    const std::optional<QString>& TextAlign() const { return _TextAlign; }
    void setTextAlign(const std::optional<QString>& value);
    double paddingTop() const { return _PaddingTop; }
    void setPaddingTop(double value);
    double paddingBottom() const { return _PaddingBottom; }
    void setPaddingBottom(double value);

    IContentEventHandler* contentEventHandler() const { return _ContentEventHandler; }
    void ContentEventHandler(IContentEventHandler* handler) { _ContentEventHandler = handler; }

    // The touch of the label. Nothing without an address.
    void HandleLabelLinkClick();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

Q_SIGNALS:
    void webUrlChanged();
    void textAlignChanged();
    void paddingTopChanged();
    void paddingBottomChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;

private:
    Core::Components::Skin* measuringSkin() const;

    std::optional<QString> _WebUrl;
    std::optional<QString> _TextAlign;
    double _PaddingTop = 0;
    double _PaddingBottom = 0;
    IContentEventHandler* _ContentEventHandler = nullptr;
};

} // namespace Vantel::Pagora::Viewer::Controls
