# Linking the sanitizer-instrumented test programs with the default linker took
# as long as compiling them on a small machine; LLVM's linker does the same
# work in well under half the time. Used when the compiler accepts it.
option(QUILLET_FAST_LINKER "Link with lld when it is installed" ON)
if(QUILLET_FAST_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" QUILLET_HAVE_LLD)
  if(QUILLET_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
