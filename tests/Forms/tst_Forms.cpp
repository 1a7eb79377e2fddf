// The user-profile page, the viewer's login form and the host-page callback
// controls.

#include "BL/AppStringTableManager.h"
#include "BL/CacheManager.h"
#include "BL/InMemoryCache.h"
#include "BL/SettingManager.h"
#include "Core/Components/Button.h"
#include "Core/Components/StyleManager.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Platform/HostPageBridge.h"
#include "Core/Time/Clock.h"
#include "Core/Time/FrameClock.h"
#include "Core/Xml/XmlElement.h"
#include "ServiceAccess/Transfer/Objects/Content.h"
#include "Support/FakePlatform.h"
#include "Support/ImageOnlyCache.h"
#include "Support/ScaledApplication.h"
#include "Support/Settings.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/CallbackControl.h"
#include "Viewer/Controls/FieldControl.h"
#include "Viewer/Controls/LoginControl.h"
#include "Viewer/Controls/TextControl.h"
#include "Viewer/Controls/WebControl.h"
#include "Viewer/Data/SharedData.h"
#include "Viewer/Interface/IContentEventHandler.h"
#include "Viewer/Language/German.h"
#include "Viewer/Skins/LoginControlSkin.h"
#include "Viewer/Skins/UserProfileViewSkin.h"
#include "Viewer/Views/UserProfileView.h"
#include "Viewer/Views/ViewBuilder.h"

#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace Vantel::Pagora::Viewer;
using Controls::CallbackControl;
using Controls::FieldControl;
using Controls::LoginControl;
using Controls::WebControl;
using Data::SharedData;
using Views::UserProfileView;
using Vantel::Core::Components::StyleManager;
using Vantel::Core::Files::StorageFolder;
using Vantel::Core::Platform::FakeHostPageBridge;
using Vantel::Core::Platform::HostPageBridge;
using Vantel::Core::Platform::IHostPageBridge;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::BL::AppStringTableManager;
using Vantel::Pagora::BL::CacheManager;
using Vantel::Pagora::BL::InMemoryCache;
using Vantel::Pagora::BL::SettingManager;
using Vantel::Pagora::ServiceAccess::Transfer::Objects::Content;
using Vantel::NaN;

namespace {

// buildProfile() stores its document under CacheManager::KEY_CONTENT plus a literal "1", so this
// number and that suffix have to change together.
const double LANGUAGE = 1;
// The children of the profile get the ids that follow, from 501 on. The start page in the same
// document has id 1.
const double PROFILE_ID = 500;

// Plays the view container: records where the pages want to go.
class RecordingHandler : public Interface::IContentEventHandler
{
public:
    // Ids in the order of the calls. NaN stands for the root page, so check it with std::isnan():
    // NaN never equals itself.
    QList<double> contents;
    void navigateToApp(double, const std::optional<QStringList>&) override {}
    void navigateToContent(double contentId, const std::optional<QStringList>&) override
    {
        contents.append(contentId);
    }
    void navigateToTemp(Content*, Content*) override {}
};

// XML documents go to an in-memory cache, so the tests can plant a contents document and the cache
// manager can read it back. Image requests are answered on the spot.
class DocumentCache final : public Vantel::Tests::ImageOnlyCache
{
public:
    void initialize(const QString& key) override { _Documents.initialize(key); }
    void saveXML(const QString& key, const XmlElement& document) override { _Documents.saveXML(key, document); }
    XmlElement loadXML(const QString& key) const override { return _Documents.loadXML(key); }
    // Runs the callback before returning, with a default-made result, so no test has to wait for
    // an image. An empty callback is skipped.
    void getImageURL(const std::optional<Vantel::Pagora::Util::Data::ServiceImageData>&, ImageCallback callback,
                     QObject*) override
    {
        if (callback)
            callback(ImageResult());
    }

private:
    InMemoryCache _Documents;
};

// The login form, with the sign-in it starts recorded.
class RecordingLogin : public LoginControl
{
public:
    // The optionals keep a value that was not sent (nullopt) apart from one sent as an empty
    // string. loginStates() relies on that difference.
    struct SignIn
    {
        double appId;
        std::optional<QString> identifier;
        std::optional<QString> password;
    };
    QList<SignIn> signIns;

protected:
    // The base method is not called, so the form's own checks and choice of values run as usual
    // and the attempt ends here as an entry in the list.
    void signIn(double appId, const std::optional<QString>& identifier,
                const std::optional<QString>& password) override
    {
        signIns.append({appId, identifier, password});
    }
};

// Builds one content item by way of its XML text, with the id serving as its position too. The
// caller owns the result.
std::unique_ptr<Content> contentOf(double id, double parentId, const QString& element)
{
    // The element has to be filled in last. Elements such as the one with "Erste%20Hilfe" contain
    // percent signs followed by digits, which a later arg() would take for a place marker and
    // replace.
    const QString item = QStringLiteral("<ContentItem contentId=\"%1\" parentId=\"%2\" isActive=\"true\" "
                                        "position=\"%1\">%3</ContentItem>")
                             .arg(id)
                             .arg(parentId)
                             .arg(element);
    return Content::fromXML(XmlElement::parse(item));
}

// The profile's contents: the page and its children, ids from 501 on.
XmlElement profileDocument(const QString& profile, const QStringList& children)
{
    XmlElement root = XmlElement::create(QStringLiteral("Contents"));
    // QString::number() writes a double with six significant digits. Ids up to 999999 come out
    // plain, while 1000000 would be written as "1e+06".
    const auto add = [&root](double id, double parent, const QString& element) {
        XmlElement child = root.appendElement(QStringLiteral("ContentItem"));
        child.setAttribute(QStringLiteral("contentId"), QString::number(id));
        child.setAttribute(QStringLiteral("parentId"), QString::number(parent));
        child.setAttribute(QStringLiteral("isActive"), QStringLiteral("true"));
        child.setAttribute(QStringLiteral("position"), QString::number(id));
        child.appendChild(XmlElement::parse(element));
    };
    // A second top-level page besides the profile. pageFromTheMenu() uses its id 1 as the parent
    // of the profile.
    add(1, -1, QStringLiteral("<Page label=\"Start\"/>"));
    add(PROFILE_ID, -1, profile);
    // The first child becomes 501, the second 502 and so on. As the id is also the position, the
    // children keep the order of the list.
    for (int i = 0; i < children.size(); ++i)
        add(PROFILE_ID + 1 + i, PROFILE_ID, children[i]);
    return root;
}

} // namespace

