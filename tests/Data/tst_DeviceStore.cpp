/*
 * Checks how named text values are looked up and changed in memory, and how the application's
 * shared values are kept in an XML file between runs. The first tests use a ParameterData of their
 * own; the later ones go through the single SharedData instance, which opens the store in the
 * folder set in StorageFolder. That folder and the instance are global state, so init() points
 * them at a fresh temporary directory and cleanup() undoes this. Resetting the instance in the
 * middle of a test stands for a restart: the next access has to read the file again.
 */
#include "Core/Error.h"
#include "Core/Files/StorageFolder.h"
#include "Core/Time/Clock.h"
#include "Core/Xml/XmlElement.h"
#include "Viewer/Data/ParameterData.h"
#include "Viewer/Data/SharedData.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

using Vantel::Core::Error;
using Vantel::Core::Files::StorageFolder;
using Vantel::Core::Time::ManualClock;
using Vantel::Core::Time::ScopedClock;
using Vantel::Core::Xml::XmlElement;
using Vantel::Pagora::Viewer::Data::ParameterData;
using Vantel::Pagora::Viewer::Data::SharedData;

using OptText = std::optional<QString>;
// Test tables hold their cells as meta types, so the optional text must be declared as one before
// it can be a column.
Q_DECLARE_METATYPE(OptText)

namespace {

// Collects every message logged while it lives (and lets none through).
class MessageCapture
{
public:
    // Only one capture may live at a time. A nested one would clear the messages of the outer one
    // and store handler() itself as the previous handler, which would then stay installed.
    MessageCapture() { s_Messages.clear(); s_Previous = qInstallMessageHandler(&handler); }
    ~MessageCapture() { qInstallMessageHandler(s_Previous); }
    const QStringList& messages() const { return s_Messages; }
    bool anyContains(const QString& text) const
    {
        for (const QString& message : s_Messages)
            if (message.contains(text))
                return true;
        return false;
    }

private:
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message) { s_Messages.append(message); }
    // Static because Qt takes a plain function as message handler, which has no object to write
    // to.
    static inline QStringList s_Messages;
    static inline QtMessageHandler s_Previous = nullptr;
};

// The pairs hold the special cases the read tests need: an empty value, an empty key, text that is
// no number, and two keys that differ only in case, whose order decides which one is found.
ParameterData::Parameters sampleParameters()
{
    return {{QStringLiteral("deviceIdentifier"), QStringLiteral("ABC-1")},
            {QStringLiteral("empty"), QString()},
            {QStringLiteral("number"), QStringLiteral("12.5")},
            {QStringLiteral("junk"), QStringLiteral("twelve")},
            {QStringLiteral("flagUpper"), QStringLiteral("TRUE")},
            {QStringLiteral("flagYes"), QStringLiteral("yes")},
            {QStringLiteral("Foo"), QStringLiteral("first")},
            {QStringLiteral("foo"), QStringLiteral("second")},
            {QString(), QStringLiteral("no key")}};
}

} // namespace

class DeviceStoreTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls init() and cleanup() around each test function, and for tests with a table
    // around each row, so no row sees the store of another.
    void init();
    void cleanup();

    void readsIgnoreCase_data();
    void readsIgnoreCase();
    void readsNumbersAndBooleans();
    void writesKeepKeyAsWrittenAndOrder();
    void noParametersReadsNoneAndLosesWrites();
    void parametersChangedOnlyForOtherPairs();

    void secondConstructionFails();
    void valuesPersistAcrossRuns();
    void unchangedWritesDoNotTouchStore();
    void userProfileKeys();
    void corruptStoreMovedAside_data();
    void corruptStoreMovedAside();
    void corruptStoreNeverOverwritesEarlierCopy();
    void failedWriteKeepsValueInMemory();
    void storeThatCannotBeOpened();

private:
    // Must match the file name SharedData uses, as the tests look at, remove and replace this file
    // behind its back.
    QString storeFile() const { return _Dir->filePath(QStringLiteral("Kivo-Viewer.store")); }

    std::unique_ptr<QTemporaryDir> _Dir;
};

