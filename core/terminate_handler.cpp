// The C++ run-time's default terminate handler prints the exception's demangled type, which links a
// whole demangler into the DLL. Nothing thrown leaves an export (core/edge.h), so reaching terminate
// is a fault in the library: it ends the process at once, as the default handler does after printing.
#include <cstdlib>

namespace __gnu_cxx {

[[noreturn]] void __verbose_terminate_handler() { std::abort(); }

} // namespace __gnu_cxx