// Each test runs between init() and cleanup(), which set up and take down the process-wide
// singletons, so no test sees another's stored values. Profile tests get their view from
// buildProfile(), which sends a contents document through the cache manager and the view builder.
// Login and callback tests make a control from a single content item. What has to be on screen
// goes through showInWindow(). Time and frames are moved by hand, and what goes out of a view or
// control is read from _Handler, _Bridge or the recorded sign-ins.
class FormsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    // The user-profile page.
    void profileIsMadeForItsKind();
    void missingFields_data();
    void missingFields();
    void optionalFieldsSaveOnlyChanges();
    void storedValueWinsOverDefault();
    void fieldWithoutKeyIsNotStored();
    void forcedOnStartup_data();
    void forcedOnStartup();
    void pageFromTheMenu();
    void pageForcedAtStart_data();
    void pageForcedAtStart();
    void previewMode();
    void postedElement();
    void landscapeSpans();
    void infoHidesOnce();
    void titleAndOrientation();

    // The viewer's login form.
    void loginStates_data();
    void loginStates();
    void loginEnterKeys();

    // The host-page callback controls.
    void callbackOpens_data();
    void callbackOpens();
    void webAddresses_data();
    void webAddresses();
    void callbackFollowsResize();
    void leavingClosesOnce();
    void callbackWithoutNameOrBridge_data();
    void callbackWithoutNameOrBridge();
    void hostFailureIsSwallowed();
    void pointerOverTheOverlayCountsAsActivity();

private:
    // A parentId of NaN makes a top-level page. The result is null if the page is not found or the
    // view is of another class, so callers check it first.
    std::unique_ptr<UserProfileView> buildProfile(const QString& profile, const QStringList& children,
                                                  double parentId = NaN, const QString& orientation = "portrait");
    // The widget becomes a child of _Window. One made with new is thereby deleted with the window.
    // One held by a unique_ptr in the test goes first, at the end of the test function, and takes
    // itself out of the window as it does.
    void showInWindow(QWidget* widget, const QSize& size = {400, 600});

    std::unique_ptr<QTemporaryDir> _Storage;
    // Installed as a raw pointer, like _Clock, so it must be uninstalled before it is destroyed.
    std::unique_ptr<Vantel::Core::Time::ManualFrameClock> _Frames;
    std::unique_ptr<Vantel::Core::Time::ManualClock> _Clock;
    // Holds the scale factor. init() starts at 1.0, and callbackOpens() changes it before making
    // its control.
    std::unique_ptr<Vantel::Tests::ScaledApplication> _App;
    // Shared with the cache manager. The tests keep their own pointer so that buildProfile() can
    // add documents to the same cache later.
    std::shared_ptr<DocumentCache> _Cache;
    // A plain member, so it lives through the whole run. init() has to empty it.
    RecordingHandler _Handler;
    std::unique_ptr<QWidget> _Window;
    // Also kept through the whole run. It takes part only in tests that install it, and init()
    // clears both its calls and its failing switch.
    FakeHostPageBridge _Bridge;
};

void FormsTest::init()
{
    _Storage = std::make_unique<QTemporaryDir>();
    // SharedData is reset while the path points to the temporary folder, here as well as in
    // cleanup().
    StorageFolder::setPath(_Storage->path());
    SharedData::resetInstance();
    _Frames = std::make_unique<Vantel::Core::Time::ManualFrameClock>();
    Vantel::Core::Time::FrameClock::install(_Frames.get());
    // A fixed noon as the starting time. The tests move it on with advance(), so delays of several
    // seconds cost no waiting.
    _Clock = std::make_unique<Vantel::Core::Time::ManualClock>(
        QDateTime(QDate(2026, 6, 1), QTime(12, 0)).toMSecsSinceEpoch());
    Vantel::Core::Time::Clock::install(_Clock.get());
    _App = std::make_unique<Vantel::Tests::ScaledApplication>(1.0);
    // The expected texts, such as "Speichern" and "Erfolgreich gespeichert!", come from the German
    // table.
    AppStringTableManager::Instance()->InitialStringTable(Language::German());
    _Cache = std::make_shared<DocumentCache>();
    // The cache is still empty here. buildProfile() initializes the manager again once its
    // document is in.
    CacheManager::instance()->initialize(_Cache, 103);
    _Handler.contents.clear();
    _Bridge.calls.clear();
    _Bridge.failing = false;
    // Without a bridge unless the test installs one. The "no bridge" row of
    // callbackWithoutNameOrBridge() depends on this.
    HostPageBridge::install(nullptr);
}

void FormsTest::cleanup()
{
    // The window goes first and takes its child controls along, while the managers, the clocks and
    // the application object they may use still exist.
    _Window.reset();
    HostPageBridge::install(nullptr);
    // Objects handed to deleteLater() would otherwise wait for an event loop and could outlive the
    // singletons reset below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CacheManager::resetInstance();
    AppStringTableManager::resetInstance();
    SettingManager::instance().resetForTest();
    StyleManager::instance().resetForTest();
    _App.reset();
    SharedData::resetInstance();
    StorageFolder::setPath(QString());
    // Uninstall first, destroy after: the installed pointers do not own the clocks and would be
    // left pointing at freed objects.
    Vantel::Core::Time::Clock::install(nullptr);
    Vantel::Core::Time::FrameClock::install(nullptr);
    _Clock.reset();
    _Frames.reset();
    // Destroying the QTemporaryDir removes the folder from disk, so it comes after all that may
    // still use it.
    _Storage.reset();
}

