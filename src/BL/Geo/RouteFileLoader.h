#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

class QObject;

namespace Vantel::Pagora::BL::Geo {

// Loads the text of a route's file from its address: a file of the device
// cache ("file:" addresses) on the next frame, or an http(s) address of the
// image service (the in-memory cache's answer). At most MAX_BYTES are read;
// redirects are not followed. The answer is none, with the reason, when the
// file cannot be read; it is dropped when the context is gone first.
class RouteFileLoader
{
public:
    static constexpr qsizetype MAX_BYTES = qsizetype(256) * 1024 * 1024;

    using Answer = std::function<void(std::optional<QByteArray> text, const QString& problem)>;
    using Loader = std::function<void(const QString& address, QObject* context, Answer answer)>;

    static void load(const QString& address, QObject* context, Answer answer);

    // Tests: a loader of their own in place of the built-in one (an empty
    // function goes back to it).
    static void install(Loader loader);

private:
    static void loadBuiltIn(const QString& address, QObject* context, Answer answer);
};

} // namespace Vantel::Pagora::BL::Geo