void DeviceStoreTest::init()
{
    _Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(_Dir->isValid());
    // The folder has to be set before the first access to SharedData, since the store is opened
    // from it when the instance is made.
    StorageFolder::setPath(_Dir->path());
    SharedData::resetInstance();
}

void DeviceStoreTest::cleanup()
{
    // The instance goes first, while its folder still exists; only then are the path cleared and
    // the directory deleted.
    SharedData::resetInstance();
    StorageFolder::setPath(QString());
    _Dir.reset();
}

void DeviceStoreTest::readsIgnoreCase_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<OptText>("expected");
    QTest::newRow("other case") << "DEVICEIDENTIFIER" << OptText(QStringLiteral("ABC-1"));
    QTest::newRow("as written") << "deviceIdentifier" << OptText(QStringLiteral("ABC-1"));
    QTest::newRow("empty value is none") << "empty" << OptText();
    QTest::newRow("missing") << "missing" << OptText();
    // The sample does contain a pair with an empty key, yet asking for it gives nothing.
    QTest::newRow("empty key") << "" << OptText();
    // "FOO" matches both "Foo" and "foo"; the earlier pair wins.
    QTest::newRow("first of two spellings") << "FOO" << OptText(QStringLiteral("first"));
}

void DeviceStoreTest::readsIgnoreCase()
{
    QFETCH(QString, key);
    QFETCH(OptText, expected);
    ParameterData data;
    data.setParameters(sampleParameters());
    QCOMPARE(data.getValue(key), expected);
    QCOMPARE(data.hasValue(key), expected.has_value());
}

void DeviceStoreTest::readsNumbersAndBooleans()
{
    ParameterData data;
    data.setParameters(sampleParameters());
    QCOMPARE(data.getNumber(QStringLiteral("number")), 12.5);
    // NaN stands for no number, be it junk, missing or empty. It is unequal even to itself, so it
    // needs isnan() and not a comparison.
    QVERIFY(std::isnan(data.getNumber(QStringLiteral("junk"))));
    QVERIFY(std::isnan(data.getNumber(QStringLiteral("missing"))));
    QVERIFY(std::isnan(data.getNumber(QStringLiteral("empty"))));
    QVERIFY(data.getBoolean(QStringLiteral("flagUpper")));
    // Only the word true counts here, in upper case too; "yes" reads as false, just like a missing
    // key.
    QVERIFY(!data.getBoolean(QStringLiteral("flagYes")));
    QVERIFY(!data.getBoolean(QStringLiteral("missing")));
}

void DeviceStoreTest::writesKeepKeyAsWrittenAndOrder()
{
    ParameterData data;
    data.setParameters(ParameterData::Parameters{{QStringLiteral("a"), QStringLiteral("1")},
                                                 {QStringLiteral("b"), QStringLiteral("2")},
                                                 {QString(), QStringLiteral("x")}});
    // Writes match the key exactly, unlike reads: c is appended, a keeps its place, B becomes a
    // fourth key beside b, and the write with an empty key is dropped. The pair with the empty key
    // given at the start is not listed by keys() either.
    data.setValue(QStringLiteral("c"), QStringLiteral("3"));
    data.setValue(QStringLiteral("a"), QStringLiteral("10")); // replaced in place
    data.setValue(QStringLiteral("B"), QStringLiteral("20")); // another key
    data.setValue(QString(), QStringLiteral("ignored"));
    QCOMPARE(data.keys(), QStringList({"a", "b", "c", "B"}));
    QCOMPARE(data.getValue(QStringLiteral("A")), OptText(QStringLiteral("10")));
    // Both b and B match this read; b comes first, so its 2 is returned and not the 20.
    QCOMPARE(data.getValue(QStringLiteral("b")), OptText(QStringLiteral("2")));

    // No value removes the pair with exactly this key. B stays, so reading b now falls through to
    // it and gives 20.
    data.setValue(QStringLiteral("b"), std::nullopt);
    QCOMPARE(data.keys(), QStringList({"a", "c", "B"}));
    QCOMPARE(data.getValue(QStringLiteral("b")), OptText(QStringLiteral("20")));

    // An empty text, unlike no value, keeps the key in the list, though reading it still counts as
    // having no value.
    data.setValue(QStringLiteral("c"), QString());
    QVERIFY(data.keys().contains(QStringLiteral("c")));
    QVERIFY(!data.hasValue(QStringLiteral("c")));
}

