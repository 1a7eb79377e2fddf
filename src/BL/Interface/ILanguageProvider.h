#pragma once

namespace Vantel::Pagora::BL::Interface {

// Whoever knows the language in force: the id of the current language, NaN
// while none is chosen. Implemented by BL::AppStringTableManager.
class ILanguageProvider
{
public:
    virtual ~ILanguageProvider() = default;

    virtual double currentLanguageId() const = 0;
};

} // namespace Vantel::Pagora::BL::Interface
