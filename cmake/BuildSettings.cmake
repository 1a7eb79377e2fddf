# Build settings: values a build fixes at configure time (service addresses,
# access keys, role passwords). They land in a generated header,
# BuildSettings.h, that only the layers which need them include.
# Secrets among them are never logged, traced or shown.
#
# The address defaults point at the local stand-in services of tools/ on
# 127.0.0.1, so that a build without settings never talks to a real host.
# A release build passes its own values with -D on the configure line.

set(VANTEL_SERVICE_WSDL "http://127.0.0.1:8080/kivo/dataservice/Service.asmx?WSDL" CACHE STRING
  "Address of the content service's description (the run-time default of serviceWSDL)")
set(VANTEL_MAP_BASEMAP_URL "http://127.0.0.1:8080/v30/tiles/TilesAut/{level}/{row}/{col}.png" CACHE STRING
  "Tile address template of the road base map (default of the setting mapBaseMapUrl)")
set(VANTEL_MAP_BASEMAP_ORTHO_URL "http://127.0.0.1:8080/v30/tiles/TilesOrthoAut/{level}/{row}/{col}.jpeg" CACHE STRING
  "Tile address template of the aerial base map (default of the setting mapBaseMapOrthoUrl)")
# The first host label must stay the placeholder {subDomain}; *.localhost
# names the loopback host.
set(VANTEL_MAP_OUTDOORACTIVE_URL "http://{subDomain}.localhost:8080/map/AlpsteinSummer/{level}/{col}/{row}.png" CACHE STRING
  "Tile address template of the outdoor map (default of the setting mapOutdooractiveUrl)")
# Secret: the access key of the aerial and road imagery service. Empty unless
# the build gives one; never logged, traced or shown.
set(VANTEL_MAP_BING_KEY "" CACHE STRING
  "Access key of the imagery service (default of the setting mapBingKey); secret")
mark_as_advanced(VANTEL_MAP_BING_KEY)

# The driving-school edition. Its role password is the build's value; it is
# sent only as the RolePassword of the sign-in and never logged or shown.
set(VANTEL_EDITION_SERVICE_WSDL "http://127.0.0.1:8080/V32/Kivo/dataservice/Service.asmx?WSDL" CACHE STRING
  "Address of the content service's description for the driving-school edition")
set(VANTEL_EDITION_IMAGE_SERVICE_URL "http://127.0.0.1:8080/V32/Kivo/imageservice/imageservice" CACHE STRING
  "Address of the image service for the driving-school edition (default of the setting imageServiceURL)")
set(VANTEL_EDITION_ROLE_PASSWORD "psrihefv" CACHE STRING
  "Role password of the driving-school edition's sign-in to the content service; secret")
mark_as_advanced(VANTEL_EDITION_ROLE_PASSWORD)

# The driving-school edition's account service: its description (the local
# account stand-in by default), its request time-out in seconds, and the
# application key that the service expects of this app (four capital letters;
# the default is a placeholder that the stand-in accepts).
set(VANTEL_EDITION_ACCOUNT_WSDL "http://127.0.0.1:8081/service.asmx?WSDL" CACHE STRING
  "Address of the account service's description for the driving-school edition")
set(VANTEL_EDITION_ACCOUNT_TIMEOUT "60" CACHE STRING
  "Request time-out of the account service, in seconds")
set(VANTEL_EDITION_ACCOUNT_APPLICATION_KEY "WNDL" CACHE STRING
  "Application key of the driving-school edition at the account service (four capital letters)")
if(NOT VANTEL_EDITION_ACCOUNT_APPLICATION_KEY MATCHES "^[A-Z][A-Z][A-Z][A-Z]$")
  message(FATAL_ERROR "VANTEL_EDITION_ACCOUNT_APPLICATION_KEY must be four capital letters")
endif()
if(NOT VANTEL_EDITION_ACCOUNT_TIMEOUT MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "VANTEL_EDITION_ACCOUNT_TIMEOUT must be a positive number of seconds")
endif()

# Bounds of what the SOAP client reads, in bytes: an answer over its bound
# ends the call in one fault and is not kept. The account-service bound is
# for the client of that service.
set(VANTEL_SOAP_CONTENT_ANSWER_MAX_BYTES "67108864" CACHE STRING
  "Largest answer of a content-service call that is read, in bytes (64 MB)")
set(VANTEL_SOAP_DESCRIPTION_MAX_BYTES "1048576" CACHE STRING
  "Largest service description that is read, in bytes (1 MB)")
set(VANTEL_SOAP_ACCOUNT_ANSWER_MAX_BYTES "4194304" CACHE STRING
  "Largest answer of an account-service call that is read, in bytes (4 MB)")
foreach(bound VANTEL_SOAP_CONTENT_ANSWER_MAX_BYTES VANTEL_SOAP_DESCRIPTION_MAX_BYTES VANTEL_SOAP_ACCOUNT_ANSWER_MAX_BYTES)
  if(NOT ${bound} MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "${bound} must be a positive number of bytes, not '${${bound}}'")
  endif()
endforeach()

set(VANTEL_BUILD_SETTINGS_DIR ${PROJECT_BINARY_DIR}/generated)
configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in ${VANTEL_BUILD_SETTINGS_DIR}/BuildSettings.h @ONLY)
