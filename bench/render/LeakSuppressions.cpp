// The GL driver and the desktop bus keep small allocations until exit; they are theirs, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libdbus-1.so\nleak:libGLX_mesa.so\nleak:libX11.so\nleak:libubsan.so\n";
}
