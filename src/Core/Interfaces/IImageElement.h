#pragma once

#include <QVariant>

namespace Vantel::Core::Interfaces {

// A picture element as the controls see it: what it shows, whether it is
// shown, and whether it drops the old picture while a new one loads.
//
// A source is a QVariant: a QString is the text of an address to load the
// picture from, a QImage or QPixmap is bitmap data shown as it is, and a null
// QVariant is no picture.
class IImageElement
{
public:
    virtual ~IImageElement() = default;

    virtual QVariant source() const = 0;
    virtual void setSource(const QVariant& value) = 0;

    virtual bool visible() const = 0;
    virtual void setVisible(bool value) = 0;

    // Whether the old picture is cleared when a new source starts loading.
    virtual bool clearOnLoad() const = 0;
};

} // namespace Vantel::Core::Interfaces
