#pragma once

#include "ServiceAccess/Transfer/TransferData.h"

#include <limits>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Transfer {

// Posts user data of a content: `ContentId`, `FeatureKey`, and one child
// `Data` holding exactly the element posted (the user-profile view posts a
// `UserProfile` element with the feature key "UserProfile").
//
// Beside its element the record keeps `retries`, the attempts left to the
// post queue; it never goes to the wire.
class AppClientDataPostRequest : public TransferData
{
public:
    // Goes through setContentId, setFeatureKey and setData.
    explicit AppClientDataPostRequest(double contentId = std::numeric_limits<double>::quiet_NaN(),
                                      const std::optional<QString>& featureKey = std::nullopt,
                                      const Core::Xml::XmlElement& data = {});

    // Attribute `ContentId`; NaN when absent. Setting NaN removes it.
    double ContentId() const;
    void setContentId(double contentId);

    // Attribute `FeatureKey`; none when absent. Setting none removes it.
    std::optional<QString> FeatureKey() const;
    void setFeatureKey(const std::optional<QString>& featureKey);

    // The first element child of the first `Data` child; a null element when
    // either is missing.
    Core::Xml::XmlElement Data() const;
    // A null element is ignored; any other is copied into a new `Data` child
    // appended to the record.
    void setData(const Core::Xml::XmlElement& data);

    // ContentId greater than 0, FeatureKey not empty and Data present.
    bool isValid() const;

    // A text for log lines: for each flag that is set, in this order,
    // contentId="…", featureKey="…", data="…" (the data's XML text) and
    // retries="…", joined by one blank. None (feature key, data) shows as null.
    QString toTrace(bool contentId = true, bool featureKey = true, bool data = true, bool retries = false) const;

    // The attempts left to the post queue.
    double retries = 3;
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer
