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
        OversizedBody,   // the normal answer followed by `bytes` more bytes, its Content-Length telling the
                         // whole length
        OversizedStream, // the normal answer followed by `bytes` more bytes, chunked without a Content-Length
                         // and written piece by piece as the client takes them (stops when it goes away)
        Redirect,        // `hops` redirects in a row over /redirect/N (the first with `redirectStatus`, the
                         // others with 302), then the normal answer
    };

    Kind kind = Kind::None;
    int delayMs = 0;
    QString text;
    int times = -1;
    qint64 bytes = 0;         // the bytes beyond the normal answer of the oversized kinds
    int hops = 0;             // the redirects of Redirect
    int redirectStatus = 302; // the status of Redirect's first answer

    static Fault none() { return {}; }
    static Fault delay(int ms) { return make(Kind::Delay, ms, {}); }
    static Fault http500() { return make(Kind::Http500, 0, {}); }
    static Fault soapFault(const QString& faultString) { return make(Kind::SoapFault, 0, faultString); }
    static Fault malformedXml() { return make(Kind::MalformedXml, 0, {}); }
    static Fault malformedResult() { return make(Kind::MalformedResult, 0, {}); }
    static Fault errorResponse(const QString& code) { return make(Kind::ErrorResponse, 0, code); }
    static Fault dropConnection() { return make(Kind::DropConnection, 0, {}); }
    static Fault missingRecord(const QString& requestKind = {}) { return make(Kind::MissingRecord, 0, requestKind); }
    static Fault oversizedBody(qint64 extraBytes)
    {
        Fault fault = make(Kind::OversizedBody, 0, {});
        fault.bytes = extraBytes;
        return fault;
    }
    static Fault oversizedStream(qint64 extraBytes)
    {
        Fault fault = make(Kind::OversizedStream, 0, {});
        fault.bytes = extraBytes;
        return fault;
    }
    static Fault redirect(int hopCount, int status = 302)
    {
        Fault fault = make(Kind::Redirect, 0, {});
        fault.hops = hopCount;
        fault.redirectStatus = status;
        return fault;
    }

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
