// A learner's walk through the forms of the driving school's app: the
// profile page from the title menu, filled and saved with keys and clicks,
// and the web page a link opens. The real app in a real window against the
// stand-in; the frame clock and "now" are the test's.

#include "App/DovovorezeWendelau.h"
#include "BuildSettings.h"
#include "Core/Files/StorageFolder.h"
#include "StandIn/ContentFolder.h"
#include "StandIn/ContentStandIn.h"
#include "Support/Clocks.h"
#include "Support/EditionWindow.h"
#include "Support/Files.h"
#include "Support/Walk.h"
#include "Core/Components/Button.h"
#include "Viewer/ControlFactory.h"
#include "Viewer/Controls/FieldControl.h"
#include "Viewer/Views/UserProfileView.h"
#include "Viewer/Views/View.h"
#include "Viewer/Views/ViewContainer.h"
#include "Core/Utils/Values.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using namespace Vantel::Pagora;
using Vantel::Core::Files::StorageFolder;
using Vantel::Pagora::App::DovovorezeWendelau;
using Vantel::Tools::StandIn::ContentStandIn;
using Vantel::NaN;
using Vantel::Tests::Walk::onScreen;
using Vantel::Tests::Walk::textOf;


// Input and waiting go through the shared Walk helpers, bound here to this test's clocks and app;
// clickNamed() and typeInto() do their own search for the widget. Each test opens the app itself
// with start(), while cleanup() closes it through stop().
class WalkFormsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void profileFromTheTitleMenu();
    void webPageFromALink();

private:
    void start(const QSize& size = QSize(450, 800));
    void stop();
    bool pump(const std::function<bool()>& done, int timeoutMs = 20000);
    QWidget* visibleText(const QString& text) const;
    QPoint whereDrawn(const QWidget* widget) const;
    void clickAt(const QPoint& position);
    void clickText(const QString& text);
    void clickNamed(const QString& name);
    // Clicks into the input under a field's label and types, as a learner
    // does: everything in it selected away first.
    void typeInto(const QString& label, const QString& text);
    void pressKey(Qt::Key key);
    double shownId() const;

    // Declared so that destruction, which runs in reverse, takes the app first and the clocks
    // last, as cleanup() does.
    std::unique_ptr<Vantel::Tests::ManualClocks> _Clocks;
    std::unique_ptr<QTemporaryDir> _Storage;
    std::unique_ptr<QTemporaryDir> _Content;
    std::unique_ptr<ContentStandIn> _Service;
    std::unique_ptr<DovovorezeWendelau> _App;
};

// Runs once, before any test opens the app and thus before a web view can start Chromium. Values
// already set outside are kept, even empty ones, since only a missing variable is filled in.
void WalkFormsTest::initTestCase()
{
    // The app's web view runs Chromium, which refuses its sandbox as root (CI).
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu");
}

void WalkFormsTest::init()
{
    _Clocks = std::make_unique<Vantel::Tests::ManualClocks>();
    _Storage = std::make_unique<QTemporaryDir>();
    // Must precede start(), so the app finds and writes its files in this test's folder.
    StorageFolder::setPath(_Storage->path());
    _Content = std::make_unique<QTemporaryDir>();
    // The service works on a copy, so the client data posted by the profile test does not end up
    // in the demo content.
    QVERIFY(Vantel::Tools::StandIn::ContentFolder::copy(QStringLiteral(VANTEL_DEMO_CONTENT_DIR), _Content->path(),
                                                        QString::fromUtf8(Vantel::BuildSettings::kEditionRolePassword)));
    _Service = std::make_unique<ContentStandIn>(_Content->path());
    QVERIFY(_Service->listen());
}

void WalkFormsTest::cleanup()
{
    // stop() still pumps frames and waits for downloads, so the clocks and the service have to
    // outlive it.
    stop();
    _Service.reset();
    _Content.reset();
    _Storage.reset();
    _Clocks.reset();
}

void WalkFormsTest::start(const QSize& size)
{
    _App = Vantel::Tests::openEdition(_Service.get(), size);
    QVERIFY(_App);
}

// Gives running downloads up to 5 seconds to finish before the app is destroyed. The result is
// ignored: a slow download delays the end but does not fail the test. Without an open app there is
// nothing to wait for. The service instances are dropped only after the app is gone.
void WalkFormsTest::stop()
{
    if (_App)
        pump([] { return Vantel::Tests::downloadSettled(); }, 5000);
    _App.reset();
    Vantel::Tests::dropServiceInstances();
}

