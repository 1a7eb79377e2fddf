#pragma once

#include "Core/Platform/UrlOpener.h"

#include <QList>
#include <QTimer>
#include <QUrl>

namespace Vantel::Tests {

// Stands in for the system's opener: records each address and answers it
// with `succeeds` after `answerAfterMs` on the event loop (0: the next
// turn; negative: never, the opening stays pending), or inside openUrl
// when `answersAtOnce` is set.
//
//   FakeUrlOpener opener;
//   Core::Platform::UrlOpener::install(&opener);
//   ...
//   Core::Platform::UrlOpener::install(nullptr);
class FakeUrlOpener final : public Core::Platform::IUrlOpener
{
public:
    void openUrl(const QUrl& address, Done done) override
    {
        opened.append(address);
        if (answersAtOnce) {
            done(succeeds);
            return;
        }
        if (answerAfterMs < 0)
            return;
        QTimer::singleShot(answerAfterMs, [done, ok = succeeds] { done(ok); });
    }

    QList<QUrl> opened;
    bool succeeds = true;
    int answerAfterMs = 0;
    bool answersAtOnce = false;
};

} // namespace Vantel::Tests
