#pragma once

// What every fuzz target shares: the input limit, the failure of a broken
// invariant, quiet Qt messages and the one application object.

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace Vantel::Fuzz {

// Inputs above 1 MB are not looked at: no text the app reads comes near it,
// and the fuzzer's time is better spent on many small inputs.
constexpr std::size_t MaxInputSize = 1024 * 1024;

// A broken invariant: says which and aborts, so that libFuzzer keeps the
// input that led here as a crash.
[[noreturn]] inline void fail(const char* what, const QString& detail = QString())
{
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

inline void check(bool holds, const char* what, const QString& detail = QString())
{
    if (!holds)
        fail(what, detail);
}

// The input as text, as the readers get it from a document or setting.
inline QString inputText(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Drops Qt's messages (the traces of skipped records, the warnings of the
// text engine): at thousands of inputs a second they would bury libFuzzer's
// own lines. A fatal message still ends the run.
inline void quietMessages()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "Qt fatal: %s\n", message.toUtf8().constData());
            std::abort();
        }
    });
}

// Makes the application object once, for the whole run (call it from
// LLVMFuzzerInitialize). `App` is QCoreApplication or QGuiApplication.
template <typename App>
void makeApplication(int* argc, char*** argv)
{
    static int count = 1;
    static char name[] = "fuzz";
    static char* arguments[] = {argc && *argc > 0 ? (*argv)[0] : name, nullptr};
    static App* application = new App(count, arguments);
    Q_UNUSED(application);
}

} // namespace Vantel::Fuzz
