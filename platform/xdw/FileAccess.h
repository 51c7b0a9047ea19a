// Reading and writing the stand-in's files: whole-file reads, new files that never replace an
// existing one, replacement through a temporary file and a rename, and the advisory lock that
// marks a file as open for update.
#pragma once

#include <string>

namespace veskolm::platform::xdw {

// An owned file descriptor.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(int fd) : fd_(fd) {}
  ~FileHandle();
  FileHandle(FileHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileHandle& operator=(FileHandle&& other) noexcept;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  int Get() const { return fd_; }
  bool Valid() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The whole content of a file (XdwError from errno on failure).
std::string ReadWholeFile(const std::string& path);
std::string ReadWholeFile(int fd);

// Whether something (a file or a folder) exists at the path.
bool PathExists(const std::string& path);

// Opens a file for update and takes its advisory lock; XDW_E_SHARING_VIOLATION while another
// holder (in this or another process) has it.
FileHandle OpenLockedForUpdate(const std::string& path);

// Writes a new file; XDW_E_FILE_EXISTS when something is at the path (also when it appears
// while writing: the file is written aside and put in place without replacing).
void WriteNewFile(const std::string& path, const std::string& bytes);

// Replaces the file at the path with `bytes` through a temporary file in the same folder, which
// keeps the old file's mode. When `lock` is given (the holder's locked descriptor of the old
// file), the new file is locked before it takes the old one's place and its descriptor replaces
// `*lock`, so the file is never without its lock.
void ReplaceFile(const std::string& path, const std::string& bytes, FileHandle* lock);

}  // namespace veskolm::platform::xdw
