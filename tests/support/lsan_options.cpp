// Linked into every test program: LeakSanitizer asks for its default options before main,
// and gets the file of suppressions for leaks inside third-party libraries. The options are
// read only in sanitizer builds.
extern "C" __attribute__((used, visibility("default"))) const char* __lsan_default_options() {
    return "suppressions=" MDR_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
