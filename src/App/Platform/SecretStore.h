#pragma once

#include <QString>
#include <optional>

namespace Vantel::Pagora::App::Platform {

// The device's protected store for secrets (the edition's password). On the
// desktop it is the Secret Service of the session (GNOME Keyring, KWallet)
// through QtKeychain, never a plain file: where no protected store can be
// reached, nothing is kept and the caller is told so.
class ISecretStore
{
public:
    enum class Status { Ok, NotFound, Unavailable };
    struct Read
    {
        Status status = Status::Unavailable;
        std::optional<QString> value;
    };

    virtual ~ISecretStore() = default;
    virtual Read read(const QString& service, const QString& key) = 0;
    virtual Status write(const QString& service, const QString& key, const QString& value) = 0;
    // NotFound counts as done.
    virtual Status remove(const QString& service, const QString& key) = 0;
};

// The store in force: the desktop's unless one is installed (tests).
class SecretStore final
{
public:
    SecretStore() = delete;
    static ISecretStore& instance();
    // Not owned; nullptr goes back to the desktop's.
    static void install(ISecretStore* store);
};

// QtKeychain. Its jobs answer on the event loop; each operation waits for
// its job in a local loop that takes no user input, at most WAIT_MS, and a
// job that does not answer by then counts as a store that cannot be
// reached. The plain-text fall-back of QtKeychain stays off.
class KeychainSecretStore final : public ISecretStore
{
public:
    static constexpr int WAIT_MS = 10000;

    Read read(const QString& service, const QString& key) override;
    Status write(const QString& service, const QString& key, const QString& value) override;
    Status remove(const QString& service, const QString& key) override;
};

} // namespace Vantel::Pagora::App::Platform
