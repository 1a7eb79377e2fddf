/*
 * Lets the user fill in profile fields, then saves them to the shared store or skips the page.
 * Stored values flow into the fields as addControl() takes them in, and onSave() writes changed
 * ones back and posts the whole profile. Both onSave() and onSkip() end by emitting a signal or by
 * going to the root page. In preview mode nothing is loaded, stored or posted, and only an info
 * message appears. The validity checks work on the live field texts, so their answers change as
 * the user types.
 */
#include "UserProfileView.h"

#include "BL/AppStringTableManager.h"
#include "BL/SettingManager.h"
#include "Core/Logging/Categories.h"
#include "Core/Time/Deferred.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/AppClientDataPostRequest.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Util/Data/DeviceOrientation.h"
#include "Viewer/Component/TitleMenu.h"
#include "Viewer/Controls/FieldControl.h"
#include "Viewer/Data/SharedData.h"
#include "Viewer/Skins/UserProfileViewSkin.h"
#include "Viewer/Component/LoadingBox.h"
#include "Viewer/ViewerBase.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"

#include <QMetaMethod>
#include <cmath>

namespace Vantel::Pagora::Viewer::Views {

using BL::AppStringTableManager;
using Controls::FieldControl;
using Core::Xml::XmlElement;
using Data::SharedData;

namespace {

QString text(const QString& key)
{
    return AppStringTableManager::Instance()->GetString(key);
}

bool inPreviewMode()
{
    return BL::SettingManager::instance().viewerRunsInPreviewMode();
}

// Only the exact text "true" counts: "True", "1", a missing attribute and missing content or data
// all give false.
bool isTrueAttribute(const View::Content* content, const QString& name)
{
    if (!content)
        return false;
    const XmlElement data = content->data();
    return data && data.attributeText(name) == QLatin1String("true");
}

} // namespace

UserProfileView::UserProfileView(Content* content, const QString& orientation, const QString& style, QWidget* parent)
    : View(content, orientation, style, parent)
{
    setAllowTitleBar(true);
}

UserProfileView::~UserProfileView() = default;

Core::Components::Skin* UserProfileView::createDefaultSkin()
{
    return new Skins::UserProfileViewSkin;
}

bool UserProfileView::allowBackgroundImage() const
{
    return isTrueAttribute(content(), QStringLiteral("allowBGImage"));
}

std::optional<QString> UserProfileView::title() const
{
    const std::optional<QString> label = View::title();
    // An empty label counts as none, so the page falls back to the text from the string table.
    if (label && !label->isEmpty())
        return label;
    return text(QStringLiteral("UserProfile_Title"));
}

bool UserProfileView::required() const
{
    return isTrueAttribute(content(), QStringLiteral("required"));
}

QList<FieldControl*> UserProfileView::fieldControls() const
{
    QList<FieldControl*> fields;
    for (Control* control : controls())
        if (auto* field = qobject_cast<FieldControl*>(control))
            fields.append(field);
    return fields;
}

QList<FieldControl*> UserProfileView::missingFieldControls() const
{
    QList<FieldControl*> missing;
    // Only an empty text counts as missing: a single blank fills a required field.
    for (FieldControl* field : fieldControls())
        if (!field->optional() && field->textValue().value_or(QString()).isEmpty())
            missing.append(field);
    return missing;
}

QStringList UserProfileView::missingFieldLabels() const
{
    QStringList labels;
    for (FieldControl* field : missingFieldControls())
        labels.append(field->label());
    return labels;
}

bool UserProfileView::isValid() const
{
    return missingFieldControls().isEmpty();
}

bool UserProfileView::isSkipVisible() const
{
    return !required() && !hasParentId();
}

// An incomplete profile brings the page up unless the user has skipped it before. That stored skip
// has no weight when the content is required.
bool UserProfileView::isForcedOnStartup() const
{
    if (isValid())
        return false;
    if (!required() && SharedData::skipUserProfile())
        return false;
    return true;
}

void UserProfileView::setInfoHeader(const std::optional<QString>& value)
{
    // No value and an empty string are different here, so changing from one to the other still
    // emits the signal.
    if (_InfoHeader == value)
        return;
    _InfoHeader = value;
    Q_EMIT infoHeaderChanged();
}

void UserProfileView::setInfoText(const std::optional<QString>& value)
{
    if (_InfoText == value)
        return;
    _InfoText = value;
    Q_EMIT infoTextChanged();
}

bool UserProfileView::isInfoHidingScheduled() const
{
    return !_InfoTimeout.isNull();
}

// A NaN delay clears header and text at once; any other number is a delay in milliseconds, so 3000
// is passed on as 3 seconds.
void UserProfileView::hideInfo(double delay)
{
    if (!std::isnan(delay)) {
        delete _InfoTimeout.data();
        // This object stands for the pending hide: isInfoHidingScheduled() only tests whether it
        // exists. A further delayed call deletes it and puts a new one in its place.
        _InfoTimeout = new QObject(this);
        QPointer<QObject> context = _InfoTimeout;
        Core::Time::Deferred::callInXSeconds(delay / 1000.0, [this, context] {
            // Cleared only if it is still this call's own object, so a newer pending hide stays
            // marked as scheduled.
            if (_InfoTimeout == context)
                _InfoTimeout = nullptr;
            if (context)
                context->deleteLater();
            hideInfo();
        }, _InfoTimeout);
        return;
    }
    setInfoHeader(std::nullopt);
    setInfoText(std::nullopt);
}

void UserProfileView::scrollToBottomLater()
{
    Core::Time::FrameClock::instance().callNextFrame([this] {
        // The view may have been disposed between the request and the next frame.
        if (!isDisposed())
            scrollToBottom();
    }, this);
}

bool UserProfileView::isListened(const QMetaMethod& signal) const
{
    return isSignalConnected(signal);
}

// Built from every key in the store, not from the fields on this page, so new values must be
// stored before this is called. A key without a value is written with an empty one.
XmlElement UserProfileView::profileElement()
{
    XmlElement profile = XmlElement::create(NAME);
    const std::optional<QString> push = SharedData::oneSignalIdentifier();
    if (push && !push->isEmpty())
        profile.setAttribute(QStringLiteral("oneSignalIdentifier"), *push);
    for (const QString& key : SharedData::getUserProfileKeys()) {
        XmlElement field = profile.appendElement(QStringLiteral("Field"));
        field.setAttribute(QStringLiteral("key"), key);
        field.setAttribute(QStringLiteral("value"), SharedData::getUserProfileValue(key).value_or(QString()));
    }
    return profile;
}

void UserProfileView::onSave()
{
    hideInfo();
    // Checked before preview mode, so a preview also reports the labels of the fields still to be
    // filled.
    if (!isValid()) {
        setInfoHeader(text(QStringLiteral("UserProfile_SaveRemainingFields")));
        setInfoText(missingFieldLabels().join(QStringLiteral(", ")));
        scrollToBottomLater();
        return;
    }
    if (inPreviewMode()) {
        setInfoText(text(QStringLiteral("UserProfile_PreviewModeSaveInfo")));
        hideInfo(INFO_TIMEOUT);
        scrollToBottomLater();
        return;
    }
    bool changed = false;
    for (FieldControl* field : fieldControls()) {
        // A field without a key has no place in the store.
        if (field->key().isEmpty())
            continue;
        // A value that was never stored reads as empty, so an optional field left blank is no
        // change. Clearing a field stored as "Ann" is one: "" is stored and posted.
        const QString stored = SharedData::getUserProfileValue(field->key()).value_or(QString());
        const QString value = field->textValue().value_or(QString());
        if (stored != value) {
            SharedData::setUserProfileValue(field->key(), value);
            changed = true;
        }
    }
    // One post after the loop covers all changed fields, since profileElement() reads them back
    // from the store. Saving without a change posts nothing but still reports success and leaves
    // the page.
    if (changed) {
        if (ViewerBase* viewer = ViewerBase::instance())
            viewer->postAppClientData(std::make_shared<ServiceAccess::Transfer::AppClientDataPostRequest>(
                contentId(), NAME, profileElement()));
    }
    setInfoText(text(QStringLiteral("UserProfile_SaveSuccess")));
    hideInfo(INFO_TIMEOUT);
    scrollToBottomLater();
    // With a parent id the signal is emitted even if nobody listens, and the view does not
    // navigate by itself. Without one, it goes to the root only when no listener is connected.
    if (hasParentId() || isListened(QMetaMethod::fromSignal(&UserProfileView::saved)))
        Q_EMIT saved();
    else
        navigateToRoot();
}

void UserProfileView::onSkip()
{
    hideInfo();
    if (inPreviewMode()) {
        setInfoText(text(QStringLiteral("UserProfile_PreviewModeSkipInfo")));
        hideInfo(INFO_TIMEOUT);
        scrollToBottomLater();
        return;
    }
    // Remembered in the shared data, where isForcedOnStartup() reads it. The preview branch
    // returns earlier and leaves it unset.
    SharedData::setSkipUserProfile(true);
    if (hasParentId() || isListened(QMetaMethod::fromSignal(&UserProfileView::skipped)))
        Q_EMIT skipped();
    else
        navigateToRoot();
}

void UserProfileView::addControl(Control* control, double index)
{
    View::addControl(control, index);
    // In preview mode the field keeps the text it came with.
    if (inPreviewMode())
        return;
    // A stored value replaces the field's own text, even when the stored one is empty. Controls
    // that are not fields, and null, fail the cast and are left alone.
    if (auto* field = qobject_cast<FieldControl*>(control); field && SharedData::hasUserProfileValue(field->key()))
        field->setTextValue(SharedData::getUserProfileValue(field->key()));
}

void UserProfileView::addTitleMenuEntries()
{
    Component::TitleMenu* menu = titleMenu();
    if (!menu)
        return;
    menu->addLanguageEntries();
    menu->addLoginEntry();
    menu->addLogoffEntry();
}

// Only the two list states are possible, chosen by orientation alone; any other orientation text
// is answered with a fault instead of a state.
View::SkinStateAnswer UserProfileView::stateRule() const
{
    if (orientation() == Util::Data::DeviceOrientation::PORTRAIT)
        return STATE_LIST_PORTRAIT;
    if (orientation() == Util::Data::DeviceOrientation::LANDSCAPE)
        return STATE_LIST_LANDSCAPE;
    return SkinStateFault::Orientation;
}

} // namespace Vantel::Pagora::Viewer::Views