// Saves the document, has the manager read the page from it, gives a copy the wanted parent and
// lets the view builder make the view. The page thus takes the path from cache to view instead of
// being put together by hand.
std::unique_ptr<UserProfileView> FormsTest::buildProfile(const QString& profile, const QStringList& children,
                                                         double parentId, const QString& orientation)
{
    _Cache->saveXML(CacheManager::KEY_CONTENT + QStringLiteral("1"), profileDocument(profile, children));
    // init() initialized the manager with an empty cache, so it is run again now that the contents
    // are there.
    CacheManager::instance()->initialize(_Cache, 103);
    std::shared_ptr<Content> page = CacheManager::instance()->getContent(PROFILE_ID, LANGUAGE);
    if (!page)
        return nullptr;
    // The parent id is changed on a clone, which leaves the page held by the cache manager as it
    // was.
    std::shared_ptr<Content> copy(page->clone().release());
    // NaN becomes -1, the parent id of a top-level page. A parent of 1 puts the profile below the
    // start page, as if it was opened from the menu.
    copy->setParentId(std::isnan(parentId) ? -1 : parentId);
    Views::ViewBuilder builder(&_Handler);
    std::unique_ptr<Views::View> view = builder.createView(copy.get(), LANGUAGE, orientation);
    auto* profileView = qobject_cast<UserProfileView*>(view.get());
    if (!profileView)
        return nullptr;
    // The builder got only a raw pointer. With the shared pointer handed over, the content stays
    // alive after this function's own copy is gone.
    profileView->keepContent(copy);
    // Ownership is given up only after the cast has succeeded. On the early return above, the
    // first unique_ptr still deletes the view.
    view.release();
    return std::unique_ptr<UserProfileView>(profileView);
}

void FormsTest::showInWindow(QWidget* widget, const QSize& size)
{
    // Replaces a window shown earlier in the same test and deletes the children it still has.
    _Window = std::make_unique<QWidget>();
    _Window->resize(size);
    // The parent is set before show(), so the widget appears together with the window.
    widget->setParent(_Window.get());
    widget->setGeometry(QRect(QPoint(0, 0), size));
    _Window->show();
    // A failed QVERIFY returns from this helper only. The calling test is marked as failed but
    // runs on.
    QVERIFY(QTest::qWaitForWindowExposed(_Window.get()));
    // Keyboard focus needs an active window, and loginEnterKeys() checks hasFocus().
    _Window->activateWindow();
    // Skin states and layout follow on the frame clock, which moves only by step(). The events are
    // processed after that.
    _Frames->step();
    _Frames->step();
    QApplication::processEvents();
}

// --- the user-profile page --------------------------------------------------------

void FormsTest::profileIsMadeForItsKind()
{
    // The element name alone decides which class is made. qobject_cast gives null for any other
    // class, so each check covers the class and not just that something was made.
    auto content = contentOf(PROFILE_ID, -1, "<UserProfile/>");
    std::unique_ptr<Views::View> view = Views::View::create(content.get(), "portrait", "metro");
    QVERIFY(qobject_cast<UserProfileView*>(view.get()));
    QVERIFY(qobject_cast<FieldControl*>(ControlFactory::getControl("Field").get()));
}

void FormsTest::missingFields_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The labels of the missing fields, joined with ", ". An empty text marks a row where saving
    // must succeed.
    QTest::addColumn<QString>("text");
    QTest::newRow("second empty") << "Anna" << "" << "Nachname";
    QTest::newRow("both empty") << "" << "" << "Vorname, Nachname";
    // One space counts as filled in, so input is not trimmed before the check.
    QTest::newRow("blank is a value") << " " << "Berg" << "";
}

void FormsTest::missingFields()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, text);

    // Four children but three fields: the text between them is no field control, so index 1 is
    // "last". The field "x" stays empty in all rows and is never listed, being optional.
    auto view = buildProfile("<UserProfile required=\"true\"/>",
                             {"<Field key=\"first\" label=\"Vorname\"/>", "<Text text=\"Bitte ausfüllen\"/>",
                              "<Field key=\"last\" label=\"Nachname\"/>", "<Field key=\"x\" label=\"Extra\" optional=\"true\"/>"});
    QVERIFY(view);
    view->setContentEventHandler(&_Handler);
    QList<FieldControl*> fields = view->fieldControls();
    QCOMPARE(fields.size(), 3);
    fields[0]->setTextValue(first);
    fields[1]->setTextValue(second);
    view->onSave();
    if (text.isEmpty()) {
        QVERIFY(view->isValid());
        return;
    }
    QCOMPARE(view->infoHeader(), QStringLiteral("Sie müssen noch folgende Felder eingeben:"));
    QCOMPARE(view->infoText(), text);
    // Saving is all or nothing. In the row "second empty" the name "Anna" was entered, yet it is
    // not stored either.
    QVERIFY(SharedData::getUserProfileKeys().isEmpty());
    QVERIFY(_Handler.contents.isEmpty());
    // The list stays: no hiding is scheduled.
    QVERIFY(!view->isInfoHidingScheduled());
    _Clock->advance(10000);
    _Frames->step();
    QCOMPARE(view->infoText(), text);
}

void FormsTest::optionalFieldsSaveOnlyChanges()
{
    // Field "a" stays empty throughout, while "b" gets a number for the second save.
    auto view = buildProfile("<UserProfile/>", {"<Field key=\"a\" label=\"A\" optional=\"true\"/>",
                                                "<Field key=\"b\" label=\"B\" optional=\"true\" type=\"number\"/>"});
    QVERIFY(view);
    QVERIFY(view->isValid());
    view->onSave();
    // An empty field against no stored value is no change.
    QVERIFY(SharedData::getUserProfileKeys().isEmpty());
    QCOMPARE(view->infoText(), QStringLiteral("Erfolgreich gespeichert!"));
    view->fieldControls()[1]->setNumberValue(3);
    view->onSave();
    // Only "b" is written. "a" is still empty with nothing stored for it, so it gets no key at
    // all.
    QCOMPARE(SharedData::getUserProfileKeys(), QStringList({"b"}));
    // Stored values are text: the number 3 is kept as "3", without decimals.
    QCOMPARE(SharedData::getUserProfileValue("b"), std::optional<QString>("3"));
}