void DeviceStoreTest::noParametersReadsNoneAndLosesWrites()
{
    ParameterData data;
    // Having no parameters at all is a state of its own, different from an empty list: there is
    // nothing to write into, so the value is lost without an error.
    QVERIFY(!data.parameters());
    data.setValue(QStringLiteral("a"), QStringLiteral("1"));
    QVERIFY(!data.parameters());
    QCOMPARE(data.getValue(QStringLiteral("a")), OptText());
    QVERIFY(data.keys().isEmpty());
    QVERIFY(std::isnan(data.getNumber(QStringLiteral("a"))));
}

void DeviceStoreTest::parametersChangedOnlyForOtherPairs()
{
    ParameterData data;
    QSignalSpy spy(&data, &ParameterData::parametersChanged);
    data.setParameters(std::nullopt);
    QCOMPARE(spy.count(), 0);
    // Going from no parameters to an empty list is a change and signals; setting the same empty
    // list again does not.
    data.setParameters(ParameterData::Parameters());
    QCOMPARE(spy.count(), 1);
    data.setParameters(ParameterData::Parameters());
    QCOMPARE(spy.count(), 1);
    data.setParameters(sampleParameters());
    QCOMPARE(spy.count(), 2);
    data.setValue(QStringLiteral("x"), QStringLiteral("y")); // changes the pairs, does not replace them
    QCOMPARE(spy.count(), 2);
}

void DeviceStoreTest::secondConstructionFails()
{
    SharedData* first = SharedData::instance();
    QCOMPARE(SharedData::instance(), first);
    try {
        SharedData second;
        QFAIL("second construction succeeded");
    } catch (const Error& error) {
        QCOMPARE(error.message(), QStringLiteral("SharedData cannot be instantiated"));
    }
    // The failed construction must leave the registered instance in place.
    QCOMPARE(SharedData::instance(), first);
}

