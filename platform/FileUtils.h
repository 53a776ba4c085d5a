#pragma once

#include <windows.h>

#include <string>

namespace platform {

// True for an existing file; false for a directory or nothing at all.
bool FileExists(const std::string& path);

// Reads the whole file as bytes. Returns ERROR_SUCCESS, or the system error
// code of the step that failed (bytes is then left as it was).
DWORD ReadFileBytes(const std::string& path, std::string& bytes);

// The full path of a file name, relative ones taken from the current
// directory ("." gives the current directory itself); the name itself when
// the system cannot say, as for a result longer than MAX_PATH.
std::string ExpandFileName(const std::string& path);

// Replaces the file at path with bytes as one step: the bytes go to a
// temporary file in the same folder, are flushed to disk, and only then take
// the old file's place. On failure the temporary file is removed, the old
// file is left as it was, and the system error code is returned. After a
// replacement, temporary files of the same target that a process left when
// it was ended mid-write (its id is in the name, and it runs no more) go.
DWORD TryReplaceFileAtomically(const std::string& path, const std::string& bytes);

// The same, throwing PlatformError(failureMessage) on failure.
void ReplaceFileAtomically(const std::string& path, const std::string& bytes, const std::string& failureMessage);

// The system's text for an error code, without the trailing line end.
std::string SystemErrorMessage(DWORD code);

}  // namespace platform
