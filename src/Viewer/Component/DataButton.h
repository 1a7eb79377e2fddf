#pragma once

#include "Core/Components/Button.h"

#include <QVariant>

namespace Vantel::Pagora::Viewer::Component {

// A plain push button that carries one value of any type (none at the
// start). Writing a value that differs from the one held stores it and
// raises change(); writing the same value does nothing. Its skin is the
// application's button skin unless the style "skinClass" names another; the
// skin parts are the button's own (labelDisplay, iconDisplay, both optional).
class DataButton : public Core::Components::Button
{
    Q_OBJECT
    Q_PROPERTY(QVariant data READ data WRITE setData NOTIFY change)
public:
    explicit DataButton(QWidget* parent = nullptr);
    explicit DataButton(const QString& label, const QVariant& data = QVariant(), QWidget* parent = nullptr);

    const QVariant& data() const { return _Data; }
    void setData(const QVariant& data);

Q_SIGNALS:
    void change();

private:
    QVariant _Data;
};

} // namespace Vantel::Pagora::Viewer::Component
