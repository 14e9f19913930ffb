# Deployment settings of the platform services: the advertising application
# and ad-unit ids and the rewarded-video adapter placements. They are cache
# variables, so a release build sets its own (-DFLURRIO_ADMOB_APP_ID=...);
# the defaults are the advertising network's public test ids, which never
# serve paid advertisements. They end up as constants in
# platform/PlatformSettings.h in the build folder.
set(FLURRIO_ADMOB_APP_ID "ca-app-pub-3940256099942544~3347511713" CACHE STRING "Advertising application id")
set(FLURRIO_ADMOB_BANNER_UNIT_ID "ca-app-pub-3940256099942544/6300978111" CACHE STRING "Banner ad-unit id")
set(FLURRIO_ADMOB_INTERSTITIAL_UNIT_ID "ca-app-pub-3940256099942544/1033173712" CACHE STRING "Interstitial ad-unit id")
set(FLURRIO_ADMOB_REWARDED_UNIT_ID "ca-app-pub-3940256099942544/5224354917" CACHE STRING "Rewarded-video ad-unit id")
set(FLURRIO_VUNGLE_REWARDED_PLACEMENT "REWARDED_TEST_PLACEMENT" CACHE STRING "Rewarded-video adapter placement id")
set(FLURRIO_VUNGLE_INTERSTITIAL_PLACEMENT "INTERSTITIAL_TEST_PLACEMENT" CACHE STRING "Interstitial adapter placement id")

# The ids are pasted into C++ string literals: only the characters ids are
# made of are accepted, so no value can break out of its literal.
foreach(setting FLURRIO_ADMOB_APP_ID FLURRIO_ADMOB_BANNER_UNIT_ID FLURRIO_ADMOB_INTERSTITIAL_UNIT_ID
        FLURRIO_ADMOB_REWARDED_UNIT_ID FLURRIO_VUNGLE_REWARDED_PLACEMENT FLURRIO_VUNGLE_INTERSTITIAL_PLACEMENT)
  if(NOT "${${setting}}" MATCHES "^[A-Za-z0-9~/_.:-]*$")
    message(FATAL_ERROR "${setting} may hold only letters, digits and ~ / _ . : - (got \"${${setting}}\")")
  endif()
endforeach()

set(flurrio_platform_generated ${CMAKE_CURRENT_BINARY_DIR}/platform_generated)
configure_file(${CMAKE_CURRENT_LIST_DIR}/PlatformSettings.h.in
  ${flurrio_platform_generated}/platform/PlatformSettings.h @ONLY)
get_target_property(flurrio_platform_kind flurrio_platform TYPE)
if(flurrio_platform_kind STREQUAL "INTERFACE_LIBRARY")
  target_include_directories(flurrio_platform INTERFACE ${flurrio_platform_generated})
else()
  target_include_directories(flurrio_platform PUBLIC ${flurrio_platform_generated})
endif()
