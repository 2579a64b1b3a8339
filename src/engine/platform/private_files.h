#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The folders and files the client writes are its user's alone: folders are made with mode 0700,
// files with 0600, and a symbolic link planted where one of them should be is never followed.
namespace engine::platform {

// Makes `dir` and its missing parents (each 0700). False, with the reason in `error`, when `dir`
// is a symbolic link, not a folder, owned by another user, or cannot be made.
bool MakePrivateDirectory(const std::filesystem::path& dir, std::string& error);

// open(2) for writing with O_NOFOLLOW and O_CLOEXEC added; a new file gets mode 0600.
// -1 with errno set on failure.
int OpenPrivateFile(const std::filesystem::path& file, int flags);

// Writes all of `data` to `fd`, going on after interrupted and short writes.
bool WriteAll(int fd, std::string_view data);

}  // namespace engine::platform
