#pragma once

#include "Core/Xml/XmlElement.h"

#include <QString>

namespace Vantel::Tools::StandIn {

class ContentFolder;

// Answers one envelope of request records (<Data> with the credentials first)
// from a content folder, the way the content service does: every request
// gets one response record carrying its RequestId, in request order. A
// sign-in that the folder's app.xml refuses gets a lone ErrorResponse
// instead: "ContentNotFound" for an unknown app, "LoginInvalid" for a wrong
// or missing role password or a missing credentials record.
class RequestProcessor
{
public:
    RequestProcessor() = delete;

    // `serviceRoot` is the stand-in's own address (http://127.0.0.1:PORT),
    // put in place of "{serviceRoot}" in the settings.
    static Core::Xml::XmlElement process(const Core::Xml::XmlElement& envelope, ContentFolder& folder,
                                         const QString& serviceRoot);
};

} // namespace Vantel::Tools::StandIn
