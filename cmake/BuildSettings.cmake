# Build settings: values a build fixes at configure time (service addresses,
# access keys, role passwords). They land in a generated header,
# BuildSettings.h, that only the layers which need them include.
# Secrets among them are never logged, traced or shown.
set(VANTEL_BUILD_SETTINGS_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in ${VANTEL_BUILD_SETTINGS_DIR}/BuildSettings.h @ONLY)