void DeviceStoreTest::valuesPersistAcrossRuns()
{
    // Holds the characters that need escaping in XML, some beyond ASCII, and a line break and a
    // tab, which an XML reader turns into blanks if they stand unescaped in an attribute.
    const QString tricky = QStringLiteral("a&b<c>\"d' \u00e9\u20ac\nline\ttab");
    SharedData::setDeviceIdentifier(QStringLiteral("0A1B2C3D-0000-1111-2222-333344445555"));
    SharedData::setOneSignalIdentifier(tricky);
    SharedData::setSkipUserProfile(true);
    SharedData::setUserProfileValue(QStringLiteral("name"), QStringLiteral("Eva"));
    QVERIFY(QFile::exists(storeFile()));
    // Neither group nor others may read the file: both bits have to be missing from its
    // permissions.
    QCOMPARE(QFile::permissions(storeFile()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
             QFileDevice::Permissions());

    // Read while the instance still lives, which shows that each value is on disk once its setter
    // returns and does not wait for the instance to go.
    QFile file(storeFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const XmlElement root = XmlElement::parse(file.readAll());
    QCOMPARE(root.name(), QStringLiteral("Store"));
    QCOMPARE(root.attributeText(QStringLiteral("name")), QStringLiteral("Kivo-Viewer"));
    QCOMPARE(root.childCount(), 4);

    SharedData::resetInstance();
    QCOMPARE(SharedData::deviceIdentifier(), OptText(QStringLiteral("0A1B2C3D-0000-1111-2222-333344445555")));
    QCOMPARE(SharedData::oneSignalIdentifier(), OptText(tricky));
    QVERIFY(SharedData::skipUserProfile());
    QCOMPARE(SharedData::getUserProfileValue(QStringLiteral("name")), OptText(QStringLiteral("Eva")));
    // Keys come back in the order they were written. The profile value "name" is stored under the
    // prefix userprofile_.
    QCOMPARE(SharedData::instance()->keys(),
             QStringList({"deviceIdentifier", "oneSignalIdentifier", "skipUserProfile", "userprofile_name"}));
}

void DeviceStoreTest::unchangedWritesDoNotTouchStore()
{
    SharedData::setSkipUserProfile(false); // reads false already: nothing to write
    QVERIFY(!QFile::exists(storeFile()));

    SharedData::setSkipUserProfile(true);
    QVERIFY(QFile::exists(storeFile()));
    SharedData::setDeviceIdentifier(QStringLiteral("id-1"));
    // The instance keeps its values in memory, so with the file gone any write that reaches the
    // store would create it again. The missing file below therefore proves that nothing was
    // written.
    QVERIFY(QFile::remove(storeFile()));

    SharedData::setSkipUserProfile(true);
    SharedData::setDeviceIdentifier(QStringLiteral("id-1"));
    SharedData::instance()->setValue(QStringLiteral("deviceIdentifier"), QStringLiteral("id-1"));
    QVERIFY(!QFile::exists(storeFile()));

    // Now false differs from the stored true, so it is written, as the text "false" and not by
    // removing the key.
    SharedData::setSkipUserProfile(false);
    QVERIFY(QFile::exists(storeFile()));
    QVERIFY(!SharedData::skipUserProfile());
    QCOMPARE(SharedData::instance()->getValue(QStringLiteral("skipUserProfile")), OptText(QStringLiteral("false")));
}

void DeviceStoreTest::userProfileKeys()
{
    SharedData::setUserProfileValue(QStringLiteral("name"), QStringLiteral("Eva"));
    SharedData::setUserProfileValue(QStringLiteral("city"), QStringLiteral("Linz"));
    SharedData::setUserProfileValue(QString(), QStringLiteral("ignored"));
    SharedData::instance()->setValue(QStringLiteral("userprofile_"), QStringLiteral("prefix alone"));
    SharedData::instance()->setValue(QStringLiteral("UserProfile_zip"), QStringLiteral("4020"));
    // The prefix is cut off in the list, so the bare prefix shows as an empty name.
    // "UserProfile_zip" is left out because the listing compares the prefix with its case.
    QCOMPARE(SharedData::getUserProfileKeys(), QStringList({"name", "city", ""}));
    QVERIFY(SharedData::hasUserProfileValue(QStringLiteral("CITY")));
    QVERIFY(SharedData::hasUserProfileValue(QStringLiteral("zip"))); // read ignores case, listing does not
    // Although the empty name is listed, it can be neither read nor written as a profile value.
    QVERIFY(!SharedData::hasUserProfileValue(QString()));
    QCOMPARE(SharedData::getUserProfileValue(QString()), OptText());

    SharedData::setUserProfileValue(QStringLiteral("city"), std::nullopt);
    QCOMPARE(SharedData::getUserProfileKeys(), QStringList({"name", ""}));
    // Reopening shows that the removal of the city reached the file too.
    SharedData::resetInstance();
    QCOMPARE(SharedData::getUserProfileKeys(), QStringList({"name", ""}));
    QVERIFY(!SharedData::hasUserProfileValue(QStringLiteral("city")));
}

void DeviceStoreTest::corruptStoreMovedAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not xml") << QByteArray("<Store name=\"Kivo-Viewer\"><Entry key=");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("other root") << QByteArray("<Settings name=\"Kivo-Viewer\"/>");
    // Well-formed XML, but the name belongs to another store, so it is treated as corrupt like the
    // rest.
    QTest::newRow("other store") << QByteArray("<Store name=\"DiduzizuvOdi\"><Entry key=\"a\" value=\"b\"/></Store>");
}

