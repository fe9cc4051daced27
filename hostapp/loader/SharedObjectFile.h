// Whether a module library file is a complete ELF shared object before the
// dynamic loader maps it: the loader trusts the headers and maps segments
// that may lie past the end of a truncated file, and touching them kills the
// process with SIGBUS. Checked: a regular file, the ELF signature, the
// machine (this one's), the type (shared object), and that the program
// headers, every segment's file bytes and the section headers lie within the
// file.
#ifndef TRVX_HOSTAPP_LOADER_SHAREDOBJECTFILE_H
#define TRVX_HOSTAPP_LOADER_SHAREDOBJECTFILE_H

#include <string>

namespace hostapp {

// Empty when the file at `path` is complete, or when it cannot be opened (the
// dynamic loader then says why); otherwise what is wrong with it, in a few
// words: "the library is for another machine (AArch64)" for a library of
// another architecture, which the dynamic loader would report as "No such
// file or directory". Another ELF class or byte order on this machine is
// left to the dynamic loader, which refuses it from its first bytes. Never
// blocks (a FIFO is refused as not a regular file).
std::string SharedObjectFileProblem(const std::string& path);

}  // namespace hostapp

#endif
