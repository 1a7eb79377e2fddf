#pragma once

#include "CallbackControl.h"

namespace Vantel::Pagora::Viewer::Controls {

// The viewer's content control of the element `Web`: a callback control with
// the fixed name "WebView" whose parameter `url` carries the address to show
// (the attributes protocol and url joined). It asks the host page only for
// http and https addresses. On devices the app layer registers a web view of
// its own under the same short name, which then takes the element.
class WebControl : public CallbackControl
{
    Q_OBJECT
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)
public:
    static inline const QString CALLBACK_NAME = QStringLiteral("WebView");

    explicit WebControl(QWidget* parent = nullptr);
    ~WebControl() override;

    void initializeControl() override;
    bool openExternalView() override;

    const QString& url() const { return _Url; }
    void setUrl(const QString& value);

    // Whether the address is one of http or https.
    static bool isWebAddress(const QString& address);

Q_SIGNALS:
    void urlChanged();

protected:
    Core::Components::Skin* createDefaultSkin() override;

private:
    QString _Url;
};

} // namespace Vantel::Pagora::Viewer::Controls