bool WalkFormsTest::pump(const std::function<bool()>& done, int timeoutMs)
{
    return Vantel::Tests::Walk::pump(*_Clocks, done, timeoutMs);
}

QWidget* WalkFormsTest::visibleText(const QString& text) const
{
    return Vantel::Tests::Walk::visibleText(_App.get(), text);
}

QPoint WalkFormsTest::whereDrawn(const QWidget* widget) const
{
    return Vantel::Tests::Walk::whereDrawn(_App.get(), widget);
}

void WalkFormsTest::clickAt(const QPoint& position)
{
    Vantel::Tests::Walk::clickAt(*_Clocks, _App.get(), position);
}

// Goes by the exact text on screen and fails with that text in the message, so a missing caption
// is easy to tell from a click without effect.
void WalkFormsTest::clickText(const QString& text)
{
    QWidget* widget = visibleText(text);
    QVERIFY2(widget, qPrintable(QStringLiteral("\"%1\" is not on screen").arg(text)));
    clickAt(whereDrawn(widget));
}

// Object names can repeat across pages, so hidden matches are skipped and the last one on screen
// is clicked.
void WalkFormsTest::clickNamed(const QString& name)
{
    QWidget* found = nullptr;
    for (QWidget* widget : _App->findChildren<QWidget*>(name)) {
        if (onScreen(widget))
            found = widget;
    }
    QVERIFY2(found, qPrintable(name + QStringLiteral(" is not on screen")));
    clickAt(whereDrawn(found));
}