void FormsTest::storedValueWinsOverDefault()
{
    // Stored before the view is built, as the fields are expected to hold their values straight
    // after that. "city" has both a stored value and a default, "zip" has a default only.
    SharedData::setUserProfileValue("city", QStringLiteral("Wendelau"));
    auto view = buildProfile("<UserProfile/>", {"<Field key=\"city\" default=\"Berlin\"/>",
                                                "<Field key=\"zip\" default=\"12345\"/>"});
    QVERIFY(view);
    QCOMPARE(view->fieldControls()[0]->textValue(), std::optional<QString>("Wendelau"));
    QCOMPARE(view->fieldControls()[1]->textValue(), std::optional<QString>("12345"));
}

void FormsTest::fieldWithoutKeyIsNotStored()
{
    // Both fields are filled by their defaults alone. "y" is saved without any typing, since it
    // differs from having no stored value, and "x" is left out because there is no key to store it
    // under.
    auto view = buildProfile("<UserProfile/>", {"<Field label=\"Ohne\" default=\"x\"/>", "<Field key=\"k\" default=\"y\"/>"});
    QVERIFY(view);
    view->onSave();
    QCOMPARE(SharedData::getUserProfileKeys(), QStringList({"k"}));
}

void FormsTest::forcedOnStartup_data()
{
    QTest::addColumn<bool>("required");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("skipped");
    // Forced means incomplete and either required or not yet skipped. An earlier skip counts only
    // for a page that is not required: with the name missing and skipped set, the required page is
    // still forced and the other one is not.
    QTest::addColumn<bool>("forced");
    QTest::newRow("required, incomplete") << true << false << false << true;
    QTest::newRow("required, incomplete, skipped") << true << false << true << true;
    QTest::newRow("not required, incomplete") << false << false << false << true;
    QTest::newRow("not required, incomplete, skipped") << false << false << true << false;
    QTest::newRow("required, complete") << true << true << false << false;
    QTest::newRow("not required, complete") << false << true << false << false;
}

void FormsTest::forcedOnStartup()
{
    QFETCH(bool, required);
    QFETCH(bool, complete);
    QFETCH(bool, skipped);
    QFETCH(bool, forced);
    // The flag and the name are put in place before the view is built, as they would be at a new
    // start.
    SharedData::setSkipUserProfile(skipped);
    if (complete)
        SharedData::setUserProfileValue("name", QStringLiteral("Anna"));
    auto view = buildProfile(required ? "<UserProfile required=\"true\"/>" : "<UserProfile/>",
                             {"<Field key=\"name\" label=\"Name\"/>"});
    QVERIFY(view);
    QCOMPARE(view->isForcedOnStartup(), forced);
    // The same answer by property name. property() gives an invalid value for an unknown name,
    // which reads as false, so it is the rows expecting true that show the name exists.
    QCOMPARE(view->property("isForcedOnStartup").toBool(), forced);
    // For a top-level page this depends on "required" alone. Neither a complete profile nor an
    // earlier skip hides the button.
    QCOMPARE(view->isSkipVisible(), !required);
}

void FormsTest::pageFromTheMenu()
{
    // With parent 1 the page lies below the start page. It then offers the way back in the title
    // instead of the skip button.
    auto view = buildProfile("<UserProfile/>", {"<Field key=\"name\" label=\"Name\"/>"}, 1);
    QVERIFY(view);
    view->setContentEventHandler(&_Handler);
    QVERIFY(!view->isSkipVisible());
    QVERIFY(view->allowTitleBack());
    QSignalSpy saved(view.get(), &UserProfileView::saved);
    view->fieldControls()[0]->setTextValue(QStringLiteral("Anna"));
    view->onSave();
    // Saving reports through the signal here and leaves navigation alone, unlike the top-level
    // page in pageForcedAtStart().
    QCOMPARE(saved.size(), 1);
    QVERIFY(_Handler.contents.isEmpty());
}

void FormsTest::pageForcedAtStart_data()
{
    QTest::addColumn<bool>("skip");
    QTest::newRow("save") << false;
    QTest::newRow("skip") << true;
}

void FormsTest::pageForcedAtStart()
{
    QFETCH(bool, skip);
    auto view = buildProfile("<UserProfile/>", {"<Field key=\"name\" label=\"Name\"/>"});
    QVERIFY(view);
    view->setContentEventHandler(&_Handler);
    // Entered in both rows. Saving must store it and skipping must drop it.
    view->fieldControls()[0]->setTextValue(QStringLiteral("Anna"));
    showInWindow(view.get());
    auto* skin = qobject_cast<Skins::UserProfileViewSkin*>(view->skin());
    QVERIFY(skin);
    QVERIFY(skin->btnSkip()->isVisible());
    QCOMPARE(skin->btnSave()->label(), QStringLiteral("Speichern"));
    // Emits the button's signal directly, so no mouse position is involved.
    Q_EMIT (skip ? skin->btnSkip() : skin->btnSave())->clicked();
    // Off to the root page.
    QCOMPARE(_Handler.contents.size(), 1);
    QVERIFY(std::isnan(_Handler.contents.first()));
    // The two outcomes exclude each other: saving stores the name and leaves the skip flag off,
    // skipping sets the flag and stores nothing.
    QCOMPARE(SharedData::skipUserProfile(), skip);
    QCOMPARE(SharedData::hasUserProfileValue("name"), !skip);
}

void FormsTest::previewMode()
{
    SharedData::setUserProfileValue("name", QStringLiteral("Anna"));
    // Switched on before the view is built, because it changes what the fields show: the default
    // "Ben" appears although "Anna" is stored, the reverse of storedValueWinsOverDefault().
    SettingManager::instance().setViewerRunsInPreviewMode(true);
    auto view = buildProfile("<UserProfile/>", {"<Field key=\"name\" label=\"Name\" default=\"Ben\"/>"});
    QVERIFY(view);
    view->setContentEventHandler(&_Handler);
    QCOMPARE(view->fieldControls()[0]->textValue(), std::optional<QString>("Ben"));
    view->onSave();
    QCOMPARE(view->infoText(), QStringLiteral("In der Vorschau kann nicht gespeichert werden!"));
    // The field holds "Ben" at the time of saving, so an unchanged "Anna" shows that nothing was
    // written.
    QCOMPARE(SharedData::getUserProfileValue("name"), std::optional<QString>("Anna"));
    view->onSkip();
    QCOMPARE(view->infoText(), QStringLiteral("In der Vorschau kann nicht übersprungen werden!"));
    QVERIFY(!SharedData::skipUserProfile());
    QVERIFY(_Handler.contents.isEmpty());
}

