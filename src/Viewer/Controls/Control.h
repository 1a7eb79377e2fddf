#pragma once

#include "Core/Components/SkinnableComponent.h"
#include "Core/Interfaces/IGridElement.h"
#include "Core/Utils/Values.h"

#include <QPointer>
#include <QStringList>
#include <limits>
#include <optional>

namespace Vantel::Core::Components {
class VantelApplication;
}
namespace Vantel::Pagora::ServiceAccess::Transfer::Objects {
class Content;
}
namespace Vantel::Pagora::Viewer::Interface {
class IContentEventHandler;
}
namespace Vantel::Pagora::Viewer::Event {
class ScrollVerticalEvent;
class ScrollHorizontalEvent;
}

namespace Vantel::Pagora::Viewer::Controls {

// The base of every content control: one control shows one child content of a
// page. It draws nothing itself; it carries the content and the handler of its
// navigation requests, the layout wishes the page reads, the context the view
// builder gives it, navigation and scroll requests, and four life-cycle hooks.
// Each subclass sets its skin.
//
// Every read-write property follows one rule: writing the stored value does
// nothing; any other value is stored and its change signal raised (NaN equals
// NaN). Spans that are NaN or not above 1 are stored as 1.
//
// The page's layout style is the property "style"; in C++ it is layoutStyle(),
// since QWidget::style() and the component's own styles take the plain name.
class Control : public Core::Components::SkinnableComponent, public Core::Interfaces::IGridElement
{
    Q_OBJECT
    Q_PROPERTY(double contentId READ contentId NOTIFY contentChanged)
    Q_PROPERTY(bool hasContentId READ hasContentId NOTIFY contentChanged)
    Q_PROPERTY(double parentId READ parentId NOTIFY contentChanged)
    Q_PROPERTY(bool hasParentId READ hasParentId NOTIFY contentChanged)
    Q_PROPERTY(double rowSpan READ rowSpan WRITE setRowSpan NOTIFY rowSpanChanged)
    Q_PROPERTY(double columnSpan READ columnSpan WRITE setColumnSpan NOTIFY columnSpanChanged)
    Q_PROPERTY(bool allowVerticalScroll READ allowVerticalScroll WRITE setAllowVerticalScroll NOTIFY allowVerticalScrollChanged)
    Q_PROPERTY(bool allowHorizontalScroll READ allowHorizontalScroll WRITE setAllowHorizontalScroll NOTIFY allowHorizontalScrollChanged)
    Q_PROPERTY(bool allowWrapperBox READ allowWrapperBox WRITE setAllowWrapperBox NOTIFY allowWrapperBoxChanged)
    Q_PROPERTY(bool allowFullscreen READ allowFullscreen WRITE setAllowFullscreen NOTIFY allowFullscreenChanged)
    Q_PROPERTY(bool allowTransition READ allowTransition WRITE setAllowTransition NOTIFY allowTransitionChanged)
    Q_PROPERTY(double languageId READ languageId WRITE setLanguageId NOTIFY languageIdChanged)
    Q_PROPERTY(QString style READ layoutStyle WRITE setLayoutStyle NOTIFY layoutStyleChanged)
    Q_PROPERTY(bool hidden READ hidden WRITE setHidden NOTIFY hiddenChanged)
    Q_PROPERTY(double backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY backgroundColorChanged)
    Q_PROPERTY(double backgroundAlpha READ backgroundAlpha WRITE setBackgroundAlpha NOTIFY backgroundAlphaChanged)
    Q_PROPERTY(bool isScreensaver READ isScreensaver WRITE setIsScreensaver NOTIFY isScreensaverChanged)
    Q_PROPERTY(bool isUserProfile READ isUserProfile WRITE setIsUserProfile NOTIFY isUserProfileChanged)
public:
    using Content = ServiceAccess::Transfer::Objects::Content;
    using IContentEventHandler = Interface::IContentEventHandler;

    explicit Control(QWidget* parent = nullptr);
    ~Control() override;

    // The running viewer application; null when there is none.
    virtual Core::Components::VantelApplication* viewer() const;
    // The scale factor of the user interface: the application's when it offers
    // one, else 1. Fails like the application base before the application exists.
    virtual double viewerScaleFactor() const;

