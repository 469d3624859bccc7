// Paths as the plug-in takes them: in the system's ANSI code page. Windows hands a program
// its arguments in that code page, with a "?" for each character it cannot hold, so such a
// path names no file; the tools remember those arguments to say so instead of "missing".
#pragma once

#include <string>
#include <vector>

#include "tools/CodePage.h"

namespace qeltool {

// Remembers which arguments the system code page could not hold (Windows: by the wide
// command line; natively no argument is lost). Called at the start of main.
void notePathArguments(int argc, char** argv);

// True when the path is, or holds, an argument that lost characters (as in "NAME=PATH").
bool lostInCodePage(const std::string& path);

// The characters of the path, as this system names files, that the code page cannot hold,
// described as in "U+65E5" and joined by ", "; empty when it holds them all.
std::string charactersNotHeld(const std::string& path, CodePage& codePage);

// The system's part (PathNames_posix.cpp, PathNames_win32.cpp): the arguments that lost
// characters, and a path as the characters the system names the file with.
std::vector<std::string> argumentsNotHeld(int argc, char** argv);
bool decodePathName(const std::string& path, std::u32string& characters);

}  // namespace qeltool
