#pragma once

#include "App/DiduzizuvOdiBase/DovovorezViewerApp.h"

namespace Vantel::Pagora::App {

// The driving school's app: the build parameters (default app, role
// password, the addresses of the content, image and account services, the
// account service's request time-out, colours and tile layout) and the
// header of the loading box. The role password, the addresses and the
// time-out are build settings (cmake/BuildSettings.cmake).
class DovovorezeWendelau : public DiduzizuvOdiBase::DovovorezViewerApp
{
    Q_OBJECT
public:
    static constexpr double DEFAULT_APP_ID = 103;
    static constexpr double HEADER_HEIGHT = 200;
    static constexpr uint HEADER_BG_COLOR = 0xFFFFFF;

    explicit DovovorezeWendelau(QWidget* parent = nullptr);

    // Run-time replacements of the build's addresses, for development and
    // checking; none keeps the build's value.
    struct Overrides
    {
        std::optional<QString> serviceWsdl;
        std::optional<QString> imageServiceUrl;
        std::optional<QString> accountWsdl;
    };
    void setOverrides(const Overrides& overrides) { _Overrides = overrides; }

protected:
    void initializeParameters() override;
    std::optional<QString> headerImage() const override;
    std::optional<double> headerHeight() const override;
    std::optional<uint> headerImageBGColor() const override;

private:
    Overrides _Overrides;
};

} // namespace Vantel::Pagora::App