void WalkFormsTest::typeInto(const QString& label, const QString& text)
{
    // The field's own caption, not a message that names it.
    QWidget* caption = nullptr;
    // Limited to widgets named lblLabel, because the message about missing fields can show the
    // same text as a field's caption.
    for (QWidget* widget : _App->findChildren<QWidget*>(QStringLiteral("lblLabel")))
        if (textOf(widget) == label && onScreen(widget))
            caption = widget;
    QVERIFY2(caption, qPrintable(QStringLiteral("no field \"%1\" on screen").arg(label)));
    // The input stands right below its label, in the same field.
    QLineEdit* input = nullptr;
    // A field may hold more than one line edit, and the leftmost on screen is taken: with inputs
    // at x 20 and x 200, the one at 20. Both are mapped to the app window, so edits with different
    // parents compare correctly.
    for (QLineEdit* edit : caption->parentWidget()->findChildren<QLineEdit*>())
        if (onScreen(edit) && (!input || edit->mapTo(_App.get(), QPoint()).x() < input->mapTo(_App.get(), QPoint()).x()))
            input = edit;
    QVERIFY2(input, qPrintable(QStringLiteral("no input under \"%1\"").arg(label)));
    // Guards the choice above: an input beside or over its caption would mean the wrong widget was
    // found.
    QVERIFY(input->mapTo(_App.get(), QPoint()).y() > caption->mapTo(_App.get(), QPoint()).y());
    clickAt(whereDrawn(input));
    // The next two keys go to the window, which passes them to the focused widget. Without this
    // wait they could clear a different input.
    QTRY_VERIFY(input->hasFocus());
    QTest::keyClick(_App->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    // Deletes the selected text, so an empty text argument leaves the field empty; keyClicks()
    // then has nothing to type.
    QTest::keyClick(_App->windowHandle(), Qt::Key_Backspace);
    QTest::keyClicks(input, text);
    _Clocks->runFrames(2);
}

void WalkFormsTest::pressKey(Qt::Key key)
{
    Vantel::Tests::Walk::pressKey(*_Clocks, _App.get(), key);
}

double WalkFormsTest::shownId() const
{
    return Vantel::Tests::Walk::shownId(_App.get());
}

void WalkFormsTest::profileFromTheTitleMenu()
{
    // Taken before the app starts, so everything after this length in the file was posted during
    // this test.
    const QByteArray before = Vantel::Tests::readFile(_Service->clientDataFile());
    start();
    QVERIFY(pump([&] { return shownId() == 1 && Vantel::Tests::downloadSettled(); }));
    clickNamed(QStringLiteral("btnMenu"));
    QVERIFY(pump([&] { return visibleText(QStringLiteral("Profil")) != nullptr; }, 3000));
    clickText(QStringLiteral("Profil"));
    // Id 95 is the profile page. Its id alone is not enough, so the wait also asks for a field's
    // label, which shows that the form is built.
    QVERIFY(pump([&] { return shownId() == 95 && visibleText(QStringLiteral("Vorname")); }));
    QVERIFY(visibleText(QStringLiteral("Mein Profil")));
    // Opened from the menu, the profile offers no way to skip it.
    QVERIFY(!visibleText(QStringLiteral("Überspringen")));

    // The required class emptied: saving names it.
    typeInto(QStringLiteral("Gewünschte Klasse"), QString());
    clickText(QStringLiteral("Speichern"));
    QVERIFY(pump([&] { return visibleText(QStringLiteral("Sie müssen noch folgende Felder eingeben:")); }, 3000));
    QVERIFY(visibleText(QStringLiteral("Gewünschte Klasse"))); // the label and the list of missing fields

    typeInto(QStringLiteral("Vorname"), QStringLiteral("Anna"));
    // Fills the required field again, so the second save can go through.
    typeInto(QStringLiteral("Gewünschte Klasse"), QStringLiteral("BE"));
    // The number input repairs what is typed: a letter does not stay.
    typeInto(QStringLiteral("Fahrstunden bisher"), QStringLiteral("1x2"));
    // "1x2" was typed into the lessons field. The x is dropped and the digits stay, so the posted
    // value checked below is 12.
    clickText(QStringLiteral("Speichern"));
    QVERIFY(pump([&] { return visibleText(QStringLiteral("Erfolgreich gespeichert!")); }, 3000));
    QCOMPARE(shownId(), 95.0);
    // The success message does not prove that the data has arrived, so this waits until the
    // service's file has grown and the transfer is over.
    QVERIFY(pump([&] {
        return Vantel::Tests::readFile(_Service->clientDataFile()).size() > before.size()
            && Vantel::Tests::downloadSettled();
    }));
    // Cuts off what was there before: with 300 bytes at the start, the new part begins at offset
    // 300.
    const QByteArray posted = Vantel::Tests::readFile(_Service->clientDataFile()).mid(before.size());
    // Exactly one request, which also shows that the save refused for the missing class posted
    // nothing.
    QCOMPARE(posted.count("<AppClientDataPostRequest"), 1);
    QVERIFY(posted.contains("<Field key=\"firstName\" value=\"Anna\"/>"));
    QVERIFY(posted.contains("<Field key=\"licenceClass\" value=\"BE\"/>"));
    QVERIFY(posted.contains("<Field key=\"lessons\" value=\"12\"/>"));
    // The test never touched the birthday, and a field left alone must not be posted.
    QVERIFY(!posted.contains("birthday"));
    // The message goes after a while; the page stays until the learner leaves.
    _Clocks->now.advance(4500);
    QVERIFY(pump([&] { return !visibleText(QStringLiteral("Erfolgreich gespeichert!")); }, 3000));
    pressKey(Qt::Key_Escape);
    QVERIFY(pump([&] { return shownId() == 1; }, 3000));
}

void WalkFormsTest::webPageFromALink()
{
    start();
    QVERIFY(pump([&] { return shownId() == 1 && Vantel::Tests::downloadSettled(); }));
    clickText(QStringLiteral("Links"));
    // Id 60 is the list of links, and also the page Escape has to return to at the end.
    QVERIFY(pump([&] { return shownId() == 60; }));
    clickText(QStringLiteral("Unsere Webseite"));
    // A page of its own holding the build's web control (the viewer's shows
    // the address; the app's draws the page).
    QVERIFY(pump([&] {
        // Fetched anew in each poll, since opening the link replaces the shown view. The single
        // control is recognised by its short class name, so the test holds for whichever
        // WebControl class the build registers.
        const Viewer::Views::View* view = _App->viewContainer()->view();
        return view && view->isVisible() && view->controls().size() == 1
            && Viewer::ControlFactory::shortClassName(*view->controls().first()->metaObject())
                   == QLatin1String("WebControl");
    }, 5000));
    pressKey(Qt::Key_Escape);
    // Escape goes back one page to the links, not to the start page with id 1.
    QVERIFY(pump([&] { return shownId() == 60; }, 3000));
}

// Creates the application object and then runs the slots, so initTestCase() sets its variables
// after QApplication exists but before the first web view.
QTEST_MAIN(WalkFormsTest)
#include "tst_WalkForms.moc"
