#pragma once

#include <QString>

namespace Vantel::Tools::StandIn {

// A failure that the stand-in plays instead of (or before) its normal answer,
// chosen per run by the test. `times` limits it to the next N requests of its
// target; -1 keeps it until it is replaced.
struct Fault
{
    enum class Kind {
        None,
        Delay,           // the normal answer, `delayMs` later
        Http500,         // HTTP 500 with a plain-text body, no SOAP envelope
        SoapFault,       // HTTP 500 with a soap:Fault whose faultstring is `text`
        MalformedXml,    // HTTP 200, text/xml, a body that is not well-formed
        MalformedResult, // a well-formed SOAP answer whose result text is not XML
        ErrorResponse,   // a SOAP answer whose result is a lone ErrorResponse with Code `text`
        DropConnection,  // the connection is aborted without any answer
        MissingRecord,   // the normal answer of a call without the record for one request: the first
                         // request whose kind is `text`, or the last request when `text` is empty
    };

    Kind kind = Kind::None;
    int delayMs = 0;
    QString text;
    int times = -1;

    static Fault none() { return {}; }
    static Fault delay(int ms) { return make(Kind::Delay, ms, {}); }
    static Fault http500() { return make(Kind::Http500, 0, {}); }
    static Fault soapFault(const QString& faultString) { return make(Kind::SoapFault, 0, faultString); }
    static Fault malformedXml() { return make(Kind::MalformedXml, 0, {}); }
    static Fault malformedResult() { return make(Kind::MalformedResult, 0, {}); }
    static Fault errorResponse(const QString& code) { return make(Kind::ErrorResponse, 0, code); }
    static Fault dropConnection() { return make(Kind::DropConnection, 0, {}); }
    static Fault missingRecord(const QString& requestKind = {}) { return make(Kind::MissingRecord, 0, requestKind); }

    // The same fault, for the next `count` requests only.
    Fault only(int count) const
    {
        Fault copy = *this;
        copy.times = count;
        return copy;
    }

private:
    static Fault make(Kind kind, int delayMs, const QString& text)
    {
        Fault fault;
        fault.kind = kind;
        fault.delayMs = delayMs;
        fault.text = text;
        return fault;
    }
};

} // namespace Vantel::Tools::StandIn
