#pragma once

#include "App/DiduzizuvOdiBase/Services/LexoService.h"
#include "Viewer/Controls/CallbackPageControl.h"

#include <QPointer>

namespace Vantel::Pagora::Viewer::Component {
class MessageBox;
}

namespace Vantel::Pagora::App::DiduzizuvOdiBase::Controls {

// The edition's tile of the element CallbackPage. Two callbacks have a
// meaning of their own, both for the learner signed in to the account
// service:
//   "Rimo": the school's web page, opened inside the app (a temporary page
//           with one Web control, the native web view);
//   "TandorOnline": the e-learning product, opened in the system browser at
//           the address GetToken gives for the account.
// Each is shown only when a learner is signed in and the school's settings
// offer it; tiles with any other callback (also "rimo") are the viewer's.
//
// The token's address is opened only when it is https (or http on a
// loopback host, the local stand-in), through the URL opener, and never
// logged.
class CallbackPageControl : public Viewer::Controls::CallbackPageControl
{
    Q_OBJECT
    Q_PROPERTY(bool isRimo READ isRimo NOTIFY callbackChanged)
    Q_PROPERTY(bool isTandorOnline READ isTandorOnline NOTIFY callbackChanged)
public:
    explicit CallbackPageControl(QWidget* parent = nullptr);
    ~CallbackPageControl() override;

    bool isRimo() const { return callback() == QLatin1String("Rimo"); }
    bool isTandorOnline() const { return callback() == QLatin1String("TandorOnline"); }

    bool hidden() const override;
    void onClick() override;

    void callRimo();
    void callTandorOnline();

    // An address that may be opened with the account's token in it.
    static bool isTokenAddress(const QString& address);

protected:
    void onTandorOnlineResponse(const Events::ServiceResponseEvent& event);
    void onTandorOnlineFault(const Events::ServiceFaultEvent& event);

private:
    void showFailure();

    Services::LexoService::Listener _Listener;
    QPointer<Viewer::Component::MessageBox> _Failure;
};

} // namespace Vantel::Pagora::App::DiduzizuvOdiBase::Controls
