#pragma once

#include <windows.h>

#include <string>

namespace platform {

// True for an existing file; false for a directory or nothing at all.
bool FileExists(const std::string& path);

// Reads the whole file as bytes, waiting up to kConflictPatienceMs for a
// program that holds it open and shares no reading. Returns ERROR_SUCCESS,
// or the system error code of the step that failed (bytes is then left as
// it was).
DWORD ReadFileBytes(const std::string& path, std::string& bytes);

// The full path of a file name, relative ones taken from the current
// directory ("." gives the current directory itself); the name itself when
// the system cannot say, as for a result longer than MAX_PATH.
std::string ExpandFileName(const std::string& path);

// How long a write waits for another program that holds its file open for
// a moment (a virus scanner, an indexer, a backup tool) before it gives up.
constexpr DWORD kConflictPatienceMs = 2000;

// Replaces the file at path with bytes as one step: the bytes go to a
// temporary file in the same folder, are flushed to disk, and only then take
// the old file's place; while another program holds the file, that last step
// is tried again for up to kConflictPatienceMs. On failure the temporary
// file is removed, the old file is left as it was, and the system error code
// is returned. A read-only file is never replaced. After a replacement, the
// temporary files of the same target that this program left when it was
// ended mid-write (its name and process id are in theirs, and that process
// runs no more) go; no other file is touched.
DWORD TryReplaceFileAtomically(const std::string& path, const std::string& bytes);

// ERROR_SUCCESS when TryReplaceFileAtomically could replace (or create) the
// file now: it is no folder and not read-only, its folder takes a new file,
// and an existing file can be opened for writing and deleting, waiting up to
// kConflictPatienceMs for a program that holds it. Else the error code, and
// nothing was changed.
DWORD CheckReplaceable(const std::string& path);

// The same, throwing PlatformError(failureMessage) on failure; without a
// message, the PlatformError says "Cannot create file "<path>". <reason>".
void ReplaceFileAtomically(const std::string& path, const std::string& bytes, const std::string& failureMessage);
void ReplaceFileAtomically(const std::string& path, const std::string& bytes);

// The system's text for an error code, without the trailing line end.
std::string SystemErrorMessage(DWORD code);

// The layer's file errors: "Cannot open file "<path>". <reason>" and
// "Cannot create file "<path>". <reason>".
std::string CannotOpenFileText(const std::string& path, DWORD code);
std::string CannotCreateFileText(const std::string& path, DWORD code);

}  // namespace platform
