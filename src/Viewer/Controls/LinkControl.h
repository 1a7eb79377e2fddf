#pragma once

#include "PageControl.h"

namespace Vantel::Pagora::Viewer::Controls {

// The tile of a web address: the registry makes it for the content element
// `Link`. It shows the tile attributes of PageControl; a touch reads the
// element's `protocol` (the scheme with its separator, "https://") and `url`
// (the rest of the address) and
//   - does nothing when either attribute is missing;
//   - for exactly "http://" or "https://" (case counts): opens the address in
//     a new browser window when the viewer runs in web mode or the url ends
//     in ".pdf" (any case), else opens a temporary page whose one control is
//     a `Web` content carrying both attributes (whatever WebControl is
//     registered shows it);
//   - for any other protocol: hands protocol + url to the system.
// Every address goes through Core::Platform::UrlOpener, which opens only
// http, https, mailto and tel addresses and refuses (and logs) the rest.
class LinkControl : public PageControl
{
    Q_OBJECT
public:
    static inline const QString PROTOCOL_HTTP = QStringLiteral("http://");
    static inline const QString PROTOCOL_HTTPS = QStringLiteral("https://");
    // The window a web address opens in when it leaves the app.
    static inline const QString WINDOW_BLANK = QStringLiteral("_blank");

    explicit LinkControl(QWidget* parent = nullptr);
    ~LinkControl() override;

    void onClick() override;

protected:
    // Hands the address to the system; `window` names the browser window for
    // web addresses (none: the system picks the handler of the scheme). True
    // when the address was handed on; whether the system opened it comes
    // later (Core::Platform::UrlOpener::events()).
    virtual bool openAddress(const QString& address, const std::optional<QString>& window);
};

} // namespace Vantel::Pagora::Viewer::Controls
