# What the client maps and relocates at every start: code nothing calls is dropped at link
# (each function and datum in its own section), and the relative relocations are packed (fewer
# pages to read and write before main). Every library the client links is one it calls, so
# --as-needed would drop none; and it would drop a game library that a test links only for the
# behaviours it registers.
include(CheckLinkerFlag)
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" HOOPREIGN_HAVE_PACKED_RELOCS)
if(HOOPREIGN_HAVE_PACKED_RELOCS)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()
