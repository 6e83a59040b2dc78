// Under the sanitizers (KLAVERDAK_SANITIZE), the leak checker's suppressions
// are built into the test program, so every way of running it gets them.
// Only leaks inside system libraries are suppressed, each for its reason.
#if defined(__SANITIZE_ADDRESS__)
#define KLAVERDAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KLAVERDAK_ASAN 1
#endif
#endif

#if defined(KLAVERDAK_ASAN)

extern "C" const char* __lsan_default_suppressions() {
  return
      // Fontconfig keeps its configuration and font cache for the process's
      // life; Qt's font database holds on to them by design.
      "leak:libfontconfig.so\n"
      // The offscreen platform's OpenGL-less context and the graphics
      // drivers' one-time initialisation, never torn down.
      "leak:libdbus-1.so\n";
}

extern "C" const char* __asan_default_options() {
  // Sound and FFmpeg threads can still run as the tests end; the leak check
  // runs once everything has stopped.
  return "detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=0";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

#endif