void FormsTest::postedElement()
{
    SharedData::setUserProfileValue("first", QStringLiteral("Anna"));
    // No page is built in this test, so the element comes from the stored values and not from
    // fields. The markup must come back as text, character for character.
    SharedData::setUserProfileValue("gone", QStringLiteral("<b>alt</b>"));
    const XmlElement element = UserProfileView::profileElement();
    QCOMPARE(element.name(), QStringLiteral("UserProfile"));
    const QList<XmlElement> fields = element.children();
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields[0].attributeText("key"), QStringLiteral("first"));
    QCOMPARE(fields[0].attributeText("value"), QStringLiteral("Anna"));
    QCOMPARE(fields[1].attributeText("key"), QStringLiteral("gone"));
    QCOMPARE(fields[1].attributeText("value"), QStringLiteral("<b>alt</b>"));
    // An empty identifier leaves the attribute out altogether instead of writing it with an empty
    // value.
    SharedData::setOneSignalIdentifier(QString());
    QVERIFY(!UserProfileView::profileElement().attribute("oneSignalIdentifier"));
    SharedData::setOneSignalIdentifier(QStringLiteral("push-1"));
    QCOMPARE(UserProfileView::profileElement().attribute("oneSignalIdentifier"), std::optional<QString>("push-1"));
}

void FormsTest::landscapeSpans()
{
    auto view = buildProfile("<UserProfile/>", {"<Text text=\"Hallo\"/>", "<Field key=\"a\"/>", "<Field key=\"b\"/>"},
                             NaN, "landscape");
    QVERIFY(view);
    showInWindow(view.get(), {800, 480});
    QCOMPARE(view->skin()->currentState(), QStringLiteral("listLandscape"));
    const QList<Views::View::Control*> controls = view->controls();
    // Landscape has two columns. The text takes both, and each field takes one.
    QCOMPARE(controls[0]->columnSpan(), 2.0);
    QCOMPARE(controls[1]->columnSpan(), 1.0);
    QCOMPARE(controls[2]->columnSpan(), 1.0);
    // The new orientation reaches the skin only with the frames that follow, hence the steps
    // before each check.
    view->setOrientation("portrait");
    _Frames->step();
    _Frames->step();
    QCOMPARE(view->skin()->currentState(), QStringLiteral("listPortrait"));
    QCOMPARE(controls[0]->columnSpan(), 1.0);
    // The two fields stand side by side in landscape only.
    view->setOrientation("landscape");
    _Frames->step();
    _Frames->step();
    QApplication::processEvents();
    // Positions are taken relative to the window, so they can be compared whatever the direct
    // parents of the two controls are.
    const QPoint first = controls[1]->mapTo(_Window.get(), QPoint());
    const QPoint second = controls[2]->mapTo(_Window.get(), QPoint());
    QCOMPARE(first.y(), second.y());
    QVERIFY(first.x() < second.x());
}

void FormsTest::infoHidesOnce()
{
    auto view = buildProfile("<UserProfile/>", {});
    QVERIFY(view);
    // Started before the text is set, so it counts two changes: setting the text and clearing it.
    QSignalSpy hidden(view.get(), &UserProfileView::infoTextChanged);
    view->setInfoText(QStringLiteral("x"));
    view->hideInfo(4000);
    _Clock->advance(1000);
    _Frames->step();
    // The second call replaces the first deadline instead of adding one. Counted from the start,
    // the first ends at 4000 and the second, made at 1000, at 5000. At 4500 the text must still
    // stand, and at 5100 it is gone.
    view->hideInfo(4000);
    _Clock->advance(3500);
    _Frames->step();
    QCOMPARE(view->infoText(), QStringLiteral("x"));
    _Clock->advance(600);
    _Frames->step();
    _Frames->step();
    QCOMPARE(view->infoText(), QString());
    QCOMPARE(hidden.size(), 2);
    // Long after both deadlines no further change is signalled, so clearing happens once and
    // nothing stays scheduled.
    _Clock->advance(10000);
    _Frames->step();
    QCOMPARE(hidden.size(), 2);
    QVERIFY(!view->isInfoHidingScheduled());
}

void FormsTest::titleAndOrientation()
{
    auto content = contentOf(PROFILE_ID, -1, "<UserProfile/>");
    UserProfileView plain(content.get(), "portrait", "metro");
    // Without a label the title falls back to the text from the string table.
    QCOMPARE(plain.title(), std::optional<QString>("Profil"));
    QCOMPARE(plain.stateRule(), Views::View::SkinStateAnswer(QStringLiteral("listPortrait")));
    auto labelled = contentOf(PROFILE_ID, -1, "<UserProfile label=\"Ich\" allowBGImage=\"true\"/>");
    // An unknown orientation is accepted by the constructor. The error is thrown only when the
    // skin state is asked for.
    UserProfileView view(labelled.get(), "sideways", "list");
    QCOMPARE(view.title(), std::optional<QString>("Ich"));
    QVERIFY(view.allowBackgroundImage());
    QVERIFY(!plain.allowBackgroundImage());
    QVERIFY_THROWS_EXCEPTION(Vantel::Core::Error, view.skinState());
}

// --- the viewer's login form ---------------------------------------------------

