/*
 * Reads, writes, lists and deletes files in the data folder through POSIX calls and
 * std::filesystem. An operation that touches the disk first passes its path through Usable, then
 * joins it to the root with FullPath and works on that full name. Errors are taken from errno or
 * an error_code, not from exceptions, and end as a log line plus a failure result. The root is
 * looked up anew on each call, so the host must set it before the first access.
 */
#include "engine/platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/platform/application.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Logs why `path` may not be used; true when it may.
bool Usable(std::string_view path) {
  // Checked first: with an empty root, FullPath would turn "saves" into "/saves", a path at the
  // root of the file system.
  if (Application::PersistentDataPath().empty()) {
    Log::Error("Cannot use \"{0}\": no persistent data path is set", path);
    return false;
  }
  if (!Files::IsSafeRelativePath(path)) {
    Log::Error("Refused the path \"{0}\": it must be relative and stay inside the persistent data folder", path);
    return false;
  }
  return true;
}

// Runs a std::filesystem operation on a folder, logging its failure.
template <class Operation>
bool OnFolder(std::string_view path, std::string_view verb, Operation operation) {
  if (!Usable(path)) return false;
  const std::string full = Files::FullPath(path);
  std::error_code error;
  operation(full, error);
  // The error code alone decides. create_directories returns false for a folder that already
  // exists and remove_all returns 0 for a missing one, yet neither is a failure.
  if (!error) return true;
  Log::Error("Cannot {0} the folder {1}: {2}", verb, full, error.message());
  return false;
}

// Loops because write may take fewer bytes than asked: if 4 of 10 are accepted, the next call
// offers the remaining 6. On failure errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string Files::FullPath(std::string_view path) {
  const std::string& root = Application::PersistentDataPath();
  std::string full;
  full.reserve(root.size() + 1 + path.size());
  full += root;
  full += '/';
  full += path;
  return full;
}

bool Files::IsSafeRelativePath(std::string_view path) {
  // An embedded NUL would end the name early at c_str(), so the system would see a different path
  // from the one checked here.
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
  while (true) {
    auto slash = path.find('/');
    // Compares whole segments, so "a/../b" and "a/.." are refused while "a..b" passes. Without a
    // slash, substr takes all that is left, which covers the last segment.
    if (path.substr(0, slash) == "..") return false;
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

bool Files::Exists(std::string_view path) {
  if (!Usable(path)) return false;
  struct stat info;
  // Any failure of stat counts as absent and is not logged.
  return ::stat(FullPath(path).c_str(), &info) == 0;
}

bool Files::CreateDirectory(std::string_view path) {
  return OnFolder(path, "create", [](const std::string& full, std::error_code& error) {
    fs::create_directories(full, error);
  });
}

std::optional<std::string> Files::ReadAll(std::string_view path) {
  if (!Usable(path)) return std::nullopt;
  const std::string full = FullPath(path);
  int fd = ::open(full.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT) Log::Error("Cannot read {0}: {1}", full, ErrnoText(errno));
    return std::nullopt;
  }
  // Takes the error by value, since logging and close may both change errno.
  auto fail = [&](int error) {
    // Opening a folder for reading succeeds on Linux; it is the read that fails, with EISDIR.
    Log::Error("Cannot read {0}: {1}", full, error == EISDIR ? std::string("it is a folder") : ErrnoText(error));
    ::close(fd);
    return std::nullopt;
  };
  // Our files are small: one read into a buffer on the stack takes the whole
  // file, and a read that comes back short has met the end of it, so a file
  // costs no more calls than opening, one read and closing.
  char first[16384];
  ssize_t got;
  do got = ::read(fd, first, sizeof first);
  while (got < 0 && errno == EINTR);
  if (got < 0) return fail(errno);
  std::string data(first, static_cast<std::size_t>(got));
  // A completely filled buffer does not tell whether the file goes on, so reading continues until
  // a read returns 0. A file of 20000 bytes arrives as 16384, then 3616, then 0.
  if (static_cast<std::size_t>(got) == sizeof first) {
    std::size_t size = data.size();
    while (true) {
      // Grows only when full, so read is never asked for zero bytes; it would return 0 and look
      // like the end of the file.
      if (size == data.size()) data.resize(size * 2);
      got = ::read(fd, data.data() + size, data.size() - size);
      if (got < 0) {
        if (errno == EINTR) continue;
        return fail(errno);
      }
      if (got == 0) break;
      size += static_cast<std::size_t>(got);
    }
    // Cuts off the unused part of the last doubling: 32768 back to 20000 in the example above.
    data.resize(size);
  }
  ::close(fd);
  return data;
}

bool Files::WriteAtomic(std::string_view path, std::string_view bytes) {
  if (!Usable(path)) return false;
  const std::string full = FullPath(path);
  const std::string temporary = full + ".tmp";
  // O_TRUNC clears what an interrupted earlier write may have left under the temporary name. The
  // parent folder is not created here; if it is missing, the open fails.
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Error("Cannot write {0}: {1}", temporary, ErrnoText(errno));
    return false;
  }
  bool written = WriteAll(fd, bytes);
  // Saved before close can overwrite it; it has a meaning only when the write failed.
  int error = errno;
  // close can report a write that failed late.
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (!written) {
    Log::Error("Cannot write {0}: {1}", temporary, ErrnoText(error));
    ::unlink(temporary.c_str());
    return false;
  }
  // Both names are in one folder, so rename can swap the new file in as a single step; readers
  // find either the old content or the new.
  if (::rename(temporary.c_str(), full.c_str()) != 0) {
    Log::Error("Cannot replace {0}: {1}", full, ErrnoText(errno));
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

bool Files::Delete(std::string_view path) {
  if (!Usable(path)) return false;
  const std::string full = FullPath(path);
  if (::unlink(full.c_str()) != 0 && errno != ENOENT) {
    Log::Error("Cannot delete {0}: {1}", full, ErrnoText(errno));
    return false;
  }
  return true;
}

bool Files::DeleteDirectory(std::string_view path) {
  return OnFolder(path, "delete", [](const std::string& full, std::error_code& error) { fs::remove_all(full, error); });
}

bool Files::DeleteFilesIn(std::string_view path) {
  if (!Usable(path)) return false;
  const std::string full = FullPath(path);
  std::error_code error;
  fs::directory_iterator entries(full, error);
  if (error) {
    if (error == std::errc::no_such_file_or_directory) return true;
    Log::Error("Cannot list the folder {0}: {1}", full, error.message());
    return false;
  }
  bool ok = true;
  for (; entries != fs::directory_iterator(); entries.increment(error)) {
    // Looks at the entry itself, not at what it points to: a symbolic link to a folder is removed
    // like a file and its target is left alone.
    if (entries->symlink_status(error).type() == fs::file_type::directory) continue;
    // False without an error means the entry was already gone, which is no failure. After a real
    // failure the loop goes on with the other entries.
    if (!fs::remove(entries->path(), error) && error) {
      Log::Error("Cannot delete {0}: {1}", entries->path().string(), error.message());
      ok = false;
    }
  }
  // The last increment has replaced any error left by a removal, so what remains here is a failure
  // to go on listing; such a failure also ends the loop.
  if (error) {
    Log::Error("Cannot list the folder {0}: {1}", full, error.message());
    ok = false;
  }
  return ok;
}

}  // namespace engine
