// A tiny tmpfs mounted on a fresh directory for one test, so that writes run
// out of space for real; unmounted (lazily) when destroyed. Mounting needs
// root or CAP_SYS_ADMIN: check Mounted() and skip with Reason() otherwise.
#ifndef TRVX_TESTS_SUPPORT_SMALLDISK_H
#define TRVX_TESTS_SUPPORT_SMALLDISK_H

#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/support/TempDir.h"

namespace trvx::test {

class SmallDisk {
 public:
  explicit SmallDisk(const std::string& size = "64k") : mountPoint_(dir_.MakeDir("disk")) {
    std::string options = "size=" + size + ",mode=0755";
    if (::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, options.c_str()) == 0)
      mounted_ = true;
    else
      reason_ = "cannot mount a " + size + " tmpfs (" + std::strerror(errno) + "); needs root";
  }
  ~SmallDisk() {
    if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Reason() const { return reason_; }
  const std::string& Path() const { return mountPoint_; }
  std::string operator/(const std::string& name) const { return mountPoint_ + "/" + name; }

  // Fills the disk with a filler file until no more than `freeBytes` remain
  // (tmpfs counts whole pages).
  void FillLeaving(uintmax_t freeBytes) const {
    std::filesystem::space_info s = std::filesystem::space(mountPoint_);
    if (s.available <= freeBytes) return;
    std::string filler(s.available - freeBytes, 'f');
    std::FILE* f = std::fopen((*this / "filler").c_str(), "wb");
    if (f == nullptr) return;
    std::fwrite(filler.data(), 1, filler.size(), f);
    std::fclose(f);
  }

 private:
  TempDir dir_;
  std::string mountPoint_;
  bool mounted_ = false;
  std::string reason_;
};

}  // namespace trvx::test

#endif
