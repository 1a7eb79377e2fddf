#pragma once

#include "Core/Xml/XmlElement.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <limits>
#include <memory>
#include <utility>
#include <optional>

namespace Vantel::Pagora::ServiceAccess::Transfer::Objects {

// One page or item of content as the content service delivers it: id, parent,
// release flag, validity period, place among its siblings, role restriction
// and one XML element (`data`) whose name is the content's kind and whose
// attributes and children are the settings of the control that shows it.
//
// The record keeps the values it was read with ("value read", the fields
// ending in `Old`), so that it can tell what changed (isChanged) and write
// back only the changes (toXML). Every change is announced with the
// property's own signal and then contentChanged(); a write of the value
// already held announces nothing.
//
// Kinds with a fixed name (the map records) derive from it: they pass their
// name to the protected constructor, which starts the record with an empty
// data element of that name, and answer it from type(). Every derived kind
// needs a Q_INVOKABLE constructor that takes no arguments, through which
// clone() makes a record of the most derived kind.
//
// Dates are local date-times; none is std::nullopt (an invalid QDateTime
// given to a setter counts as none). Numbers are double, NaN = no number.
class Content : public QObject
{
    Q_OBJECT

    Q_PROPERTY(double contentId READ contentId NOTIFY contentIdChanged)
    Q_PROPERTY(bool hasContentId READ hasContentId NOTIFY contentIdChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY contentIdChanged)
    Q_PROPERTY(Vantel::Core::Xml::XmlElement data READ data WRITE setData NOTIFY dataChanged)
    Q_PROPERTY(std::optional<QString> type READ type NOTIFY dataChanged)
    Q_PROPERTY(double parentId READ parentId WRITE setParentId NOTIFY parentIdChanged)
    Q_PROPERTY(bool hasParentId READ hasParentId NOTIFY parentIdChanged)
    Q_PROPERTY(bool isActive READ isActive WRITE setIsActive NOTIFY isActiveChanged)
    Q_PROPERTY(double position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(std::optional<QDateTime> validFrom READ validFrom WRITE setValidFrom NOTIFY validFromChanged)
    Q_PROPERTY(std::optional<QDateTime> validTo READ validTo WRITE setValidTo NOTIFY validToChanged)
    Q_PROPERTY(std::optional<QString> restrictTo READ restrictTo WRITE setRestrictTo NOTIFY restrictToChanged)
    Q_PROPERTY(bool isDeleted READ isDeleted WRITE setIsDeleted NOTIFY isDeletedChanged)
    Q_PROPERTY(bool isUsed READ isUsed WRITE setIsUsed NOTIFY isUsedChanged)
    Q_PROPERTY(bool isChanged READ isChanged NOTIFY contentChanged)
    Q_PROPERTY(bool isValid READ isValid NOTIFY contentChanged)
    Q_PROPERTY(bool isInvalid READ isInvalid NOTIFY contentChanged)

public:
    using XmlElement = Vantel::Core::Xml::XmlElement;

    Q_INVOKABLE explicit Content(QObject* parent = nullptr);
    ~Content() override;

    // A plain Content read from a content item element (its own name is not
    // looked at). Never null for a non-null element; a null element gives a
    // plain new record.
    //
    // The record keeps its data element as read in the element's document
    // (the handle shares the document) and makes its own copy only when data()
    // is first asked for: what the record hands out or changes is always its
    // own, so edits of the record never reach the document read. That document
    // must in turn stay unchanged while the record lives, as the documents of
    // the caches and responses do. The dates are read when first asked for.
    static std::unique_ptr<Content> fromXML(const XmlElement& element);
    // The content id and the parent id of the record fromXML reads from
    // `element`, read without making the record.
    static std::pair<double, double> idsOf(const XmlElement& element);
    // The content id and the parent id of a record that was given none.
    static constexpr double NO_ID = -1;

    virtual double contentId() const;
    virtual bool hasContentId() const;
    virtual XmlElement data() const;
    virtual void setData(const XmlElement& value);
    virtual double parentId() const;
    virtual void setParentId(double value);
    virtual bool hasParentId() const;
    virtual bool isActive() const;
    virtual void setIsActive(bool value);
    virtual double position() const;
    virtual void setPosition(double value);
    virtual std::optional<QDateTime> validFrom() const;
    // Moves a given date to 00:00:00 of its local day.
    virtual void setValidFrom(const std::optional<QDateTime>& value);
    virtual std::optional<QDateTime> validTo() const;
    // Moves a given date to 23:59:59 of its local day.
    virtual void setValidTo(const std::optional<QDateTime>& value);
    virtual std::optional<QString> restrictTo() const;
    virtual void setRestrictTo(const std::optional<QString>& value);
    virtual bool isDeleted() const;
    virtual void setIsDeleted(bool value);
    virtual bool isUsed() const;
    virtual void setIsUsed(bool value);
    // The element name of `data`, none without data.
    virtual std::optional<QString> type() const;
    virtual bool isNew() const;
    virtual bool isChanged() const;
    virtual bool isValid() const;
    virtual bool isInvalid() const;
    // The record's own (most derived) kind.
    virtual const QMetaObject* getClass() const;
    // A new record of the same kind with every value and value read copied.
    virtual std::unique_ptr<Content> clone() const;
    // Takes every value and value read of `other`; null does nothing.
    virtual void copy(const Content* other);
    // A `ContentItem` element with the id and the changed values only, or the
    // deleted form (id and isDeleted="true").
    virtual XmlElement toXML() const;

Q_SIGNALS:
    void contentIdChanged();
    void dataChanged();
    void parentIdChanged();
    void isActiveChanged();
    void positionChanged();
    void validFromChanged();
    void validToChanged();
    void restrictToChanged();
    void isDeletedChanged();
    void isUsedChanged();
    void contentChanged();

protected:
    // For kinds with a fixed name: starts with an empty data element `kindName`.
    Content(const QString& kindName, QObject* parent);

private:
    void setContentId(double value);

    // "YYYY-MM-DD JJ:NN:SS" (hour 0 to 23), local time.
    static const QString DATE_FORMAT;
    static std::optional<QDateTime> parseDate(const QString& text);
    static QString formatDate(const QDateTime& date);

    // The data element as it stands: the own copy, or while none was made,
    // the element read.
    const XmlElement& currentData() const { return _DataPending ? _OldData : _Data; }
    // Reads the dates kept as text by fromXML (values and values read).
    void resolveDates() const;

    static constexpr double NoNumber = std::numeric_limits<double>::quiet_NaN();

    double _ContentId = NO_ID;
    // While _DataPending, the data is an unmade copy of _OldData; data()
    // makes it. _OldData is never handed out nor changed.
    mutable XmlElement _Data;
    mutable bool _DataPending = false;
    XmlElement _OldData;
    double _ParentId = NO_ID;
    double _OldParentId = -1;
    bool _IsActive = true;
    bool _OldIsActive = false;
    double _Position = -1;
    double _OldPosition = -1;
    // While _DatesPending, the four dates are still to be read from the
    // attributes of _DateItem, the item read.
    mutable bool _DatesPending = false;
    mutable XmlElement _DateItem;
    mutable std::optional<QDateTime> _ValidFrom;
    mutable std::optional<QDateTime> _OldValidFrom;
    mutable std::optional<QDateTime> _ValidTo;
    mutable std::optional<QDateTime> _OldValidTo;
    std::optional<QString> _RestrictTo;
    std::optional<QString> _OldRestrictTo;
    bool _IsDeleted = false;
    bool _IsUsed = false;
};

} // namespace Vantel::Pagora::ServiceAccess::Transfer::Objects
