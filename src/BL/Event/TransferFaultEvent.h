#pragma once

#include <QMetaType>
#include <QString>

namespace Vantel::Pagora::BL::Event {

// A request group failed without an error callback of its own; the
// application turns the code into a message or the retry dialog.
class TransferFaultEvent
{
public:
    static inline const QString TRANSFER_FAULT = QStringLiteral("transferFault");

    explicit TransferFaultEvent(QString errorCode = QString()) : _ErrorCode(std::move(errorCode)) {}
    QString type() const { return TRANSFER_FAULT; }
    const QString& ErrorCode() const { return _ErrorCode; }

protected:
    QString _ErrorCode;
};

} // namespace Vantel::Pagora::BL::Event

Q_DECLARE_METATYPE(Vantel::Pagora::BL::Event::TransferFaultEvent)