void FormsTest::loginStates_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("identifier"); // typed
    QTest::addColumn<QString>("password");   // typed
    QTest::addColumn<bool>("signsIn");
    QTest::addColumn<double>("appId");
    QTest::addColumn<QString>("sentIdentifier"); // "(none)"
    QTest::addColumn<QString>("sentPassword");   // "(none)"

    const double none = NaN;
    // The texts "NaN" and "null" count as not given, so the form asks for the identifier. A
    // password that was never asked for is sent as nullopt, not as an empty string.
    QTest::newRow("identifier only") << R"(<Login appId="NaN" appIdentifier="null" rolePassword="null"/>)"
                                     << "identifier" << "fahrschule" << "" << true << none << "fahrschule" << "(none)";
    // The flag is accepted with a capital letter, "True". Both inputs are then shown and both must
    // be filled.
    QTest::newRow("identifier and obligatory password")
        << R"(<Login appId="NaN" appIdentifier="null" rolePassword="null" isRolePasswordObligatory="True"/>)"
        << "identifierAndPassword" << "fahrschule" << "geheim" << true << none << "fahrschule" << "geheim";
    // A given app id makes the identifier needless: only the password is asked for, and the
    // identifier goes out as nullopt.
    QTest::newRow("app id, password typed") << R"(<Login appId="103" rolePassword="null"/>)" << "password" << ""
                                            << "geheim" << true << 103.0 << "(none)" << "geheim";
    // A password in the element wins over what the user types, though the input is still shown.
    QTest::newRow("app id and password given") << R"(<Login appId="103" rolePassword="demopass"/>)" << "password"
                                               << "" << "getippt" << true << 103.0 << "(none)" << "demopass";
    // An empty input that is needed stops the sign-in. The last three columns are not read in such
    // rows.
    QTest::newRow("identifier left empty") << "<Login/>" << "identifier" << "" << "" << false << none << "" << "";
    QTest::newRow("password left empty") << R"(<Login appId="103"/>)" << "password" << "" << "" << false << none
                                         << "" << "";
    // The identifier may come from the element as well. It is then not asked for but still sent.
    QTest::newRow("NaN app id with identifier") << R"(<Login appId="NaN" appIdentifier="schule"/>)" << "password"
                                                << "" << "pw" << true << none << "schule" << "pw";
}

void FormsTest::loginStates()
{
    QFETCH(QString, element);
    QFETCH(QString, state);
    QFETCH(QString, identifier);
    QFETCH(QString, password);
    QFETCH(bool, signsIn);
    QFETCH(double, appId);
    QFETCH(QString, sentIdentifier);
    QFETCH(QString, sentPassword);

    auto content = contentOf(1, -1, element);
    auto* login = new RecordingLogin;
    login->setContent(content.get());
    login->initializeControl();
    showInWindow(login);
    QCOMPARE(login->getCurrentSkinState(), state);
    auto* skin = qobject_cast<Skins::LoginControlSkin*>(login->skin());
    QVERIFY(skin);
    QCOMPARE(skin->currentState(), state);
    // The state "identifierAndPassword" differs from both names, so both inputs must be visible
    // there.
    QCOMPARE(skin->tiAppIdentifier()->isVisible(), state != "password");
    QCOMPARE(skin->tiRolePassword()->isVisible(), state != "identifier");
    QCOMPARE(skin->tiRolePassword()->echoMode(), QLineEdit::Password);
    // Rows type nothing into an input that their state hides: the column is empty and keyClicks()
    // sends no keys.
    QTest::keyClicks(skin->tiAppIdentifier(), identifier);
    QTest::keyClicks(skin->tiRolePassword(), password);
    Q_EMIT skin->btnLogin()->clicked();
    QCOMPARE(login->signIns.size(), signsIn ? 1 : 0);
    if (!signsIn)
        return;
    const RecordingLogin::SignIn& sent = login->signIns.first();
    // Several rows expect NaN as the app id, which a plain == would never match.
    QVERIFY(Vantel::Core::Utils::sameValue(sent.appId, appId));
    // Turns the mark "(none)" into nullopt. An empty text in the table stays an empty string.
    const auto optionalOf = [](const QString& text) {
        return text == "(none)" ? std::nullopt : std::optional<QString>(text);
    };
    QCOMPARE(sent.identifier, optionalOf(sentIdentifier));
    QCOMPARE(sent.password, optionalOf(sentPassword));
}

void FormsTest::loginEnterKeys()
{
    auto content = contentOf(1, -1, R"(<Login isRolePasswordObligatory="true"/>)");
    auto* login = new RecordingLogin;
    login->setContent(content.get());
    login->initializeControl();
    showInWindow(login);
    auto* skin = qobject_cast<Skins::LoginControlSkin*>(login->skin());
    QVERIFY(skin);
    QLineEdit* identifier = skin->tiAppIdentifier();
    QLineEdit* password = skin->tiRolePassword();
    // The upper input leaves its bottom border to the lower one.
    QCOMPARE(identifier->property("borderBottomVisible"), QVariant(false));
    QVERIFY(identifier->y() < password->mapTo(identifier->parentWidget()->parentWidget(), QPoint()).y()
            || identifier->mapToGlobal(QPoint()).y() < password->mapToGlobal(QPoint()).y());
    // Return moves to an input that is still empty and signs in only when both are filled. The
    // steps below go through it: an empty identifier keeps the focus, a filled one passes it to
    // the empty password, a filled password sends it back to the cleared identifier, and with both
    // filled the sign-in follows.
    identifier->setFocus();
    QTest::keyClick(identifier, Qt::Key_Return);
    QVERIFY(identifier->hasFocus());
    QTest::keyClicks(identifier, "schule");
    QTest::keyClick(identifier, Qt::Key_Return);
    QVERIFY(password->hasFocus());
    // The password was still empty, so moving the focus must not have started a sign-in.
    QVERIFY(login->signIns.isEmpty());
    identifier->clear();
    QTest::keyClicks(password, "pw");
    QTest::keyClick(password, Qt::Key_Return);
    QVERIFY(identifier->hasFocus());
    QTest::keyClicks(identifier, "schule");
    QTest::keyClick(identifier, Qt::Key_Return);
    QCOMPARE(login->signIns.size(), 1);
    QCOMPARE(login->signIns.first().identifier, std::optional<QString>("schule"));
    QCOMPARE(login->signIns.first().password, std::optional<QString>("pw"));
}

// --- host-page callback controls -------------------------------------------------

