#pragma once

#include "Core/Xml/XmlElement.h"
#include "SkinnableComponent.h"

#include <QMetaObject>
#include <QVariant>
#include <functional>

namespace Vantel::Core::Components {

// The base of the application object: the one full-window component every
// build derives from. It makes the running application reachable from
// everywhere, tells which system it runs on, offers calls deferred by frames
// or by seconds, lets the app replace styles and skins of whole component
// classes at run time, and on the desktop keeps the keyboard focus on the
// application.
class VantelApplication : public SkinnableComponent
{
    Q_OBJECT
    Q_PROPERTY(double scaleFactor READ scaleFactor NOTIFY scaleFactorChanged)
public:
    explicit VantelApplication(QWidget* parent = nullptr);
    ~VantelApplication() override;

    // The running application (the last one constructed); fails with
    // "Application instance not initialized!" before one is constructed.
    static VantelApplication* instance();
    static bool isInitialized();
    // A number that changes whenever an application is made or destroyed:
    // what is worked out from the instance holds while it stays the same.
    static quint64 generation();

    // Abstract: fail with "Abstract method definition!" unless a build defines them.
    virtual QString clientType() const;
    virtual double scaleFactor() const;
    virtual void showErrorMessage(const QString& message);

    void callInXFrames(int frames, std::function<void()> function, QObject* context = nullptr);
    void callInXSeconds(double seconds, std::function<void()> function, QObject* context = nullptr);

    // Sets one style of a selector for the whole application.
    void updateCSSStyleDefinition(const QString& selector, const QString& styleName, const QVariant& value);
    // Sets one style for every instance of a component class.
    void updateStyleDefinition(const QMetaObject& componentClass, const QString& styleName, const QVariant& value);
    // Every instance of the component class uses this skin from now on.
    void updateSkinClass(const QMetaObject& componentClass, const SkinFactory& skinClass);

    // Facts about the device: an element DeviceInformation.
    Xml::XmlElement deviceInformation() const;

    // The runtime's version text: a platform code and the version ("LNX 6.4.2").
    virtual QString platformVersion() const;
    bool isIOS() const;
    bool isAndroid() const;
    bool isDebugBuild() const;

Q_SIGNALS:
    void scaleFactorChanged();

protected:
    void callAfterTimestamp(qint64 timeMs, std::function<void()> function, QObject* context = nullptr);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void keepFocus();
};

} // namespace Vantel::Core::Components
