# Strict warnings, set per target.
function(rimsetter_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion
                                           -Wnon-virtual-dtor -Wold-style-cast -Wcast-align)
  if(RIMSETTER_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