    // The content shown; shared with the content cache, not owned.
    virtual Content* content() const;
    virtual void setContent(Content* content);
    // The content's id and parent id; -1 without content.
    virtual double contentId() const;
    virtual bool hasContentId() const;
    virtual double parentId() const;
    virtual bool hasParentId() const;

    virtual IContentEventHandler* contentEventHandler() const;
    virtual void setContentEventHandler(IContentEventHandler* handler);

    virtual bool allowVerticalScroll() const;
    virtual void setAllowVerticalScroll(bool value);
    virtual bool allowHorizontalScroll() const;
    virtual void setAllowHorizontalScroll(bool value);
    virtual bool allowWrapperBox() const;
    virtual void setAllowWrapperBox(bool value);
    virtual bool allowFullscreen() const;
    virtual void setAllowFullscreen(bool value);
    virtual bool allowTransition() const;
    virtual void setAllowTransition(bool value);
    virtual double languageId() const;
    virtual void setLanguageId(double value);
    virtual std::optional<QString> orientation() const;
    virtual void setOrientation(const std::optional<QString>& value);
    virtual QString layoutStyle() const;
    virtual void setLayoutStyle(const QString& value);
    virtual bool hidden() const;
    virtual void setHidden(bool value);
    virtual double backgroundColor() const;
    virtual void setBackgroundColor(double value);
    virtual double backgroundAlpha() const;
    virtual void setBackgroundAlpha(double value);
    virtual bool isScreensaver() const;
    virtual void setIsScreensaver(bool value);
    virtual bool isUserProfile() const;
    virtual void setIsUserProfile(bool value);

    double rowSpan() const override;
    void setRowSpan(double value) override;
    double columnSpan() const override;
    void setColumnSpan(double value) override;

    // Navigation requests: nothing happens without a content event handler.
    virtual void navigateToApp(double appId, const std::optional<QStringList>& requestParamKeys = std::nullopt);
    virtual void navigateToContent(double contentId, const std::optional<QStringList>& requestParamKeys = std::nullopt);
    virtual void navigateToRoot(const std::optional<QStringList>& requestParamKeys = std::nullopt);
    virtual void navigateToTemp(Content* pageContent, Content* controlContent);

    // Scroll requests, raised on the control itself for its page.
    virtual void scrollToTop();
    virtual void scrollToBottom();
    virtual void scrollToLeft();
    virtual void scrollToRight();
    virtual void scrollVertical(double delta);
    virtual void scrollHorizontal(double delta);

    // Life-cycle hooks, empty here.
    virtual void initializeControl() {}
    virtual void resumeControl() {}
    virtual void unloadControl() {}
    virtual void disposeControl() {}

Q_SIGNALS:
    void contentChanged();
    void contentEventHandlerChanged();
    void rowSpanChanged();
    void columnSpanChanged();
    void allowVerticalScrollChanged();
    void allowHorizontalScrollChanged();
    void allowWrapperBoxChanged();
    void allowFullscreenChanged();
    void allowTransitionChanged();
    void languageIdChanged();
    void orientationChanged();
    void layoutStyleChanged();
    void hiddenChanged();
    void backgroundColorChanged();
    void backgroundAlphaChanged();
    void isScreensaverChanged();
    void isUserProfileChanged();
    void scrollVerticalRequested(const Vantel::Pagora::Viewer::Event::ScrollVerticalEvent& event);
    void scrollHorizontalRequested(const Vantel::Pagora::Viewer::Event::ScrollHorizontalEvent& event);

private:
    QPointer<Content> _Content;
    IContentEventHandler* _ContentEventHandler = nullptr;
    bool _AllowVerticalScroll = true;
    bool _AllowHorizontalScroll = true;
    bool _AllowWrapperBox = true;
    bool _AllowFullscreen = false;
    bool _AllowTransition = false;
    double _LanguageId = NaN;
    std::optional<QString> _Orientation = std::nullopt;
    QString _LayoutStyle = QStringLiteral("any");
    bool _Hidden = false;
    double _BackgroundColor = NaN;
    double _BackgroundAlpha = NaN;
    bool _IsScreensaver = false;
    bool _IsUserProfile = false;
    double _RowSpan = 1;
    double _ColumnSpan = 1;
};

} // namespace Vantel::Pagora::Viewer::Controls