void FormsTest::callbackOpens_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("alternativeHeader");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QVariantMap>("parameters"); // besides the sizes
    // The space left for the title bar: 60 at scale 1 and 90 at scale 1.5. The alternative header
    // takes 90 already at scale 1, and without a title bar it is 0.
    QTest::addColumn<int>("top");

    // Two layers of encoding: "&amp;" is undone by the XML parser, and "%20" only when the
    // parameters are split into pairs.
    QTest::newRow("two pairs") << R"(<Callback callback="Quiz" parameters="level=2&amp;title=Erste%20Hilfe"/>)" << 1.0
                               << false << "OpenQuiz"
                               << QVariantMap{{"level", "2"}, {"title", "Erste Hilfe"}} << 60;
    QTest::newRow("no title bar") << R"(<Callback callback="Quiz" allowTitleBar="false"/>)" << 1.0 << false
                                  << "OpenQuiz" << QVariantMap{} << 0;
    // Case matters here, so "TRUE" does not count as true. A missing attribute does, as the row
    // "scaled" shows with its top of 90.
    QTest::newRow("TRUE is off") << R"(<Callback callback="Quiz" allowTitleBar="TRUE"/>)" << 1.0 << false
                                 << "OpenQuiz" << QVariantMap{} << 0;
    QTest::newRow("scaled") << R"(<Callback callback="Quiz"/>)" << 1.5 << false << "OpenQuiz" << QVariantMap{} << 90;
    QTest::newRow("alternative header") << R"(<Callback callback="Quiz"/>)" << 1.0 << true << "OpenQuiz"
                                        << QVariantMap{} << 90;
    // A text without any name and value pair adds no parameters, but the view is opened all the
    // same.
    QTest::newRow("undecodable parameters") << R"(<Callback callback="Quiz" parameters="nichts"/>)" << 1.0 << false
                                            << "OpenQuiz" << QVariantMap{} << 60;
    // The given top of 999 gives way to the computed 60, while the other pair is decoded and
    // passed on as it is.
    QTest::newRow("parameters cannot replace the sizes")
        << R"(<Callback callback="Quiz" parameters="top=999&amp;x=%3Cscript%3E"/>)" << 1.0 << false << "OpenQuiz"
        << QVariantMap{{"x", "<script>"}} << 60;
    // The web control takes the same path with a fixed callback name and passes its address as the
    // parameter "url".
    QTest::newRow("web") << R"(<Web protocol="https://" url="www.fahrschule.de/kurse"/>)" << 1.0 << false
                         << "OpenWebView" << QVariantMap{{"url", "https://www.fahrschule.de/kurse"}} << 60;
}

void FormsTest::callbackOpens()
{
    QFETCH(QString, element);
    QFETCH(double, scale);
    QFETCH(bool, alternativeHeader);
    QFETCH(QString, function);
    QFETCH(QVariantMap, parameters);
    QFETCH(int, top);

    // Set before the control is made, so that the first call already carries the scaled top.
    _App->factor = scale;
    if (alternativeHeader) {
        SettingManager::instance().loadFromXML(
            Vantel::Tests::settingsDocument({{QStringLiteral("useAlternativeHeader"), QStringLiteral("true")}}));
    }
    HostPageBridge::install(&_Bridge);
    auto content = contentOf(30, 1, element);
    std::unique_ptr<Controls::Control> made = ControlFactory::getControl(content->type().value_or(QString()));
    // The cast must succeed for the web row too, so WebControl has to stay a CallbackControl.
    auto* control = qobject_cast<CallbackControl*>(made.get());
    QVERIFY(control);
    control->setContent(content.get());
    control->initializeControl();
    // Not on the screen yet: nothing.
    QVERIFY(_Bridge.calls.isEmpty());
    // The window becomes the owner. "control" points to the same object and stays usable until
    // cleanup().
    showInWindow(made.release(), {420, 700});
    QCOMPARE(_Bridge.calls.size(), 1);
    QCOMPARE(_Bridge.calls.first().first, function);
    QCOMPARE(_Bridge.calls.first().second.size(), 1);
    QVariantMap expected = parameters;
    expected.insert("top", top);
    expected.insert("stageWidth", 420);
    // The stage size is that of the window and is not scaled: in the row with 1.5 it is still 420
    // by 700, while top grows to 90.
    expected.insert("stageHeight", 700);
    QCOMPARE(_Bridge.calls.first().second.first().toMap(), expected);
    QVERIFY(control->isOpen());
}

void FormsTest::webAddresses_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("url"); // "" when the host is not asked
    QTest::newRow("protocol and url") << R"(<Web protocol="http://" url="a.de"/>)" << "http://a.de";
    QTest::newRow("url alone") << R"(<Web url="https://a.de/x?y=1"/>)" << "https://a.de/x?y=1";
    // Without a scheme in either attribute the address is refused, not completed with a guessed
    // one.
    QTest::newRow("url alone, no scheme") << R"(<Web url="www.a.de"/>)" << "";
    // The raw string needs its own delimiter, as the text contains a bracket followed by a quote,
    // which would end a plain one.
    QTest::newRow("script") << R"x(<Web protocol="javascript:" url="alert(1)"/>)x" << "";
    QTest::newRow("file") << R"(<Web protocol="file://" url="/etc/passwd"/>)" << "";
    QTest::newRow("nothing") << "<Web/>" << "";
}

void FormsTest::webAddresses()
{
    QFETCH(QString, element);
    QFETCH(QString, url);
    HostPageBridge::install(&_Bridge);
    auto content = contentOf(30, 1, element);
    auto* web = new WebControl;
    web->setContent(content.get());
    web->initializeControl();
    showInWindow(web);
    // The name holds for refused addresses too, so it is the address that keeps the host from
    // being asked.
    QCOMPARE(web->callback(), QStringLiteral("WebView"));
    if (url.isEmpty()) {
        QVERIFY(_Bridge.calls.isEmpty());
        return;
    }
    QCOMPARE(_Bridge.calls.size(), 1);
    QCOMPARE(_Bridge.calls.first().second.first().toMap().value("url").toString(), url);
    QCOMPARE(web->url(), url);
}

