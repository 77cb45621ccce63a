# Warnings for our own targets; generated sources get their own flags where needed.
function(quillet_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
