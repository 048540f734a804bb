# Read by cpack before it packs: without a SOURCE_DATE_EPOCH from the packager, every file in the
# packages carries the release's date, not the time of the build, so two builds pack the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND CPACK_RUMBLE_RELEASE_EPOCH)
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_RUMBLE_RELEASE_EPOCH}")
endif()