void FormsTest::callbackFollowsResize()
{
    HostPageBridge::install(&_Bridge);
    auto content = contentOf(30, 1, R"(<Callback callback="Map"/>)");
    auto* control = new CallbackControl;
    control->setContent(content.get());
    control->initializeControl();
    showInWindow(control);
    // Drops the opening call made on showing, so that only the calls caused by the resize are
    // counted.
    _Bridge.calls.clear();
    _Window->resize(500, 650);
    // The resize has to be delivered first. The frame after it brings the calls to the host.
    QApplication::processEvents();
    _Frames->step();
    QStringList functions;
    for (const auto& call : _Bridge.calls)
        functions << call.first;
    // A new size is passed on by closing and opening again, in that order. The new call carries
    // the window's new width.
    QCOMPARE(functions, QStringList({"CloseMap", "OpenMap"}));
    QCOMPARE(_Bridge.calls.last().second.first().toMap().value("stageWidth").toInt(), 500);
    // Closed: a resize asks nothing.
    control->closeExternalView();
    // Closing made a call of its own, which must not count in the check below.
    _Bridge.calls.clear();
    _Window->resize(520, 600);
    QApplication::processEvents();
    _Frames->step();
    _Frames->step();
    QVERIFY(_Bridge.calls.isEmpty());
}

void FormsTest::leavingClosesOnce()
{
    HostPageBridge::install(&_Bridge);
    auto content = contentOf(30, 1, R"(<Callback callback="Map"/>)");
    auto* control = new CallbackControl;
    control->setContent(content.get());
    control->initializeControl();
    showInWindow(control);
    _Bridge.calls.clear();
    // Four ways of leaving in a row: unloading, hiding, unloading again and hiding the window. The
    // first closes the view and the others must find nothing left to close.
    control->unloadControl();
    control->hide();
    control->unloadControl();
    _Window->hide();
    QCOMPARE(_Bridge.calls.size(), 1);
    QCOMPARE(_Bridge.calls.first().first, QStringLiteral("CloseMap"));
    // Closing passes no arguments, whereas opening passes a single map.
    QVERIFY(_Bridge.calls.first().second.isEmpty());
    QVERIFY(!control->isOpen());
}

void FormsTest::callbackWithoutNameOrBridge_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<bool>("bridge");
    QTest::newRow("empty name") << R"(<Callback callback="" parameters="a=1"/>)" << true;
    QTest::newRow("no name") << "<Callback/>" << true;
    // The callback name becomes part of a function name in the host page, so names with brackets,
    // semicolons or dots are refused and the bridge is never called.
    QTest::newRow("script in the name") << R"x(<Callback callback="x();alert(1)"/>)x" << true;
    QTest::newRow("name with a dot") << R"(<Callback callback="window.close"/>)" << true;
    // The name is a valid one here, so the missing bridge alone is the reason for the refusal.
    QTest::newRow("no bridge") << R"(<Callback callback="Map"/>)" << false;
}

void FormsTest::callbackWithoutNameOrBridge()
{
    QFETCH(QString, element);
    QFETCH(bool, bridge);
    if (bridge)
        HostPageBridge::install(&_Bridge);
    auto content = contentOf(30, 1, element);
    auto* control = new CallbackControl;
    control->setContent(content.get());
    control->initializeControl();
    showInWindow(control);
    // Showing the control has already tried to open it. The direct calls must also answer false
    // and leave it closed.
    QVERIFY(!control->openExternalView());
    QVERIFY(!control->closeExternalView());
    QVERIFY(!control->isOpen());
    QVERIFY(_Bridge.calls.isEmpty());
}

void FormsTest::hostFailureIsSwallowed()
{
    _Bridge.failing = true;
    HostPageBridge::install(&_Bridge);
    auto content = contentOf(30, 1, R"(<Callback callback="Map"/>)");
    auto* control = new CallbackControl;
    control->setContent(content.get());
    control->initializeControl();
    showInWindow(control);
    // The return value tells whether the host call worked, isOpen() what the control last asked
    // for. With a failing host the answer is false, yet the control counts as open and will still
    // send its close.
    QVERIFY(!control->openExternalView());
    QVERIFY(control->isOpen());
    QVERIFY(!control->closeExternalView());
    QVERIFY(!control->isOpen());
    QStringList functions;
    for (const auto& call : _Bridge.calls)
        functions << call.first;
    // The fake bridge records failed calls too. Showing gives the first "OpenMap", opening again
    // closes first and so adds "CloseMap" and "OpenMap", and the last "CloseMap" is the explicit
    // close.
    QCOMPARE(functions, QStringList({"OpenMap", "CloseMap", "OpenMap", "CloseMap"}));
}

void FormsTest::pointerOverTheOverlayCountsAsActivity()
{
    HostPageBridge::install(&_Bridge);
    auto content = contentOf(30, 1, R"(<Callback callback="Map"/>)");
    auto* control = new CallbackControl;
    control->setContent(content.get());
    control->initializeControl();
    showInWindow(control);
    QVERIFY(control->isOpen());
    int moves = 0;
    // As the view container listens: on the application, for the window.
    struct MoveCounter : QObject
    {
        int* count;
        QWidget* window;
        // A filter on the application sees the events of all objects, so only those sent to the
        // window itself are counted. Returning false lets every event go on to its receiver.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::MouseMove && watched == window)
                ++*count;
            return false;
        }
    } counter;
    counter.count = &moves;
    counter.window = _Window.get();
    // No removal is needed: a QObject that is destroyed drops out as an event filter, which
    // happens here at the end of the function.
    qApp->installEventFilter(&counter);
    // A frame without any pointer movement must not count as activity.
    _Frames->step();
    QCOMPARE(moves, 0);
    QCursor::setPos(_Window->mapToGlobal(QPoint(37, 41)));
    _Frames->step();
    QCOMPARE(moves, 1);
    // The pointer is still at the same place, so a move is reported once for each change of
    // position and not once per frame.
    _Frames->step();
    QCOMPARE(moves, 1);
    control->closeExternalView();
    // With the view closed the pointer is no longer followed, so a new position adds nothing.
    QCursor::setPos(_Window->mapToGlobal(QPoint(80, 90)));
    _Frames->step();
    QCOMPARE(moves, 1);
}

// Provides a main() with a QApplication, as widgets need one, and runs the private slots with
// init() and cleanup() around every data row. The .moc file is included below because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(FormsTest)
#include "tst_Forms.moc"
