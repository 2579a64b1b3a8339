# What the client maps and relocates at every start: code nothing calls is dropped at link
# (each function and datum in its own section), libraries nothing uses are not loaded, and
# the relative relocations are packed (fewer pages to read and write before main).
include(CheckLinkerFlag)
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections -Wl,--as-needed)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" HOOPREIGN_HAVE_PACKED_RELOCS)
if(HOOPREIGN_HAVE_PACKED_RELOCS)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()
