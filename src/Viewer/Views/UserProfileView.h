#pragma once

#include "View.h"

#include <QPointer>
#include <QStringList>
#include <optional>

namespace Vantel::Core::Xml {
class XmlElement;
}
namespace Vantel::Pagora::Viewer::Controls {
class FieldControl;
}

class QTimer;

namespace Vantel::Pagora::Viewer::Views {

// The page of a content of the kind "UserProfile": a form of fields (and
// texts) that the user fills in once and may change later. It fills its
// fields from the device store ("userprofile_" + key, not in preview mode),
// names the required fields still empty when the user saves, stores the
// changed values and then posts the whole stored profile once to the content
// service through the viewer's client-data queue. Skipping (offered only on
// the page forced at start when the profile is not required) remembers the
// choice, so the profile is not forced again.
//
// The page is always laid out as a list: "listPortrait" or "listLandscape"
// (Skins::UserProfileViewSkin), whatever its layout style.
//
// The properties that change with the content (required, the missing
// fields, isValid, isSkipVisible, isForcedOnStartup) are computed on every
// read and announced as contentChanged. Fields without a key are shown but
// never stored or posted.
class UserProfileView : public View
{
    Q_OBJECT
    Q_PROPERTY(bool required READ required NOTIFY contentChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY contentChanged)
    Q_PROPERTY(bool isSkipVisible READ isSkipVisible NOTIFY contentChanged)
    Q_PROPERTY(bool isForcedOnStartup READ isForcedOnStartup NOTIFY contentChanged)
    Q_PROPERTY(QStringList missingFieldLabels READ missingFieldLabels NOTIFY contentChanged)
    Q_PROPERTY(QString infoHeader READ infoHeader WRITE setInfoHeader NOTIFY infoHeaderChanged)
    Q_PROPERTY(QString infoText READ infoText WRITE setInfoText NOTIFY infoTextChanged)
public:
    static inline const QString NAME = QStringLiteral("UserProfile");
    static inline const QString EVENT_SAVED = QStringLiteral("saved");
    static inline const QString EVENT_SKIPPED = QStringLiteral("skipped");
    // How long the success and preview messages stay, in milliseconds.
    static constexpr double INFO_TIMEOUT = 4000;

    UserProfileView(Content* content, const QString& orientation, const QString& style, QWidget* parent = nullptr);
    ~UserProfileView() override;

    bool allowBackgroundImage() const override;
    // The view's title when it is not empty, else "UserProfile_Title".
    std::optional<QString> title() const override;
    bool required() const;
    QList<Controls::FieldControl*> fieldControls() const;
    QList<Controls::FieldControl*> missingFieldControls() const;
    QStringList missingFieldLabels() const;
    bool isValid() const;
    bool isSkipVisible() const;
    bool isForcedOnStartup() const;

    QString infoHeader() const { return _InfoHeader.value_or(QString()); }
    void setInfoHeader(const std::optional<QString>& value);
    bool hasInfoHeader() const { return !infoHeader().isEmpty(); }
    QString infoText() const { return _InfoText.value_or(QString()); }
    void setInfoText(const std::optional<QString>& value);
    bool hasInfoText() const { return !infoText().isEmpty(); }
    bool hasInfo() const { return hasInfoHeader() || hasInfoText(); }
    // Whether a hiding of the info is scheduled.
    bool isInfoHidingScheduled() const;

    void onSave();
    void onSkip();
    // With a delay (milliseconds): the hiding scheduled before is cancelled
    // and a new one scheduled. Without: the info is hidden at once and a
    // scheduled hiding stays.
    void hideInfo(double delay = NaN);

    // The view's addControl, then (outside preview mode) a field with a
    // stored value takes that value.
    void addControl(Control* control, double index = NaN) override;
    // The language, login and log-off entries; no user-profile entry.
    void addTitleMenuEntries() override;
    // "listPortrait" or "listLandscape"; any other orientation has none.
    SkinStateAnswer stateRule() const override;

    // The element posted: `UserProfile` with the push identifier (when there
    // is one) and a `Field` (key, value) per stored profile value, in the
    // store's order.
    static Core::Xml::XmlElement profileElement();

Q_SIGNALS:
    void infoHeaderChanged();
    void infoTextChanged();
    void saved();
    void skipped();

protected:
    Core::Components::Skin* createDefaultSkin() override;

private:
    void scrollToBottomLater();
    bool isListened(const QMetaMethod& signal) const;

    std::optional<QString> _InfoHeader;
    std::optional<QString> _InfoText;
    // The context of the scheduled hiding: deleting it cancels the hiding.
    QPointer<QObject> _InfoTimeout;
};

} // namespace Vantel::Pagora::Viewer::Views
