// Under the sanitizers (KLAVERDAK_SANITIZE, the fuzz targets) the options and
// the leak checker's suppressions are built into the programs, so every way
// of running them gets them. Only leaks inside system libraries are
// suppressed, each named with its reason.
#if defined(__SANITIZE_ADDRESS__)
#define KLAVERDAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KLAVERDAK_ASAN 1
#endif
#endif

#if defined(KLAVERDAK_ASAN)

extern "C" const char* __lsan_default_suppressions() {
  // Fontconfig: the patterns, character sets and language sets it caches
  // while Qt looks fonts up are never freed (nobody calls FcFini at exit).
  // Seen in every test that measures or draws text.
  return "leak:libfontconfig.so\n";
}

extern "C" const char* __asan_default_options() {
  return "detect_leaks=1:strict_string_checks=1";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1:halt_on_error=1"; }

#endif
