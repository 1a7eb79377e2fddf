/*
 * Adds reloading, lasting smoothing settings and error messages to BitmapImage. The base signals
 * drive it: complete() puts the wanted smoothing back, ioError() loads the remembered address
 * again until the count runs out, and securityError() is reported without a retry. setSource()
 * sets the count back for a new address, so the reloads themselves go past it to the base.
 */
#include "FailsafeImage.h"

#include "Core/EventGuard.h"
#include "VantelApplication.h"

namespace Vantel::Core::Components {

namespace {

// Reloads after the first attempt, so a failing address is tried four times before its error is
// reported.
constexpr double kMaxReloads = 3;

QString sourceText(const QVariant& source)
{
    if (source.typeId() == QMetaType::QString)
        return source.toString();
    if (!source.isValid())
        return QStringLiteral("null");
    return QStringLiteral("[%1]").arg(QString::fromLatin1(source.typeName()));
}

} // namespace

FailsafeImage::FailsafeImage(QWidget* parent)
    : BitmapImage(parent)
{
    // Connected in the constructor, so this runs before handlers connected later, which then find
    // the smoothing already restored.
    connect(this, &BitmapImage::complete, this, EventGuard::wrap("FailsafeImage complete", [this] { onComplete(); }));
    connect(this, &BitmapImage::ioError, this,
            EventGuard::wrap("FailsafeImage ioError", [this](const QString& text) { onIoError(text); }));
    connect(this, &BitmapImage::securityError, this,
            EventGuard::wrap("FailsafeImage securityError", [this](const QString& text) { onSecurityError(text); }));
}

void FailsafeImage::setSmooth(bool value)
{
    // Kept apart from the base's value, which falls back to its default when a picture arrives
    // from an address.
    _Smooth = value;
    BitmapImage::setSmooth(value);
}

void FailsafeImage::setSmoothingQuality(const QString& value)
{
    _SmoothingQuality = value;
    BitmapImage::setSmoothingQuality(value);
}

bool FailsafeImage::drawsAtHighQuality() const
{
    // Judged by the wanted settings, since those of the base may be at their defaults while the
    // load runs.
    return _Smooth && _SmoothingQuality == QLatin1String("high");
}

void FailsafeImage::setSource(const QVariant& value)
{
    // Giving the same address again keeps the count, so it gains no further reloads.
    if (value.typeId() == QMetaType::QString && value.toString() != _FailedSource) {
        _FailedSource = value.toString();
        _ReloadCount = 0;
    }
    BitmapImage::setSource(value);
}

void FailsafeImage::onComplete()
{
    if (!trustedSource()) {
        if (showErrorMessage)
            report(QStringLiteral("Loaded image '") + sourceText(source()) + QStringLiteral("' from untrusted source!"));
        return;
    }
    if (smooth() != _Smooth)
        BitmapImage::setSmooth(_Smooth);
    if (smoothingQuality() != _SmoothingQuality)
        BitmapImage::setSmoothingQuality(_SmoothingQuality);
}

void FailsafeImage::onIoError(const QString& text)
{
    if (!_FailedSource || _ReloadCount >= kMaxReloads) {
        if (showErrorMessage)
            report(text);
        return;
    }
    _ReloadCount += 1;
    // Straight to the base, so that the count goes on.
    BitmapImage::setSource(QVariant());
    // The base ignores a source it already has; emptying it first is what makes this start a new
    // load.
    BitmapImage::setSource(*_FailedSource);
}

void FailsafeImage::onSecurityError(const QString& text)
{
    if (showErrorMessage)
        report(text);
}

void FailsafeImage::report(const QString& text)
{
    VantelApplication::instance()->showErrorMessage(text);
}

} // namespace Vantel::Core::Components

// Kept in this file so that only users of the element need the network library.
#include "moc_FailsafeImage.cpp"
