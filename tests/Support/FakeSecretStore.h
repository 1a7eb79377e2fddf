/*
 * Answers secret reads, writes and removals from a hash in memory that a test can also fill or
 * inspect directly.
 */
#pragma once

#include "App/Platform/SecretStore.h"

#include <QHash>
#include <QString>

namespace Vantel::Tests {

// The protected store in memory: `available` false plays a device whose
// store cannot be reached.
//
//   FakeSecretStore secrets;
//   App::Platform::SecretStore::install(&secrets);
//   ...
//   App::Platform::SecretStore::install(nullptr);
class FakeSecretStore final : public Pagora::App::Platform::ISecretStore
{
public:
    Read read(const QString& service, const QString& key) override
    {
        // Counted before the availability check, so reads that end in Unavailable or NotFound
        // count too.
        ++reads;
        if (!available)
            return {Status::Unavailable, std::nullopt};
        // Service "app" and key "pin" are looked up as "app/pin", the form a test needs when it
        // uses the hash itself.
        const auto found = secrets.constFind(service + QLatin1Char('/') + key);
        if (found == secrets.constEnd())
            return {Status::NotFound, std::nullopt};
        return {Status::Ok, *found};
    }
    Status write(const QString& service, const QString& key, const QString& value) override
    {
        if (!available)
            return Status::Unavailable;
        // Replaces any value already held under the same joined key.
        secrets.insert(service + QLatin1Char('/') + key, value);
        return Status::Ok;
    }
    Status remove(const QString& service, const QString& key) override
    {
        if (!available)
            return Status::Unavailable;
        // Removing an absent key changes nothing and still answers Ok.
        secrets.remove(service + QLatin1Char('/') + key);
        return Status::Ok;
    }

    QHash<QString, QString> secrets;
    bool available = true;
    int reads = 0;
};

} // namespace Vantel::Tests
