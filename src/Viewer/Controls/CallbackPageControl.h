#pragma once

#include "PageControl.h"

namespace Vantel::Pagora::Viewer::Controls {

// The tile of a host-page callback: the registry makes it for the content
// element `CallbackPage`. Besides the tile attributes it reads `callback` and
// `parameters` (the raw text), each only when the element has it; both are
// "" otherwise and announce their changes with their own signals.
//
// A touch opens a temporary page: this tile's content is the frame (the
// page's title is the tile's label, its way back the tile's parent) and a
// new content with the element
//   <Callback callback="..." parameters="..."/>
// its only control. Without a content event handler nothing happens.
class CallbackPageControl : public PageControl
{
    Q_OBJECT
    Q_PROPERTY(QString callback READ callback WRITE setCallback NOTIFY callbackChanged)
    Q_PROPERTY(QString parameters READ parameters WRITE setParameters NOTIFY parametersChanged)
public:
    explicit CallbackPageControl(QWidget* parent = nullptr);
    ~CallbackPageControl() override;

    void initializeControl() override;
    void onClick() override;

    const QString& callback() const { return _Callback; }
    void setCallback(const QString& value);
    const QString& parameters() const { return _Parameters; }
    void setParameters(const QString& value);

Q_SIGNALS:
    void callbackChanged();
    void parametersChanged();

private:
    QString _Callback;
    QString _Parameters;
};

} // namespace Vantel::Pagora::Viewer::Controls
