/*
 * Inspects a library file's ELF headers with positioned reads to find a truncated or foreign file
 * before the dynamic loader maps it. The checks run in order: file kind, signature, machine, then,
 * only for the native class and byte order, the ELF type, program headers, segments and section
 * headers. The first failure becomes the returned message. The native class, byte order and
 * machine come from compile-time constants, and an unknown build machine skips the machine check.
 */
#include "hostapp/loader/SharedObjectFile.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "hostapp/base/RegularFile.h"

namespace hostapp {

namespace {

#if __SIZEOF_POINTER__ == 8
constexpr unsigned char kNativeClass = ELFCLASS64;
#else
constexpr unsigned char kNativeClass = ELFCLASS32;
#endif
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr unsigned char kNativeData = ELFDATA2LSB;
#else
constexpr unsigned char kNativeData = ELFDATA2MSB;
#endif

#if defined(__x86_64__)
constexpr uint16_t kNativeMachine = EM_X86_64;
#elif defined(__aarch64__)
constexpr uint16_t kNativeMachine = EM_AARCH64;
#elif defined(__i386__)
constexpr uint16_t kNativeMachine = EM_386;
#elif defined(__arm__)
constexpr uint16_t kNativeMachine = EM_ARM;
#elif defined(__riscv)
constexpr uint16_t kNativeMachine = EM_RISCV;
#elif defined(__powerpc64__)
constexpr uint16_t kNativeMachine = EM_PPC64;
#elif defined(__s390x__)
constexpr uint16_t kNativeMachine = EM_S390;
#else
constexpr uint16_t kNativeMachine = EM_NONE;  // unknown: left to the dynamic loader
#endif

// The architecture an ELF machine number stands for, as people name it.
std::string MachineName(uint16_t machine) {
  switch (machine) {
    case EM_386: return "i386";
    case EM_X86_64: return "x86-64";
    case EM_AARCH64: return "AArch64";
    case EM_ARM: return "ARM";
    case EM_RISCV: return "RISC-V";
    case EM_PPC: return "PowerPC";
    case EM_PPC64: return "PowerPC 64";
    case EM_S390: return "S/390";
    case EM_MIPS: return "MIPS";
    case EM_SPARCV9: return "SPARC V9";
    case EM_IA_64: return "IA-64";
    case 258: return "LoongArch";  // EM_LOONGARCH, newer than some elf.h
  }
  return "ELF machine " + std::to_string(machine);
}

// Reads exactly `size` bytes at `offset`, resuming after short reads and retrying on EINTR; an
// error, or end of file before all bytes arrive, returns false.
bool ReadAt(int fd, uint64_t offset, void* out, size_t size) {
  auto* p = static_cast<char*>(out);
  while (size > 0) {
    const ssize_t n = ::pread(fd, p, size, off_t(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    offset += uint64_t(n);
    size -= size_t(n);
  }
  return true;
}

// Whether [offset, offset + count * entry) lies within `size` bytes.
bool Within(uint64_t offset, uint64_t count, uint64_t entry, uint64_t size) {
  // Divides instead of multiplying, so count * entry cannot overflow. With size 1000, offset 936,
  // count 2 and entry 56, (1000 - 936) / 2 = 32 < 56, so the range does not fit. A count of 0 fits
  // at any offset up to size.
  if (offset > size) return false;
  return count == 0 || entry <= (size - offset) / count;
}

// "the file is incomplete (N bytes): the program headers end at byte E"
std::string Incomplete(const std::string& what, uint64_t offset, uint64_t length, uint64_t size) {
  // When offset + length would overflow, the end is described as beyond the largest 64-bit value
  // instead of being computed.
  const std::string end = length > UINT64_MAX - offset
                              ? "beyond byte " + std::to_string(UINT64_MAX)
                              : "at byte " + std::to_string(offset + length);
  return "the file is incomplete (" + std::to_string(size) + " bytes): " + what + " " + end;
}

}  // namespace

std::string SharedObjectFileProblem(const std::string& path) {
  // O_NONBLOCK keeps open from waiting on a FIFO, which is then refused as not a regular file. An
  // open or fstat failure returns empty and leaves the report to the dynamic loader.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Get() < 0) return std::string();
  struct stat st {};
  if (::fstat(file.Get(), &st) != 0) return std::string();
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  const uint64_t size = uint64_t(st.st_size);

  unsigned char ident[EI_NIDENT] = {};
  if (size < EI_NIDENT || !ReadAt(file.Get(), 0, ident, EI_NIDENT) ||
      std::memcmp(ident, ELFMAG, SELFMAG) != 0)
    return "not an ELF file";
  // The dynamic loader says "No such file or directory" for a library of
  // another machine. e_machine is at the same place in both ELF classes.
  unsigned char machine[2] = {};
  // Reads the two bytes at offset 18 and assembles them in the file's own byte order: bytes 0x01
  // 0x02 in a big-endian file give 258, reported as LoongArch. Files shorter than 20 bytes skip
  // this check.
  if (kNativeMachine != EM_NONE && size >= 20 && ReadAt(file.Get(), 18, machine, 2)) {
    const uint16_t value = ident[EI_DATA] == ELFDATA2MSB ? uint16_t(machine[0] << 8 | machine[1])
                                                         : uint16_t(machine[1] << 8 | machine[0]);
    if (value != kNativeMachine)
      return "the library is for another machine (" + MachineName(value) + ")";
  }
  // From here the headers are read with this build's ElfW layout, which fits only files of the
  // native class and byte order; others are left to the dynamic loader.
  if (ident[EI_CLASS] != kNativeClass || ident[EI_DATA] != kNativeData) return std::string();

  ElfW(Ehdr) header{};
  if (size < sizeof header || !ReadAt(file.Get(), 0, &header, sizeof header))
    return Incomplete("the ELF header ends", 0, sizeof header, size);
  if (header.e_type != ET_DYN)
    return "not a shared object (ELF type " + std::to_string(header.e_type) + ")";

  // An entry size other than the native program header size, or no program headers at all, is
  // reported as damage rather than read.
  if (header.e_phentsize != sizeof(ElfW(Phdr)) || header.e_phnum == 0)
    return "damaged ELF program headers";
  if (!Within(header.e_phoff, header.e_phnum, sizeof(ElfW(Phdr)), size))
    return Incomplete("the program headers end", header.e_phoff,
                      uint64_t(header.e_phnum) * sizeof(ElfW(Phdr)), size);
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  if (!ReadAt(file.Get(), header.e_phoff, segments.data(), segments.size() * sizeof(ElfW(Phdr))))
    return "the program headers cannot be read";
  for (const ElfW(Phdr)& segment : segments) {
    // Segments with no file bytes are skipped; every other segment must end within the file.
    if (segment.p_filesz == 0) continue;
    if (!Within(segment.p_offset, 1, segment.p_filesz, size))
      return Incomplete("a segment ends", segment.p_offset, segment.p_filesz, size);
  }

  // Section headers are checked only when both their offset and their count are nonzero.
  if (header.e_shoff != 0 && header.e_shnum != 0) {
    if (header.e_shentsize != sizeof(ElfW(Shdr))) return "damaged ELF section headers";
    if (!Within(header.e_shoff, header.e_shnum, sizeof(ElfW(Shdr)), size))
      return Incomplete("the section headers end", header.e_shoff,
                        uint64_t(header.e_shnum) * sizeof(ElfW(Shdr)), size);
  }
  return std::string();
}

}  // namespace hostapp
