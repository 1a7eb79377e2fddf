// The protected store for real: QtKeychain over the Secret Service of a
// GNOME Keyring that the test registration starts (with-keyring.sh), and
// the same program without any reachable secret service, where no password
// may land in a plain file and one warning is logged.

#include "App/DiduzizuvOdiBase/Data/SharedData.h"
#include "App/Platform/SecretStore.h"
#include "Core/Files/StorageFolder.h"
#include "Support/Messages.h"
#include "Viewer/Data/DeviceStore.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <QTest>

using namespace Vantel;
using Pagora::App::Platform::ISecretStore;
using Pagora::App::Platform::KeychainSecretStore;
using EditionData = Pagora::App::DiduzizuvOdiBase::Data::SharedData;

namespace {
// The § takes two bytes in UTF-8 and <&> changes under markup escaping, so a store that mishandles
// either fails the equality checks below.
const QString kPassword = QStringLiteral("Fahr-Passwort §1 <&>");
const QString kService = QStringLiteral("DiduzizuvOdi");
} // namespace

class SecretStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Each case gets a new folder, set before the case touches any store, so a login saved by
        // one case is not found by the next.
        _Storage = std::make_unique<QTemporaryDir>();
        Core::Files::StorageFolder::setPath(_Storage->path());
    }
    void cleanup()
    {
        // The keyring outlives a case, unlike the folder, so the entry is taken out here. The
        // result is ignored: the entry may be gone already, or no service may answer.
        KeychainSecretStore().remove(kService, QStringLiteral("password"));
        EditionData::resetInstance();
        _Storage.reset();
    }

    void keychainRoundTrip()
    {
        KeychainSecretStore store;
        QCOMPARE(store.write(kService, QStringLiteral("password"), kPassword), ISecretStore::Status::Ok);
        const ISecretStore::Read read = store.read(kService, QStringLiteral("password"));
        QCOMPARE(read.status, ISecretStore::Status::Ok);
        QCOMPARE(read.value, std::optional<QString>(kPassword));
        QCOMPARE(store.remove(kService, QStringLiteral("password")), ISecretStore::Status::Ok);
        QCOMPARE(store.read(kService, QStringLiteral("password")).status, ISecretStore::Status::NotFound);
    }

    void plainPasswordMovedForReal()
    {
        // Puts the password into the plain device store under the name EditionData uses, which is
        // the state the move starts from.
        QVERIFY(Pagora::Viewer::Data::DeviceStore(QLatin1String(EditionData::StoreName))
                    .save({{QStringLiteral("login"), QStringLiteral("anna.berger")}, {QStringLiteral("password"), kPassword}}));
        // This first read must return the password and also move it: the scan right after it finds
        // the text in no file of the storage folder.
        QCOMPARE(EditionData::password(), std::optional<QString>(kPassword));
        QVERIFY(!storageHolds(kPassword));
        // With the instance reset and the plain copy gone, the second read shows that the password
        // was kept elsewhere.
        EditionData::resetInstance();
        QCOMPARE(EditionData::password(), std::optional<QString>(kPassword));
        EditionData::setPassword(std::nullopt);
        QCOMPARE(EditionData::password(), std::nullopt);
    }

    void noSecretServiceNothingInTheClear()
    {
        // A home and a temporary folder of this case alone: the folders it
        // scans afterwards hold nothing of other programs (the sources and
        // builds of a checkout under /tmp hold the test password too).
        QTemporaryDir privateHome;
        QVERIFY(privateHome.isValid());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR"})
            QVERIFY(QDir(privateHome.path()).mkpath(QString::fromLatin1(name)));
        // These variables hold for the whole process and are not put back, so a case declared
        // after this one would run with them too.
        qputenv("HOME", privateHome.path().toUtf8());
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR"})
            qputenv(name, (privateHome.path() + QLatin1Char('/') + QString::fromLatin1(name)).toUtf8());

        Tests::g_trace.clear();
        const QtMessageHandler previous = qInstallMessageHandler(Tests::collectTrace);
        EditionData::setLogin(QStringLiteral("anna.berger"));
        EditionData::setPassword(kPassword);
        const std::optional<QString> read = EditionData::password();
        // The previous handler returns before the first check, because a failing QCOMPARE leaves
        // the function at once and would keep the collector installed.
        qInstallMessageHandler(previous);
        QCOMPARE(read, std::nullopt);
        QVERIFY(!storageHolds(kPassword));
        QVERIFY(!folderHolds(privateHome.path(), kPassword));
        // Writing and reading the password both need the store, yet the trace may hold just one
        // such line.
        QCOMPARE(Tests::g_trace.filter(QStringLiteral("no protected store")).size(), 1);
        QCOMPARE(EditionData::login(), std::optional<QString>(QStringLiteral("anna.berger")));
    }

private:
    static bool folderHolds(const QString& folder, const QString& text)
    {
        // Without QDir::Hidden the scan would pass over dot files and dot folders.
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            // Looks for the exact UTF-8 bytes of the text, in files below 16 MiB (16,777,216
            // bytes) that can be opened.
            if (file.size() < 16 * 1024 * 1024 && file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
                return true;
        }
        return false;
    }
    bool storageHolds(const QString& text) const { return folderHolds(_Storage->path(), text); }
    std::unique_ptr<QTemporaryDir> _Storage;
};

QTEST_GUILESS_MAIN(SecretStoreTest)
#include "tst_SecretStore.moc"
