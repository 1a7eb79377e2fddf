/*
 * Defines the embedded resource path of the header picture.
 */
#include "AppSymbol.h"

namespace Vantel::Pagora {

const QString AppSymbol::header = QStringLiteral(":/symbols/header.svg");

} // namespace Vantel::Pagora