void DeviceStoreTest::corruptStoreMovedAside()
{
    QFETCH(QByteArray, content);
    QVERIFY(StorageFolder::writeAtomically(storeFile(), content));
    // The time becomes part of the name of the file moved aside, so the clock must be fixed before
    // the store is opened: 1234 gives ".corrupt-1234".
    ManualClock clock(1234);
    ScopedClock scoped(clock);

    // Has to be announced before the store is opened; the test also fails if the warning does not
    // come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^DeviceStore::open: corrupt store .* moved to")));
    SharedData* data = SharedData::instance();
    // A corrupt store still opens, with an empty list and not without parameters, so later writes
    // are kept.
    QVERIFY(data->parameters());
    QVERIFY(data->keys().isEmpty());

    const QString aside = storeFile() + QStringLiteral(".corrupt-1234");
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), content);
    // Opening only moves the bad file away; a new one appears with the first write.
    QVERIFY(!QFile::exists(storeFile()));

    SharedData::setDeviceIdentifier(QStringLiteral("fresh"));
    SharedData::resetInstance();
    QCOMPARE(SharedData::deviceIdentifier(), OptText(QStringLiteral("fresh")));
}

void DeviceStoreTest::corruptStoreNeverOverwritesEarlierCopy()
{
    ManualClock clock(77);
    ScopedClock scoped(clock);
    const QString aside = storeFile() + QStringLiteral(".corrupt-77");
    // Takes the name that the move would choose at time 77, so the later copy has to get the
    // suffix "-2" and both contents survive.
    QVERIFY(StorageFolder::writeAtomically(aside, "earlier"));
    QVERIFY(StorageFolder::writeAtomically(storeFile(), "later"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("moved to")));
    QVERIFY(SharedData::instance()->parameters());

    QFile earlier(aside), later(aside + QStringLiteral("-2"));
    QVERIFY(earlier.open(QIODevice::ReadOnly));
    QVERIFY(later.open(QIODevice::ReadOnly));
    QCOMPARE(earlier.readAll(), QByteArray("earlier"));
    QCOMPARE(later.readAll(), QByteArray("later"));
}

void DeviceStoreTest::failedWriteKeepsValueInMemory()
{
    SharedData::setDeviceIdentifier(QStringLiteral("stored"));
    SharedData::instance(); // opened while the folder was fine
    // Something in the way of the store's file makes every write fail.
    QVERIFY(QFile::remove(storeFile()));
    // A directory with the store's own name cannot be replaced by a file, so saving fails while
    // the folder itself stays usable.
    QVERIFY(QDir(_Dir->path()).mkdir(QStringLiteral("Kivo-Viewer.store")));

    const QString secret = QStringLiteral("push-token-secret-42");
    {
        // Captures only the failing write; the end of the block puts the former handler back
        // before the values are compared.
        MessageCapture capture;
        SharedData::setOneSignalIdentifier(secret);
        QVERIFY(capture.anyContains(QStringLiteral("DeviceStore::save: cannot write")));
        // The warning may name the problem but no values, neither the new one nor the one stored
        // before.
        QVERIFY(!capture.anyContains(secret));
        QVERIFY(!capture.anyContains(QStringLiteral("stored")));
    }
    QCOMPARE(SharedData::oneSignalIdentifier(), OptText(secret));
    QCOMPARE(SharedData::deviceIdentifier(), OptText(QStringLiteral("stored")));
}

void DeviceStoreTest::storeThatCannotBeOpened()
{
    // A folder below a plain file can never be made.
    const QString blocker = _Dir->filePath(QStringLiteral("plain-file"));
    QVERIFY(StorageFolder::writeAtomically(blocker, "x"));
    // init() has reset the instance, so the next access opens the store here and fails to make the
    // folder.
    StorageFolder::setPath(blocker + QStringLiteral("/store"));

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^DeviceStore::open: cannot create folder")));
    SharedData* data = SharedData::instance();
    // Without a folder there are no parameters: the setters below do nothing, and reads give no
    // value, false or an empty list.
    QVERIFY(!data->parameters());
    SharedData::setDeviceIdentifier(QStringLiteral("lost"));
    SharedData::setSkipUserProfile(true);
    QCOMPARE(SharedData::deviceIdentifier(), OptText());
    QVERIFY(!SharedData::skipUserProfile());
    QVERIFY(SharedData::getUserProfileKeys().isEmpty());
}

QTEST_GUILESS_MAIN(DeviceStoreTest)
#include "tst_DeviceStore.moc"
