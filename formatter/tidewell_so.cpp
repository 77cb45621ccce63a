// libTidewell.so is tidewell_lib linked whole; this translation unit only names the target.
