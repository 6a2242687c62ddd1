// The C++ library reports its own errors (a text grown too long, a position out of range, no memory)
// through these functions. Its versions throw std::length_error and its kin, whose message is kept
// in the reference-counted string of the old ABI: that brings the whole old string and what it
// needs into the DLL (about 84 KB with this toolchain). The library never reads such a message:
// every exception is caught at the export edge (core/edge.h) or in a window procedure, and gives
// the neutral result or the default processing. So those errors are thrown as a plain
// std::exception; the ones that carry no message (no memory, a bad cast and the like) keep their
// own types.
#include <bits/functexcept.h>

#include <exception>
#include <new>
#include <typeinfo>

namespace std {

void __throw_bad_exception() { throw bad_exception(); }
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_logic_error(const char *) { throw exception(); }
void __throw_domain_error(const char *) { throw exception(); }
void __throw_invalid_argument(const char *) { throw exception(); }
void __throw_length_error(const char *) { throw exception(); }
void __throw_out_of_range(const char *) { throw exception(); }
void __throw_out_of_range_fmt(const char *, ...) { throw exception(); }
void __throw_runtime_error(const char *) { throw exception(); }
void __throw_range_error(const char *) { throw exception(); }
void __throw_overflow_error(const char *) { throw exception(); }
void __throw_underflow_error(const char *) { throw exception(); }
void __throw_ios_failure(const char *) { throw exception(); }
void __throw_ios_failure(const char *, int) { throw exception(); }
void __throw_system_error(int) { throw exception(); }
void __throw_future_error(int) { throw exception(); }
void __throw_bad_function_call() { throw exception(); }

} // namespace std
