#include "DataButton.h"

namespace Vantel::Pagora::Viewer::Component {

DataButton::DataButton(QWidget* parent)
    : Button(parent)
{
}

DataButton::DataButton(const QString& label, const QVariant& data, QWidget* parent)
    : Button(label, parent)
    , _Data(data)
{
}

void DataButton::setData(const QVariant& data)
{
    // Values of different types always differ; QVariant's own comparison
    // would convert between them.
    if (_Data.metaType() == data.metaType() && _Data == data)
        return;
    _Data = data;
    Q_EMIT change();
}

} // namespace Vantel::Pagora::Viewer::Component
