#pragma once

#include "BitmapImage.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace Vantel::Core::Components {

// The picture element of the system. A picture that cannot be read or
// decoded counts as a failed load; an address that fails with an
// input/output error is loaded again,
// up to three times (at most four tries in all); the smoothing settings it was
// given are applied again after each load from a trusted source. Failures are
// reported through the application's showErrorMessage only while the
// process-wide switch showErrorMessage is on; it is off at start.
class FailsafeImage : public BitmapImage
{
    Q_OBJECT
public:
    explicit FailsafeImage(QWidget* parent = nullptr);

    // Report failures as error messages.
    static inline bool showErrorMessage = false;

    void setSmooth(bool value) override;
    void setSmoothingQuality(const QString& value) override;
    // A text that differs from the last address given starts a new count of
    // reloads; bitmap data and other sources leave the count as it is.
    void setSource(const QVariant& value) override;

protected:
    // The smoothing given is restored after each trusted load.
    bool drawsAtHighQuality() const override;

    // The last address given as source; none until one is given.
    std::optional<QString> _FailedSource;
    // Reloads made for _FailedSource.
    double _ReloadCount = 0;

private:
    void onComplete();
    void onIoError(const QString& text);
    void onSecurityError(const QString& text);
    static void report(const QString& text);

    bool _Smooth = false;
    QString _SmoothingQuality = QStringLiteral("default");
};

} // namespace Vantel::Core::Components
