#pragma once
// Whether a file is at a path, told apart from not being able to look: a
// folder on the way that cannot be searched, or an I/O error, says nothing
// about the file, so it is never taken for a file that is gone.
namespace decklist::check {

enum class FilePresence {
  kPresent,  // a regular file (a link to one counts as the file)
  kAbsent,   // no such file, or what is there is no regular file
  kUnknown,  // the path could not be looked at
};

// One stat; the file is never opened, so a FIFO cannot block it.
FilePresence LookForFile(const char* nativePath);

}  // namespace decklist::check
